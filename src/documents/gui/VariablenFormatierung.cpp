/*
 * Builds the tree one level at a time. Opening the list adds two top folders and parses the
 * catalogue; expanding a row reads its cell tag to decide which rows to add beneath it. A folder's
 * tag is one of five reserved words, while a leaf's tag is the very text it inserts. Code() tells
 * the two apart, and both dragging and double-clicking go through it. Group rows store positions
 * in mGruppen, so the catalogue has to be read before they can be expanded.
 */
#include "documents/gui/VariablenFormatierung.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "controls/Schriftenmenue.h"
#include "database/XmlHilfen.h"
#include "documents/Variablenkatalog.h"
#include "platform/gui/Menueeintrag.h"

namespace merix::Merixmodul {

namespace {

// Ordner has to match the caption of a folder that Event_ExpandRow adds under "Formatierung", or
// the entry never appears. The table's order is the order of the rows.
struct Formatcode {
    const char* Ordner;
    const char* Text;
    const char* Code;
};

// The codes the typesetting of form texts understands, as the user picks
// them.
const Formatcode kFormatcodes[] = {
    {"Ausrichtung", "Linksbündig", "\\le#"},
    {"Ausrichtung", "Zentriert", "\\ce#"},
    {"Ausrichtung", "Rechtsbündig", "\\re#"},
    {"Ausrichtung", "Blocksatz", "\\ju#"},
    {"Auszeichnung", "Unterstrichen", "\\ul#"},
    {"Auszeichnung", "Durchgestrichen", "\\st#"},
    {"Auszeichnung", "Unter- und durchgestrichen", "\\us#"},
    {"Auszeichnung", "Textgröße", "\\FS[10]"},
    {"Auszeichnung", "Zeilenabstand", "\\LD[12]"},
    {"Auszeichnung", "Grundlinienverschiebung", "\\TR[0]"},
};

// These words are reserved as tags: a leaf whose code equalled one of them, in whatever case,
// would count as a folder and insert nothing. Variables start with "<" and format codes with a
// backslash, so neither can collide.
const QString kMain = QStringLiteral("Main");
const QString kVariablen = QStringLiteral("Variablen");
const QString kFormatwahl = QStringLiteral("Formatwahl");
const QString kSchriftenliste = QStringLiteral("Schriftenliste");
const QString kSchriftfamilie = QStringLiteral("Schriftfamilie");

bool Gleich(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name "Arial", for example, becomes "\FT[Arial]".
QString Schriftcode(const QString& name) {
    return QStringLiteral("\\FT[") + name + u']';
}

}  // namespace

VariablenFormatierung::VariablenFormatierung(QWidget* parent) : Listenfeld(parent) {
    // The same for every window that places the list.
    SetColumnCount(1);
    SetHasHeading(false);
    SetEnableDrag(true);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list is narrow beside the texts it fills, and a variable's name
    // ("Reduzierte Umsatzsteuer Nettoanteil") or a font's is read whole.
    SetZeilenumbruch(true);
    // A double click moves the keyboard into this list, so the field that had it before must be
    // remembered here. Buttons and other widgets that take no text leave mZiel as it was, and so
    // do the list and its children. With this as context, the connection ends with the list.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        if (jetzt && jetzt != this && !isAncestorOf(jetzt) &&
            (qobject_cast<QLineEdit*>(jetzt) || qobject_cast<QTextEdit*>(jetzt) ||
             qobject_cast<QPlainTextEdit*>(jetzt)))
            mZiel = jetzt;
    });
}

void VariablenFormatierung::Event_Open() {
    Zeile(QStringLiteral("Variablen"), kMain, true);
    Zeile(QStringLiteral("Formatierung"), kMain, true);
    // The nodes in mGruppen come from this document, so the two are renewed together.
    xd = XmlDocument(VariablenStandardkatalog());
    mGruppen.clear();
    const XmlNode wurzel = xd->DocumentElement();
    for (XmlNode gruppe = wurzel.FirstChild(); !gruppe.IsNull(); gruppe = gruppe.NextSibling())
        if (gruppe.IsElement() && XMLNameIst(gruppe, QStringLiteral("Gruppe")))
            mGruppen.push_back(gruppe);
    Listenfeld::Event_Open();
}

void VariablenFormatierung::Zeile(const QString& text, const QString& tag, bool ordner) {
    if (ordner)
        AddFolder(text);
    else
        AddRow(text);
    // The tag goes to the row just added, so it has to be set before another row follows.
    SetCellTag(LastIndex(), 0, tag);
}

// The row's tag alone tells what it holds: the group "Gruppe" and the top
// folder "Variablen" have captions that name kinds of rows too.
void VariablenFormatierung::Event_ExpandRow(int zeile) {
    const QString tag = CellTag(zeile, 0).toString();
    const QString text = Cell(zeile, 0);
    if (Gleich(tag, kMain)) {
        // Both top folders carry the same tag, so at this level the caption decides. A leaf's tag
        // matches none of the branches and adds no rows.
        if (Gleich(text, QStringLiteral("Variablen"))) {
            GruppenZeigen();
        } else if (Gleich(text, QStringLiteral("Formatierung"))) {
            Zeile(QStringLiteral("Ausrichtung"), kFormatwahl, true);
            Zeile(QStringLiteral("Auszeichnung"), kFormatwahl, true);
            Zeile(QStringLiteral("Schriftart"), kSchriftenliste, true);
        }
    } else if (Gleich(tag, kVariablen)) {
        VariablenZeigen(zeile);
    } else if (Gleich(tag, kFormatwahl)) {
        FormateZeigen(text);
    } else if (Gleich(tag, kSchriftenliste)) {
        SchriftenZeigen();
    } else if (Gleich(tag, kSchriftfamilie)) {
        SchnitteZeigen(text);
    }
    Listenfeld::Event_ExpandRow(zeile);
}

void VariablenFormatierung::GruppenZeigen() {
    if (!xd) return;
    for (std::size_t i = 0; i < mGruppen.size(); ++i) {
        Zeile(mGruppen[i].GetAttribute(QStringLiteral("Bezeichnung")), kVariablen, true);
        // The cell tag already holds the folder kind, so the position goes into the row tag.
        // Groups with equal captions thus stay distinct.
        SetRowTag(LastIndex(), int(i));
    }
}

void VariablenFormatierung::VariablenZeigen(int zeile) {
    const QVariant stelle = RowTag(zeile);
    // An invalid QVariant converts to 0 and would pass for the first group, so validity is tested
    // before the range.
    if (!stelle.isValid() || stelle.toInt() < 0 || std::size_t(stelle.toInt()) >= mGruppen.size())
        return;
    const XmlNode& gruppe = mGruppen[std::size_t(stelle.toInt())];
    for (XmlNode variable = gruppe.FirstChild(); !variable.IsNull();
         variable = variable.NextSibling()) {
        if (!variable.IsElement() || !XMLNameIst(variable, QStringLiteral("Variable"))) continue;
        // A variable with the Kennung "otl" gets the tag "<otl>", which is the placeholder as it
        // stands in a text.
        Zeile(variable.GetAttribute(QStringLiteral("Bezeichnung")),
              u'<' + variable.GetAttribute(QStringLiteral("Kennung")) + u'>', false);
    }
}

void VariablenFormatierung::FormateZeigen(const QString& ordner) {
    for (const Formatcode& code : kFormatcodes)
        if (Gleich(ordner, QString::fromUtf8(code.Ordner)))
            Zeile(QString::fromUtf8(code.Text), QString::fromUtf8(code.Code), false);
}

// A family of one face is picked by its name, each face of a larger family by
// its PostScript name.
void VariablenFormatierung::SchriftenZeigen() {
    const Menueeintrag* menue = PDFfontModul::Schriftenmenue();
    if (!menue) return;
    for (int i = 0; i < menue->Count(); ++i) {
        const Menueeintrag* eintrag = menue->Item(i);
        // The entry's name, not its text, separates a single face, which becomes a leaf, from a
        // family, which becomes a folder. Entries with other names are passed over.
        if (eintrag->Name() == QLatin1String("Schriftschnitt"))
            Zeile(eintrag->Text(), Schriftcode(eintrag->Text()), false);
        else if (eintrag->Name() == kSchriftfamilie)
            Zeile(eintrag->Text(), kSchriftfamilie, true);
    }
}

void VariablenFormatierung::SchnitteZeigen(const QString& familie) {
    const Menueeintrag* menue = PDFfontModul::Schriftenmenue();
    if (!menue) return;
    for (int i = 0; i < menue->Count(); ++i) {
        const Menueeintrag* eintrag = menue->Item(i);
        // The family is found again by its caption. The loop does not stop at the first match, so
        // entries with the same caption all contribute their faces.
        if (!Gleich(eintrag->Text(), familie)) continue;
        for (int k = 0; k < eintrag->Count(); ++k) {
            const QString name = eintrag->Item(k)->Text();
            Zeile(name, Schriftcode(name), false);
        }
    }
}

QString VariablenFormatierung::Code(int zeile) const {
    const QString tag = CellTag(zeile, 0).toString();
    for (const QString& ordner : {kMain, kVariablen, kFormatwahl, kSchriftenliste, kSchriftfamilie})
        if (Gleich(tag, ordner)) return QString();
    return tag;
}

bool VariablenFormatierung::Event_DragRow(int zeile, Ziehobjekt& objekt) {
    const QString code = Code(zeile);
    // A folder has nothing to carry: objekt stays untouched and the answer is false.
    if (code.isEmpty()) return false;
    objekt.SetText(code);
    return true;
}

void VariablenFormatierung::Event_DoubleClick() {
    Listenfeld::Event_DoubleClick();
    const int zeile = ListIndex();
    const QString code = zeile >= 0 ? Code(zeile) : QString();
    // The QPointer turns null once the field is destroyed, so a closed window leaves no dangling
    // target.
    QWidget* ziel = mZiel;
    if (code.isEmpty() || !ziel || !ziel->isEnabled() || !ziel->isVisible()) return;
    auto* zeilenfeld = qobject_cast<QLineEdit*>(ziel);
    auto* text = qobject_cast<QTextEdit*>(ziel);
    auto* klartext = qobject_cast<QPlainTextEdit*>(ziel);
    // Read-only holds back the user's typing but not an insertion from code, so it has to be asked
    // for explicitly.
    if ((zeilenfeld && zeilenfeld->isReadOnly()) || (text && text->isReadOnly()) ||
        (klartext && klartext->isReadOnly()))
        return;
    // The field has the keyboard first, so that it takes the code as the
    // user's edit, and typing goes on where the code went in.
    ziel->activateWindow();
    // With a tab reason a QLineEdit would select its whole text, and the insertion would replace
    // it.
    ziel->setFocus(Qt::OtherFocusReason);
    if (zeilenfeld)
        zeilenfeld->insert(code);
    else if (text)
        text->insertPlainText(code);
    else if (klartext)
        klartext->insertPlainText(code);
}

}  // namespace merix::Merixmodul
