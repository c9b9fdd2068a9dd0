/*
 * Supplies the pieces that the settings pages share: labels, font buttons, text fields tied to a
 * preference key, and the question before a delete. The helpers attach handlers that run long
 * after the helper has returned, so each handler holds its own copy of the key.
 */
#include "app/Einstellungsbausteine.h"

#include <QFontDatabase>

#include "controls/Schriftenmenue.h"
#include "platform/Dialogs.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"

namespace merix {

Beschriftung* Einstellungsbeschriftung(Steuerelementfeld<Beschriftung>& beschriftungen,
                                       QWidget* eltern, int index, const QString& text, int left,
                                       int top, int width) {
    auto* beschriftung = new Beschriftung(eltern);
    beschriftung->Platzieren(left, top, width, 20);
    beschriftung->SetText(text);
    return beschriftungen.Hinzufuegen(index, beschriftung);
}

Bevelknopf* Schriftknopf(QWidget* eltern, const char* name, const char* schluessel) {
    auto* knopf = new Bevelknopf(eltern);
    knopf->SetName(QString::fromLatin1(name));
    knopf->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    const QString key = QString::fromLatin1(schluessel);
    knopf->Open = [knopf, key] {
        const QString schrift = Prefs::PrefGetString(key, {}, true, false);
        knopf->SetCaption(schrift.isEmpty() ? QString::fromUtf8("Bitte auswählen...") : schrift);
    };
    // A font is stored the moment it is chosen; the button has nothing to
    // store at close.
    knopf->MouseDown = [knopf, key](int, int) {
        // Without a font menu the press changes nothing.
        Menueeintrag* menue = PDFfontModul::Schriftenmenue();
        if (!menue) return false;
        const Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*menue);
        // Only an entry named "Schriftschnitt" carries a font in its tag. Closing the menu without
        // a choice, or choosing another entry, leaves caption and preference as they were.
        if (gewaehlt && gewaehlt->Name() == QLatin1String("Schriftschnitt")) {
            const QString schrift = gewaehlt->Tag().toString();
            knopf->SetCaption(schrift);
            Prefs::PrefSetString(key, true, false, schrift);
        }
        return false;
    };
    return knopf;
}

void Texteinstellung(Textfeld& feld, const char* schluessel, const QString& vorgabe) {
    const QString key = QString::fromLatin1(schluessel);
    feld.Open = [&feld, key, vorgabe] {
        feld.SetText(Prefs::PrefGetString(key, vorgabe, true, false));
    };
    // Stores on every close, changed or not. A default that was merely shown is therefore written
    // as the client's own value, and a later change of the default in the code no longer reaches
    // that client.
    feld.Close = [&feld, key] { Prefs::PrefSetString(key, true, false, feld.Text()); };
}

bool EndgueltigLoeschen(const QString& titel, const QString& meldung, const QString& erklaerung) {
    Question frage;
    frage.Title = titel;
    frage.Message = meldung;
    frage.Explanation = erklaerung;
    frage.ActionButton = QStringLiteral("Behalten");
    frage.AlternateButton = QStringLiteral("Löschen");
    // The keep button is the action button, so deleting is the alternate answer; every other
    // answer counts as keeping the row.
    return Dialogs::Current().Ask(frage) == QuestionAnswer::Alternate;
}

}  // namespace merix
