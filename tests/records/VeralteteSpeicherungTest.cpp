#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Belegkette.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/Kundenklasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

const QString kVeraltet = QStringLiteral("wurde inzwischen geändert oder gelöscht");

// A client file with one offer, one order and one customer as another
// program left them, and that other program's own connection to it.
class VeralteteSpeicherung : public ::testing::Test {
  protected:
    void SetUp() override { Neu(); }
    void TearDown() override { Date::SetClock({}); }

    void Neu() {
        mAndere.reset();
        mDatenbank.reset();
        mDatenbank = std::make_unique<test::Testdatenbank>();
        SQLiteDatabase& db = mDatenbank->Db();
        for (const char* sql :
             {"Insert into Angebote (AngID, AngNummer, AngTitel, AngLastChange) values (1, "
              "'AN-1', 'Flyer', '2024-05-02 09:00:00')",
              "Insert into PosGruppen (GrpID, AngID, GrpNummer, GrpName) values (1, 1, 1, "
              "'Satz')",
              "Insert into AktAuftraege (AufNummer, AufTitel, AufLastChange) values ('A-1', "
              "'Karten', '2024-05-02 09:00:00')",
              "Insert into Kunden (KnNummer, KnFirma, KnLastChange) values ('1001', 'Druck & "
              "Co', '2024-05-02 09:00:00')",
              "Insert into Rechnungen (RngNummer, RngTitel, AufNummer, RngNetto) values ('R-1', "
              "'Flyer', 'A-1', 100)"})
            ASSERT_TRUE(db.SQLExecute(QLatin1String(sql)));
        ASSERT_TRUE(db.Commit());
        mAndere = std::make_unique<SQLiteDatabase>(mDatenbank->Datei());
        ASSERT_TRUE(mAndere->Connect());
    }

    // What the other program does, committed.
    void Anderswo(const std::vector<const char*>& anweisungen) {
        for (const char* sql : anweisungen)
            ASSERT_TRUE(mAndere->SQLExecute(QLatin1String(sql)))
                << sql << ": " << mAndere->ErrorMessage().toStdString();
        ASSERT_TRUE(mAndere->Commit());
    }

    // The documents' tables, every row and column.
    QStringList Bestand() {
        QStringList zeilen;
        for (const char* tabelle : {"Angebote", "PosGruppen", "AktAuftraege", "Kunden",
                                    "Ansprechpartner", "Rechnungen"}) {
            const auto satz = mAndere->SQLSelect(QStringLiteral("Select rowid, * from %1 order "
                                                                "by rowid")
                                                     .arg(QLatin1String(tabelle)));
            EXPECT_TRUE(satz);
            for (; satz && !satz->AtEnd(); satz->MoveNext()) {
                QStringList werte{QLatin1String(tabelle)};
                for (int i = 1; i <= satz->FieldCount(); ++i)
                    werte << satz->IdxField(i).Value().toString();
                zeilen << werte.join(u'|');
            }
        }
        return zeilen;
    }

    std::unique_ptr<test::Testdatenbank> mDatenbank;
    test::ScriptedDialogsInstaller mDialoge;
    test::Steuersatzrahmen mSaetze;
    std::unique_ptr<SQLiteDatabase> mAndere;
};

// What another program did to the stored document, as statements.
struct Fremdaenderung {
    const char* Fall;
    std::vector<const char*> Anweisungen;
};

// A document as its editor holds it: loaded, then edited by the user.
struct Geoeffnet {
    std::shared_ptr<void> Beleg;
    std::function<bool()> Speichern;
    // The edit is still in the document, which still counts as changed.
    std::function<bool()> EingabeErhalten;
};

template <typename Beleg>
Geoeffnet Oeffnen(std::shared_ptr<Beleg> beleg, std::function<bool(const Beleg&)> erhalten) {
    return {beleg, [beleg] { return beleg->SaveToDatabase(); },
            [beleg, erhalten] { return erhalten(*beleg); }};
}

struct Belegart {
    const char* Name;
    std::vector<Fremdaenderung> Faelle;
    std::function<Geoeffnet()> Laden;
};

// The other program deleted the document and stored another one under its
// freed key, row id or number, or changed it: the stale save writes nothing,
// says so once and keeps what the user typed, so that it can be copied out.
TEST_F(VeralteteSpeicherung, EinVeralteterBelegSchreibtNichts) {
    const Belegart arten[] = {
        {"offer",
         {{"deleted, its key taken by a new offer",
           {"Delete from PosGruppen where AngID=1", "Delete from Angebote where AngID=1",
            "Insert into Angebote (AngID, AngNummer, AngTitel, AngLastChange) values (1, "
            "'AN-2', 'Plakat', '2024-05-03 11:00:00')",
            "Insert into PosGruppen (GrpID, AngID, GrpNummer, GrpName) values (2, 1, 1, "
            "'Druck')"}},
          {"changed",
           {"Update Angebote set AngTitel='Flyer A5', AngLastChange='2024-05-03 11:00:00' "
            "where AngID=1"}},
          {"deleted",
           {"Delete from PosGruppen where AngID=1", "Delete from Angebote where AngID=1"}}},
         [] {
             auto angebot = std::make_shared<Angebotsklasse>(nullptr, quint64(1));
             angebot->SetTitel(QStringLiteral("Flyer, neu"));
             return Oeffnen<Angebotsklasse>(angebot, [](const Angebotsklasse& a) {
                 return a.Titel() == QStringLiteral("Flyer, neu") && a.Changed();
             });
         }},
        {"order",
         // The table has no key of its own: the new row takes the freed row id.
         {{"deleted, its row id taken by a new order",
           {"Delete from AktAuftraege where AufNummer='A-1'",
            "Insert into AktAuftraege (AufNummer, AufTitel, AufLastChange) values ('A-2', "
            "'Briefbogen', '2024-05-03 11:00:00')"}},
          {"changed",
           {"Update AktAuftraege set AufTitel='Karten A6', AufLastChange='2024-05-03 "
            "11:00:00'"}},
          {"deleted", {"Delete from AktAuftraege"}}},
         [] {
             auto auftrag = std::make_shared<Auftragsklasse>(nullptr, QStringLiteral("A-1"), 0);
             auftrag->SetTitel(QStringLiteral("Karten, neu"));
             return Oeffnen<Auftragsklasse>(auftrag, [](const Auftragsklasse& a) {
                 return a.Titel() == QStringLiteral("Karten, neu") && a.Changed();
             });
         }},
        {"customer",
         {{"changed", {"Update Kunden set KnOrt='Ulm', KnLastChange='2024-05-03 11:00:00'"}},
          {"deleted, its number given to a new customer",
           {"Delete from Kunden",
            "Insert into Kunden (KnNummer, KnFirma, KnLastChange) values ('1001', 'Papier "
            "AG', '2024-05-03 11:00:00')"}}},
         [] {
             auto kunde = std::make_shared<Kundenklasse>(QStringLiteral("1001"));
             kunde->Bemerkungen = QStringLiteral("ruft morgens an");
             return Oeffnen<Kundenklasse>(kunde, [](const Kundenklasse& k) {
                 return k.Bemerkungen == QStringLiteral("ruft morgens an") && k.Changed();
             });
         }},
        {"invoice",
         {{"deleted, its number given to a new invoice",
           {"Delete from Rechnungen",
            "Insert into Rechnungen (RngNummer, RngTitel, AufNummer, RngNetto) values ('R-1', "
            "'Plakat', 'A-2', 250)"}},
          {"changed", {"Update Rechnungen set RngNetto=120"}},
          {"deleted", {"Delete from Rechnungen"}}},
         [] {
             auto rechnung = std::make_shared<Rechnungsklasse>(QStringLiteral("R-1"));
             rechnung->Vortext = QStringLiteral("Vielen Dank");
             return Oeffnen<Rechnungsklasse>(rechnung, [](const Rechnungsklasse& r) {
                 return r.Vortext == QStringLiteral("Vielen Dank");
             });
         }},
    };
    for (const Belegart& art : arten) {
        for (const Fremdaenderung& fall : art.Faelle) {
            SCOPED_TRACE(std::string(art.Name) + ": " + fall.Fall);
            Neu();
            const Geoeffnet beleg = art.Laden();
            Anderswo(fall.Anweisungen);
            const QStringList vorher = Bestand();
            const qsizetype gemeldet = mDialoge->Messages().size();

            EXPECT_FALSE(beleg.Speichern());
            EXPECT_EQ(Bestand(), vorher);
            ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
            EXPECT_TRUE(mDialoge->Messages().back().contains(kVeraltet))
                << mDialoge->Messages().back().toStdString();
            EXPECT_TRUE(beleg.EingabeErhalten());
            EXPECT_FALSE(Merixmodul::OffeneDatenbank().InTransaction());
        }
    }
}

// Two editors of one document, saving within one second by the clock: a
// copy loaded before the other's last save is refused even though that save
// wrote the very stamp the copy expects; the other's input stays stored.
TEST_F(VeralteteSpeicherung, EineKopieVorDerLetztenSpeicherungInDerselbenSekundeSchreibtNichts) {
    Date::SetClock([] { return QDateTime(QDate(2024, 6, 1), QTime(8, 0)); });
    struct Kopien {
        const char* Name;
        // Loads a copy; `text` is the edit it saves.
        std::function<Geoeffnet(const QString& text)> Laden;
        const char* Gespeichert;
    };
    const Kopien arten[] = {
        {"offer",
         [](const QString& text) {
             auto angebot = std::make_shared<Angebotsklasse>(nullptr, quint64(1));
             angebot->SetTitel(text);
             return Oeffnen<Angebotsklasse>(angebot, [text](const Angebotsklasse& a) {
                 return a.Titel() == text && a.Changed();
             });
         },
         "Select AngTitel from Angebote"},
        {"order",
         [](const QString& text) {
             auto auftrag = std::make_shared<Auftragsklasse>(nullptr, QStringLiteral("A-1"), 0);
             auftrag->SetTitel(text);
             return Oeffnen<Auftragsklasse>(auftrag, [text](const Auftragsklasse& a) {
                 return a.Titel() == text && a.Changed();
             });
         },
         "Select AufTitel from AktAuftraege"},
        {"customer",
         [](const QString& text) {
             auto kunde = std::make_shared<Kundenklasse>(QStringLiteral("1001"));
             kunde->Bemerkungen = text;
             return Oeffnen<Kundenklasse>(kunde, [text](const Kundenklasse& k) {
                 return k.Bemerkungen == text && k.Changed();
             });
         },
         "Select KnBemerkung from Kunden"},
    };
    for (const Kopien& art : arten) {
        SCOPED_TRACE(art.Name);
        Neu();
        // The first editor's save stamps the row with this second; the second
        // editor loads it so.
        ASSERT_TRUE(art.Laden(QStringLiteral("erste Fassung")).Speichern());
        const Geoeffnet erster = art.Laden(QStringLiteral("vom ersten Fenster"));
        const Geoeffnet zweiter = art.Laden(QStringLiteral("vom zweiten Fenster"));
        ASSERT_TRUE(erster.Speichern());
        const qsizetype gemeldet = mDialoge->Messages().size();

        EXPECT_FALSE(zweiter.Speichern());
        EXPECT_EQ(mAndere->SelectValue(QLatin1String(art.Gespeichert)).toString(),
                  QStringLiteral("vom ersten Fenster"));
        ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(mDialoge->Messages().back().contains(kVeraltet));
        EXPECT_TRUE(zweiter.EingabeErhalten());
        // The first editor saves on, as often as it likes.
        EXPECT_TRUE(erster.Speichern());
    }
}

// Without another program's writes, a document saves again and again, each
// save under the stamp the one before it wrote.
TEST_F(VeralteteSpeicherung, EigeneSpeicherungenBleibenGueltig) {
    QDateTime jetzt(QDate(2024, 6, 1), QTime(8, 0));
    Date::SetClock([&jetzt] { return jetzt; });
    Angebotsklasse angebot(nullptr, quint64(1));
    Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
    Kundenklasse kunde(QStringLiteral("1001"));
    Rechnungsklasse rechnung(QStringLiteral("R-1"));
    for (int runde = 0; runde < 3; ++runde) {
        angebot.SetTitel(QStringLiteral("Flyer %1").arg(runde));
        auftrag.SetTitel(QStringLiteral("Karten %1").arg(runde));
        kunde.Bemerkungen = QStringLiteral("Runde %1").arg(runde);
        EXPECT_TRUE(angebot.SaveToDatabase());
        EXPECT_TRUE(auftrag.SaveToDatabase());
        EXPECT_TRUE(kunde.SaveToDatabase());
        rechnung.Vortext = QStringLiteral("Runde %1").arg(runde);
        EXPECT_TRUE(rechnung.SaveToDatabase());
        jetzt = jetzt.addSecs(61);
    }
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

}  // namespace
}  // namespace merix
