/*
 * Runs the delete functions for customers, contacts, orders, offers, invoices, articles and
 * presses and compares the rows that are gone with exact lists. The fixture LoeschenTest writes a
 * fixed stock of rows, commits it and notes the rows by name; after a delete it reads the file
 * through a second connection, so a difference means a committed change. Open editors are played
 * by registered callbacks and questions by queued answers, and both decide whether a delete goes
 * on. The last test does without the fixture and counts rows itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "database/Loeschen.h"
#include "database/OffeneEditoren.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Ausgabe.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

using test::ScriptedDialogs;
using test::ScriptedDialogsInstaller;

// Each table by the column that names its rows in the expectations below.
const std::pair<const char*, const char*> kTabellen[] = {
    {"Kunden", "KnNummer"},
    {"Ansprechpartner", "APID"},
    {"Nummern", "NrNummer"},
    {"Lieferanschrift", "LAInhalt"},
    {"KundengruppenKunde", "kgrpkdID"},
    {"Kundengruppe", "kgrpID"},
    {"DokumentMetadaten", "dmdID"},
    {"Angebote", "AngID"},
    {"AktAuftraege", "AufNummer"},
    {"Rechnungen", "RngNummer"},
    {"PosGruppen", "GrpID"},
    {"Positionen", "GrpID || '.' || PosNr"},
    {"Arbeiten", "ArbID"},
};

// Customers whose numbers differ by letter case or hold the LIKE wildcards,
// with contacts, phone numbers, addresses and group memberships; offers,
// orders and invoices with their position groups and positions.
class LoeschenTest : public ::testing::Test {
  protected:
    // Some numbers match each other as LIKE patterns: "10_1" would also hit "1001", and "10%1"
    // would hit "10001". A delete that compared by pattern would take rows of a second customer
    // and miss the exact lists below. The commit has to come before Bestand, whose own connection
    // would otherwise find none of these rows.
    void SetUp() override {
        Zeilen("Kunden (KnNummer, KnFirma)", {{"10001", "Lindner KG"},
                                              {"10002", "Becker"},
                                              {"10_1", "Unterstrich"},
                                              {"10%1", "Prozent"},
                                              {"1001", "Kurz"},
                                              {"K-7", "Klein"}});
        Zeilen("Ansprechpartner (APID, KnNummer)", {{1, "10001"},
                                                    {2, "10001"},
                                                    {3, "10002"},
                                                    {4, "10_1"},
                                                    {5, "1001"},
                                                    {6, "10%1"},
                                                    {7, "K-7"}});
        Zeilen("Nummern (APID, NrNummer)", {{1, "0761 1"},
                                            {1, "0761 2"},
                                            {2, "0761 3"},
                                            {3, "0761 4"},
                                            {4, "u"},
                                            {5, "k"},
                                            {6, "p"},
                                            {7, "x"}});
        Zeilen("Lieferanschrift (KnNummer, LAInhalt, LAID)",
               {{"10001", "Lager", 1}, {"1001", "Kurz", 1}, {"10_1", "U", 1}});
        Zeilen("Kundengruppe (kgrpID, kgrpTitel)", {{1, "Stammkunden"}});
        Zeilen("KundengruppenKunde (kgrpkdID, kgrp, kd)",
               {{1, 1, "10001"}, {2, 1, "1001"}, {3, 1, "10_1"}});
        Zeilen("DokumentMetadaten (dmdID, dmdKunde)", {{1, "10001"}});
        Zeilen("Angebote (AngID, KnNummer, AngNummer)",
               {{1, "10001", "A-1"}, {2, "10002", "A-2"}, {3, "10_1", "A-3"}});
        // The third order has an empty number, the same value that the groups of offers carry in
        // AufNummer. It also makes two orders for customer 10002.
        Zeilen("AktAuftraege (AufNummer, KnNummer)",
               {{"B-1", "10001"}, {"B-2", "10002"}, {"", "10002"}});
        Zeilen("Rechnungen (RngNummer, KnNummer, AufNummer)",
               {{"R-1", "10001", "B-1"}, {"R-2", "10002", ""}, {"R-9", "1001", "B-9"}});
        // Group 6 carries an order number but belongs to offer 1; group 8
        // belongs to no document.
        Zeilen("PosGruppen (GrpID, AufNummer, AngID)", {{1, "", 1},
                                                        {2, "", 1},
                                                        {3, "", 2},
                                                        {4, "B-1", 0},
                                                        {5, "B-1", 0},
                                                        {6, "B-1", 1},
                                                        {7, "B-2", 0},
                                                        {8, "", 0}});
        Zeilen("Positionen (GrpID, PosNr)",
               {{1, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {8, 1}});
        Zeilen("Arbeiten (ArbID, AufNummer)", {{1, "B-1"}});
        ASSERT_TRUE(mDb.Db().Commit());
        mVorher = Bestand();
    }

    // The callbacks made by Editor hold a pointer to this fixture, so one left behind could be
    // called after the fixture is gone. An empty function replaces them for the four kinds
    // registered here.
    void TearDown() override {
        OffeneEditoren::Registrieren(Editorart::AktAuftrag, {});
        OffeneEditoren::Registrieren(Editorart::Rechnung, {});
        OffeneEditoren::Registrieren(Editorart::Angebot, {});
        OffeneEditoren::Registrieren(Editorart::Kunde, {});
    }

    // The fixture anew, for the next case of a table.
    void Zuruecksetzen() {
        // Clears by kTabellen, so a table that SetUp fills has to be listed there too, or its rows
        // would be inserted a second time. Registered editors stay.
        for (const auto& [tabelle, name] : kTabellen)
            ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral("delete from %1").arg(tabelle)));
        SetUp();
        mGefragt.clear();
    }

    // `tabelle` holds the column list as well, such as "Nummern (APID, NrNummer)". Each value gets
    // one bound placeholder, so two values give "?,?". A failed ASSERT leaves this method, not the
    // test that called it.
    void Zeilen(const QString& tabelle, const std::vector<SqlWerte>& zeilen) {
        for (const auto& werte : zeilen) {
            const QString platzhalter = QStringList(werte.size(), QStringLiteral("?")).join(',');
            ASSERT_TRUE(mDb.Db().SQLExecute(
                QStringLiteral("insert into %1 values (%2)").arg(tabelle, platzhalter), werte))
                << tabelle.toStdString();
        }
    }

    // Every row as "table:name", as committed: read through a second
    // connection.
    std::set<QString> Bestand() const {
        SQLiteDatabase leser(mDb.Datei());
        EXPECT_TRUE(leser.Connect());
        std::set<QString> zeilen;
        for (const auto& [tabelle, name] : kTabellen) {
            // A select that fails adds no rows, so its table would look emptied. Rows of one table
            // with the same name would fall together in the set; the fixture keeps the names
            // distinct.
            const auto satz =
                leser.SQLSelect(QStringLiteral("select %1 from %2").arg(name, tabelle));
            for (; satz && !satz->AtEnd(); satz->MoveNext())
                zeilen.insert(
                    QStringLiteral("%1:%2").arg(tabelle, satz->IdxField(1).StringValue()));
        }
        return zeilen;
    }

    // The rows gone since SetUp, sorted.
    QStringList Geloescht() const {
        // Shows losses alone: a row added since SetUp does not appear. The result has the order of
        // the set, so expected lists go through Sortiert first.
        const std::set<QString> jetzt = Bestand();
        QStringList weg;
        for (const auto& zeile : mVorher)
            if (!jetzt.count(zeile)) weg << zeile;
        return weg;
    }

    // Registers an editor of the kind that answers `antwort` and records the
    // numbers it was asked about.
    void Editor(Editorart art, Schliessantwort antwort) {
        // The callback copies the kind and the answer, as it outlasts this call. A second call for
        // the same kind replaces the first.
        OffeneEditoren::Registrieren(art, [this, art, antwort](const QString& nummer) {
            mGefragt.push_back({art, nummer});
            return antwort;
        });
    }

    test::Testdatenbank mDb;
    std::set<QString> mVorher;
    // Kind and number in the order of asking.
    std::vector<std::pair<Editorart, QString>> mGefragt;
};

QStringList Sortiert(QStringList zeilen) {
    zeilen.sort();
    return zeilen;
}

TEST_F(LoeschenTest, CustomerTakesExactlyItsContactsNumbersAddressesAndMemberships) {
    struct Fall {
        QString kunde;
        QStringList weg;
    };
    // Offers, orders, invoices, document data and the customer group itself stay: KundeLoeschen
    // neither takes them nor refuses because of them. "k-7" finds K-7, as letter case is ignored,
    // and an unknown number counts as success with nothing removed.
    const Fall faelle[] = {
        {"10001",
         {"Kunden:10001", "Ansprechpartner:1", "Ansprechpartner:2", "Nummern:0761 1",
          "Nummern:0761 2", "Nummern:0761 3", "Lieferanschrift:Lager", "KundengruppenKunde:1"}},
        {"10_1",
         {"Kunden:10_1", "Ansprechpartner:4", "Nummern:u", "Lieferanschrift:U",
          "KundengruppenKunde:3"}},
        {"10%1", {"Kunden:10%1", "Ansprechpartner:6", "Nummern:p"}},
        {"k-7", {"Kunden:K-7", "Ansprechpartner:7", "Nummern:x"}},
        {"99999", {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kunde.toStdString());
        Zuruecksetzen();
        EXPECT_TRUE(KundeLoeschen(fall.kunde));
        // The delete has ended its own transaction and leaves nothing for the caller to commit.
        EXPECT_FALSE(mDb.Db().InTransaction());
        EXPECT_EQ(Geloescht(), Sortiert(fall.weg));
    }
}

TEST_F(LoeschenTest, CustomerListRefusesWhileOrdersOrOffersReferToTheCustomer) {
    ScriptedDialogsInstaller dialoge;
    struct Fall {
        QString kunde;
        QString erklaerung;
    };
    const QString schluss = QStringLiteral(
        "\nErst wenn diese Bezüge gelöscht sind, ist ein Entfernen dieser Adresse möglich.");
    // A sentence appears for a count above zero: 10_1 has an offer and no order, so the one on
    // orders is left out. Customer 10002 reaches two orders through the one with the empty number.
    // The invoices of 10001 and 10002 are not mentioned, as they do not block.
    const Fall faelle[] = {
        {"10001",
         "Es existieren 1 aktuelle Aufträge für diesen Kunden. Es existieren 1 Angebote, die sich "
         "auf diesen Kunden beziehen. " +
             schluss},
        {"10002",
         "Es existieren 2 aktuelle Aufträge für diesen Kunden. Es existieren 1 Angebote, die sich "
         "auf diesen Kunden beziehen. " +
             schluss},
        {"10_1", "Es existieren 1 Angebote, die sich auf diesen Kunden beziehen. " + schluss},
    };
    for (const auto& fall : faelle) {
        dialoge->QueueAnswer(QuestionAnswer::Action);
        EXPECT_FALSE(KundeLoeschenMitRueckfrage(fall.kunde));
        const auto frage = dialoge->Calls().back();
        EXPECT_EQ(frage.Title, "Kunde nicht löschbar");
        EXPECT_EQ(frage.Message, "Der Kunde Nr. " + fall.kunde + " kann nicht gelöscht werden!");
        EXPECT_EQ(frage.Explanation, fall.erklaerung);
        EXPECT_EQ(frage.Buttons, QStringList({"OK", "", ""}));
    }
    EXPECT_EQ(Geloescht(), QStringList());

    // Invoices alone keep no customer: it is deleted once the user confirms.
    dialoge->QueueAnswer(QuestionAnswer::Action);
    // Action and Cancel both keep the customer; the delete further down needs Alternate.
    dialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(KundeLoeschenMitRueckfrage("1001"));
    EXPECT_FALSE(KundeLoeschenMitRueckfrage("1001"));
    EXPECT_EQ(Geloescht(), QStringList());
    const auto frage = dialoge->Calls().back();
    EXPECT_EQ(frage.Title, "Kunden löschen");
    EXPECT_EQ(frage.Message, "Wollen Sie den Kunden Nr. 1001 wirklich löschen?");
    EXPECT_EQ(frage.Explanation,
              "Dieser Vorgang kann nicht rückgängig gemacht werden. Der Kunde und alle damit "
              "verbundenen Ansprechpartner/Nummern werden endgültig aus der Datenbank entfernt.");
    EXPECT_EQ(frage.Buttons, QStringList({"Behalten", "Löschen", ""}));

    dialoge->QueueAnswer(QuestionAnswer::Alternate);
    EXPECT_TRUE(KundeLoeschenMitRueckfrage("1001"));
    // Invoice R-9 of this customer is not in the list: it stays.
    EXPECT_EQ(Geloescht(), Sortiert({"Kunden:1001", "Ansprechpartner:5", "Nummern:k",
                                     "Lieferanschrift:Kurz", "KundengruppenKunde:2"}));
}

TEST_F(LoeschenTest, OrdersAndOffersTakeTheirGroupsAndPositions) {
    struct Fall {
        const char* beschreibung;
        std::function<bool()> loeschen;
        QStringList weg;
    };
    // Numbers are compared without letter case but not as patterns: b-1 finds B-1, B_1 does not.
    // The empty number takes group 8 alone, although groups 1, 2 and 3 have an empty AufNummer
    // too, because those carry an offer id. Offer 1 in turn takes group 6 in spite of its order
    // number. Offer id 0 stands for no offer; taken literally, it would remove groups 4, 5, 7 and
    // 8.
    const Fall faelle[] = {
        // Its invoice, its work entries and group 6 (which belongs to offer 1) stay.
        {"order b-1",
         [] { return AuftragLoeschen("b-1"); },
         {"AktAuftraege:B-1", "PosGruppen:4", "PosGruppen:5", "Positionen:4.1", "Positionen:4.2",
          "Positionen:5.1"}},
        {"order B_1 matches no B-1", [] { return AuftragLoeschen("B_1"); }, {}},
        {"order without number",
         [] { return AuftragLoeschen(""); },
         {"AktAuftraege:", "PosGruppen:8", "Positionen:8.1"}},
        {"offer 1",
         [] { return AngebotLoeschen(1); },
         {"Angebote:1", "PosGruppen:1", "PosGruppen:2", "PosGruppen:6", "Positionen:1.1",
          "Positionen:1.2", "Positionen:2.1", "Positionen:6.1"}},
        // The groups of orders carry offer id 0.
        {"offer 0", [] { return AngebotLoeschen(0); }, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.beschreibung);
        Zuruecksetzen();
        // Deleting from the order list leaves an open editor of the order alone.
        Editor(Editorart::AktAuftrag, Schliessantwort::WeiterBearbeiten);
        EXPECT_TRUE(fall.loeschen());
        EXPECT_EQ(Geloescht(), Sortiert(fall.weg));
        EXPECT_TRUE(mGefragt.empty());
    }
}

TEST_F(LoeschenTest, InvoiceTakesItsOrderAfterTheirEditorsHaveClosed) {
    using A = Schliessantwort;
    const QStringList rechnungMitAuftrag = {"Rechnungen:R-1", "AktAuftraege:B-1", "PosGruppen:4",
                                            "PosGruppen:5",   "Positionen:4.1",   "Positionen:4.2",
                                            "Positionen:5.1"};
    struct Fall {
        A rechnungseditor;
        A auftragseditor;
        bool geloescht;
        std::size_t gefragt;
    };
    // The invoice's editor is asked first. If it goes on editing, as in the fourth case, the
    // order's editor is not asked at all. In the fifth case the invoice's editor has already
    // saved, yet the refusal of the order's editor keeps the invoice as well as the order.
    const Fall faelle[] = {
        {A::KeinEditor, A::KeinEditor, true, 2},
        {A::Gesichert, A::Geschlossen, true, 2},
        {A::Verworfen, A::Verworfen, true, 2},
        {A::WeiterBearbeiten, A::KeinEditor, false, 1},
        {A::Gesichert, A::WeiterBearbeiten, false, 2},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message()
                     << int(fall.rechnungseditor) << " / " << int(fall.auftragseditor));
        Zuruecksetzen();
        Editor(Editorart::Rechnung, fall.rechnungseditor);
        Editor(Editorart::AktAuftrag, fall.auftragseditor);
        EXPECT_EQ(RechnungLoeschen("r-1"), fall.geloescht);
        EXPECT_EQ(Geloescht(), fall.geloescht ? Sortiert(rechnungMitAuftrag) : QStringList());
        // The invoice number is passed on as the caller wrote it, "r-1", while "B-1" comes from
        // the invoice's row. The list is cut to the number of questions the case expects.
        const std::vector<std::pair<Editorart, QString>> gefragt = {{Editorart::Rechnung, "r-1"},
                                                                    {Editorart::AktAuftrag, "B-1"}};
        EXPECT_EQ(mGefragt, std::vector(gefragt.begin(), gefragt.begin() + fall.gefragt));
    }

    // An invoice without an order number takes no order (the order without a
    // number stays), and asks no order editor.
    Zuruecksetzen();
    Editor(Editorart::Rechnung, A::KeinEditor);
    Editor(Editorart::AktAuftrag, A::Verworfen);
    EXPECT_TRUE(RechnungLoeschen("R-2"));
    // There is no R-404: the call succeeds without a change, and the invoice editor is asked all
    // the same, which makes the second of the two entries.
    EXPECT_TRUE(RechnungLoeschen("R-404"));
    EXPECT_EQ(Geloescht(), QStringList{"Rechnungen:R-2"});
    EXPECT_EQ(mGefragt.size(), 2u);
    for (const auto& [art, nummer] : mGefragt) EXPECT_EQ(art, Editorart::Rechnung);
}

TEST_F(LoeschenTest, DocumentWithItsEditorStaysWhileTheUserKeepsEditing) {
    // The customer list's delete asks its editor after the user confirmed.
    ScriptedDialogsInstaller dialoge;
    struct Fall {
        Editorart art;
        QString gefragt;
        std::function<bool()> loeschen;
        QStringList weg;
    };
    // AuftragMitGruppenLoeschen asks the order's editor, unlike AuftragLoeschen. An offer is named
    // to its editor by its id as text, here "1".
    const Fall faelle[] = {
        {Editorart::AktAuftrag,
         "B-2",
         [] { return AuftragMitGruppenLoeschen("B-2"); },
         {"AktAuftraege:B-2", "PosGruppen:7", "Positionen:7.1"}},
        {Editorart::Angebot,
         "1",
         [] { return AngebotLoeschen(1); },
         {"Angebote:1", "PosGruppen:1", "PosGruppen:2", "PosGruppen:6", "Positionen:1.1",
          "Positionen:1.2", "Positionen:2.1", "Positionen:6.1"}},
        {Editorart::Kunde,
         "1001",
         [&dialoge] {
             // Queued inside the call because each case runs twice, and each run needs its own
             // confirmation before the editor is asked.
             dialoge->QueueAnswer(QuestionAnswer::Alternate);
             return KundeLoeschenMitRueckfrage("1001");
         },
         {"Kunden:1001", "Ansprechpartner:5", "Nummern:k", "Lieferanschrift:Kurz",
          "KundengruppenKunde:2"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gefragt.toStdString());
        Zuruecksetzen();
        Editor(fall.art, Schliessantwort::WeiterBearbeiten);
        EXPECT_FALSE(fall.loeschen());
        EXPECT_EQ(Geloescht(), QStringList());
        Editor(fall.art, Schliessantwort::Verworfen);
        EXPECT_TRUE(fall.loeschen());
        EXPECT_EQ(Geloescht(), Sortiert(fall.weg));
        // One question for each of the two attempts. The first changed nothing, so the second
        // works on the same rows without a reset.
        const std::vector<std::pair<Editorart, QString>> gefragt(2, {fall.art, fall.gefragt});
        EXPECT_EQ(mGefragt, gefragt);
    }
}

// A statement that fails part-way takes every row of the delete back, and
// nothing the caller had written before.
TEST_F(LoeschenTest, FailingDeleteLeavesEveryRow) {
    ScriptedDialogsInstaller dialoge;
    SQLiteDatabase& db = mDb.Db();
    struct Fall {
        const char* gesperrt;
        std::function<bool()> loeschen;
    };
    const Fall faelle[] = {
        {"Kunden", [] { return KundeLoeschen("10001"); }},
        {"Rechnungen", [] { return RechnungLoeschen("R-1"); }},
        {"AktAuftraege", [] { return AuftragLoeschen("B-1"); }},
        {"Angebote", [] { return AngebotLoeschen(1); }},
        {"Ansprechpartner", [] { return AnsprechpartnerLoeschen(1); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gesperrt);
        // A temp trigger exists for this connection alone, so it reaches the delete functions
        // because they work on the same one. raise(abort) undoes the failing statement but keeps
        // the transaction open, so taking back earlier statements is up to the delete function.
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("create temp trigger sperre before delete on "
                                                 "main.%1 begin select raise(abort, 'gesperrt'); "
                                                 "end")
                                      .arg(fall.gesperrt)));
        ASSERT_TRUE(db.Commit());
        // The caller's pending work, not yet committed. The delete has to undo its own changes and
        // still leave this row committed, which the checks on InTransaction and on Kundengruppe:2
        // show together.
        ASSERT_TRUE(db.SQLExecute("insert into Kundengruppe values (2, 'Neu')"));

        EXPECT_FALSE(fall.loeschen());
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(Geloescht(), QStringList());
        // 1811 is SQLite's extended code for a constraint raised by a trigger: 19 + 7 * 256.
        EXPECT_EQ(dialoge->Messages().back(),
                  "Eine Zeile widerspricht einer Regel der Datenbank.\n\nMeldung der Datenbank: "
                  "gesperrt (1811)");
        EXPECT_TRUE(Bestand().count("Kundengruppe:2"));

        // The cases run without a reset in between, so the trigger and the extra group have to go
        // before the next one creates them again.
        ASSERT_TRUE(db.SQLExecute("drop trigger sperre"));
        ASSERT_TRUE(db.SQLExecute("delete from Kundengruppe where kgrpID=2"));
        ASSERT_TRUE(db.Commit());
    }
}

// The group deletes belong to the caller's unit of work, which rewrites a
// document's groups: they neither commit nor roll back.
TEST_F(LoeschenTest, GroupDeletesLeaveTheUnitOfWorkToTheCaller) {
    SQLiteDatabase& db = mDb.Db();
    // The four deletes share one open transaction. The second connection still finds the rows, and
    // the rollback brings them back for the second half.
    EXPECT_TRUE(GruppenDesAuftragsLoeschen("B-1"));
    EXPECT_TRUE(GruppenDesAngebotsLoeschen(2));
    EXPECT_TRUE(GruppenDesAngebotsLoeschen(0));
    EXPECT_TRUE(PositionsgruppeLoeschen(8));
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(Geloescht(), QStringList()) << "nothing committed";
    db.Rollback();

    // The empty number means group 8 here too; groups of offers with an empty AufNummer stay.
    EXPECT_TRUE(GruppenDesAuftragsLoeschen(""));
    EXPECT_TRUE(PositionsgruppeLoeschen(3));
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(Geloescht(),
              Sortiert({"PosGruppen:3", "PosGruppen:8", "Positionen:3.1", "Positionen:8.1"}));

    // Without this table a group delete cannot finish. It returns false, and the caller's rollback
    // also restores the table.
    ASSERT_TRUE(db.SQLExecute("drop table Positionen"));
    EXPECT_FALSE(GruppenDesAuftragsLoeschen("B-1"));
    EXPECT_FALSE(PositionsgruppeLoeschen(4));
    db.Rollback();
}

}  // namespace
}  // namespace merix::Merixmodul

namespace merix::Merixmodul {
namespace {

// An article or a press whose editor is open goes only once the editor has
// closed: "Weiter bearbeiten" keeps it, as its next save would write it back.
TEST(Stammdatenloeschen, ArticlesAndPressesAskTheirOpenEditorFirst) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    // Einfuegen holds the digit 5 once, as the id, and Zaehlen ends in "=5". The test derives the
    // neighbouring row with id 6 from both by replacing text, so a new case has to keep to this
    // form.
    const struct {
        Editorart Art;
        const char* Einfuegen;
        const char* Zaehlen;
    } faelle[] = {
        {Editorart::Artikel, "insert into Artikel (ArtID, ArtBezeichnung) values (5, 'A')",
         "Select count(*) from Artikel where ArtID=5"},
        {Editorart::Maschine, "insert into Maschinen (msid, msname) values (5, 'T')",
         "Select count(*) from Maschinen where msid=5"},
        {Editorart::Indigo, "insert into Indigo (IndID, IndName) values (5, 'I')",
         "Select count(*) from Indigo where IndID=5"},
        {Editorart::Offsetmaschine, "insert into OffsetMaschine (ODID, ODName) values (5, 'O')",
         "Select count(*) from OffsetMaschine where ODID=5"},
        {Editorart::Lfp, "insert into LFPmachine (LfpID, LfpName) values (5, 'L')",
         "Select count(*) from LFPmachine where LfpID=5"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Einfuegen);
        ASSERT_TRUE(db.Db().SQLExecute(QString::fromUtf8(fall.Einfuegen)));
        ASSERT_TRUE(db.Db().SQLExecute(QString::fromUtf8(fall.Einfuegen).replace("5", "6")));
        ASSERT_TRUE(db.Db().Commit());
        // Articles have a delete function of their own; for presses the kind of editor selects the
        // table.
        const auto loeschen = [&fall] {
            return fall.Art == Editorart::Artikel ? ArtikelLoeschen(5)
                                                  : MaschineLoeschen(fall.Art, 5);
        };
        QStringList gefragt;
        Schliessantwort antwort = Schliessantwort::WeiterBearbeiten;
        // Holds `antwort` by reference, so the assignment further down changes the editor's reply
        // without a new registration.
        OffeneEditoren::Registrieren(fall.Art, [&](const QString& nummer) {
            gefragt << nummer;
            return antwort;
        });
        EXPECT_FALSE(loeschen());
        EXPECT_EQ(db.Db().SelectValue(QString::fromUtf8(fall.Zaehlen)).toInt(), 1);
        antwort = Schliessantwort::Verworfen;
        EXPECT_TRUE(loeschen());
        EXPECT_EQ(db.Db().SelectValue(QString::fromUtf8(fall.Zaehlen)).toInt(), 0);
        EXPECT_EQ(gefragt, QStringList({"5", "5"}));
        EXPECT_EQ(db.Db().SelectValue(QString::fromUtf8(fall.Zaehlen).replace("=5", "=6")).toInt(),
                  1)
            << "only the one row";
        // The callback refers to locals of this pass of the loop, so it has to be replaced before
        // they are gone.
        OffeneEditoren::Registrieren(fall.Art, {});
    }
    EXPECT_FALSE(MaschineLoeschen(Editorart::Kunde, 5)) << "no press";
    // A delete held back by an editor is no error: neither those refusals nor the one for the
    // wrong kind put up a message.
    EXPECT_TRUE(dialoge->Messages().isEmpty());
}

}  // namespace
}  // namespace merix::Merixmodul
