#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "database/Grunddaten.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Editorregister.h"
#include "documents/Druckmandant.h"
#include "editors/Editoren.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "records/EinheitenKlasse.h"
#include "records/EinheitenListenKlasse.h"
#include "testkit/Ereignisse.h"

namespace merix::test {

// The document editors' client: a printing client with the product groups
// 5 "Broschüren" and 7 "Visitenkarten" and the unit "Stück", the editors
// registered, and the frame they open in. Every window left open closes at
// the end, after Verwerfen has let go of its changes.
class Belegeditorumgebung : public Druckmandant {
  protected:
    void SetUp() override {
        Druckmandant::SetUp();
        Ausfuehren(QStringLiteral(
            "insert into Statistikgruppen (stgID, stgName) values (5, 'Broschüren'), "
            "(7, 'Visitenkarten')"));
        Merixmodul::StatistikgruppenLaden();
        Merixmodul::EinheitenlisteInstallieren([] {
            auto liste = std::make_shared<EinheitenListenKlasse>();
            EinheitenKlasse stueck(1);
            stueck.Singular = QStringLiteral("Stück");
            stueck.Plural = QStringLiteral("Stücke");
            liste->Einheiten = {stueck};
            return liste;
        });
        Merixmodul::EinheitenlisteLaden();
        Merixmodul::EditorenRegistrieren();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1200, 900);
        mRahmen->show();
        mRahmen->activateWindow();
    }
    void TearDown() override {
        for (Fenster* f : Fensterliste::Alle()) {
            Verwerfen(*f);
            f->Schliessen();
        }
        Abarbeiten();
        mRahmen.reset();
        using Merixmodul::Editorart;
        for (Editorart art : {Editorart::Angebot, Editorart::AktAuftrag, Editorart::Rechnung}) {
            Merixmodul::Editorregister::Registrieren(art, {});
            Merixmodul::OffeneEditoren::Registrieren(art, {});
        }
        Merixmodul::StatistikgruppenLaden();
        Merixmodul::EinheitenlisteInstallieren(nullptr);
        Merixmodul::EinheitenlisteLaden();
        Druckmandant::TearDown();
    }

    // Makes an editor of the test's kind close without asking.
    virtual void Verwerfen(Fenster& fenster) { Q_UNUSED(fenster); }

    static void Klick(QWidget* knopf) {
        ASSERT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton);
        Abarbeiten();
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
};

}  // namespace merix::test
