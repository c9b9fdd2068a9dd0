#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <vector>

class QRawFont;

namespace merix {

// The fonts the PDF output can use, known by the names that forms and settings
// store: a face's PostScript name as its own name table gives it, or a family
// name. Everything here runs on the thread of the application's font database.
class PdfSchriftverzeichnis {
  public:
    // One face as the enumeration reports it.
    struct Schriftschnitt {
        QString Familie;
        QString PSName;
        QString Stil;
        bool Einbettbar = true;
    };

    // The faces of the folder and its subfolders when a folder is given (the
    // system's fonts are then left out), else every face the system offers.
    // Each face is reported once, families and faces in the font database's
    // order.
    static std::vector<Schriftschnitt> Aufzaehlen(const QString& ordner);

    // Makes the font files of the folder (and of its subfolders when
    // rekursiv) usable by name; a file is added once per process.
    static void OrdnerEinbinden(const QString& ordner, bool rekursiv = true);

    // The font of that name (a PostScript name or a family name, letter case
    // ignored) at the size in points. A name that no installed font has gives
    // the fallback family, so that output never fails for a missing font and
    // looks the same on every machine.
    // An empty name stands for the standard text face; a family name for the
    // family's regular face.
    static QFont Schrift(const QString& name, double punkte);
    static QString Ersatzfamilie();

    // One face named by family and style.
    struct Textschnitt {
        QString Familie;
        QString Stil;
        QString PSName;
    };
    // The face a block without a font of its own is set in: the family the
    // desktop takes for "sans-serif" when that is a face for text, else the
    // first text family of the common sans-serif ones and then of all, in its
    // regular style. Chosen by family and style, never the first match of a
    // generic name, which may be a mathematics or symbol font.
    static const Textschnitt& Standardschnitt();
    static QString Standardfamilie() { return Standardschnitt().Familie; }
    // The first of the families that sets text: Latin letters, proportional,
    // a regular and a bold upright style, no formula or symbol font. Empty
    // for none.
    static QString Textfamilie(const QStringList& kandidaten);
    // The family's upright style of normal weight and width ("Regular",
    // "Book"); empty when it has none.
    static QString Grundstil(const QString& familie);

    // Read from a face's own tables: the PostScript name (name ID 6), empty
    // when the face has none; embeddable unless its OS/2 fsType restricts
    // embedding or allows bitmaps only.
    static QString PostScriptName(const QRawFont& schrift);
    static bool Einbettbar(const QRawFont& schrift);
    static QString PostScriptNameAusTabelle(const QByteArray& nameTabelle);
    static bool EinbettbarNachTabelle(const QByteArray& os2Tabelle);
};

}  // namespace merix
