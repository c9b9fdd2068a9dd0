#pragma once

// A document in the position-group editor as the group editor benchmarks
// use it: a copy of the shop-data file, an offer of given groups and
// positions, and a record editor window that holds the container.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "Shopkopie.h"
#include "Wechselrunden.h"
#include "Zeitnehmer.h"
#include "controls/CoCoGruppeneditor.h"
#include "controls/Struktureditoren.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/Einheitenregistrierung.h"
#include "records/Gruppenbeleg.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix::bench {

class Beleg : public merix::Gruppenbeleg {
  public:
    bool Changed() const override { return mGeaendert; }
    bool Geaendert() const override { return mGeaendert; }
    void SetGeaendert(bool value) override { mGeaendert = value; }
    void ReadXML(const merix::XmlElement&) override {}
    bool SaveToDatabase() override { return true; }
    merix::XmlDocument XML() const override { return merix::XmlDocument::Null(); }
    Schluessel Gruppenschluessel() const override { return {true, 1, QString()}; }

  private:
    bool mGeaendert = false;
};

// An offer of `gruppen` groups with `positionen` positions between them.
struct Dokument {
    std::shared_ptr<Beleg> beleg = std::make_shared<Beleg>();
    merix::PositionsGruppenListenKlasse liste{beleg.get()};

    Dokument(int gruppen, int positionen) {
        for (int g = 0; g < gruppen; ++g) {
            auto gruppe = std::make_shared<merix::PositionsGruppenKlasse>(liste);
            gruppe->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
            liste.Gruppen.push_back(gruppe);
        }
        for (int i = 0; i < positionen; ++i) {
            auto& gruppe = *liste.Gruppen[size_t(i * gruppen / positionen)];
            auto p = std::make_shared<merix::PositionsKlasse>(gruppe);
            gruppe.Positionen.push_back(p);
            p->SetBezeichnung(QStringLiteral("Position %1").arg(i + 1));
            p->SetEinheit(1);
            p->SetMenge(double(1 + i % 7) * 250);
            p->SetEinzelpreis(0.12345 * (i + 1));
            p->SetSteuerklasse(quint8(i % 3));
            p->SetRabatt(i % 4 == 0 ? 2.5 : 0);
        }
        liste.Summieren();
    }
};

class Editorfenster : public merix::Struktureditoren {
  public:
    explicit Editorfenster(Dokument& dokument) {
        ObjectToEdit = dokument.beleg;
        PreferenceName = QStringLiteral("Gruppeneditorbench");
        Constructor();
        resize(640, 508);
        editor = new merix::CoCoGruppeneditor(this);
        editor->Platzieren(0, 0, 640, 508);
        editor->Open = [this, &dokument] { editor->Gruppenliste = &dokument.liste; };
    }
    merix::CoCoGruppeneditor* editor;
};

// Opens the copy as the client database with its units and product groups.
inline bool ShopOeffnen() {
    auto db = std::make_unique<merix::SQLiteDatabase>(Shopkopie::Holen().pfad);
    if (!db->Connect()) {
        std::fprintf(stderr, "Connect failed\n");
        return false;
    }
    merix::Merixmodul::DatenbankSetzen(std::move(db));
    merix::EinheitenRegistrieren();
    merix::Merixmodul::EinheitenlisteLaden();
    merix::Merixmodul::StatistikgruppenLaden();
    return true;
}

// Runs the program's benchmark `gemessen` beside "RohesQt", the bare Qt
// widgets, in `paare` alternating pairs on the shop copy in a shown frame,
// and judges its goal beside them (BeiseiteStatus): it may take `grenzeUs`
// where the bare widgets take `rohRuhigUs`. Gives the program's exit status.
inline int Messen(int argc, char** argv, const char* gemessen, const char* was, int paare,
                  double grenzeUs, double rohRuhigUs) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !ShopOeffnen()) return 1;
    int status = 1;
    {
        merix::Rahmenfenster rahmen;
        rahmen.resize(1000, 700);
        rahmen.show();
        status = BeiseiteStatus(was, gemessen, "RohesQt", paare, 1, grenzeUs, rohRuhigUs, "us");
    }
    merix::Merixmodul::DatenbankSchliessen();
    return status;
}

}  // namespace merix::bench
