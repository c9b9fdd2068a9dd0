#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "platform/Textkodierung.h"
#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Kontrollkaestchen;
class Listenfeld;
class Popupmenue;

// The small modal window in which the user chooses how a list's contents are
// written to a text file: the text encoding, the field and text delimiters,
// or fixed column widths instead. Export asks for the file and writes it;
// the dialog closes once the file is written or the user cancels the file
// choice, and stays open with its choices when the file cannot be written.
// Nothing of the choices is kept for the next export.
class ExportDialog : public Fenster {
    Q_OBJECT
  public:
    explicit ExportDialog(Listenfeld* box);

    // The captions; only English texts exist, in every language.
    static QString ced_Abbruch(const QString& sprache = {});
    static QString ced_Export(const QString& sprache = {});
    static QString ced_Feldtrenner(const QString& sprache = {});
    static QString ced_FesteBreite(const QString& sprache = {});
    static QString ced_Leer(const QString& sprache = {});
    static QString ced_Texttrenner(const QString& sprache = {});
    static QString ced_Zeichensatz(const QString& sprache = {});

    QPointer<Listenfeld> MyBox;
    // Windows Latin 2 until the user chooses another; none only on a host
    // whose C library lacks it.
    std::optional<Textkodierung> ZielEncoding;

    Beschriftung* StaticText1;
    Beschriftung* StaticText2;
    Beschriftung* StaticText3;
    Kontrollkaestchen* cbFesteBreite;
    Popupmenue* pmZeichensatz;
    Popupmenue* pmFeldtrenner;
    Popupmenue* pmTexttrenner;
    Druckknopf* pbOK;
    Druckknopf* pbCancel;

  protected:
    void Event_Open() override;

  private:
    void pmZeichensatz_Open();
    void pmZeichensatz_Change();
    void pmFeldtrenner_Open();
    void cbFesteBreite_Action();
    void pbOK_Action();
    void pbCancel_Action();
};

}  // namespace merix
