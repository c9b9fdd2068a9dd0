#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"
#include "platform/gui/Textfeld.h"
#include "records/Maschinenstundensatz.h"

namespace merix {

class Listenfeld;
class Steuerelement;

// How the page "Zeitkosten" reaches the press record its editor edits: the
// stored cost description, the hourly price, the editor's change state and
// the calculation variant. Each press editor fills one.
struct Zeitkostenanbindung {
    Stundensatzart Art = Stundensatzart::Standard;
    std::function<QString()> GrundkalkulationLesen;
    std::function<void(const QString&)> GrundkalkulationSchreiben;
    std::function<void(double)> StundenpreisSetzen;
    std::function<void()> CheckChanged;
    // Places a control of the page at its design place (window coordinates).
    std::function<void(Steuerelement&, int left, int top, int width, int height)> Platzieren;
};

// The machine-hour-rate calculator page of the press editors: eleven input
// fields, the yearly overview and the result line. The fields store and
// recalculate when they lose the focus; every calculation writes the hourly
// price and the description into the record and refreshes the change state.
class Zeitkostenseite {
  public:
    // Builds the page's controls on `seite`; captions and unit labels go
    // into the window's label array under the indexes 1 to 20.
    Zeitkostenseite(QWidget* seite, Steuerelementfeld<Beschriftung>& stBeschriftung,
                    Zeitkostenanbindung anbindung);
    // Unbinds the fields: they may outlive the page while their window goes
    // down, and a focused one still reports losing the focus.
    ~Zeitkostenseite();
    Zeitkostenseite(const Zeitkostenseite&) = delete;
    Zeitkostenseite& operator=(const Zeitkostenseite&) = delete;

    // The inputs from the record's description, then a calculation. False
    // when the stored text could not be read: the page then holds the
    // inputs of an empty description, and the editor says so once.
    bool LeseXML();
    // The description of the inputs into the record, then CheckChanged.
    void SchreibeXML();
    // The inputs into the fields, as the editor opens.
    void Ausfuellen();
    void Berechnung();
    // What an editor does as it opens: the inputs read, shown and calculated;
    // an unreadable description is told once and the page starts from the
    // defaults, so that the editor always opens.
    void Laden();

    const Maschinenkosten& Kosten() const { return mKosten; }
    const Maschinenstundensatz& Ergebnis() const { return mErgebnis; }

    // The text an unreadable description is reported with.
    static QString UnlesbarText();

    Steuerelementfeld<Textfeld> efGeldfeld{QStringLiteral("efGeldfeld")};
    Steuerelementfeld<Textfeld> efSmallint{QStringLiteral("efSmallint")};
    Steuerelementfeld<Textfeld> efSmalldouble{QStringLiteral("efSmalldouble")};
    Listenfeld* lbUebersicht = nullptr;
    Beschriftung* stEndergebnis = nullptr;

  private:
    void efGeldfeld_GotFocus(Textfeld& feld);
    void efGeldfeld_LostFocus(Textfeld& feld);
    void efSmallint_LostFocus(Textfeld& feld);
    void efSmalldouble_GotFocus(Textfeld& feld);
    void efSmalldouble_LostFocus(Textfeld& feld);

    Zeitkostenanbindung mAnbindung;
    Maschinenkosten mKosten;
    Maschinenstundensatz mErgebnis;
};

}  // namespace merix
