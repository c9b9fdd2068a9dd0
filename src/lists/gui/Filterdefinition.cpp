/*
 * Builds a modal editor for one combined filter: a name, filter rows and the link popups between
 * them, converted from and to XML by Kombifilter. The constructor makes and binds the controls
 * first and loads the filter last, so that loading sets off the same handlers as input by hand:
 * the name switches the save button, a link switches the row and link after it. Saving gathers
 * links and row values, builds the document, checks that the list can read it and stores it before
 * the window closes.
 */
#include "lists/gui/Filterdefinition.h"

#include "lists/Filterbedingungen.h"
#include "lists/Filterzeilenwirt.h"
#include "lists/Kombifilter.h"
#include "lists/gui/ccFilterzeile.h"
#include "platform/Dialogs.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"

namespace merix {

namespace {

// Link k joins row k + 1 to row k, so there is one link fewer than rows.
constexpr int kGlieder = Kombifilter::kZeilen - 1;

ccFilterzeile* Filterzeile(QWidget* fenster, int oben) {
    auto* zeile = new ccFilterzeile(fenster);
    zeile->Platzieren(20, oben, 528, 24);
    return zeile;
}

}  // namespace

Filterdefinition::Filterdefinition(Filterzeilenwirt& liste, const QString& name,
                                   const XmlDocument& dokument)
    : Fenster(Rahmenart::Modal, QStringLiteral("Filterdefinition")), Ueberordnung(&liste) {
    resize(660, 302);
    setMinimumSize(660, 302);
    SetGroessenaenderbar(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // Made in the order of the keyboard focus.
    StaticText1 = new Beschriftung(this);
    StaticText1->Platzieren(20, 14, 100, 20);
    StaticText1->SetText(QStringLiteral("Filtername:"));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    efFiltername = new Textfeld(this);
    efFiltername->SetName(QStringLiteral("efFiltername"));
    efFiltername->Platzieren(132, 14, 508, 20);
    efFiltername->SetAnker(true, true, true, false);

    // Runs for each popup made below. The order of the entries must match kKeine, kUnd and kOder,
    // since list indices are compared with these and handed to Kombifilter as they are.
    pmFilterverknuepfung.SetErzeugung([this] {
        auto* popup = new Popupmenue(this);
        popup->AddRow(QString());
        popup->AddRow(QStringLiteral("und"));
        popup->AddRow(QStringLiteral("oder"));
        popup->SetListIndex(0);
        popup->SetAnker(false, true, true, false);
        return popup;
    });
    // A link stands at the right end of the row before the one it adds: link 2 gets top 48 + 72 =
    // 120, beside row 2 at 118. Only link 0 starts enabled; pmFilterverknuepfung_Change enables
    // the others one by one.
    const auto verknuepfung = [this](int index) {
        Popupmenue* popup = pmFilterverknuepfung.Neu(index);
        popup->Platzieren(560, 48 + 36 * index, 80, 20);
        popup->SetEnabled(index == 0);
    };
    verknuepfung(0);
    mfz0 = Filterzeile(this, 46);
    verknuepfung(1);
    mfz1 = Filterzeile(this, 82);
    mfz2 = Filterzeile(this, 118);
    mfz3 = Filterzeile(this, 154);
    mfz4 = Filterzeile(this, 190);
    mfz5 = Filterzeile(this, 226);
    for (int i = 2; i < kGlieder; ++i) verknuepfung(i);
    // Rows 1 to 5 start disabled, in line with the blank links before them.
    for (int i = 0; i < Kombifilter::kZeilen; ++i) {
        Zeile(i)->SetName(QStringLiteral("mfz%1").arg(i));
        Zeile(i)->SetEnabled(i == 0);
    }

    pbSpeichern = new Druckknopf(this);
    pbSpeichern->Platzieren(540, 262, 100, 20);
    pbSpeichern->SetAnker(false, false, true, true);
    pbSpeichern->SetCaption(QStringLiteral("Speichern"));
    pbSpeichern->SetDefault(true);
    pbSpeichern->SetEnabled(false);
    pbAbbruch = new Druckknopf(this);
    pbAbbruch->Platzieren(20, 262, 100, 20);
    pbAbbruch->SetAnker(true, false, false, true);
    pbAbbruch->SetCaption(QStringLiteral("Abbrechen"));
    pbAbbruch->SetCancel(true);

    efFiltername->TextChange = [this] { efFiltername_TextChange(); };
    // One handler serves all the popups and asks the changed one for its index.
    pmFilterverknuepfung.Binden([this](Popupmenue& popup) {
        popup.Change = [this, &popup] { pmFilterverknuepfung_Change(popup.Index()); };
    });
    pbSpeichern->Action = [this] { pbSpeichern_Action(); };
    pbAbbruch->Action = [this] { Schliessen(); };

    // As the user would set them, so that the name check and the link rule
    // run.
    Laden(name, dokument);
}

// Null outside 0 to 5. Callers need no check: the highest link is kGlieder - 1, so index + 1 still
// names the last row.
ccFilterzeile* Filterdefinition::Zeile(int index) const {
    switch (index) {
        case 0:
            return mfz0;
        case 1:
            return mfz1;
        case 2:
            return mfz2;
        case 3:
            return mfz3;
        case 4:
            return mfz4;
        case 5:
            return mfz5;
        default:
            return nullptr;
    }
}

void Filterdefinition::Laden(const QString& name, const XmlDocument& dokument) {
    // Runs efFiltername_TextChange, so a stored filter can be saved at once, while a new one with
    // its empty name keeps the button disabled.
    efFiltername->SetText(name);
    // A row finds its list by itself only inside the list.
    for (int i = 0; i < Kombifilter::kZeilen; ++i) Zeile(i)->Uebergeordnet = Ueberordnung;
    // Every row offers the same stored filters: read once.
    const auto gespeicherte = mfz0->GespeicherteFilter();
    // A new filter needs the menus as well, hence before the return for a null document.
    for (int i = 0; i < Kombifilter::kZeilen; ++i) Zeile(i)->BuildFiltermenue(true, gespeicherte);
    if (dokument.IsNull()) return;
    const Kombifilter::Teile teile = Kombifilter::Zerlegen(dokument.DocumentElement());
    mfz0->PartRead(teile.Erste);
    // Entry i of both lists belongs to row i + 1, as the first condition has no link. For two
    // conditions joined by "oder", Wahlen holds one entry: link 0 is set to it, its change enables
    // row 1, and row 1 then reads Zeilen[0]. Zerlegen must give as many rows as links, and no more
    // than kGlieder.
    for (int i = 0; i < teile.Wahlen.size(); ++i) {
        pmFilterverknuepfung(i)->SetListIndex(teile.Wahlen[i]);
        Zeile(i + 1)->PartRead(teile.Zeilen[i]);
    }
}

void Filterdefinition::Event_Open() {
    Fenstergeometrie(this);
}

void Filterdefinition::efFiltername_TextChange() {
    // Not trimmed: a name of blanks is a name.
    pbSpeichern->SetEnabled(!efFiltername->Text().isEmpty());
}

// Keeps the rule that a row or link is enabled only while the link before it is set. If links 0, 1
// and 2 are set and link 0 is blanked, it blanks link 1, whose own change blanks link 2; rows 1 to
// 3 end up disabled.
void Filterdefinition::pmFilterverknuepfung_Change(int index) {
    const int wahl = pmFilterverknuepfung(index)->ListIndex();
    // The last link has no successor, so this may be null, while the row at index + 1 still
    // exists.
    Popupmenue* naechstes = pmFilterverknuepfung(index + 1);
    if (wahl == Kombifilter::kUnd || wahl == Kombifilter::kOder) {
        if (naechstes) naechstes->SetEnabled(true);
        Zeile(index + 1)->SetEnabled(true);
    } else {
        // Passes on: the next link's own change clears the links after it
        // before this one disables it.
        if (naechstes) {
            naechstes->SetListIndex(Kombifilter::kKeine);
            naechstes->SetEnabled(false);
        }
        Zeile(index + 1)->SetEnabled(false);
    }
    update();
}

void Filterdefinition::pbSpeichern_Action() {
    QList<Kombifilter::Glied> glieder;
    for (int k = 0; k < kGlieder; ++k) {
        const Popupmenue* popup = pmFilterverknuepfung(k);
        // A disabled link counts as blank whatever it shows. Its row is passed on all the same, so
        // that entry k stays tied to row k + 1.
        glieder.append({popup->Enabled() ? popup->ListIndex() : int(Kombifilter::kKeine),
                        Zeile(k + 1)->Filterwert()});
    }
    const QString name = efFiltername->Text();
    const XmlDocument dokument = Kombifilter::Bauen(name, mfz0->Filterwert(), glieder);
    // A value the list could not read would drop its condition whenever the
    // filter is used; the window stays open with the input, to mend it.
    if (!dokument.IsNull()) {
        // Tests the document as it would be stored, against the fields of this very list. A null
        // document has no element to test and goes straight on to Speichern.
        const QString fehler =
            Filterbedingungen::Lesefehler(dokument.DocumentElement(), Ueberordnung->Felderdict());
        if (!fehler.isEmpty()) {
            Dialogs::Current().MsgBox(fehler +
                                      QStringLiteral(" Der Filter wird so nicht gespeichert."));
            return;
        }
    }
    // A failed save has been reported; the window stays open with the input.
    if (!Kombifilter::Speichern(Ueberordnung->Prefskennung(), name, dokument)) return;
    // Set before closing, so that Gespeichert already answers true once the modal window has
    // ended.
    mGespeichert = true;
    Schliessen();
}

}  // namespace merix
