/*
 * Lets the user edit the format and the sample text of the variables held in an XML catalogue.
 * Opening parses the catalogue and lists its groups; expanding a group adds its variables below
 * it, and selecting one makes it mAktuell and fills the fields on the right. Edits go straight
 * into the nodes of mDefinitionen, which closing writes back as a whole. List rows refer to nodes
 * by their index in mElemente, so that container may only be appended to while the rows exist.
 */
#include "documents/gui/VariablenFormatEditor.h"

#include <QFont>
#include <QTimer>

#include "database/XmlHilfen.h"
#include "documents/Variablenkatalog.h"
#include "platform/Dialogs.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

const QString kSchluessel = QStringLiteral("VariablenDefinitionen");

QString Zahlenhilfe() {
    return QStringList{
        QStringLiteral("Zahlenformatierungszeichen:"),
        QString(),
        QStringLiteral("# = beliebige Ziffer, entfällt für nicht belegte Stellen."),
        QStringLiteral("0 = beliebige Ziffer, nicht belegte Stellen werden mit Null belegt"),
        QStringLiteral(",  = Tausendertrennung"),
        QStringLiteral(".  = Dezimalkomma"),
        QStringLiteral("- = Vorzeichenausgabe nur bei negativen Werten"),
        QStringLiteral("+ = Vorzeichenausgabe für alle Werte"),
        QStringLiteral("\\  = steht vor einem fest auszugebenden Zeichen."),
        QString(),
        QStringLiteral("Beispiel:"),
        QStringLiteral("Die Zahl 123 ausgegeben mit verschiedenen Formaten"),
        QStringLiteral("\"+###,###,##0.00\\ \\€\" --> +123,00 €"),
        QStringLiteral("\"0000000\"") + QString(21, QLatin1Char(' ')) +
            QStringLiteral("--> 0000123")}
        .join(QStringLiteral("\r\n"));
}

QString Datumshilfe() {
    return QStringList{
        QStringLiteral(
            "Freie Texteingabe, folgende Zeichenketten werden durch Datumselemente ersetzt:"),
        QString(),
        QStringLiteral("W=Wochentag ausgeschrieben (z.B. Montag), WW=zwei Buchstaben Wochentag "
                       "(z.B. Mo), "),
        QString(),
        QStringLiteral("T=Tag, ein- oder zweistellig, TT=Tag zweistellig (führende Null), "),
        QString(),
        QStringLiteral("M=Monat ein- oder zweistellig, MM=Monat zweistellig (führende Null), "
                       "MMM=Monatsname drei Buchstaben (z.B. Jan), MMMM Monatsname "
                       "ausgeschrieben (z.B. Januar), "),
        QString(),
        QStringLiteral("J=Jahr vierstellig, JJ=Jahr zweistellig, "),
        QString(),
        QStringLiteral("h=Stunde ein- oder zweistellig, hh=Stunde zweistellig (führende Null), "),
        QString(),
        QStringLiteral("m=Minute ein- oder zweistellig, mm=Minute zweistellig (führende Null), "),
        QString(),
        QStringLiteral("s=Sekunde ein- oder zweistellig, ss=Sekunde zweistellig (führende Null).")}
        .join(QStringLiteral("\r\n"));
}

// Ignores letter case, so that "zahl" and "Zahl" lead to the same format page.
bool SorteIst(const XmlNode& element, const char* sorte) {
    return element.GetAttribute(QStringLiteral("Sorte"))
               .compare(QLatin1String(sorte), Qt::CaseInsensitive) == 0;
}

// The runtime's small system font, in which the help texts were laid out.
QFont KleineSystemschrift(QFont schrift) {
    // Works in fractional points, so a 10 point font becomes 8.5 points instead of being cut to 8.
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    return schrift;
}

// The kind as the list shows it: the catalogue stores "Date" beside the
// German "Text" and "Zahl".
QString SorteAnzeigen(const XmlNode& variable) {
    return SorteIst(variable, "Date") ? QStringLiteral("Datum")
                                      : variable.GetAttribute(QStringLiteral("Sorte"));
}

// Gives each control the same starting anchors; the variable list and the "Fertig" button replace
// them afterwards with their own.
template <typename T>
T* Steuerelement(QWidget* eltern, int links, int oben, int breite, int hoehe) {
    auto* element = new T(eltern);
    element->Platzieren(links, oben, breite, hoehe);
    element->SetAnker(true, true, false, false);
    return element;
}

}  // namespace

VariablenFormatEditor::VariablenFormatEditor()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Variablenformate")) {
    Anfangsgroesse(*this, {800, 600});
    setMinimumSize(64, 64);
    SetGroessenaenderbar(true);
    SetMaximierbar(false);

    mVariablen = Steuerelement<Listenfeld>(this, 20, 14, 300, 566);
    mVariablen->SetAnker(true, true, false, true);
    mVariablen->SetColumnCount(3);
    mVariablen->SetHasHeading(true);
    mVariablen->SetHeading(0, QStringLiteral("Bezeichnung"));
    mVariablen->SetHeading(1, QStringLiteral("Kürzel"));
    mVariablen->SetHeading(2, QStringLiteral("Typ"));
    mVariablen->SetColumnWidths(QStringLiteral("200,50,50"));

    mFertig = Steuerelement<Druckknopf>(this, 700, 560, 80, 20);
    mFertig->SetAnker(false, false, true, true);
    mFertig->setText(QStringLiteral("Fertig"));

    mBezeichnung = Steuerelement<Beschriftung>(this, 332, 14, 448, 30);
    QFont fett = mBezeichnung->font();
    fett.setBold(true);
    fett.setPointSize(18);
    mBezeichnung->setFont(fett);

    mFormat = Steuerelement<Seitenfeld>(this, 324, 47, 465, 317);
    // Page 0 stays empty for variables without a format, page 1 holds the number format and page 2
    // the date format. ElementZeigen and the page numbers passed to FormatSpeichern rely on this
    // order.
    mFormat->SetPanelCount(3);
    mFormat->SetValue(0);
    // Positions on the pages are given in window coordinates: 332 + 448 = 780 lies within the
    // field's right edge at 324 + 465 = 789, but would be far outside a page only 465 wide.
    auto* label1 = Steuerelement<Beschriftung>(mFormat->Seite(1), 332, 56, 100, 20);
    label1->SetText(QStringLiteral("Zahlenformat:"));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mZahlenformat = Steuerelement<Textfeld>(mFormat->Seite(1), 444, 56, 336, 22);
    auto* zahlenhilfe = Steuerelement<Beschriftung>(mFormat->Seite(1), 332, 90, 448, 256);
    zahlenhilfe->SetText(Zahlenhilfe());
    zahlenhilfe->setWordWrap(true);
    zahlenhilfe->setFont(KleineSystemschrift(zahlenhilfe->font()));
    auto* label2 = Steuerelement<Beschriftung>(mFormat->Seite(2), 332, 56, 100, 20);
    label2->SetText(QStringLiteral("Datumsformat:"));
    label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mDatumsformat = Steuerelement<Textfeld>(mFormat->Seite(2), 444, 56, 336, 22);
    auto* datumshilfe = Steuerelement<Beschriftung>(mFormat->Seite(2), 332, 90, 448, 256);
    datumshilfe->SetText(Datumshilfe());
    datumshilfe->setWordWrap(true);
    datumshilfe->setFont(KleineSystemschrift(datumshilfe->font()));

    mBeispiel = Steuerelement<Seitenfeld>(this, 324, 376, 465, 172);
    // Page 0 is empty and hides the sample text; page 1 shows it.
    mBeispiel->SetPanelCount(2);
    mBeispiel->SetValue(0);
    Steuerelement<Beschriftung>(mBeispiel->Seite(1), 332, 385, 100, 20)
        ->SetText(QStringLiteral("Musterdaten:"));
    mMusterdaten = Steuerelement<Textbereich>(mBeispiel->Seite(1), 332, 412, 448, 126);

    // The handlers are attached last, so that nothing set while the window is being built can
    // reach them.
    mVariablen->ExpandRow = [this](int zeile) { lbVariablen_ExpandRow(zeile); };
    mVariablen->Change = [this] { lbVariablen_Change(); };
    mZahlenformat->TextChange = [this] { FormatSpeichern(mZahlenformat, 1); };
    mDatumsformat->TextChange = [this] { FormatSpeichern(mDatumsformat, 2); };
    // The text change, not the key: a key event comes before the key has
    // changed the text, and a paste has no key at all.
    mMusterdaten->TextChange = [this] { taMusterdaten_TextChange(); };
    mFertig->Action = [this] { Schliessen(); };
}

void VariablenFormatEditor::Event_Open() {
    Fenstergeometrie(this);
    const QString text = Prefs::PrefGetString(QStringLiteral("Variablendefinitionen"),
                                              VariablenStandardkatalog(), true, false);
    try {
        mDefinitionen = XmlDocument(text);
    } catch (const XmlException&) {
        // A damaged catalogue must not be overwritten by an empty one, nor
        // take the program down.
        Abweisen(QStringLiteral("Falsches XML-Dokument"));
        return;
    }
    Basisfuellung();
}

// Ends the editor when there is no usable catalogue. The document is dropped before the message
// appears, because Event_Close stores whatever mDefinitionen holds and skips storing when it is
// empty.
void VariablenFormatEditor::Abweisen(const QString& meldung) {
    mDefinitionen.reset();
    Dialogs::Current().MsgBox(meldung);
    // Closing waits for the event loop, so that Event_Open and Basisfuellung can return first.
    // With this as context object, the call is dropped if the window is destroyed before then.
    QTimer::singleShot(0, this, [this] { Schliessen(); });
}

void VariablenFormatEditor::Basisfuellung() {
    // Rows and mElemente are emptied together, since an old row tag would otherwise point at a
    // different node or past the end.
    mVariablen->DeleteAllRows();
    mElemente.clear();
    if (!mDefinitionen) {
        Abweisen(QStringLiteral("Kein XML hinterlegt"));
        return;
    }
    const XmlNode wurzel = mDefinitionen->DocumentElement();
    if (wurzel.IsNull() || !XMLNameIst(wurzel, QStringLiteral("Variablen"))) {
        Abweisen(QStringLiteral("Falsches XML-Dokument"));
        return;
    }
    // Only the groups are listed here; their variables follow in lbVariablen_ExpandRow.
    // Whitespace, comments and elements of other names are passed over.
    for (XmlNode gruppe = wurzel.FirstChild(); !gruppe.IsNull(); gruppe = gruppe.NextSibling()) {
        if (!gruppe.IsElement() || !XMLNameIst(gruppe, QStringLiteral("Gruppe"))) continue;
        mVariablen->AddFolder(gruppe.GetAttribute(QStringLiteral("Bezeichnung")));
        // Read directly after AddFolder, while the last row is still the folder just added.
        const int zeile = mVariablen->LastIndex();
        mElemente.push_back(gruppe);
        mVariablen->SetRowTag(zeile, int(mElemente.size() - 1));
    }
}

// Inserts the variables of a group directly below its row and in document order. For a group in
// row 2 with three variables, position runs from 2 to 5 and the variables take rows 3, 4 and 5.
void VariablenFormatEditor::lbVariablen_ExpandRow(int zeile) {
    const QVariant tag = mVariablen->RowTag(zeile);
    if (!tag.isValid()) return;
    // Held as a copy, not a reference, because zeigen appends to mElemente below and may move its
    // contents.
    XmlNode gruppe = mElemente.at(tag.toInt());
    if (!gruppe.IsElement()) return;
    // The note variable belongs to the position groups only; adding it to
    // every group opened would spread stray entries through the catalogue.
    const bool notizgruppe =
        gruppe.GetAttribute(QStringLiteral("Bezeichnung")) == QLatin1String("Gruppe");
    bool notizGefunden = false;
    int position = zeile;
    const auto zeigen = [&](const XmlNode& variable) {
        mElemente.push_back(variable);
        ++position;
        mVariablen->InsertRow(position, variable.GetAttribute(QStringLiteral("Bezeichnung")));
        // Variables carry their index as a tag of cell 0, groups as a row tag. lbVariablen_Change
        // reads only the cell tag.
        mVariablen->SetCellTag(position, 0, int(mElemente.size() - 1));
        mVariablen->SetCell(position, 1, variable.GetAttribute(QStringLiteral("Kennung")));
        mVariablen->SetCell(position, 2, SorteAnzeigen(variable));
    };
    for (XmlNode variable = gruppe.FirstChild(); !variable.IsNull();
         variable = variable.NextSibling()) {
        if (!variable.IsElement() || !XMLNameIst(variable, QStringLiteral("Variable"))) continue;
        if (notizgruppe &&
            variable.GetAttribute(QStringLiteral("Kennung")) == QLatin1String("grm")) {
            // The note is forced to kind "Text", whatever the catalogue says, so that
            // ElementZeigen offers no format for it.
            variable.SetAttribute(QStringLiteral("Sorte"), QStringLiteral("Text"));
            notizGefunden = true;
        }
        zeigen(variable);
    }
    if (notizgruppe && !notizGefunden) {
        // Added after the loop, so the note becomes the last row of the group. It is now part of
        // the document and is stored on closing even without any edit; the next expansion finds it
        // by "grm" and adds no second one.
        XmlNode notiz = gruppe.AppendElement(QStringLiteral("Variable"));
        notiz.SetAttribute(QStringLiteral("Bezeichnung"), QStringLiteral("Anmerkung"));
        notiz.SetAttribute(QStringLiteral("Kennung"), QStringLiteral("grm"));
        notiz.SetAttribute(QStringLiteral("Sorte"), QStringLiteral("Text"));
        notiz.AppendText(QStringLiteral("Anmerkungen zu einer Positionen-Gruppe."));
        zeigen(notiz);
    }
}

void VariablenFormatEditor::lbVariablen_Change() {
    const int zeile = mVariablen->ListIndex();
    // ListIndex is negative when no row is selected. That case and a row without a cell tag both
    // leave no current variable, and ElementZeigen then clears the right side.
    const QVariant tag = zeile < 0 ? QVariant() : mVariablen->CellTag(zeile, 0);
    if (tag.isValid())
        mAktuell = mElemente.at(tag.toInt());
    else
        mAktuell.reset();
    ElementZeigen();
}

void VariablenFormatEditor::ElementZeigen() {
    if (!mAktuell) {
        mBezeichnung->SetText({});
        mFormat->SetValue(0);
        mBeispiel->SetValue(0);
        return;
    }
    const XmlNode element = *mAktuell;
    mBezeichnung->SetText(element.GetAttribute(QStringLiteral("Bezeichnung")));
    mBeispiel->SetValue(1);
    // mAktuell already names the new variable here, so a change raised by this filling compares
    // the text with the node it came from and writes nothing.
    if (element.ChildCount() > 0) mMusterdaten->SetText(element.FirstChild().Value());
    // The page turns before the field is filled, so that the change the
    // filling raises finds the value it already holds and writes nothing.
    if (SorteIst(element, "Text")) {
        mFormat->SetValue(0);
    } else if (SorteIst(element, "Date")) {
        mFormat->SetValue(2);
        mDatumsformat->SetText(element.GetAttribute(QStringLiteral("Format")));
    } else if (SorteIst(element, "Zahl")) {
        mFormat->SetValue(1);
        mZahlenformat->SetText(element.GetAttribute(QStringLiteral("Format")));
    } else {
        // A kind other than the three known ones gets neither a format nor a sample page, only its
        // name.
        mFormat->SetValue(0);
        mBeispiel->SetValue(0);
    }
}

// Compared exactly: "MM" is the month and "mm" the minute.
void VariablenFormatEditor::FormatSpeichern(Textfeld* feld, int seite) {
    // A field counts only while its own page is in front. Otherwise a change in the date field
    // could overwrite the format of a number variable.
    if (!mAktuell || mFormat->Value() != seite) return;
    XmlNode element = *mAktuell;
    // The second test covers a variable that has no Format yet: a missing attribute that reads as
    // empty would equal an empty field, and the attribute would not be created.
    if (feld->Text() != element.GetAttribute(QStringLiteral("Format")) ||
        !element.HasAttribute(QStringLiteral("Format")))
        element.SetAttribute(QStringLiteral("Format"), feld->Text());
}

// Keeps the sample text as the single text child of the variable: the first input creates the
// child, later input replaces its value.
void VariablenFormatEditor::taMusterdaten_TextChange() {
    if (!mAktuell) return;
    XmlNode element = *mAktuell;
    const QString text = mMusterdaten->Text();
    if (element.ChildCount() == 0) {
        element.AppendText(text);
        return;
    }
    // With two or more children the node is left as it is, since the field shows the value of the
    // first child only.
    if (element.ChildCount() == 1) {
        XmlNode knoten = element.FirstChild();
        if (knoten.Value() != text) knoten.SetValue(text);
    }
}

// Stores the whole catalogue on each close, edited or not. After Abweisen there is no document, so
// the stored text stays untouched.
void VariablenFormatEditor::Event_Close() {
    if (!mDefinitionen) return;
    Prefs::PrefSetString(kSchluessel, true, false, mDefinitionen->ToString());
    // Comes after the store, so that definitions read anew from here on are the ones just written.
    VariablenCacheLeeren();
}

}  // namespace merix::Merixmodul
