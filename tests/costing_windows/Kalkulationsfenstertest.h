#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "controls/Kalkulationsmenuepunkt.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehen.h"
#include "preferences/PrefsTestumgebung.h"
#include "records/Formatverzeichnis.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"

namespace merix::test {

// The costing windows' scene: a fresh client with the stock below, a fresh
// preferences store, the frame, the scripted user; every window left open
// closes at the end.
//
// Stock: toner machines 1 "Farbe 1" (colour: A3 colour click 0.20, A4 0.10,
// black-and-white A3 0.05, A4 0.03, 30 an hour, set-up 15, 3000 prints an
// hour), 2 "SW 2" (black and white, the same prices) and 3 "Farbe 3" (as 1
// with an A3 colour click of 0.30); paper 1, "Bilderdruck", 320 × 450 mm at
// 135 g/m², 50 for 250 sheets sold in whole packs; formats "DIN A4" and
// "Brief", both 210 × 297, and "DIN A5", 148 × 210.
class Kalkulationsfenstertest : public PrefsTestumgebung {
  protected:
    void SetUp() override {
        PrefsTestumgebung::SetUp();
        const char* anweisungen[] = {
            "Insert into maschinen (msid,msname,msistfarbe,msfarbklicka3,msfarbklicka4,"
            "msswklicka3,msswklicka4,msstundenpreis,mseinrichtung,mstempoliste) values "
            "(1,'Farbe 1',1,0.2,0.1,0.05,0.03,30,15,'3000'||char(9)||'0'),"
            "(2,'SW 2',0,0.2,0.1,0.05,0.03,30,15,'3000'||char(9)||'0'),"
            "(3,'Farbe 3',1,0.3,0.1,0.05,0.03,30,15,'3000'||char(9)||'0')",
            "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,"
            "PapBreite,PapHoehe,PapRolle) values (1,'Bilderdruck',135,50,250,1,320,450,0)",
            "Insert into Formate (ForID,ForName,ForBreite,ForHoehe) values "
            "(1,'DIN A4',210,297),(2,'Brief',210,297),(3,'DIN A5',148,210)",
        };
        for (const char* anweisung : anweisungen)
            ASSERT_TRUE(mMandant->Db().SQLExecute(QString::fromUtf8(anweisung))) << anweisung;
        ASSERT_TRUE(mMandant->Db().Commit());
        Merixmodul::FormateLaden();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        mRahmen->activateWindow();
    }

    void TearDown() override {
        Ziehen::Installieren(nullptr);
        Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("Toner"), {});
        Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("Indigo"), {});
        Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("Offset"), {});
        Fensterliste::AlleSchliessen(false);
        mRahmen.reset();
        Abarbeiten();
        PrefsTestumgebung::TearDown();
    }

    // The window of the machine, opened as the costing menu opens it.
    static Maschinenkalkulation* Oeffnen(qint64 maschine) {
        auto* fenster = new Maschinenkalkulation(maschine);
        fenster->Show();
        Abarbeiten();
        return fenster;
    }

    // Types the text over the field's text and leaves the field, as the user
    // does; an empty text empties it.
    static void Tippen(Textfeld* feld, const QString& text) {
        feld->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        ASSERT_TRUE(feld->hasFocus()) << feld->Name().toStdString();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(feld, Qt::Key_Delete);
        else
            QTest::keyClicks(feld, text);
        Steuerelement::FokusEntziehen(feld->window());
        Abarbeiten();
    }

    ScriptedDialogs& Dialoge() { return *mDialoge; }

    ScriptedDialogsInstaller mDialoge;
    std::unique_ptr<Rahmenfenster> mRahmen;
};

}  // namespace merix::test
