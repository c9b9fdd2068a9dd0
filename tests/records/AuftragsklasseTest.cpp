#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "Belegkette.h"
#include "Speichersperre.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::ScriptedDialogs;

const QString kVergeben = QStringLiteral("Diese Auftragsnummer ist bereits vergeben!");

// A fresh client database and a scripted user for each case.
struct Umgebung {
    test::Testdatenbank datenbank;
    test::ScriptedDialogsInstaller dialoge;
    test::Steuersatzrahmen saetze;

    SQLiteDatabase& Db() { return datenbank.Db(); }

    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }
    QVariant Wert(const QString& sql, const SqlWerte& werte = {}) {
        return Db().SelectValue(sql, werte);
    }
    qint64 Zeilen(const char* nummer) {
        return Wert(QStringLiteral("Select count(*) from AktAuftraege where AufNummer=?"),
                    {QLatin1String(nummer)})
            .toLongLong();
    }
    qint64 Gruppen(const char* nummer) {
        return Wert(QStringLiteral("Select count(*) from PosGruppen where AufNummer=? and AngID=0"),
                    {QLatin1String(nummer)})
            .toLongLong();
    }
    qint64 Positionen(const char* nummer) {
        return Wert(QStringLiteral("Select count(*) from Positionen where GrpID in (Select GrpID "
                                   "from PosGruppen where AufNummer=? and AngID=0)"),
                    {QLatin1String(nummer)})
            .toLongLong();
    }
    int Eingaben() const {
        return int(dialoge->CallsOf(ScriptedDialogs::CallKind::InputText).size());
    }

    // A new order with two groups of two positions, stored under the number.
    void Gespeichert(const char* nummer, const char* titel = "Flyer") {
        Auftragsklasse auftrag(nullptr, QString(), 0);
        auftrag.SetTitel(QLatin1String(titel));
        GruppenFuellen(*auftrag.Gruppen);
        dialoge->QueueInput(QLatin1String(nummer));
        ASSERT_TRUE(auftrag.SaveToDatabase());
    }

    static void GruppenFuellen(PositionsGruppenListenKlasse& liste) {
        for (int g = 1; g <= 2; ++g) {
            auto gruppe = std::make_shared<PositionsGruppenKlasse>(liste);
            liste.Gruppen.push_back(gruppe);
            gruppe->SetName(QStringLiteral("Gruppe %1").arg(g));
            test::Belegkette::Position(*gruppe, 0, 100).SetBezeichnung(QStringLiteral("voll"));
            test::Belegkette::Position(*gruppe, 1, 10).SetBezeichnung(QStringLiteral("halb"));
        }
        liste.Summieren();
    }
};

struct Speicherfall {
    const char* fall;
    std::function<void(Umgebung&)> ablauf;
};

// Saving an order on a real client database: which row is written, what the
// row holds, and what the user is asked.
TEST(AuftragSpeichern, Faelle) {
    const Speicherfall faelle[] = {
        {"first save inserts, the second updates the one row",
         [](Umgebung& u) {
             Auftragsklasse auftrag(nullptr, QString(), 0);
             auftrag.SetTitel(QStringLiteral("erst"));
             u.dialoge->QueueInput(QStringLiteral("A-1"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(auftrag.Nummer(), QStringLiteral("A-1"));
             EXPECT_FALSE(auftrag.Changed());
             EXPECT_TRUE(auftrag.LetzteAenderung());
             auftrag.SetTitel(QStringLiteral("dann"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Eingaben(), 1) << "a number is asked for once";
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Wert(QStringLiteral("Select AufTitel from AktAuftraege")).toString(),
                       QStringLiteral("dann"));
             EXPECT_EQ(u.Wert(QStringLiteral("Select AufAktuell from AktAuftraege")).toInt(), 1);
         }},
        {"two rows share the number: the loaded row is updated",
         [](Umgebung& u) {
             u.Ausfuehren(
                 QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel) values "
                                "('A-1', 'eins'), ('A-1', 'zwei')"));
             Auftragsklasse auftrag(nullptr, QStringLiteral("a-1"), 0);
             ASSERT_EQ(auftrag.Titel(), QStringLiteral("eins"));
             auftrag.SetTitel(QStringLiteral("neu"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Zeilen("A-1") + u.Zeilen("a-1"), 2);
             EXPECT_EQ(u.Wert(QStringLiteral("Select group_concat(AufTitel) from (Select "
                                             "AufTitel from AktAuftraege order by rowid)"))
                           .toString(),
                       QStringLiteral("neu,zwei"));
         }},
        {"renumbering moves the row and the groups",
         [](Umgebung& u) {
             u.Gespeichert("A-1");
             Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
             ASSERT_EQ(auftrag.Gruppen->Count(), 2);
             auftrag.SetNummer(QStringLiteral("A-2"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Zeilen("A-1"), 0);
             EXPECT_EQ(u.Zeilen("A-2"), 1);
             EXPECT_EQ(u.Gruppen("A-1"), 0);
             EXPECT_EQ(u.Gruppen("A-2"), 2);
             EXPECT_EQ(u.Positionen("A-2"), 4);
             EXPECT_EQ(u.Wert(QStringLiteral("Select count(*) from Positionen")).toInt(), 4)
                 << "no positions left behind";
             EXPECT_EQ(Auftragsklasse(nullptr, QStringLiteral("A-2"), 0).Gruppen->Count(), 2);
         }},
        {"renumbering to a number an order or an invoice has is refused",
         [](Umgebung& u) {
             u.Gespeichert("A-1");
             u.Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer) values ('B-1')"));
             u.Ausfuehren(QStringLiteral("Insert into Rechnungen (RngNummer) values ('R-1')"));
             Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
             for (const char* vergeben : {"b-1", "R-1"}) {
                 SCOPED_TRACE(vergeben);
                 auftrag.SetNummer(QLatin1String(vergeben));
                 EXPECT_FALSE(auftrag.SaveToDatabase());
                 EXPECT_TRUE(auftrag.Changed());
                 EXPECT_EQ(u.dialoge->Messages().back(), kVergeben);
                 EXPECT_EQ(u.Zeilen("A-1"), 1);
                 EXPECT_EQ(u.Gruppen("A-1"), 2);
             }
             EXPECT_EQ(u.dialoge->Messages().size(), 2);
             // Letter case alone is the same number: the order's own.
             auftrag.SetNummer(QStringLiteral("a-1"));
             EXPECT_TRUE(auftrag.SaveToDatabase());
         }},
        {"no delivery date: NULL after the insert, the no-date text after the update",
         [](Umgebung& u) {
             Auftragsklasse auftrag(nullptr, QString(), 0);
             u.dialoge->QueueInput(QStringLiteral("A-1"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             const QString lieferdatum = QStringLiteral("Select AufLieferdatum from AktAuftraege");
             EXPECT_TRUE(u.Wert(lieferdatum).isNull());
             EXPECT_FALSE(Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).Lieferdatum());
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Wert(lieferdatum).toString(), QStringLiteral("0000-00-00 00:00:00"));
             EXPECT_FALSE(Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).Lieferdatum());
         }},
        {"the offer is marked as ordered, its number matched whole in any letter case",
         [](Umgebung& u) {
             u.Ausfuehren(
                 QStringLiteral("Insert into Angebote (AngID, AngNummer, AngAuftrag) "
                                "values (1, 'an-7', 0), (2, 'ANx7', 0)"));
             Auftragsklasse auftrag(nullptr, QString(), 0);
             auftrag.Angebot = QStringLiteral("AN_7");
             u.dialoge->QueueInput(QStringLiteral("A-1"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Wert(QStringLiteral("Select count(*) from Angebote where AngAuftrag<>0"))
                           .toInt(),
                       0)
                 << "'_' is no wildcard";
             auftrag.Angebot = QStringLiteral("AN-7");
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_TRUE(Angebotsklasse(nullptr, quint64(1)).Auftrag());
             EXPECT_FALSE(Angebotsklasse(nullptr, quint64(2)).Auftrag());
         }},
        {"Cancel writes nothing",
         [](Umgebung& u) {
             Auftragsklasse auftrag(nullptr, QString(), 0);
             auftrag.Angebot = QStringLiteral("AN-7");
             Umgebung::GruppenFuellen(*auftrag.Gruppen);
             u.dialoge->QueueInput(std::nullopt);
             EXPECT_FALSE(auftrag.SaveToDatabase());
             EXPECT_TRUE(auftrag.Changed());
             EXPECT_TRUE(auftrag.Nummer().isEmpty());
             EXPECT_EQ(
                 u.dialoge->CallsOf(ScriptedDialogs::CallKind::InputText).front().SuggestedName,
                 QStringLiteral("AN-7"))
                 << "the offer's number is proposed";
             EXPECT_EQ(u.Wert(QStringLiteral("Select count(*) from AktAuftraege")).toInt(), 0);
             EXPECT_EQ(u.Wert(QStringLiteral("Select count(*) from PosGruppen")).toInt(), 0);
             EXPECT_TRUE(u.dialoge->Messages().isEmpty());
         }},
        {"a taken or empty number asks again until a free one is given",
         [](Umgebung& u) {
             u.Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer) values ('A-1')"));
             Auftragsklasse auftrag(nullptr, QString(), 0);
             u.dialoge->QueueInput(QStringLiteral("a-1"));
             u.dialoge->QueueInput(QString());
             u.dialoge->QueueInput(QStringLiteral("A-2"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Eingaben(), 3);
             EXPECT_EQ(u.dialoge->Messages(), QStringList{kVergeben});
             EXPECT_EQ(auftrag.Nummer(), QStringLiteral("A-2"));
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Zeilen("A-2"), 1);
         }},
    };
    for (const Speicherfall& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        Umgebung umgebung;
        fall.ablauf(umgebung);
    }
}

// A save that the database refuses is one unit of work taken back: the row,
// the groups and the offer's flag stay as they were, the user is told once,
// and the order keeps its changes.
TEST(AuftragSpeichern, EinGescheitertesSpeichernLaesstAllesStehen) {
    Umgebung u;
    u.Ausfuehren(
        QStringLiteral("Insert into Angebote (AngID, AngNummer, AngAuftrag) values "
                       "(1, 'AN-7', 0)"));
    u.Gespeichert("A-1", "gespeichert");
    const QString gruppen =
        QStringLiteral("Select group_concat(GrpID) from PosGruppen where AufNummer='A-1'");
    const QVariant vorher = u.Wert(gruppen);

    Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
    auftrag.Angebot = QStringLiteral("AN-7");
    for (const char* tabelle : {"AktAuftraege", "PosGruppen", "Positionen", "Angebote"}) {
        SCOPED_TRACE(tabelle);
        test::Speichersperre sperre(u.Db(), QLatin1String(tabelle));
        const qsizetype gemeldet = u.dialoge->Messages().size();
        auftrag.SetTitel(QStringLiteral("geaendert ") + QLatin1String(tabelle));
        EXPECT_FALSE(auftrag.SaveToDatabase());
        EXPECT_EQ(u.dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(auftrag.Changed());
        EXPECT_FALSE(u.Db().InTransaction());
        EXPECT_EQ(u.Wert(QStringLiteral("Select AufTitel from AktAuftraege")).toString(),
                  QStringLiteral("gespeichert"));
        EXPECT_EQ(u.Wert(gruppen), vorher);
        EXPECT_EQ(u.Wert(QStringLiteral("Select AngAuftrag from Angebote")).toInt(), 0);
    }
    EXPECT_TRUE(auftrag.SaveToDatabase()) << "the kept input saves once the cause is gone";
    EXPECT_FALSE(auftrag.Changed());
    EXPECT_EQ(u.Zeilen("A-1"), 1);
}

}  // namespace
}  // namespace merix
