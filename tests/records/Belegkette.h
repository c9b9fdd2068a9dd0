#pragma once

#include <QString>
#include <memory>

#include "database/Anwendungswerte.h"
#include "records/EinheitenKlasse.h"
#include "records/EinheitenListenKlasse.h"
#include "records/Gruppenbeleg.h"
#include "records/Gruppenlistenanzeige.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix::test {

// The document as the group list sees it: counts how often it was marked.
class Testbeleg : public Gruppenbeleg {
  public:
    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override {
        if (value) ++Markiert;
        mGeaendert = value;
    }
    void ReadXML(const XmlElement&) override {}
    bool SaveToDatabase() override { return true; }
    XmlDocument XML() const override { return XmlDocument::Null(); }
    Schluessel Gruppenschluessel() const override { return Beleg; }

    int Markiert = 0;
    // Offer 7 unless a test makes it another document.
    Schluessel Beleg{true, 7, QString()};

  private:
    bool mGeaendert = false;
};

// The group editor as the list sees it: counts its refills.
class Zaehlanzeige : public Gruppenlistenanzeige {
  public:
    void Gruppenlistenfuellung() override { ++Fuellungen; }
    int Fuellungen = 0;
};

// The client's VAT rates for one test, 19 and 7; the rates before come back
// at its end.
class Steuersatzrahmen {
  public:
    Steuersatzrahmen()
        : mVoll(Merixmodul::Vollsteuersatz()), mReduziert(Merixmodul::ReduzierterSteuersatz()) {
        Merixmodul::SetVollsteuersatz(19);
        Merixmodul::SetReduzierterSteuersatz(7);
    }
    ~Steuersatzrahmen() {
        Merixmodul::SetVollsteuersatz(mVoll);
        Merixmodul::SetReduzierterSteuersatz(mReduziert);
    }
    Steuersatzrahmen(const Steuersatzrahmen&) = delete;
    Steuersatzrahmen& operator=(const Steuersatzrahmen&) = delete;

  private:
    double mVoll;
    double mReduziert;
};

// The client's unit list for one test: "Stück"/"Stücke" (1) and "Meter" with
// two decimals (2); no unit list at its end.
class Einheitenrahmen {
  public:
    Einheitenrahmen() {
        Merixmodul::EinheitenlisteInstallieren([] {
            auto liste = std::make_shared<EinheitenListenKlasse>();
            EinheitenKlasse stueck(1);
            stueck.Singular = QStringLiteral("Stück");
            stueck.Plural = QStringLiteral("Stücke");
            EinheitenKlasse meter(2);
            meter.Singular = QStringLiteral("Meter");
            meter.Plural = QStringLiteral("Meter");
            meter.Kommastellen = 2;
            liste->Einheiten = {stueck, meter};
            return liste;
        });
        Merixmodul::EinheitenlisteLaden();
    }
    ~Einheitenrahmen() {
        Merixmodul::EinheitenlisteInstallieren(nullptr);
        Merixmodul::EinheitenlisteLaden();
    }
    Einheitenrahmen(const Einheitenrahmen&) = delete;
    Einheitenrahmen& operator=(const Einheitenrahmen&) = delete;
};

// A document with its list, shown by an editor, and one group in it. Needs
// the open client database (a new group reads its default print format).
class Belegkette {
  public:
    Belegkette() {
        liste.ReportTo = &anzeige;
        gruppe = NeueGruppe();
    }

    // A new group appended to the list.
    std::shared_ptr<PositionsGruppenKlasse> NeueGruppe() {
        auto neu = std::make_shared<PositionsGruppenKlasse>(liste);
        liste.Gruppen.push_back(neu);
        return neu;
    }

    // A new position appended to the group, priced as given.
    static PositionsKlasse& Position(PositionsGruppenKlasse& ziel, quint8 steuerklasse,
                                     double einzelpreis, double menge = 1,
                                     double einkaufspreis = 0) {
        auto position = std::make_shared<PositionsKlasse>(ziel);
        ziel.Positionen.push_back(position);
        position->SetSteuerklasse(steuerklasse);
        position->SetEinzelpreis(einzelpreis);
        position->SetMenge(menge);
        position->SetEinkaufspreis(einkaufspreis);
        return *position;
    }
    PositionsKlasse& Position(quint8 steuerklasse, double einzelpreis, double menge = 1,
                              double einkaufspreis = 0) {
        return Position(*gruppe, steuerklasse, einzelpreis, menge, einkaufspreis);
    }

    // Every flag of the chain cleared, as after a save, and the counts at 0.
    void Gespeichert() {
        for (const auto& g : liste.Gruppen) {
            for (const auto& p : g->Positionen) p->SetGeaendert(false);
            g->SetGeaendert(false);
        }
        liste.SetGeaendert(false);
        beleg.SetGeaendert(false);
        beleg.Markiert = 0;
        anzeige.Fuellungen = 0;
    }

    Steuersatzrahmen saetze;
    Testbeleg beleg;
    Zaehlanzeige anzeige;
    PositionsGruppenListenKlasse liste{&beleg};
    std::shared_ptr<PositionsGruppenKlasse> gruppe;
};

}  // namespace merix::test
