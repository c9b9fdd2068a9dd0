/*
 * Fills, adjusts and carries out the work menu of a text container and puts text in at its caret.
 * The base class wires the button to the three Workmenu methods, which share the same name
 * strings, so a renamed command has to change in each method that uses its name. Chosen modules
 * and dropped text both end in AnDerEinfuegemarke, which changes the text and then reports it.
 * BSKennung is read when the menu is built, so the host has to set it before that.
 */
#include "controls/CoCoTextMitBausteinen.h"

#include "controls/efStrukturTextArea.h"
#include "database/Textbausteine.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Menueeintrag.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// Asked again at each check of the menu, so a window class registered after the menu was built
// still enables its command.
bool Registriert(const char* klasse) {
    return Fensterregister::Vorhanden(QString::fromUtf8(klasse));
}

}  // namespace

CoCoTextMitBausteinen::CoCoTextMitBausteinen(QWidget* parent) : CoCoTextbasis(parent) {}

QString CoCoTextMitBausteinen::Caption() const {
    return stCaption->Text();
}

void CoCoTextMitBausteinen::SetCaption(const QString& caption) {
    stCaption->SetText(caption);
}

void CoCoTextMitBausteinen::SetText(const QString& text) {
    efInhalt->SetText(text);
}

void CoCoTextMitBausteinen::Event_Open() {
    AcceptTextDrop();
    CoCoTextbasis::Event_Open();
}

void CoCoTextMitBausteinen::Event_DropObject(const Ziehobjekt& objekt) {
    if (objekt.TextAvailable()) AnDerEinfuegemarke(objekt.Text());
}

// Text put in by code raises no change notice while the field has no focus, so the change is
// reported here; otherwise the host and its editor window would not learn of it.
void CoCoTextMitBausteinen::AnDerEinfuegemarke(const QString& text) {
    efInhalt->SetSelText(text);
    TextChangeMelden();
}

void CoCoTextMitBausteinen::Workmenu_GiveMeMenuValues(Menueeintrag& menue) {
    Menueeintrag* wahl = Eintrag(menue, "Bausteinwahl", QStringLiteral("Textbaustein einsetzen"));
    // A failed read offers no module, as an empty group does.
    if (const auto bausteine = Merixmodul::TextbausteineDerGruppe(BSKennung))
        for (const auto& baustein : *bausteine) {
            // The module items share the name TB and differ by their tag: TBID 17 is kept as the
            // string "17", which BausteinEinsetzen turns back into a number.
            auto* eintrag = new Menueeintrag(QStringLiteral("TB"), baustein.TBKennung);
            eintrag->SetTag(QString::number(baustein.TBID));
            wahl->Append(eintrag);
        }
    Eintrag(menue, "AddTextToBausteine", QStringLiteral("Text zu den Textbausteinen hinzufügen"));
    Eintrag(menue, "AddSelectionToBausteine",
            QStringLiteral("Ausgewählten Text zu den Textbausteinen hinzufügen"));
    Eintrag(menue, "SetPrefsWithText", QStringLiteral("Diesen Text zur Voreinstellung machen"));
    Eintrag(menue, "SetPrefsWithSelection",
            QStringLiteral("Ausgewählten Text zur Voreinstellung machen"));
    Eintrag(menue, "Bausteinverwaltung", QStringLiteral("Textbausteine bearbeiten"));
    Eintrag(menue, "Textvariablen", QStringLiteral("Variablen/Formatierungen zeigen"));
}

void CoCoTextMitBausteinen::Workmenu_CheckMenuItems(Menueeintrag& menue) {
    const Menueeintrag* wahl = menue.Child(QStringLiteral("Bausteinwahl"));
    const bool auswahl = efInhalt->SelLength() > 0;
    Freigeben(menue, "Bausteinwahl", wahl && wahl->Count() > 0);
    Freigeben(menue, "AddTextToBausteine", !Text().isEmpty());
    Freigeben(menue, "AddSelectionToBausteine", auswahl);
    Freigeben(menue, "SetPrefsWithText", true);
    Freigeben(menue, "SetPrefsWithSelection", auswahl);
    // Windows that another part of the program provides: without it the
    // command cannot be offered.
    Freigeben(menue, "Bausteinverwaltung", Registriert(Fensterregister::kTextbausteineditor));
    Freigeben(menue, "Textvariablen", Registriert(Fensterregister::kVariablenPalette));
}

// The names are tested in turn and the first match wins. The palette is the final branch and has
// no name test of its own, so a new command needs its branch before it.
void CoCoTextMitBausteinen::Workmenu_MenueSelected(Menueeintrag& gewaehlt) {
    auto ist = [&gewaehlt](const char* name) { return NameIst(gewaehlt, name); };
    if (ist("TB")) {
        BausteinEinsetzen(gewaehlt);
    } else if (ist("AddTextToBausteine")) {
        if (!Text().isEmpty()) AddSomethingToBausteine(Text());
    } else if (ist("AddSelectionToBausteine")) {
        const QString auswahl = efInhalt->SelText();
        if (!auswahl.isEmpty()) AddSomethingToBausteine(auswahl);
    } else if (ist("SetPrefsWithText")) {
        Prefs::PrefSetString(BSKennung, true, false, Text());
    } else if (ist("SetPrefsWithSelection")) {
        Prefs::PrefSetString(BSKennung, true, false, efInhalt->SelText());
    } else if (ist("Bausteinverwaltung")) {
        // Each choice opens one more editor.
        if (Fenster* editor =
                Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kTextbausteineditor)))
            editor->Oeffnen();
    } else if (Fenster* palette = Fensterregister::Erzeugen(
                   QString::fromUtf8(Fensterregister::kVariablenPalette))) {
        palette->Show();
    }
}

// Only the id comes from the menu. The content is read at the moment of choice, so a module edited
// since the menu was built goes in with its present wording. A tag that is no number ends here
// without a lookup.
void CoCoTextMitBausteinen::BausteinEinsetzen(const Menueeintrag& eintrag) {
    bool zahl = false;
    const qint64 tbid = eintrag.Tag().toString().toLongLong(&zahl);
    if (!zahl) return;
    // A module deleted since the menu was built inserts nothing.
    if (const auto inhalt = Merixmodul::TextbausteinInhalt(tbid)) AnDerEinfuegemarke(*inhalt);
}

void CoCoTextMitBausteinen::AddSomethingToBausteine(const QString& bausteintext) {
    Merixmodul::TextbausteinSichern(BSKennung, Text(), bausteintext);
}

}  // namespace merix
