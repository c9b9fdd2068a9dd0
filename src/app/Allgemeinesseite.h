#pragma once

#include <QString>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;
class Druckknopf;
class Gruppendarstellungsseite;
class Popupmenue;
class PrefIntegerEF;
class Textfeld;

// The settings page of the general defaults: unit, group display, VAT rates,
// payment term, standard font, money patterns, ink coverages and the font
// folder. The group display popup offers the names of the group display
// page's list.
class Allgemeinesseite {
  public:
    Allgemeinesseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen,
                     Gruppendarstellungsseite& gruppen);
    Allgemeinesseite(const Allgemeinesseite&) = delete;
    Allgemeinesseite& operator=(const Allgemeinesseite&) = delete;

    Popupmenue* pmStandardeinheit = nullptr;
    Popupmenue* pmGruppenanzeige1 = nullptr;
    Textfeld* efMWSTvoll = nullptr;
    Textfeld* efMWSTred = nullptr;
    Textfeld* tfZahlungsziel = nullptr;
    Textfeld* tfWaehrungsformat = nullptr;
    Textfeld* tfBruchwaehrung = nullptr;
    PrefIntegerEF* ptFarbdeckung = nullptr;
    PrefIntegerEF* ptFarbdeckung1 = nullptr;
    PrefIntegerEF* ptFarbdeckung2 = nullptr;
    Druckknopf* pbSchriftenordner = nullptr;
    // A font button of the kind of the list format page's.
    Bevelknopf* bbSchriftart = nullptr;

    // Fills the popup "Gruppenanzeige" from the group display list and
    // selects the name given.
    void GruppenanzeigeFuellen(const QString& gewaehlt);
    static QString GespeicherteGruppenanzeige();

  private:
    Gruppendarstellungsseite& mGruppen;

    static Textfeld* Steuersatzfeld(QWidget* seite, const char* name, double (*satz)(),
                                    void (*setzen)(double), const char* schluessel);
    void pbSchriftenordner_Action();
};

}  // namespace merix
