/*
 * Lets the user pick a paper from a nested popup menu and draws the chosen one on a canvas.
 * LoadList reads the papers, sorts them in memory into levels for group, name, grammage and size,
 * and gives each size entry the paper's key as its tag. A press shows that tree and passes the key
 * of the picked size to SetWert, which loads the record, tells the host through Changed and
 * repaints. LoadList has to run before the first press, since until then there is no menu to show.
 */
#include "controls/caPapierwaehler.h"

#include <algorithm>
#include <vector>

#include "database/Stammdatenlisten.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Zeichnung.h"
#include "records/Formatverzeichnis.h"
#include "records/Papierklasse.h"

namespace merix {

namespace {

const QString kOhneGruppe = QStringLiteral("Ohne Gruppenzuordnung");

const QString kKeinPapier = QStringLiteral(
    "Es ist noch kein Papier angelegt. Papiere legen Sie unter „Einstellungen › Basiswerte › "
    "Papiere“ an.");
// A printer that takes no sheets offers only roll papers, and a new paper in
// the catalogue starts as a sheet.
const QString kKeineRolle = QStringLiteral(
    "Es ist kein Rollenpapier angelegt, und dieser Drucker nimmt keine Blattware. Rollenpapier "
    "legen Sie unter „Einstellungen › Basiswerte › Papiere“ an (ohne Häkchen bei „Blatt“); "
    "Blattware erlauben Sie beim Drucker unter „Einstellungen › Maschinen“ mit „Blattware "
    "möglich?“.");

struct Papierzeile {
    qint64 id = 0;
    QString gruppe;
    QString name;
    qint64 grammatur = 0;
    double breite = 0;
    double hoehe = 0;
};

// Text order of the database: by UTF-16 code unit is byte order of UTF-8 for
// everything the shop types (no characters outside the basic plane).
bool Textvor(const QString& a, const QString& b) {
    // Capitals sort before small letters and umlauts after both: "Zeta" comes before "alt", and
    // "Ä" after "z".
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// The distinct texts of one column in the database's order.
std::vector<QString> Verschiedene(const std::vector<const Papierzeile*>& zeilen,
                                  QString Papierzeile::*feld) {
    // The member pointer picks the column, so one function serves groups and names. Sorting comes
    // first because std::unique drops only neighbouring duplicates.
    std::vector<QString> texte;
    for (const Papierzeile* z : zeilen) texte.push_back(z->*feld);
    std::sort(texte.begin(), texte.end(), Textvor);
    texte.erase(std::unique(texte.begin(), texte.end()), texte.end());
    return texte;
}

}  // namespace

caPapierwaehler::caPapierwaehler(QWidget* parent) : Leinwand(parent) {}

caPapierwaehler::~caPapierwaehler() = default;

qint64 caPapierwaehler::Wert() const {
    return mMeinPapier ? qint64(mMeinPapier->ID) : 0;
}

void caPapierwaehler::SetWert(qint64 wert) {
    // Replacing the record destroys the old one, so a pointer taken from MeinPapier earlier must
    // not be used after a change of key.
    if (!mMeinPapier || qint64(mMeinPapier->ID) != wert)
        mMeinPapier = std::make_unique<Papierklasse>(wert);
    // The host is told once the new record is in place, so Wert and MeinPapier already answer for
    // it inside the handler.
    if (Changed) Changed();
    Refresh();
}

void caPapierwaehler::LoadList(bool mitBogenware, bool, double, double) {
    mPapiermenue = std::make_unique<Menueeintrag>(QStringLiteral("Papiermenue"),
                                                  QStringLiteral("Papiermenue"));
    // One read of the table, grouped here: the menu of a shop's papers is
    // rebuilt each time a costing window comes to the front.
    // No client open is the caller's fault, not an empty catalogue.
    Merixmodul::OffeneDatenbank();
    // Cleared before the read, so after a failed one the menu is empty and a press opens no
    // message about missing papers.
    mMitBogenware.reset();
    const auto zeilen = Merixmodul::Papierauswahl(mitBogenware);
    if (!zeilen) return;
    mMitBogenware = mitBogenware;
    std::vector<Papierzeile> papiere;
    for (const Merixmodul::Papierwahl& z : *zeilen)
        papiere.push_back({z.ID, z.Gruppe, z.Name, z.Grammatur, z.Breite, z.Hoehe});

    // Papers with an empty or a missing group come first, under one entry of
    // their own; the empty value makes no second entry.
    std::vector<std::pair<QString, std::vector<const Papierzeile*>>> gruppen;
    // These lists point into papiere, which is complete by now; adding a row later could move the
    // rows and leave the pointers dangling.
    std::vector<const Papierzeile*> ohneGruppe;
    std::vector<const Papierzeile*> mitGruppe;
    for (const Papierzeile& p : papiere)
        (p.gruppe.isEmpty() ? ohneGruppe : mitGruppe).push_back(&p);
    if (!ohneGruppe.empty()) gruppen.emplace_back(kOhneGruppe, ohneGruppe);
    for (const QString& gruppe : Verschiedene(mitGruppe, &Papierzeile::gruppe)) {
        std::vector<const Papierzeile*> teil;
        const QString schluessel = LikeSchluessel(gruppe);
        for (const Papierzeile* p : mitGruppe)
            if (LikeSchluessel(p->gruppe) == schluessel) teil.push_back(p);
        gruppen.emplace_back(gruppe, teil);
    }

    for (const auto& [gruppe, inGruppe] : gruppen) {
        auto* gruppeneintrag = new Menueeintrag(QStringLiteral("Papiergruppe"));
        gruppeneintrag->SetText(gruppe);
        for (const QString& name : Verschiedene(inGruppe, &Papierzeile::name)) {
            auto* nameneintrag = new Menueeintrag(QStringLiteral("Papiersortenname"));
            nameneintrag->SetText(name);
            std::vector<const Papierzeile*> sorte;
            const QString schluessel = LikeSchluessel(name);
            for (const Papierzeile* p : inGruppe)
                if (LikeSchluessel(p->name) == schluessel) sorte.push_back(p);
            // Rows of 120, 80 and 120 g/m² give the two entries 80 and 120.
            std::vector<qint64> grammaturen;
            for (const Papierzeile* p : sorte) grammaturen.push_back(p->grammatur);
            std::sort(grammaturen.begin(), grammaturen.end());
            grammaturen.erase(std::unique(grammaturen.begin(), grammaturen.end()),
                              grammaturen.end());
            for (qint64 grammatur : grammaturen) {
                auto* grammatureintrag = new Menueeintrag(QStringLiteral("PapierGrammaturwahl"));
                grammatureintrag->SetText(QString::number(grammatur));
                std::vector<const Papierzeile*> groessen;
                for (const Papierzeile* p : sorte)
                    if (p->grammatur == grammatur) groessen.push_back(p);
                // Width decides and height breaks the tie: 210 × 99, 210 × 297, 297 × 210. Papers
                // of the same size keep the order in which they were read.
                std::stable_sort(groessen.begin(), groessen.end(),
                                 [](const Papierzeile* a, const Papierzeile* b) {
                                     if (a->breite != b->breite) return a->breite < b->breite;
                                     return a->hoehe < b->hoehe;
                                 });
                for (const Papierzeile* p : groessen) {
                    auto* groesse = new Menueeintrag(QStringLiteral("PapierFormateEndwahl"));
                    groesse->SetText(Merixmodul::Formatbeschreibung(p->breite, p->hoehe));
                    // The tag is the link from the picked entry back to the paper; the text shows
                    // just the size.
                    groesse->SetTag(p->id);
                    grammatureintrag->Append(groesse);
                }
                nameneintrag->Append(grammatureintrag);
            }
            gruppeneintrag->Append(nameneintrag);
        }
        // A group without entries stays out of the menu, and since nothing has taken it over it is
        // deleted here.
        if (gruppeneintrag->Count() > 0)
            mPapiermenue->Append(gruppeneintrag);
        else
            delete gruppeneintrag;
    }
}

bool caPapierwaehler::Event_MouseDown(int, int) {
    if (!mPapiermenue) return true;
    if (mPapiermenue->Count() == 0) {
        // An empty menu would open nothing, and the user would not learn why.
        if (mMitBogenware) Dialogs::Current().MsgBox(*mMitBogenware ? kKeinPapier : kKeineRolle);
        return true;
    }
    Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*mPapiermenue);
    if (gewaehlt) {
        const qint64 key = gewaehlt->Tag().toLongLong();
        // A tag that is not a positive number is no paper's key and changes nothing. Picking the
        // current paper again still goes through SetWert, so Changed is raised then too.
        if (key > 0) SetWert(key);
    }
    return true;
}

void caPapierwaehler::Event_Paint(Zeichnung& g) {
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = Backcolor;
    g.FillRect(0, 0, w, h);
    g.ForeColor = Qt::black;
    g.DrawRect(0, 0, w, h);
    g.ForeColor = Qt::white;
    g.DrawLine(0, h - 1, w, h - 1);
    g.TextFont = TextFont;
    g.TextSize = double(TextSize);
    g.Bold = Bold;
    g.Italic = Italic;
    g.Underline = Underline;
    g.ForeColor = Textcolor;
    QStringList zeilen;
    // A record with key 0 counts as no paper, the same as no record at all, so both show the
    // prompt.
    if (mMeinPapier && mMeinPapier->ID != 0)
        zeilen << mMeinPapier->Name
               << QString::number(mMeinPapier->Grammatur) + QStringLiteral(" g/m² - ") +
                      mMeinPapier->Format->Bezeichnung();
    else
        zeilen << QStringLiteral("Bitte wählen Sie ein Papier");
    // Measured after the font settings above, since the height depends on them. With TextSize 10
    // the first line is drawn at y 12; a height of 13 puts the second at 25.
    const int zeilenhoehe = qRound(g.TextHeight());
    int y = int(TextSize) + 2;
    for (const QString& zeile : zeilen) {
        g.DrawString(zeile, 10, y);
        y += zeilenhoehe;
    }
}

}  // namespace merix
