/*
 * Builds PDF documents in two stages. Drawing calls only record instructions, in the list of the
 * innermost open template or else of the open page, so one of them must be open first. CloseFile
 * then has Qt render the lists, and qpdf puts imported pages beneath them, restores the exact page
 * sizes and writes the document information. Coordinates are points with y growing upwards from
 * the lower left corner. Measuring and writing text share one line breaker and one store of fonts,
 * so a measured height is the height later written.
 */
#include "platform/PdfSchreiber.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/Dateiersatz.h"
#include "platform/PdfPruefung.h"
#include "platform/PdfSchriftverzeichnis.h"

namespace merix {

namespace {

// A page imported as a letterhead is written again, its content inflated
// and compressed anew. A few kilobytes of a hostile file can inflate to
// gigabytes; no real letterhead page comes near this.
constexpr std::size_t kGroessterSeiteninhalt = 64 * 1024 * 1024;

// Breaks out of qpdf while it pipes a page's content. ImportPage catches it in an inner try of its
// own, since the outer handler for std::exception would report the page as damaged instead of too
// large.
struct Seiteninhaltzugross : std::exception {};

// Counts what the page's content inflates to and stops at the bound, so the
// check never holds more than one buffer of it. The library may catch the
// stop and pipe the raw data instead, so the verdict is kept apart.
class Inhaltszaehler : public Pipeline {
  public:
    Inhaltszaehler() : Pipeline("Inhaltszaehler", nullptr) {}
    // Once the bound is passed, later calls throw at once without adding to the sum. A total of
    // exactly 67,108,864 bytes still passes; one byte more sets Zugross.
    void write(unsigned char const*, size_t laenge) override {
        if (Zugross) throw Seiteninhaltzugross();
        mSumme += laenge;
        Zugross = mSumme > kGroessterSeiteninhalt;
        if (Zugross) throw Seiteninhaltzugross();
    }
    void finish() override {}
    bool Zugross = false;

  private:
    std::size_t mSumme = 0;
};

// Inflates the page's content streams one after the other straight into the
// counter. The library's own way of piping a page's contents first inflates
// all of them into one buffer, so a hostile page took its whole size in
// memory, and the time to inflate it, before the counter saw a byte.
void SeiteninhaltZaehlen(QPDFPageObjectHelper& seite, Inhaltszaehler& zaehler) {
    // A page may have one stream, an array of them or none. A missing entry comes back as a null
    // object, which the loop passes over, so an empty page counts as 0 bytes.
    QPDFObjectHandle inhalt = seite.getObjectHandle().getKey("/Contents");
    std::vector<QPDFObjectHandle> stroeme;
    if (inhalt.isArray())
        stroeme = inhalt.getArrayAsVector();
    else
        stroeme.push_back(inhalt);
    for (QPDFObjectHandle& strom : stroeme) {
        // Anything but a stream draws nothing; the library passes over it too.
        if (!strom.isStream()) continue;
        // Zugross is asked before the return value: a stop at the bound may also come back as a
        // failed read, and must then count as too large and not as a decoding error.
        const bool gelesen = strom.pipeStreamData(&zaehler, 0, qpdf_dl_specialized, true);
        if (zaehler.Zugross) return;
        if (!gelesen) throw std::runtime_error("errors while decoding content stream");
    }
}

// A4 is 210 by 297 mm, in points 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89.
constexpr double kA4Breite = 595.2755905511812;
constexpr double kA4Hoehe = 841.8897637795276;
// Templates placed in templates: deeper than this is a template placing itself.
constexpr int kMaxVorlagentiefe = 32;

// Text is laid out on a device of 72 dots per inch, so that a layout unit is
// a point and the measured text is the drawn text.
class Punktgeraet : public QPaintDevice {
  public:
    // Without an engine nothing can be painted here; the device only gives fonts and layouts a
    // resolution to measure against.
    QPaintEngine* paintEngine() const override { return nullptr; }

  protected:
    int metric(PaintDeviceMetric metrik) const override {
        switch (metrik) {
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            case PdmWidth:
            case PdmHeight:
                return 100000;
            case PdmWidthMM:
            case PdmHeightMM:
                // This must agree with the dots and the resolution above: 100000 / 72 * 25.4 =
                // 35277.8, rounded to 35278.
                return 35278;
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            default:
                return 0;
        }
    }
};

QPaintDevice* Punkte() {
    static Punktgeraet geraet;
    return &geraet;
}

// One line's glyphs; (X, Y) is the upper left corner of the line.
struct Textlauf {
    double X = 0;
    double Y = 0;
    QGlyphRun Lauf;
    quint32 Farbe = 0;
};

struct Linienzug {
    QPainterPath Pfad;
    quint32 Farbe = 0;
    double Breite = 1;
    int Kappe = 0;
};

struct Flaeche {
    QRectF Rechteck;
    quint32 Fuellfarbe = 0;
    quint32 Strichfarbe = 0;
    double Breite = 1;
    PdfSchreiber::Flaechenart Art = PdfSchreiber::kFuellen;
};

struct Vorlagenplatz {
    qint64 Vorlage = 0;
    double X = 0;
    double Y = 0;
    // Zero or less in Breite or Hoehe leaves that direction unscaled; otherwise the template is
    // stretched to the given size, each direction by itself.
    double Breite = 0;
    double Hoehe = 0;
    std::optional<QRectF> Ausschnitt;  // in the coordinates of the list it is placed in
};

using Anweisung = std::variant<Textlauf, Linienzug, Flaeche, Vorlagenplatz>;

struct Zeichenliste {
    double Breite = 0;
    double Hoehe = 0;
    std::vector<Anweisung> Anweisungen;
};

// qpdf reads the bytes in place, so they live as long as the document.
struct Importquelle {
    // Declared before Pdf and so destroyed after it, because Pdf points into these bytes.
    QByteArray Daten;
    std::shared_ptr<QPDF> Pdf;
};

struct Vorlage {
    Zeichenliste Liste;
    // Shared with the writer's Import, so closing the import or opening another leaves the source
    // alive for the templates made from it. Form belongs to that source, and CloseFile still
    // copies from it.
    std::shared_ptr<Importquelle> Quelle;  // set for an imported page
    QPDFObjectHandle Form;
};

// What SaveGraphicState copies and RestoreGraphicState brings back. The text rectangle, the path
// under construction and the last text position lie outside it and are not affected by a restore.
struct Grafikzustand {
    QString Schriftname;
    double Schriftgroesse = 12;
    double Zeilenabstand = 14.4;
    quint32 Fuellfarbe = 0;
    quint32 Strichfarbe = 0;
    double Linienbreite = 1;
    int Kappe = 0;
};

// An imported page to be placed under a rendered page: template and the
// rectangle in page coordinates.
struct Unterlage {
    qint64 Vorlage = 0;
    double Links = 0;
    double Unten = 0;
    double Rechts = 0;
    double Oben = 0;
};

// The mapping of a template's coordinates onto the page: scale and offset.
struct Abbildung {
    // A point (x, y) of the template lands at (X + A * x, Y + B * y); the default values map a
    // page onto itself.
    double A = 1;
    double B = 1;
    double X = 0;
    double Y = 0;
};

// Formatted text broken into paragraphs; each run of characters carries the
// state that the inline codes gave it.
struct Textzustand {
    QString Schriftname;
    double Groesse = 12;
    double Zeilenabstand = 14.4;
    double Hebung = 0;
    bool Unterstrichen = false;
    bool Durchgestrichen = false;
    int Ausrichtung = 0;
};

// The ranges of a paragraph stand in the order of Anfang, the first at 0, and follow one another
// without gaps. A range is made only when a character needs it, so codes that no text follows
// leave none, and an empty paragraph has no range at all.
struct Zeichenformat {
    int Anfang = 0;
    int Laenge = 0;
    Textzustand Zustand;
};

struct Absatz {
    QString Text;
    std::vector<Zeichenformat> Formate;
    int Ausrichtung = 0;
    double LeerZeilenabstand = 0;  // the height of the paragraph when it is empty
};

// No page shows a paragraph longer than this; one from a hostile field (a
// customer name of a megabyte) is cut before layout, which would take minutes.
constexpr qsizetype kLaengsterAbsatz = 65536;
constexpr QChar kAuslassung(0x2026);

// Gives at most 65536 units: the first 65535 and the ellipsis, or one fewer when the cut would
// part the halves of a surrogate pair.
QString Gekuerzt(const QString& text) {
    if (text.size() <= kLaengsterAbsatz) return text;
    QString kurz = text.left(kLaengsterAbsatz - 1);
    if (kurz.back().isHighSurrogate()) kurz.chop(1);
    return kurz + kAuslassung;
}

// Takes a comma or a point as the decimal sign: "10,5" gives 10.5. A text that is no number, such
// as "1.000,5" with two signs, leaves zahl as it was, so a faulty code keeps the value in force.
bool ZahlLesen(const QString& text, double& zahl) {
    bool ok = false;
    const double wert =
        QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (ok) zahl = wert;
    return ok;
}

// Splits the text at line breaks and turns the inline codes into ranges. The state z is a copy
// that runs on through the whole text, so a font, size or underline set in one paragraph still
// holds in the next. For example "a\FS[8]b" gives one paragraph "ab" with the range {0, 1} in the
// initial size and {1, 1} in size 8.
std::vector<Absatz> Zerlegen(const QString& text, Textzustand z) {
    std::vector<Absatz> absaetze;
    Absatz absatz;
    // A new paragraph takes over the alignment and line spacing in force at its start.
    auto absatzBeginnen = [&] {
        absatz = Absatz();
        absatz.Ausrichtung = z.Ausrichtung;
        absatz.LeerZeilenabstand = z.Zeilenabstand;
    };
    absatzBeginnen();
    bool neuesFormat = true;
    auto zeichen = [&](QChar c) {
        // The first character past the bound is replaced by an ellipsis, and the later ones are
        // dropped because the text then ends in one. That mark is why no separate flag is needed;
        // a real ellipsis standing exactly at the bound serves just as well.
        if (absatz.Text.size() >= kLaengsterAbsatz) {
            if (absatz.Text.back() == kAuslassung) return;
            c = kAuslassung;
            // Half a character pair would show as a wrong glyph.
            if (absatz.Text.back().isHighSurrogate()) {
                absatz.Text.chop(1);
                --absatz.Formate.back().Laenge;
            }
        }
        if (neuesFormat) {
            absatz.Formate.push_back({int(absatz.Text.size()), 0, z});
            neuesFormat = false;
        }
        absatz.Text += c;
        ++absatz.Formate.back().Laenge;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A carriage return with a line feed after it is one break, while either alone is a
            // break too: "a\r\nb" gives two paragraphs, not three.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            absaetze.push_back(absatz);
            absatzBeginnen();
            // The new paragraph has no range yet. Without this the next character would lengthen
            // the last range of an empty list.
            neuesFormat = true;
            continue;
        }
        // A backslash as the last character begins no code and is written as it stands.
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            zeichen(c);
            continue;
        }
        // A doubled backslash writes one, and the second is skipped so that it cannot begin a
        // code.
        if (text.at(i + 1) == QLatin1Char('\\')) {
            zeichen(c);
            ++i;
            continue;
        }
        const QString kurz = text.mid(i + 1, 3).toLower();
        static const QStringList ausrichtungen{QStringLiteral("le#"), QStringLiteral("ce#"),
                                               QStringLiteral("re#"), QStringLiteral("ju#")};
        // The position in the list is the alignment number that Qtausrichtung reads: 0 left, 1
        // centred, 2 right, 3 justified. It holds for the whole paragraph, including text before
        // the code, and for the following ones until another code. No new range is needed, since
        // alignment is not a matter of single characters.
        if (const qsizetype a = ausrichtungen.indexOf(kurz); a >= 0) {
            z.Ausrichtung = int(a);
            absatz.Ausrichtung = int(a);
            i += 3;
            continue;
        }
        if (kurz == QLatin1String("ul#") || kurz == QLatin1String("st#") ||
            kurz == QLatin1String("us#")) {
            if (kurz == QLatin1String("ul#")) {
                z.Unterstrichen = !z.Unterstrichen;
            } else if (kurz == QLatin1String("st#")) {
                z.Durchgestrichen = !z.Durchgestrichen;
            } else {
                // Switches both lines together: off only when both are on, otherwise both on. With
                // underlining alone in force the code adds the strike-out instead of taking the
                // underline away.
                const bool an = !(z.Unterstrichen && z.Durchgestrichen);
                z.Unterstrichen = an;
                z.Durchgestrichen = an;
            }
            neuesFormat = true;
            i += 3;
            continue;
        }
        const QString befehl = text.mid(i + 1, 3).toUpper();
        const qsizetype ende = text.indexOf(QLatin1Char(']'), i + 4);
        const bool mitWert = befehl == QLatin1String("FT[") || befehl == QLatin1String("FS[") ||
                             befehl == QLatin1String("LD[") || befehl == QLatin1String("TR[");
        // An unknown code, or one without its closing bracket, is ordinary text: the backslash is
        // written and the loop goes on with the character after it.
        if (!mitWert || ende < 0) {
            zeichen(c);
            continue;
        }
        // For "\FS[8]" with the backslash at i = 0 the value begins at 4 and the bracket stands at
        // 5, so 5 - 0 - 4 = 1 character is taken. The loop then goes on behind the bracket.
        const QString wert = text.mid(i + 4, ende - i - 4);
        if (befehl == QLatin1String("FT[")) {
            z.Schriftname = wert.trimmed();
        } else if (befehl == QLatin1String("FS[")) {
            ZahlLesen(wert, z.Groesse);
        } else if (befehl == QLatin1String("LD[")) {
            ZahlLesen(wert, z.Zeilenabstand);
            // An empty paragraph has no range to take its line spacing from, so it keeps its own:
            // a line holding nothing but "\LD[20]" is 20 points high. Lines with text take the
            // spacing of their first character's range.
            if (absatz.Text.isEmpty()) absatz.LeerZeilenabstand = z.Zeilenabstand;
        } else {
            ZahlLesen(wert, z.Hebung);
        }
        neuesFormat = true;
        i = ende;
    }
    // The last paragraph has no break behind it and is added here. The result therefore holds at
    // least one paragraph, even for an empty text.
    absaetze.push_back(absatz);
    return absaetze;
}

// AlignAbsolute keeps left and right where they are for text that runs from right to left, which
// Qt would otherwise mirror.
Qt::Alignment Qtausrichtung(int ausrichtung) {
    switch (ausrichtung) {
        case 1:
            return Qt::AlignHCenter;
        case 2:
            return Qt::AlignRight | Qt::AlignAbsolute;
        case 3:
            return Qt::AlignJustify;
        default:
            return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

// A cell's text set into one width and alignment in one font: what
// WriteFTextShortened writes for it.
struct Zelle {
    QString Text;
    double Breite = 0;
    int Ausrichtung = 0;
    // The key leaves out the font, because each font has its own table of cells, and also colour
    // and line spacing, which do not change the glyphs and are applied when the cell is written.
    // Anything new that changes the layout has to go into both this comparison and qHash.
    bool operator==(const Zelle& andere) const {
        return Breite == andere.Breite && Ausrichtung == andere.Ausrichtung && Text == andere.Text;
    }
};

size_t qHash(const Zelle& zelle, size_t saat = 0) {
    return qHashMulti(saat, zelle.Text, zelle.Breite, zelle.Ausrichtung);
}

struct Zellsatz {
    QString Geschrieben;  // the text, or its shortened start with the ellipsis
    bool Einzeilig = false;
    QList<QGlyphRun> Laeufe;  // of the one line, when it is one line
};

// A list repeats most of its cells' texts (dates, states, customers, clerks)
// row after row; a cell's layout is kept for this many texts of a font.
constexpr qsizetype kZellenHoechstens = 4096;

// The fonts a document uses, each resolved once per name and size: a list
// looks the same two or three fonts up for every cell it measures and writes.
class Schriften {
  public:
    struct Schrift {
        QFont Font;
        QFontMetricsF Masse;
        // The advance of each character met so far, alone.
        QHash<char16_t, double> Vorschuebe;
        // Negative until it has been measured; Eingepasst fills it in when it first needs it.
        double Ellipsenbreite = -1;
        QHash<Zelle, Zellsatz> Zellen;

        // The text's width as the sum of its characters' advances: without
        // kerning and ligatures, close enough to guess where a cut goes.
        std::vector<double> Summen(const QString& text) {
            // Entry i is the width of the first i characters, so there is one entry more than
            // characters: advances of 5, 3 and 4 give 0, 5, 8, 12.
            std::vector<double> summen(std::size_t(text.size()) + 1, 0.0);
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t c = text.at(i).unicode();
                auto it = Vorschuebe.constFind(c);
                if (it == Vorschuebe.constEnd())
                    it = Vorschuebe.insert(c, Masse.horizontalAdvance(QChar(c)));
                summen[std::size_t(i) + 1] = summen[std::size_t(i)] + *it;
            }
            return summen;
        }
    };

    // The font used last is kept at hand because neighbouring cells mostly ask for the same one.
    // The pointer and the returned reference stay good when further fonts are added, since a
    // std::map does not move its entries; Vergessen ends both.
    Schrift& Fuer(const QString& name, double groesse) {
        if (mLetzte && mLetzte->first.second == groesse && mLetzte->first.first == name)
            return mLetzte->second;
        auto it = mSchriften.find({name, groesse});
        if (it == mSchriften.end()) {
            QFont font(PdfSchriftverzeichnis::Schrift(name, groesse), Punkte());
            const QFontMetricsF masse(font, Punkte());
            it = mSchriften.emplace(std::pair{name, groesse}, Schrift{font, masse, {}, -1, {}})
                     .first;
        }
        mLetzte = &*it;
        return it->second;
    }
    // Fonts added to the catalogue may answer a name differently from now on.
    void Vergessen() {
        mSchriften.clear();
        // Has to go together with the entries, as it points at one of them.
        mLetzte = nullptr;
    }

  private:
    std::map<std::pair<QString, double>, Schrift> mSchriften;
    std::pair<const std::pair<QString, double>, Schrift>* mLetzte = nullptr;
};

const QFont& Schriftfuer(Schriften& schriften, const Textzustand& z) {
    return schriften.Fuer(z.Schriftname, z.Groesse).Font;
}

// Needs at least one range, so callers deal with an empty paragraph beforehand. As the ranges are
// ordered, the last one that begins at or before the character is the one that holds it.
const Zeichenformat& FormatBei(const Absatz& absatz, int stelle) {
    const Zeichenformat* gefunden = &absatz.Formate.front();
    for (const auto& format : absatz.Formate)
        if (format.Anfang <= stelle) gefunden = &format;
    return *gefunden;
}

// Lays the text of the layout out in lines of that width (one line when
// einzeilig), each at the origin.
std::unique_ptr<QTextLayout> Gesetzt(std::unique_ptr<QTextLayout> layout, const Absatz& absatz,
                                     double breite, bool einzeilig) {
    QTextOption option(Qtausrichtung(absatz.Ausrichtung));
    option.setWrapMode(einzeilig ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Design metrics are not rounded to whole dots. GetTextWidth counts on this, since it compares
    // widths from the font metrics with widths from layouts.
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->beginLayout();
    for (;;) {
        QTextLine zeile = layout->createLine();
        if (!zeile.isValid()) break;
        if (einzeilig) {
            // One line is given as many columns as the text has characters, so it takes the whole
            // text whatever its width, and the next createLine ends the loop.
            zeile.setNumColumns(int(absatz.Text.size()));
        } else {
            zeile.setLineWidth(std::max(breite, 0.0));
        }
        zeile.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

// The paragraph from character ab on, broken into lines of that width; every
// line sits at the origin, so its glyph positions are relative to its own
// upper left corner.
std::unique_ptr<QTextLayout> Umbrechen(Schriften& schriften, const Absatz& absatz, int ab,
                                       double breite, bool einzeilig) {
    auto layout = std::make_unique<QTextLayout>(
        absatz.Text.mid(ab), Schriftfuer(schriften, FormatBei(absatz, ab).Zustand), Punkte());
    // A paragraph in one plain format is all in the layout's own font: format
    // ranges would only make the layout itemize and compare formats again.
    if (absatz.Formate.size() == 1 && ab >= absatz.Formate.front().Anfang &&
        absatz.Formate.front().Anfang + absatz.Formate.front().Laenge >= absatz.Text.size() &&
        !absatz.Formate.front().Zustand.Unterstrichen &&
        !absatz.Formate.front().Zustand.Durchgestrichen)
        return Gesetzt(std::move(layout), absatz, breite, einzeilig);
    QList<QTextLayout::FormatRange> bereiche;
    for (const auto& format : absatz.Formate) {
        // The layout knows only the text from ab on, so ranges are cut and shifted to it: a range
        // of 10 characters from 10 on, with ab = 14, becomes start 0 and length 6. Ranges that end
        // before ab are left out.
        const int anfang = std::max(format.Anfang, ab);
        const int ende = format.Anfang + format.Laenge;
        if (ende <= anfang) continue;
        QTextLayout::FormatRange bereich;
        bereich.start = anfang - ab;
        bereich.length = ende - anfang;
        bereich.format.setFont(Schriftfuer(schriften, format.Zustand));
        bereich.format.setFontUnderline(format.Zustand.Unterstrichen);
        bereich.format.setFontStrikeOut(format.Zustand.Durchgestrichen);
        bereiche << bereich;
    }
    layout->setFormats(bereiche);
    return Gesetzt(std::move(layout), absatz, breite, einzeilig);
}

// Numbers other than 1 and 2 give a flat cap that ends at the line's end point.
Qt::PenCapStyle Qtkappe(int kappe) {
    switch (kappe) {
        case 1:
            return Qt::RoundCap;
        case 2:
            return Qt::SquareCap;
        default:
            return Qt::FlatCap;
    }
}

// Only the low 24 bits count, in the order RGB packs them, so 0xFF0000 is red; the colour is
// opaque.
QColor Qtfarbe(quint32 farbe) {
    return QColor::fromRgb(QRgb(farbe & 0xFFFFFF));
}

}  // namespace

// The writer's whole state. Drawing calls change it, while the rendering methods are const and
// read the finished lists, following template handles from list to list.
struct PdfSchreiber::Daten {
    QString Datei;
    // The document information's entries by their PDF key ("/Title").
    std::map<std::string, QString> Dokumentinfo;
    double NeueBreite = kA4Breite;
    double NeueHoehe = kA4Hoehe;
    std::vector<Zeichenliste> Seiten;
    // Counted from 0, with -1 for no open page, whereas callers of EditPage and ImportPage count
    // from 1.
    int AktuelleSeite = -1;
    std::map<qint64, Vorlage> Vorlagen;
    // A stack of the templates being recorded; the last one receives the drawing, and EndTemplate
    // returns to the one before it or to the page.
    std::vector<qint64> OffeneVorlagen;
    // Drawn and imported templates share these numbers. They begin at 1, which leaves 0 to
    // ImportPage as the sign of failure.
    qint64 NaechsterHandle = 1;
    std::shared_ptr<Importquelle> Import;

    Grafikzustand Zustand;
    std::vector<Grafikzustand> Stapel;
    Schriften Schriftvorrat;
    QPainterPath Pfad;

    double TextX = 0;
    double TextOben = kA4Hoehe;
    double TextBreite = kA4Breite;
    // Zero or less means no lower bound, and text then never causes a page break.
    double TextHoehe = 0;
    double LetzteTextY = 0;

    // An open template goes before the open page; null means there is nothing to draw on. The
    // pointer may lead into Seiten, which Append can move in memory, so it has to be asked for
    // again after a page break.
    Zeichenliste* Ziel() {
        if (!OffeneVorlagen.empty()) return &Vorlagen[OffeneVorlagen.back()].Liste;
        if (AktuelleSeite >= 0) return &Seiten[std::size_t(AktuelleSeite)];
        return nullptr;
    }

    void Zeichnen(QPainter& maler, const Zeichenliste& liste, const Abbildung& m, double qtHoehe,
                  std::vector<Unterlage>& unterlagen, int tiefe) const;
    QByteArray Rendern(std::vector<std::vector<Unterlage>>& unterlagen, QString& fehler) const;
    QRectF Umfang(const Zeichenliste& liste, const Abbildung& m, int tiefe) const;
    QByteArray Unterlegen(const QByteArray& pdf,
                          const std::vector<std::vector<Unterlage>>& unterlagen) const;
};

void PdfSchreiber::Daten::Zeichnen(QPainter& maler, const Zeichenliste& liste, const Abbildung& m,
                                   double qtHoehe, std::vector<Unterlage>& unterlagen,
                                   int tiefe) const {
    // Turns the upward y of the lists into Qt's downward y: with a height of 842 and no template
    // scaling, y = 800 becomes 842 - 800 = 42.
    const QTransform seite(m.A, 0, 0, -m.B, m.X, qtHoehe - m.Y);
    // Every change of transform or pen makes the PDF engine write a new
    // graphics state; a page of list cells would write one for each cell.
    const bool unskaliert = m.A == 1 && m.B == 1;
    for (const Anweisung& anweisung : liste.Anweisungen) {
        if (const auto* text = std::get_if<Textlauf>(&anweisung)) {
            // Only the anchor goes through the page transform. Its negative y scale would turn the
            // glyphs upside down, so they are drawn with the plain scale A and B, or with none.
            const QPointF anker = seite.map(QPointF(text->X, text->Y));
            if (maler.pen().style() != Qt::SolidLine || maler.pen().widthF() != 1 ||
                maler.pen().color() != Qtfarbe(text->Farbe))
                maler.setPen(Qtfarbe(text->Farbe));
            if (unskaliert) {
                if (!maler.transform().isIdentity()) maler.resetTransform();
                maler.drawGlyphRun(anker, text->Lauf);
                continue;
            }
            maler.setTransform(QTransform(m.A, 0, 0, m.B, anker.x(), anker.y()));
            maler.drawGlyphRun(QPointF(0, 0), text->Lauf);
        } else if (const auto* linie = std::get_if<Linienzug>(&anweisung)) {
            QPen stift(Qtfarbe(linie->Farbe));
            stift.setWidthF(linie->Breite);
            stift.setCapStyle(Qtkappe(linie->Kappe));
            stift.setJoinStyle(Qt::MiterJoin);
            // The pen works under the page transform, so a line's width is scaled with its
            // template just as its points are.
            maler.setTransform(seite);
            maler.setPen(stift);
            maler.setBrush(Qt::NoBrush);
            maler.drawPath(linie->Pfad);
        } else if (const auto* flaeche = std::get_if<Flaeche>(&anweisung)) {
            maler.setTransform(seite);
            // Flaechenart is tested bit by bit, so one rectangle can be filled, outlined or both.
            // The unused pen or brush is switched off explicitly, because the painter still holds
            // the one from the instruction before.
            if (flaeche->Art & kUmranden) {
                QPen stift(Qtfarbe(flaeche->Strichfarbe));
                stift.setWidthF(flaeche->Breite);
                maler.setPen(stift);
            } else {
                maler.setPen(Qt::NoPen);
            }
            maler.setBrush(flaeche->Art & kFuellen ? QBrush(Qtfarbe(flaeche->Fuellfarbe))
                                                   : QBrush(Qt::NoBrush));
            maler.drawRect(flaeche->Rechteck);
        } else if (const auto* platz = std::get_if<Vorlagenplatz>(&anweisung)) {
            const auto it = Vorlagen.find(platz->Vorlage);
            // Umfang passes over placements by the same test; the two have to stay alike, or the
            // measured extent would differ from what is drawn.
            if (it == Vorlagen.end() || tiefe >= kMaxVorlagentiefe) continue;
            const Vorlage& vorlage = it->second;
            const double sx = platz->Breite > 0 && vorlage.Liste.Breite > 0
                                  ? platz->Breite / vorlage.Liste.Breite
                                  : 1.0;
            const double sy = platz->Hoehe > 0 && vorlage.Liste.Hoehe > 0
                                  ? platz->Hoehe / vorlage.Liste.Hoehe
                                  : 1.0;
            // Joins the placement to the mapping around it. A template 200 wide placed 100 wide at
            // x = 50 gets sx = 0.5, so its own x = 40 lands at 50 + 0.5 * 40 = 70. A template
            // inside it starts from these values, so the scales multiply.
            const Abbildung innen{m.A * sx, m.B * sy, m.X + m.A * platz->X, m.Y + m.B * platz->Y};
            if (vorlage.Quelle) {
                // Qt cannot draw an imported page, so its rectangle on the page is only noted here
                // for Unterlegen. It ends up beneath everything Qt draws, even what was recorded
                // before it.
                unterlagen.push_back({platz->Vorlage, innen.X, innen.Y,
                                      innen.X + innen.A * vorlage.Liste.Breite,
                                      innen.Y + innen.B * vorlage.Liste.Hoehe});
            } else if (platz->Ausschnitt) {
                maler.save();
                // The clip is given in the coordinates of the surrounding list, so that list's
                // transform must be set first. The clip then stays in place while the drawing
                // inside sets its own transforms, until restore lifts it.
                maler.setTransform(seite);
                maler.setClipRect(*platz->Ausschnitt, Qt::IntersectClip);
                Zeichnen(maler, vorlage.Liste, innen, qtHoehe, unterlagen, tiefe + 1);
                maler.restore();
            } else {
                Zeichnen(maler, vorlage.Liste, innen, qtHoehe, unterlagen, tiefe + 1);
            }
        }
    }
}

QByteArray PdfSchreiber::Daten::Rendern(std::vector<std::vector<Unterlage>>& unterlagen,
                                        QString& fehler) const {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    // One list for each page under the same index as in Seiten, by which Unterlegen finds them
    // again.
    unterlagen.assign(Seiten.size(), {});
    {
        QPdfWriter schreiber(&puffer);
        // At 72 dots per inch one unit of the painter is one point, as in the lists.
        schreiber.setResolution(72);
        schreiber.setCreator(QStringLiteral("Merix"));
        QPainter maler;
        for (std::size_t i = 0; i < Seiten.size(); ++i) {
            const Zeichenliste& seite = Seiten[i];
            QPageLayout format(QPageSize(QSizeF(seite.Breite, seite.Hoehe), QPageSize::Point),
                               QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
            format.setMode(QPageLayout::FullPageMode);
            // The size has to be set before the page begins: before begin for the first page,
            // before newPage for the others. Each page can thus have a size of its own.
            schreiber.setPageLayout(format);
            if (i == 0) {
                if (!maler.begin(&schreiber)) {
                    fehler = QStringLiteral("Die PDF-Ausgabe ließ sich nicht beginnen.");
                    return {};
                }
            } else {
                schreiber.newPage();
            }
            // Qt turns the page over its own, whole-point height; drawing
            // against that height puts every y exactly where it was given.
            const double qtHoehe = schreiber.pageLayout().fullRectPoints().height();
            maler.setRenderHint(QPainter::Antialiasing, true);
            Zeichnen(maler, seite, Abbildung(), qtHoehe, unterlagen[i], 0);
        }
        // Ends the drawing and completes the PDF, so the buffer may be read only after this.
        maler.end();
    }
    return puffer.data();
}

// Opens the PDF that Qt wrote with qpdf and completes it there. It relies on the pages standing in
// the same order as in Seiten. qpdf reports trouble by exceptions, which CloseFile catches.
QByteArray PdfSchreiber::Daten::Unterlegen(
    const QByteArray& qtPdf, const std::vector<std::vector<Unterlage>>& unterlagen) const {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("Merix", qtPdf.constData(), std::size_t(qtPdf.size()));
    std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(pdf).getAllPages();
    // Each imported template is copied into the document once and shared by its placements: a
    // letterhead under 20 pages is stored one time.
    std::map<qint64, QPDFObjectHandle> kopien;
    for (std::size_t i = 0; i < seiten.size() && i < Seiten.size(); ++i) {
        QPDFPageObjectHelper& seite = seiten[i];
        // Qt writes whole points; the page keeps its exact size.
        seite.getObjectHandle().replaceKey(
            "/MediaBox", QPDFObjectHandle::newFromRectangle(
                             QPDFObjectHandle::Rectangle(0, 0, Seiten[i].Breite, Seiten[i].Hoehe)));
        std::string inhalt;
        for (const Unterlage& unterlage : unterlagen[i]) {
            auto kopie = kopien.find(unterlage.Vorlage);
            if (kopie == kopien.end())
                kopie = kopien
                            .emplace(unterlage.Vorlage,
                                     pdf.copyForeignObject(Vorlagen.at(unterlage.Vorlage).Form))
                            .first;
            // Asks for a copy when the resources are shared with other pages, so the entries added
            // below belong to this page.
            QPDFObjectHandle ressourcen = seite.getAttribute("/Resources", true);
            if (!ressourcen.isDictionary()) {
                ressourcen = QPDFObjectHandle::newDictionary();
                seite.getObjectHandle().replaceKey("/Resources", ressourcen);
            }
            QPDFObjectHandle objekte = ressourcen.getKey("/XObject");
            if (!objekte.isDictionary()) {
                objekte = QPDFObjectHandle::newDictionary();
                ressourcen.replaceKey("/XObject", objekte);
            }
            int nummer = 1;
            // Takes the first free name from "/Kb1" on. The form is entered under it right away,
            // so a second import on the same page finds the name taken and gets "/Kb2".
            const std::string name = ressourcen.getUniqueResourceName("/Kb", nummer);
            objekte.replaceKey(name, kopie->second);
            // Adds the commands that fit the form into its rectangle, smaller or larger as needed.
            // They are strung together in the order of placement, so a later import lies over an
            // earlier one.
            inhalt += seite.placeFormXObject(
                kopie->second, name,
                QPDFObjectHandle::Rectangle(unterlage.Links, unterlage.Unten, unterlage.Rechts,
                                            unterlage.Oben),
                false, true, true);
        }
        // Under everything the page draws itself, as a printed letterhead is.
        if (!inhalt.empty()) seite.addPageContents(pdf.newStream(inhalt), true);
    }
    if (!Dokumentinfo.empty()) {
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // Qt's own information is kept and extended: an entry from SetDocInfo replaces the one of
        // the same key, and the others stay as Qt wrote them.
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        for (const auto& [schluessel, text] : Dokumentinfo)
            info.replaceKey(schluessel, QPDFObjectHandle::newUnicodeString(text.toStdString()));
    }
    QPDFWriter schreiber(pdf);
    schreiber.setOutputMemory();
    schreiber.write();
    const std::shared_ptr<Buffer> ergebnis = schreiber.getBufferSharedPointer();
    // Copies the bytes, as the buffer goes with ergebnis at the end of the function.
    return QByteArray(reinterpret_cast<const char*>(ergebnis->getBuffer()),
                      qsizetype(ergebnis->getSize()));
}

PdfSchreiber::PdfSchreiber() : d(std::make_unique<Daten>()) {}

PdfSchreiber::~PdfSchreiber() = default;

void PdfSchreiber::Fehler(qint64 code, const QString& meldung, qint64 art) {
    Event_Error(code, meldung, art);
}

void PdfSchreiber::KeineSeite() {
    Fehler(kKeineSeite, QStringLiteral("Es ist keine Seite geöffnet."));
}

// Goes on with a fresh page in the size set for new pages. The 0 tells Setzen to continue there;
// any other value ends the text.
int PdfSchreiber::Event_PageBreak(double, double, bool) {
    EndPage();
    Append();
    return 0;
}

int PdfSchreiber::Event_Error(qint64 code, const QString& meldung, qint64 art) {
    qWarning("PDF: %lld: %s(%lld)", code, qUtf8Printable(meldung), art);
    return 0;
}

void PdfSchreiber::AddFontSearchPath(const QString& ordner, bool rekursiv) {
    PdfSchriftverzeichnis::OrdnerEinbinden(ordner, rekursiv);
    d->Schriftvorrat.Vergessen();
}

// Holds for pages that Append adds from now on; existing pages keep their size. The same goes for
// the height.
void PdfSchreiber::SetPageWidth(double punkte) {
    d->NeueBreite = punkte;
}

void PdfSchreiber::SetPageHeight(double punkte) {
    d->NeueHoehe = punkte;
}

void PdfSchreiber::CreateNewPDF(const QString& datei) {
    // Only notes the name. The file is written by CloseFile.
    d->Datei = datei;
}

void PdfSchreiber::SetDocInfo(int eintrag, const QString& text) {
    static const char* const kSchluessel[] = {"/Author",   "/Creator", "/Keywords",
                                              "/Producer", "/Subject", "/Title"};
    // The entry's number is its position in the list, so 5 sets "/Title". Numbers outside the list
    // are passed over without an error.
    if (eintrag < 0 || eintrag >= int(std::size(kSchluessel))) return;
    d->Dokumentinfo[kSchluessel[eintrag]] = text;
}

void PdfSchreiber::Append() {
    // The page takes the width and height set at this moment and becomes the open one. While a
    // template is open, drawing still goes there.
    d->Seiten.push_back({d->NeueBreite, d->NeueHoehe, {}});
    d->AktuelleSeite = int(d->Seiten.size()) - 1;
}

void PdfSchreiber::EndPage() {
    d->AktuelleSeite = -1;
}

bool PdfSchreiber::EditPage(int seite) {
    if (seite < 1 || seite > int(d->Seiten.size())) {
        Fehler(kSeiteUnbekannt, QStringLiteral("Die Seite %1 gibt es nicht.").arg(seite));
        return false;
    }
    d->AktuelleSeite = seite - 1;
    return true;
}

int PdfSchreiber::GetPageCount() const {
    return int(d->Seiten.size());
}

// Asks in the same order as Ziel, so a caller gets the size of what it is drawing on. With nothing
// open it is the size of the next new page.
double PdfSchreiber::GetPageWidth() const {
    if (!d->OffeneVorlagen.empty()) return d->Vorlagen.at(d->OffeneVorlagen.back()).Liste.Breite;
    if (d->AktuelleSeite >= 0) return d->Seiten[std::size_t(d->AktuelleSeite)].Breite;
    return d->NeueBreite;
}

double PdfSchreiber::GetPageHeight() const {
    if (!d->OffeneVorlagen.empty()) return d->Vorlagen.at(d->OffeneVorlagen.back()).Liste.Hoehe;
    if (d->AktuelleSeite >= 0) return d->Seiten[std::size_t(d->AktuelleSeite)].Hoehe;
    return d->NeueHoehe;
}

// Renders, completes and writes the document. The whole PDF is put together in memory first, so a
// failure in rendering or in qpdf comes before the target file is touched. Each failure is
// reported through Event_Error and gives false.
bool PdfSchreiber::CloseFile() {
    d->AktuelleSeite = -1;
    d->OffeneVorlagen.clear();
    auto scheitern = [this](const QString& grund) {
        Fehler(kDateiNichtGeschrieben,
               QStringLiteral("Die PDF-Datei %1 wurde nicht geschrieben: %2").arg(d->Datei, grund),
               kSchwererFehler);
        return false;
    };
    if (d->Datei.isEmpty()) return scheitern(QStringLiteral("Es ist keine Datei angegeben."));
    if (d->Seiten.empty()) return scheitern(QStringLiteral("Das Dokument hat keine Seite."));
    QByteArray pdf;
    try {
        std::vector<std::vector<Unterlage>> unterlagen;
        QString grund;
        pdf = d->Rendern(unterlagen, grund);
        // An empty result is Rendern's sign of failure, with the reason in grund.
        if (pdf.isEmpty()) return scheitern(grund);
        pdf = d->Unterlegen(pdf, unterlagen);
    } catch (const std::exception& fehler) {
        return scheitern(QString::fromLocal8Bit(fehler.what()));
    }
    if (const auto grund = DateiSchreiben(d->Datei, pdf)) return scheitern(*grund);
    return true;
}

std::optional<int> PdfSeitenzahl(const QByteArray& pdf) {
    // Data of another kind are turned away before qpdf sees them. A file that begins well but is
    // damaged shows as an exception and gives no number either.
    if (!pdf.startsWith("%PDF-")) return std::nullopt;
    QPDF datei;
    datei.setSuppressWarnings(true);
    try {
        datei.processMemoryFile("Pruefung", pdf.constData(), std::size_t(pdf.size()));
        return int(QPDFPageDocumentHelper(datei).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool PdfSchreiber::OpenImportBuffer(const QByteArray& pdf) {
    // The previous import is dropped before the new data are tried, so after a failure ImportPage
    // reports that nothing is open instead of taking a page from the old file.
    d->Import.reset();
    auto quelle = std::make_shared<Importquelle>();
    quelle->Daten = pdf;
    quelle->Pdf = std::make_shared<QPDF>();
    quelle->Pdf->setSuppressWarnings(true);
    try {
        // Reads from the copy in quelle, not from the caller's array, which may be gone before the
        // import is used.
        quelle->Pdf->processMemoryFile("Import", quelle->Daten.constData(),
                                       std::size_t(quelle->Daten.size()));
        // Reading the page tree now finds a damaged file before any page uses it.
        QPDFPageDocumentHelper(*quelle->Pdf).getAllPages();
    } catch (const std::exception& fehler) {
        Fehler(kImportFehlerhaft, QStringLiteral("Die PDF-Daten sind beschädigt oder kein PDF: %1")
                                      .arg(QString::fromLocal8Bit(fehler.what())));
        return false;
    }
    d->Import = std::move(quelle);
    return true;
}

// Makes a template of one page, counted from 1, and returns its handle, or 0 after an error. The
// size of the content is checked before the page is turned into a form.
qint64 PdfSchreiber::ImportPage(int seite) {
    if (!d->Import) {
        Fehler(kImportSeiteFehlt, QStringLiteral("Es ist keine PDF-Datei zum Import geöffnet."));
        return 0;
    }
    try {
        std::vector<QPDFPageObjectHelper> seiten =
            QPDFPageDocumentHelper(*d->Import->Pdf).getAllPages();
        if (seite < 1 || seite > int(seiten.size())) {
            Fehler(kImportSeiteFehlt,
                   QStringLiteral("Die importierte PDF-Datei hat keine Seite %1.").arg(seite));
            return 0;
        }
        Inhaltszaehler zaehler;
        // The exception merely ends the counting. The test of Zugross below decides, and it also
        // holds when the exception did not get this far. Errors in decoding go on to the outer
        // handler.
        try {
            SeiteninhaltZaehlen(seiten[std::size_t(seite - 1)], zaehler);
        } catch (const Seiteninhaltzugross&) {
        }
        if (zaehler.Zugross) {
            Fehler(kImportFehlerhaft,
                   QStringLiteral("Die Seite %1 der importierten PDF-Datei ist zu umfangreich: ihr "
                                  "Inhalt umfasst mehr als %2 MB.")
                       .arg(seite)
                       .arg(kGroessterSeiteninhalt / (1024 * 1024)));
            return 0;
        }
        Vorlage vorlage;
        vorlage.Quelle = d->Import;
        vorlage.Form = seiten[std::size_t(seite - 1)].getFormXObjectForPage();
        QPDFObjectHandle::Rectangle rahmen =
            vorlage.Form.getDict().getKey("/BBox").getArrayAsRectangle();
        QPDFObjectHandle matrix = vorlage.Form.getDict().getKey("/Matrix");
        // A rotated page carries its rotation as the form's matrix, and the template's size has to
        // be the one seen on paper: a box 595 wide and 842 high, turned by 90 degrees, gives 842
        // by 595.
        if (matrix.isMatrix())
            rahmen = QPDFMatrix(matrix.getArrayAsMatrix()).transformRectangle(rahmen);
        vorlage.Liste.Breite = rahmen.urx - rahmen.llx;
        vorlage.Liste.Hoehe = rahmen.ury - rahmen.lly;
        const qint64 handle = d->NaechsterHandle++;
        d->Vorlagen.emplace(handle, std::move(vorlage));
        return handle;
    } catch (const std::exception& fehler) {
        Fehler(kImportFehlerhaft, QStringLiteral("Die PDF-Daten sind beschädigt oder kein PDF: %1")
                                      .arg(QString::fromLocal8Bit(fehler.what())));
        return 0;
    }
}

void PdfSchreiber::CloseImportFile() {
    d->Import.reset();
}

// From here on drawing goes into the new template until EndTemplate, also when a page or another
// template is open; a template begun inside another is not placed in it by that. The handle can be
// placed only after EndTemplate.
qint64 PdfSchreiber::BeginTemplate(double breite, double hoehe) {
    const qint64 handle = d->NaechsterHandle++;
    d->Vorlagen[handle].Liste = {breite, hoehe, {}};
    d->OffeneVorlagen.push_back(handle);
    return handle;
}

void PdfSchreiber::EndTemplate() {
    if (!d->OffeneVorlagen.empty()) d->OffeneVorlagen.pop_back();
}

void PdfSchreiber::PlaceTemplate(qint64 vorlage, double x, double y, double breite, double hoehe) {
    // A template still open, at whatever level, is refused like an unknown one, because it could
    // come to contain itself.
    const bool offen = std::find(d->OffeneVorlagen.begin(), d->OffeneVorlagen.end(), vorlage) !=
                       d->OffeneVorlagen.end();
    if (!d->Vorlagen.count(vorlage) || offen) {
        Fehler(kVorlageUnbekannt, QStringLiteral("Die Vorlage %1 gibt es nicht.").arg(vorlage));
        return;
    }
    Zeichenliste* ziel = d->Ziel();
    if (!ziel) {
        KeineSeite();
        return;
    }
    ziel->Anweisungen.emplace_back(Vorlagenplatz{vorlage, x, y, breite, hoehe, std::nullopt});
}

void PdfSchreiber::PlaceTemplateClipped(qint64 vorlage, double x, double y, double breite,
                                        double hoehe, const QRectF& ausschnitt) {
    Zeichenliste* ziel = d->Ziel();
    // PlaceTemplate returns nothing, so the number of instructions before and after tells whether
    // it placed anything. Without the comparison, a refused placement would leave some other
    // instruction at the end, and reading it as a placement could throw.
    const std::size_t vorher = ziel ? ziel->Anweisungen.size() : 0;
    PlaceTemplate(vorlage, x, y, breite, hoehe);
    if (ziel && ziel->Anweisungen.size() > vorher)
        std::get<Vorlagenplatz>(ziel->Anweisungen.back()).Ausschnitt = ausschnitt;
}

double PdfSchreiber::TemplateWidth(qint64 vorlage) const {
    const auto it = d->Vorlagen.find(vorlage);
    return it == d->Vorlagen.end() ? 0 : it->second.Liste.Breite;
}

double PdfSchreiber::TemplateHeight(qint64 vorlage) const {
    const auto it = d->Vorlagen.find(vorlage);
    return it == d->Vorlagen.end() ? 0 : it->second.Liste.Hoehe;
}

// The name is not looked up here; Schriften resolves it when text is first measured or written
// with it.
void PdfSchreiber::SetFont(const QString& name, double groesse) {
    d->Zustand.Schriftname = name;
    d->Zustand.Schriftgroesse = groesse;
}

QString PdfSchreiber::GetFontName() const {
    return d->Zustand.Schriftname;
}

double PdfSchreiber::GetFontSize() const {
    return d->Zustand.Schriftgroesse;
}

void PdfSchreiber::SetLeading(double punkte) {
    d->Zustand.Zeilenabstand = punkte;
}

double PdfSchreiber::GetLeading() const {
    return d->Zustand.Zeilenabstand;
}

// The rectangle hangs from its upper edge: oben = 800 and hoehe = 100 reach down to y = 700.
void PdfSchreiber::SetTextRect(double x, double oben, double breite, double hoehe) {
    d->TextX = x;
    d->TextOben = oben;
    d->TextBreite = breite;
    d->TextHoehe = hoehe;
}

// Measures and writes with the same steps, so both give the same height. It returns the sum of the
// line spacings: three lines at 14.4 give 43.2. With schreiben false it breaks no page, records
// nothing and leaves the last text position alone. fortgesetzt becomes false when the page break
// handler ends the text early.
double PdfSchreiber::Setzen(const QString& text, int ausrichtung, double breite, bool schreiben,
                            bool* fortgesetzt) {
    Textzustand anfang;
    anfang.Schriftname = d->Zustand.Schriftname;
    anfang.Groesse = d->Zustand.Schriftgroesse;
    anfang.Zeilenabstand = d->Zustand.Zeilenabstand;
    anfang.Ausrichtung = ausrichtung;
    // A page-break handler may change the state; the text keeps the one it began with.
    const quint32 farbe = d->Zustand.Fuellfarbe;
    const std::vector<Absatz> absaetze = Zerlegen(text, anfang);

    double hoehe = 0;
    double y = d->TextOben;
    int zeilenImRechteck = 0;
    // The first line of a rectangle is always set, so that a line higher than
    // the whole rectangle cannot break page after page.
    auto passt = [&](double vorschub) {
        // With oben = 800, a height of 30 and a spacing of 14.4 the lower edge is 770. The second
        // line ends at 771.2 and fits; a third would end at 756.8 and breaks the page. The small
        // tolerance keeps rounding in the repeated subtraction from pushing out a line that fits
        // exactly.
        if (!schreiben || d->TextHoehe <= 0 || zeilenImRechteck == 0) return true;
        // Inside a template there is nothing to break: a new page would not change where the text
        // goes.
        if (!d->OffeneVorlagen.empty()) return true;
        return y - vorschub >= d->TextOben - d->TextHoehe - 1e-9;
    };
    auto umbrechen = [&]() {
        // The handler may set another text rectangle, so its top and width are read again
        // afterwards.
        if (Event_PageBreak(d->TextX, d->LetzteTextY, true) != 0) return false;
        y = d->TextOben;
        breite = d->TextBreite;
        zeilenImRechteck = 0;
        return true;
    };
    auto vorruecken = [&](double vorschub) {
        y -= vorschub;
        hoehe += vorschub;
        ++zeilenImRechteck;
        // The lower edge of the line just set, which is where a following text can begin.
        if (schreiben) d->LetzteTextY = y;
    };

    for (const Absatz& absatz : absaetze) {
        if (absatz.Text.isEmpty()) {
            if (!passt(absatz.LeerZeilenabstand) && !umbrechen()) {
                if (fortgesetzt) *fortgesetzt = false;
                return hoehe;
            }
            vorruecken(absatz.LeerZeilenabstand);
            continue;
        }
        // Only a paragraph with raised or lowered characters has to be drawn range by range;
        // others take the whole line at once.
        const bool gehoben =
            std::any_of(absatz.Formate.begin(), absatz.Formate.end(),
                        [](const Zeichenformat& f) { return f.Zustand.Hebung != 0; });
        int ab = 0;
        bool neuUmbrechen = true;
        // Runs once for a paragraph that stays in its rectangle and once more after each page
        // break, from the first character not yet set. The first line of a rectangle is always
        // accepted, so each round sets at least one line and the loop comes to an end.
        while (neuUmbrechen) {
            neuUmbrechen = false;
            const std::unique_ptr<QTextLayout> layout =
                Umbrechen(d->Schriftvorrat, absatz, ab, breite, false);
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine zeile = layout->lineAt(i);
                const int start = ab + zeile.textStart();
                // A line takes its spacing from the range of its first character, even when later
                // characters on it have another.
                const double vorschub = FormatBei(absatz, start).Zustand.Zeilenabstand;
                if (!passt(vorschub)) {
                    if (!umbrechen()) {
                        if (fortgesetzt) *fortgesetzt = false;
                        return hoehe;
                    }
                    // The rest goes on in the new rectangle, at its width.
                    ab = start;
                    neuUmbrechen = true;
                    break;
                }
                if (schreiben) {
                    // Asked for at each line, since a page break changes the target. If the
                    // handler leaves no page open, the lines are still counted but not recorded.
                    Zeichenliste* ziel = d->Ziel();
                    auto laeufe = [&](int von, int laenge, double hebung) {
                        for (const QGlyphRun& lauf : zeile.glyphRuns(von, laenge))
                            if (ziel)
                                ziel->Anweisungen.emplace_back(
                                    Textlauf{d->TextX, y + hebung, lauf, farbe});
                    };
                    if (!gehoben) {
                        laeufe(zeile.textStart(), zeile.textLength(), 0);
                    } else {
                        for (const auto& format : absatz.Formate) {
                            // Takes the part of the range that lies on this line: a range of 5
                            // characters from 10 on and a line from 12 to 32 share 12 to 15.
                            // Subtracting ab turns this into positions in the layout, which begins
                            // at ab.
                            const int von = std::max(format.Anfang, start);
                            const int bis =
                                std::min(format.Anfang + format.Laenge, start + zeile.textLength());
                            if (bis > von) laeufe(von - ab, bis - von, format.Zustand.Hebung);
                        }
                    }
                }
                vorruecken(vorschub);
            }
        }
    }
    if (fortgesetzt) *fortgesetzt = true;
    return hoehe;
}

// False means that no page was open or that the page break handler ended the text.
bool PdfSchreiber::WriteFText(int ausrichtung, const QString& text) {
    if (!d->Ziel()) {
        KeineSeite();
        return false;
    }
    bool fortgesetzt = true;
    d->LetzteTextY = d->TextOben;
    Setzen(text, ausrichtung, d->TextBreite, true, &fortgesetzt);
    return fortgesetzt;
}

// An empty text is one line spacing high, not 0, because it counts as one empty paragraph.
double PdfSchreiber::GetFTextHeightEx(double breite, int ausrichtung, const QString& text) {
    return Setzen(text, ausrichtung, breite, false, nullptr);
}

double PdfSchreiber::GetLastTextPosY() const {
    return d->LetzteTextY;
}

namespace {

// One line of plain text in the writer's font: no inline codes, no wrapping.
std::unique_ptr<QTextLayout> Einzeilig(Schriften& schriften, const QString& text,
                                       const QString& schrift, double groesse) {
    Absatz absatz;
    absatz.Text = Gekuerzt(text);
    Textzustand z;
    z.Schriftname = schrift;
    z.Groesse = groesse;
    // One range over the whole text without underline or strike-out lets Umbrechen do without
    // format ranges. Backslashes are ordinary characters here.
    absatz.Formate.push_back({0, int(absatz.Text.size()), z});
    return Umbrechen(schriften, absatz, 0, 0, true);
}

}  // namespace

double PdfSchreiber::GetTextWidth(const QString& text) {
    if (text.isEmpty()) return 0;
    // A short plain line is measured by the font's metrics: the same shaping
    // at the same design metrics as a layout, without building one. Trailing
    // white space, which a line does not count, and control characters, which
    // a layout treats apart, take the layout.
    if (text.size() <= 1000 && !text.back().isSpace() &&
        std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return d->Schriftvorrat.Fuer(d->Zustand.Schriftname, d->Zustand.Schriftgroesse)
            .Masse.horizontalAdvance(text);
    const auto layout =
        Einzeilig(d->Schriftvorrat, text, d->Zustand.Schriftname, d->Zustand.Schriftgroesse);
    return layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
}

namespace {

const QString& Ellipse() {
    static const QString ellipse(kAuslassung);
    return ellipse;
}

// A cell's text that formatted text sets as it stands, in one format: no
// inline code, no break, nothing a layout treats apart, and short.
bool Schlicht(const QString& text) {
    return !text.isEmpty() && text.size() <= 1000 &&
           std::none_of(text.begin(), text.end(), [](QChar c) {
               return c.unicode() < 0x20 || c == QLatin1Char('\\') || c == QChar::LineSeparator ||
                      c == QChar::ParagraphSeparator;
           });
}

}  // namespace

// Gives the text itself when it fits, otherwise a start of it with the ellipsis. ganz is the whole
// text's width and need only lie on the right side of breite. probe, when given, stands in for the
// measurement of the guessed cut, so that the caller can keep the layout it makes for it.
QString PdfSchreiber::Eingepasst(const QString& text, double breite, double ganz, bool schaetzen,
                                 const std::function<bool(const QString&)>& probe) {
    if (ganz <= breite) return text;
    // The longest start of the text that fits with the ellipsis after it,
    // the ellipsis alone when none does; widths grow with the length. The
    // characters' advances tell where the cut will be, so that two
    // measurements confirm it; when they do not, halving finds it.
    const qsizetype hoechstens = std::max<qsizetype>(text.size() - 2, 0);
    auto passt = [&](qsizetype n) { return GetTextWidth(text.first(n) + Ellipse()) <= breite; };
    if (schaetzen) {
        auto& schrift = d->Schriftvorrat.Fuer(d->Zustand.Schriftname, d->Zustand.Schriftgroesse);
        const std::vector<double> summen = schrift.Summen(text);
        if (schrift.Ellipsenbreite < 0) schrift.Ellipsenbreite = GetTextWidth(Ellipse());
        const double rest = breite - schrift.Ellipsenbreite;
        // Finds how many characters fit beside the ellipsis. With the sums 0, 5, 8, 12, 16, 22, a
        // width of 13 and an ellipsis of 4 there are 9 left; the first sum above 9 stands at index
        // 3, so n = 2. When even the ellipsis is too wide, n is -1 and is raised to 0 below.
        const qsizetype n = std::min<qsizetype>(
            std::upper_bound(summen.begin(), summen.end(), rest) - summen.begin() - 1, hoechstens);
        const qsizetype unten = std::max<qsizetype>(n, 0);
        // The guess stands when it fits and one character more does not. When it is too wide, one
        // character less is tried. A guess further off than that is dropped, and the search below
        // starts over the whole range.
        if (probe ? probe(text.first(unten) + Ellipse()) : passt(unten)) {
            if (unten == hoechstens || !passt(unten + 1)) return text.first(unten) + Ellipse();
        } else if (unten == 0 || passt(unten - 1)) {
            return text.first(std::max<qsizetype>(unten - 1, 0)) + Ellipse();
        }
    }
    qsizetype unten = 0;
    qsizetype oben = hoechstens;
    // Lengths above oben are known to be too wide, and unten fits or is 0. The middle is rounded
    // up so that the range shrinks each time: with 2 and 3 it is 3, whereas rounding down would
    // give 2 and never end once 2 fits.
    while (unten < oben) {
        const qsizetype mitte = (unten + oben + 1) / 2;
        if (passt(mitte))
            unten = mitte;
        else
            oben = mitte - 1;
    }
    return text.first(unten) + Ellipse();
}

// Writes a text in one line, shortened if need be, and keeps the finished glyphs for the next cell
// with the same text, width, alignment and font. Text with codes or breaks, a width of 0 or less
// and a missing target go through WriteFText, which also reports the missing page.
bool PdfSchreiber::WriteFTextShortened(int ausrichtung, const QString& text) {
    const double breite = d->TextBreite;
    Zeichenliste* ziel = d->Ziel();
    if (!Schlicht(text) || breite <= 0 || !ziel)
        return WriteFText(ausrichtung, Eingepasst(text, breite, GetTextWidth(text), false, {}));
    const auto setzen = [&]() {
        // Laid out as formatted text lays out a paragraph in one format: a text
        // that fits is written from this very layout.
        auto satz = [&](const QString& t) {
            Absatz absatz;
            absatz.Text = t;
            absatz.Ausrichtung = ausrichtung;
            Textzustand z;
            z.Schriftname = d->Zustand.Schriftname;
            z.Groesse = d->Zustand.Schriftgroesse;
            z.Zeilenabstand = d->Zustand.Zeilenabstand;
            z.Ausrichtung = ausrichtung;
            absatz.Formate.push_back({0, int(t.size()), z});
            return Umbrechen(d->Schriftvorrat, absatz, 0, breite, false);
        };
        auto einzeilig = [](const QTextLayout& layout, double bis) {
            return layout.lineCount() == 1 && layout.lineAt(0).naturalTextWidth() <= bis;
        };
        // A text wider than the column by its characters' advances is most
        // likely shortened: it is measured before it is laid out whole.
        const std::vector<double> summen =
            d->Schriftvorrat.Fuer(d->Zustand.Schriftname, d->Zustand.Schriftgroesse).Summen(text);
        std::unique_ptr<QTextLayout> layout;
        // Without a layout here, the text is first measured and probably cut below. One that
        // passes this test may still turn out too wide, so its layout is checked again.
        if (summen.back() <= breite) layout = satz(text);
        QString geschrieben = text;
        if (!layout || !einzeilig(*layout, breite)) {
            // Kerning takes a few percent off a line of alphabetic script at
            // most, never a third: such a text need not be shaped whole to know
            // that it does not fit.
            const bool alphabetisch =
                std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x0590; });
            // Any value above breite leads to the same cut, so the sum will do when it is far
            // over: for a width of 100, a sum of 160 is taken as it is, while one of 120 is
            // measured.
            const double ganz =
                alphabetisch && summen.back() > 1.5 * breite ? summen.back() : GetTextWidth(text);
            // The guessed cut is tried with the layout that will show it.
            std::unique_ptr<QTextLayout> probe;
            QString probetext;
            geschrieben = Eingepasst(text, breite, ganz, true, [&](const QString& t) {
                probe = satz(t);
                probetext = t;
                // The layout that is tried here is the one to be drawn, so its width is what
                // counts. If it wrapped, its lines do not give the width of the whole text, which
                // is measured instead.
                if (probe->lineCount() == 1) return probe->lineAt(0).naturalTextWidth() <= breite;
                return GetTextWidth(t) <= breite;
            });
            // The tried layout is used when its text was the one chosen. When the cut moved to
            // another length, the result is laid out anew; the whole text keeps the layout it
            // already has.
            if (probe && geschrieben == probetext)
                layout = std::move(probe);
            else if (!layout || geschrieben != text)
                layout = satz(geschrieben);
        }
        Zellsatz gesetzt{geschrieben, einzeilig(*layout, breite), {}};
        if (gesetzt.Einzeilig) gesetzt.Laeufe = layout->lineAt(0).glyphRuns();
        return gesetzt;
    };
    const auto zellen = [this]() -> QHash<Zelle, Zellsatz>& {
        return d->Schriftvorrat.Fuer(d->Zustand.Schriftname, d->Zustand.Schriftgroesse).Zellen;
    };
    const Zelle zelle{text, breite, ausrichtung};
    auto gesetzt = zellen().constFind(zelle);
    if (gesetzt == zellen().constEnd()) {
        Zellsatz neu = setzen();
        // Emptied before the new entry goes in, so that gesetzt points at an entry that stays. The
        // table is cleared as a whole, and the cells still in use come back as they are written.
        if (zellen().size() >= kZellenHoechstens) zellen().clear();
        gesetzt = zellen().insert(zelle, std::move(neu));
    }
    // What does not stand in one line of the width is left to formatted text,
    // whose page break may set other cells before it returns.
    if (!gesetzt->Einzeilig) return WriteFText(ausrichtung, QString(gesetzt->Geschrieben));
    for (const QGlyphRun& lauf : gesetzt->Laeufe)
        ziel->Anweisungen.emplace_back(
            Textlauf{d->TextX, d->TextOben, lauf, d->Zustand.Fuellfarbe});
    // The same position Setzen leaves after one line: 800 with a spacing of 14.4 gives 785.6. No
    // page break is asked for, as the first line of a rectangle is set in any case.
    d->LetzteTextY = d->TextOben - d->Zustand.Zeilenabstand;
    return true;
}

void PdfSchreiber::WriteText(double x, double grundlinie, const QString& text) {
    Zeichenliste* ziel = d->Ziel();
    if (!ziel) {
        KeineSeite();
        return;
    }
    if (text.isEmpty()) return;
    const auto layout =
        Einzeilig(d->Schriftvorrat, text, d->Zustand.Schriftname, d->Zustand.Schriftgroesse);
    if (layout->lineCount() == 0) return;
    // The list stores a line by its upper edge, so the ascent is added to the baseline: 700 with
    // an ascent of 9 gives 709. Neither the text rectangle nor the last text position plays a part
    // here.
    const QTextLine zeile = layout->lineAt(0);
    for (const QGlyphRun& lauf : zeile.glyphRuns())
        ziel->Anweisungen.emplace_back(
            Textlauf{x, grundlinie + zeile.ascent(), lauf, d->Zustand.Fuellfarbe});
}

// Each part is cut to its low 8 bits, so 256 counts as 0. RGB(255, 128, 0) gives 0xFF8000.
quint32 PdfSchreiber::RGB(int rot, int gruen, int blau) {
    return (quint32(rot & 0xFF) << 16) | (quint32(gruen & 0xFF) << 8) | quint32(blau & 0xFF);
}

void PdfSchreiber::SetFillColor(quint32 farbe) {
    d->Zustand.Fuellfarbe = farbe;
}

void PdfSchreiber::SetStrokeColor(quint32 farbe) {
    d->Zustand.Strichfarbe = farbe;
}

void PdfSchreiber::SetLineWidth(double punkte) {
    d->Zustand.Linienbreite = punkte;
}

void PdfSchreiber::SetLineCapStyle(int art) {
    d->Zustand.Kappe = art;
}

// Points gather in one path until StrokePath takes it. Colour, width and cap are those in force at
// that moment, not those at the time of MoveTo or LineTo.
void PdfSchreiber::MoveTo(double x, double y) {
    d->Pfad.moveTo(x, y);
}

void PdfSchreiber::LineTo(double x, double y) {
    d->Pfad.lineTo(x, y);
}

void PdfSchreiber::StrokePath() {
    QPainterPath pfad;
    // Takes the path away before looking for a target, so a path that could not be drawn does not
    // turn up in the next one.
    std::swap(pfad, d->Pfad);
    Zeichenliste* ziel = d->Ziel();
    if (!ziel) {
        KeineSeite();
        return;
    }
    ziel->Anweisungen.emplace_back(
        Linienzug{pfad, d->Zustand.Strichfarbe, d->Zustand.Linienbreite, d->Zustand.Kappe});
}

void PdfSchreiber::ClosePath() {
    d->Pfad.closeSubpath();
    StrokePath();
}

void PdfSchreiber::Rectangle(double x, double unten, double breite, double hoehe, Flaechenart art) {
    Zeichenliste* ziel = d->Ziel();
    if (!ziel) {
        KeineSeite();
        return;
    }
    // Records the colours and line width as they are now; later changes of state do not reach it.
    ziel->Anweisungen.emplace_back(Flaeche{QRectF(x, unten, breite, hoehe), d->Zustand.Fuellfarbe,
                                           d->Zustand.Strichfarbe, d->Zustand.Linienbreite, art});
}

void PdfSchreiber::SaveGraphicState() {
    d->Stapel.push_back(d->Zustand);
}

// The smallest rectangle around what a list draws, in page coordinates, so top() is its lower
// edge. It follows placed templates as Zeichnen does but leaves imported pages out.
QRectF PdfSchreiber::Daten::Umfang(const Zeichenliste& liste, const Abbildung& m, int tiefe) const {
    auto abgebildet = [&m](const QRectF& r) {
        return QRectF(m.X + m.A * r.left(), m.Y + m.B * r.top(), m.A * r.width(), m.B * r.height());
    };
    QRectF umfang;
    for (const Anweisung& anweisung : liste.Anweisungen) {
        QRectF teil;
        if (const auto* text = std::get_if<Textlauf>(&anweisung)) {
            // The run's rectangle is in Qt's orientation below the line's top.
            const QRectF r = text->Lauf.boundingRect();
            // With the upper edge at 700 and glyphs from 2 to 12 below it, the rectangle runs from
            // 688 to 698.
            teil =
                abgebildet(QRectF(text->X + r.left(), text->Y - r.bottom(), r.width(), r.height()));
        } else if (const auto* linie = std::get_if<Linienzug>(&anweisung)) {
            // A line covers half its width on each side of its path. Without this margin a
            // horizontal or vertical line would have an empty rectangle and be left out below.
            const double rand = linie->Breite / 2;
            teil = abgebildet(linie->Pfad.boundingRect().adjusted(-rand, -rand, rand, rand));
        } else if (const auto* flaeche = std::get_if<Flaeche>(&anweisung)) {
            // A rectangle given with a negative width or height covers the same area; turned the
            // right way round it does not count as empty.
            teil = abgebildet(flaeche->Rechteck.normalized());
        } else if (const auto* platz = std::get_if<Vorlagenplatz>(&anweisung)) {
            const auto it = Vorlagen.find(platz->Vorlage);
            if (it == Vorlagen.end() || it->second.Quelle || tiefe >= kMaxVorlagentiefe) continue;
            const Zeichenliste& innenliste = it->second.Liste;
            const double sx = platz->Breite > 0 && innenliste.Breite > 0
                                  ? platz->Breite / innenliste.Breite
                                  : 1.0;
            const double sy =
                platz->Hoehe > 0 && innenliste.Hoehe > 0 ? platz->Hoehe / innenliste.Hoehe : 1.0;
            const Abbildung innen{m.A * sx, m.B * sy, m.X + m.A * platz->X, m.Y + m.B * platz->Y};
            teil = Umfang(innenliste, innen, tiefe + 1);
            // The clip belongs to the surrounding list and is therefore mapped with m, not with
            // innen.
            if (platz->Ausschnitt) teil = teil.intersected(abgebildet(*platz->Ausschnitt));
        }
        // Empty parts are left out, so that they cannot pull the extent towards the origin; the
        // first part found begins it.
        if (!teil.isEmpty()) umfang = umfang.isEmpty() ? teil : umfang.united(teil);
    }
    return umfang;
}

// Pages count from 1. An unknown page and one that draws nothing of its own both give an empty
// rectangle.
QRectF PdfSchreiber::Zeichenumfang(int seite) const {
    if (seite < 1 || seite > int(d->Seiten.size())) return {};
    return d->Umfang(d->Seiten[std::size_t(seite - 1)], Abbildung(), 0);
}

void PdfSchreiber::RestoreGraphicState() {
    // A restore without a matching save leaves the state as it is.
    if (d->Stapel.empty()) return;
    d->Zustand = d->Stapel.back();
    d->Stapel.pop_back();
}

}  // namespace merix
