/*
 * Asks for one discount and writes it into the positions of a single group or of all groups. The
 * constructor settles the range, builds the controls and presets the discount from the group or
 * from the whole list. Nothing in the positions changes until pbDoit_Action reads the value and
 * the chosen target, filters the positions and marks the list as changed. The index of an option
 * button carries its meaning, so the table of targets and the conditions in pbDoit_Action have to
 * agree.
 */
#include "controls/Rabatteingabedialog.h"

#include "database/Stammdatenlisten.h"
#include "platform/Datenbank.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Optionsfeld.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Trennlinie.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix {

namespace {

// One option button: its caption and tooltip as UTF-8 text, then its place in the window. The
// height is the same for all and is set where the buttons are made.
struct Ziel {
    const char* Beschriftung;
    const char* Tipp;
    int Links;
    int Oben;
    int Breite;
};

// Per target: whether it takes only discountable positions, and whether only
// those without a discount, follow from its index (0 and 1, 1 and 3).
const Ziel kZiele[] = {
    {"Alle rabattierbaren",
     "Betrifft nur Artikel, die als rabattierbar gekennzeichnet sind und "
     "Kalkulationsergebnisse.",
     20, 65, 180},
    {"Ungesetzt rabattierbar",
     "Betrifft nur rabattierbare Artikel und Kalkulationsergebnisse, bei denen noch kein "
     "Rabattwert angegeben ist.",
     20, 97, 180},
    {"Alles", "Alle Positionen werden mit dem angegwbenen Rabatt versehen.", 212, 65, 140},
    {"Alle ungesetzten",
     "Allte Positionen die noch keine anderweitige Rabattangabe enthalten, werden auf den "
     "eingestellten Wert gesetzt.",
     212, 97, 140},
};

// Callers add the name and alignment themselves, because these differ between the labels made
// here.
Beschriftung* Bezeichnung(QWidget* fenster, const QString& text, QRect platz) {
    auto* bezeichnung = new Beschriftung(fenster);
    bezeichnung->Platzieren(platz.x(), platz.y(), platz.width(), platz.height());
    bezeichnung->SetAnker(true, false, false, true);
    bezeichnung->SetText(text);
    return bezeichnung;
}

}  // namespace

// An index outside the list becomes -1, which stands for all groups. With three groups, 2 stays 2,
// while 3 and -5 both become -1. From here on mGruppe is either -1 or a valid index, and the code
// below relies on that without checking again.
Rabatteingabedialog::Rabatteingabedialog(PositionsGruppenListenKlasse& gruppenliste, int gruppe)
    : Fenster(Rahmenart::Modal, QStringLiteral("Alle Rabatte setzen")),
      Gruppenliste(gruppenliste),
      mGruppe(gruppe >= 0 && gruppe < gruppenliste.Count() ? gruppe : -1) {
    resize(372, 270);

    lblRange = new Beschriftung(this);
    lblRange->SetName(QStringLiteral("lblRange"));
    lblRange->Platzieren(20, 20, 332, 20);
    lblRange->SetAnker(true, true, true, false);
    QFont fett = lblRange->font();
    fett.setBold(true);
    lblRange->setFont(fett);
    lblRange->setAlignment(Qt::AlignCenter);

    Separator1 = new Trennlinie(this);
    Separator1->SetName(QStringLiteral("Separator1"));
    Separator1->Platzieren(20, 52, 332, 1);
    Separator1->SetAnker(true, false, false, true);

    // The table position becomes the button's index, which pbDoit_Action tests. Moving a row of
    // kZiele would therefore change which positions its caption affects, and the bound has to
    // match the number of rows.
    for (int i = 0; i < 4; ++i) {
        const Ziel& ziel = kZiele[i];
        auto* knopf = rbRabattziel.Hinzufuegen(i, new Optionsfeld(this));
        knopf->Platzieren(ziel.Links, ziel.Oben, ziel.Breite, 20);
        knopf->SetAnker(true, false, false, true);
        knopf->SetCaption(QString::fromUtf8(ziel.Beschriftung));
        knopf->setToolTip(QString::fromUtf8(ziel.Tipp));
    }
    // The first target is preselected, so applying without a further choice reaches only
    // discountable positions.
    rbRabattziel(0)->SetValue(true);

    Label1 = Bezeichnung(this, QStringLiteral("Rabatt:"), {20, 129, 100, 20});
    Label1->SetName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    tfRabatt = new Textfeld(this);
    tfRabatt->SetName(QStringLiteral("tfRabatt"));
    tfRabatt->Platzieren(132, 128, 80, 22);
    tfRabatt->SetAnker(true, false, false, true);
    tfRabatt->setAlignment(Qt::AlignRight);

    Label2 = Bezeichnung(this, QStringLiteral("%"), {224, 129, 100, 20});
    Label2->SetName(QStringLiteral("Label2"));
    Label3 = Bezeichnung(this,
                         QStringLiteral("Ein negativer Rabatt funktioniert als Aufschlag. "
                                        "Voreingestellt sind ggf. Werte aus dem "
                                        "Kunden-Stammblatt."),
                         {20, 161, 332, 57});
    Label3->SetName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);

    pbCancel = new Druckknopf(this);
    pbCancel->SetName(QStringLiteral("pbCancel"));
    pbCancel->Platzieren(20, 230, 100, 20);
    pbCancel->SetAnker(true, false, false, true);
    pbCancel->SetCaption(QStringLiteral("Abbrechen"));
    pbCancel->SetCancel(true);

    pbDoit = new Druckknopf(this);
    pbDoit->SetName(QStringLiteral("pbDoit"));
    pbDoit->Platzieren(252, 230, 100, 20);
    pbDoit->SetAnker(true, false, false, true);
    pbDoit->SetCaption(QStringLiteral("Anwenden"));
    pbDoit->SetDefault(true);

    // The order can be set only now that all the controls exist. It runs through the targets
    // first, then the value, then the two buttons.
    Steuerelement::Tabreihenfolge({rbRabattziel(0), rbRabattziel(1), rbRabattziel(2),
                                   rbRabattziel(3), tfRabatt, pbCancel, pbDoit});

    // The preset is written in the regional notation that applying reads, so
    // that an unchanged 2.5 is applied as 2.5.
    if (mGruppe < 0) {
        lblRange->SetText(QStringLiteral("Rabatt für alle Positionen"));
        tfRabatt->SetText(Gruppenliste.Rabattstring());
    } else {
        // The index needs no check, since the initialiser has already turned every invalid one
        // into -1.
        const auto& auswahl = Gruppenliste.Gruppen[std::size_t(mGruppe)];
        lblRange->SetText(QStringLiteral("Für Gruppe ") + auswahl->Name());
        tfRabatt->SetText(auswahl->Rabattstring());
    }

    // The buttons are children of this window and are destroyed with it, so the captured pointer
    // stays valid as long as they can call it.
    pbCancel->Action = [this] { pbCancel_Action(); };
    pbDoit->Action = [this] { pbDoit_Action(); };
}

// The answer depends on the position's article alone, not on any discount the position already
// has.
bool Rabatteingabedialog::Rabattierbar(const PositionsKlasse& position) {
    return Merixmodul::ArtikelRabattierbar(position.Artikel());
}

void Rabatteingabedialog::pbDoit_Action() {
    const double rabatt = CDbl(tfRabatt->Text());
    const bool nurRabattierbare = rbRabattziel(0)->Value() || rbRabattziel(1)->Value();
    // Target 0 filters by discountable, 1 by both conditions, 2 by none and 3 by unset only. Each
    // condition is tested separately in the loop, so target 1 needs no case of its own.
    const bool nurUngesetzte = rbRabattziel(1)->Value() || rbRabattziel(3)->Value();
    // This copies the container but not the groups: its pointers lead to the same groups, so the
    // discounts set below reach the real positions. For a single group the copy is replaced by one
    // holding just that group.
    auto gruppen = Gruppenliste.Gruppen;
    if (mGruppe >= 0) gruppen = {Gruppenliste.Gruppen[std::size_t(mGruppe)]};
    for (const auto& gruppe : gruppen) {
        for (const auto& position : gruppe->Positionen) {
            // A discount of 0 counts as unset, even if someone entered it on purpose, while a
            // negative one counts as set. Applying 10 with target 3 to positions at 0, 5 and -3
            // leaves them at 10, 5 and -3.
            if (nurUngesetzte && position->Rabatt() != 0) continue;
            if (nurRabattierbare && !Rabattierbar(*position)) continue;
            position->SetRabatt(rabatt);
        }
    }
    // The list is marked as changed even if the filters let no position through.
    Gruppenliste.SetGeaendert(true);
    Schliessen();
}

// Closing is enough to cancel, because the positions are written only in pbDoit_Action.
void Rabatteingabedialog::pbCancel_Action() {
    Schliessen();
}

}  // namespace merix
