/*
 * Filters the keys of date and time fields, selects a field's text and loads the button pictures;
 * the three functions share no state.
 */
#include "controls/Datumseingabe.h"

#include "platform/gui/Steuerelement.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textfeld.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void EingabebilderLaden() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside.
    Q_INIT_RESOURCE(Eingabebilder);
}

namespace merix::Datumseingabe {

void AllesWaehlen(Textfeld& feld) {
    feld.SetSelStart(0);
    feld.SetSelLength(int(feld.Text().size()));
}

void BilderEinbinden() {
    static const bool geladen = [] {
        EingabebilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
}

bool TasteSchlucken(const QString& key, const QString& eigeneZeichen, QWidget* fenster) {
    if (key == QChar(Tastatur::kEingabe) || key == QChar(10) || key == QChar(Tastatur::kEscape)) {
        Steuerelement::FokusEntziehen(fenster);
        return true;
    }
    static const QString kImmer = QStringLiteral("0123456789") + QChar(Tastatur::kRueckschritt) +
                                  QChar(Tastatur::kLinks) + QChar(Tastatur::kRechts) +
                                  QChar(Tastatur::kHoch) + QChar(Tastatur::kEntfernen) +
                                  QChar(Tastatur::kTab);
    // An empty key string or one of several characters is swallowed too. With "." as the field's
    // own character, "." and "7" pass while "a" is swallowed.
    return key.size() != 1 || !(kImmer.contains(key) || eigeneZeichen.contains(key));
}

}  // namespace merix::Datumseingabe
