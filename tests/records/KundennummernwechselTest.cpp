/*
 * Exercises the change of a customer's number against a test database, with the user's dialog
 * answers queued in advance. The fixture stores three customers whose numbers differ only slightly
 * or contain SQL wildcards, then keeps a text snapshot of the listed tables. Each test edits a
 * loaded customer, runs the change and compares a new snapshot with the first one. One test ends
 * the dialogue at different points, one carries the change through, and one lets the database fail
 * near the end. Dialog answers and editor handlers have to be in place before the call that uses
 * them.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "database/Nummernvorlagen.h"
#include "database/OffeneEditoren.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Auftragsklasse.h"
#include "records/Kundenklasse.h"
#include "records/Kundennummernwechsel.h"
#include "records/Rechnungsklasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Merixmodul::Editorart;
using Merixmodul::OffeneEditoren;
using Merixmodul::Schliessantwort;

// Every table that holds a customer number, or hangs on a row that does.
const char* const kTabellen[] = {
    "Kunden",          "Ansprechpartner",    "Nummern",
    "Lieferanschrift", "Angebote",           "AktAuftraege",
    "Rechnungen",      "KundengruppenKunde", "DokumentMetadaten",
    "Artikel",         "Positionen",
};

// The customer "K_1" with two contacts and three numbers, a row in every
// column that holds a customer number, and the same rows for "KX1" (which
// "K_1" would match if "_" were a wildcard) and "1%".
class KundennummernwechselTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Passes number the customers 1, 2 and 3, and contact and offer keys are built as 10 * n +
        // 1 and 10 * n + 2, so "K_1" gets 11 and 12, "KX1" 21 and 22, and "1%" 31 and 32. Customer
        // numbers are bound as parameters, which keeps "%" and "_" plain text.
        for (const QString& kunde :
             {QStringLiteral("K_1"), QStringLiteral("KX1"), QStringLiteral("1%")}) {
            const int n = ++mKunden;
            const SqlWerte k{kunde};
            Ausfuehren(
                "Insert into Kunden (KnNummer, KnFirma, KnAnlagedatum) values "
                "(?, 'Alt GmbH', '2001-02-03 00:00:00')",
                k);
            Ausfuehren(QStringLiteral("Insert into Ansprechpartner (APID, KnNummer, APFolge, "
                                      "APZuname) values (%1, ?, 0, 'Erster'), (%2, ?, 1, "
                                      "'Zweiter')")
                           .arg(10 * n + 1)
                           .arg(10 * n + 2),
                       {kunde, kunde});
            // The first contact gets two numbers and the second one; arg() fills both uses of %1
            // with the same key.
            Ausfuehren(QStringLiteral("Insert into Nummern (APID, NrNummer, NrArt, NrFolge) "
                                      "values (%1, '0711 1', 'Telefon', 1), (%1, '0711 2', "
                                      "'Telefax', 2), (%2, 'a@b.de', 'Email', 1)")
                           .arg(10 * n + 1)
                           .arg(10 * n + 2));
            Ausfuehren("Insert into Lieferanschrift (KnNummer, LAInhalt) values (?, 'Lager')", k);
            Ausfuehren(QStringLiteral("Insert into Angebote (AngID, KnNummer) values (%1, ?), "
                                      "(%2, ?)")
                           .arg(10 * n + 1)
                           .arg(10 * n + 2),
                       {kunde, kunde});
            // The order number is "A" plus the customer number, such as "AK_1", and the invoice
            // below loads the order by it.
            Ausfuehren(
                "Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, AufAktuell) "
                "values ('A' || ?, 'Flyer', ?, 1)",
                {kunde, kunde});
            Ausfuehren("Insert into KundengruppenKunde (kgrp, kd) values (1, ?)", k);
            Ausfuehren("Insert into DokumentMetadaten (dmdKunde, dmdDokument) values (?, 'a.pdf')",
                       k);
            Ausfuehren("Insert into Artikel (ArtBezeichnung, ArtLieferant) values ('Papier', ?)",
                       k);
            Ausfuehren("Insert into Positionen (GrpID, PosNr, PosLieferant) values (1, 1, ?)", k);
            ASSERT_TRUE(mDb.Db().Commit());
            // Issued from the order: the invoice keeps the customer as it was.
            const Auftragsklasse auftrag(nullptr, QStringLiteral("A") + kunde, 0);
            Rechnungsklasse rechnung(auftrag, QStringLiteral("R") + kunde);
            ASSERT_TRUE(rechnung.SaveToDatabase());
        }
        // Nothing of the fixture may stay pending, because a rollback in a test would otherwise
        // remove these rows too and the comparison with the snapshot would fail.
        ASSERT_TRUE(mDb.Db().Commit());
        mVorher = Stand();
    }
    // The registration is static and outlives a test, while a handler may hold a reference to a
    // local of the test body. Empty handlers replace it here, which also happens when an assertion
    // ended the test early.
    void TearDown() override {
        for (const Editorart art : {Editorart::Angebot, Editorart::AktAuftrag, Editorart::Rechnung})
            OffeneEditoren::Registrieren(art, {});
    }

    // A failing ASSERT leaves only this helper: the test is marked as failed, but the caller
    // carries on with its next statement.
    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(mDb.Db().SQLExecute(sql, werte))
            << sql.toStdString() << ": " << mDb.Db().ErrorMessage().toStdString();
    }

    // Every row of every table, as text, in row order.
    QStringList Stand() const {
        QStringList zeilen;
        for (const char* tabelle : kTabellen) {
            // EXPECT is used since ASSERT returns without a value and would not compile in a
            // function that returns a list. The loop therefore checks for a missing result itself.
            const auto satz =
                mDb.Db().SQLSelect(QStringLiteral("Select * from %1 order by rowid").arg(tabelle));
            EXPECT_TRUE(satz) << tabelle;
            for (; satz && !satz->AtEnd(); satz->MoveNext()) {
                // The table name leads the row, so equal contents in two tables stay
                // distinguishable.
                QStringList werte{QString::fromLatin1(tabelle)};
                for (int i = 1; i <= satz->FieldCount(); ++i)
                    werte << satz->IdxField(i).StringValue();
                zeilen << werte.join(u'|');
            }
        }
        return zeilen;
    }

    // The rows that mention the number as a whole field, letter case aside.
    QStringList MitNummer(const QStringList& stand, const QString& nummer) const {
        // A row is added once per matching field, so it would count twice if two fields held the
        // number. "AK_1" or "RK_1" do not match "K_1", since only whole fields are compared.
        QStringList zeilen;
        for (const QString& zeile : stand)
            for (const QString& feld : zeile.split(u'|'))
                if (feld.compare(nummer, Qt::CaseInsensitive) == 0) zeilen << zeile;
        return zeilen;
    }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    // The committed state at the end of SetUp, against which the tests compare.
    QStringList mVorher;
    int mKunden = 0;
};

TEST_F(KundennummernwechselTest, TheUserIsWarnedAndAskedBeforeAnythingIsWritten) {
    Kundenklasse kunde(QStringLiteral("K_1"));
    // The unsaved edit makes a premature write visible in the tables and must still be pending
    // after each refusal.
    kunde.Firma = QStringLiteral("Neu GmbH");

    // Cancel in the warning; then a taken number in another letter case, the
    // customer's own number, and Cancel in the prompt; then an editor of one
    // of the customer's invoices that the user keeps open.
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Merixmodul::KundennummerAendern(kunde));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    mDialoge->QueueInput(QStringLiteral("kx1"));
    mDialoge->QueueInput(QStringLiteral("K_1"));
    mDialoge->QueueInput(std::nullopt);
    EXPECT_FALSE(Merixmodul::KundennummerAendern(kunde));
    QStringList gefragt;
    // The handler is registered only for the third run. It records which invoice it was asked
    // about, and its answer stops the change.
    OffeneEditoren::Registrieren(Editorart::Rechnung, [&gefragt](const QString& nummer) {
        gefragt << nummer;
        return Schliessantwort::WeiterBearbeiten;
    });
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    mDialoge->QueueInput(QStringLiteral("K-2"));
    EXPECT_FALSE(Merixmodul::KundennummerAendern(kunde));
    // Exactly one entry is expected: treating "_" as a wildcard would also ask about "RKX1".
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("RK_1")});

    using Art = test::ScriptedDialogs::CallKind;
    const auto fragen = mDialoge->CallsOf(Art::Ask);
    ASSERT_EQ(fragen.size(), 3u);
    EXPECT_EQ(fragen[0].Title, QStringLiteral("Achtung!"));
    EXPECT_EQ(fragen[0].Message,
              QStringLiteral("Das Abändern der Kundennummer beeinflusst weite Teile der "
                             "Datenbank und ist nicht ganz ungefährlich. Vor der Ausführung "
                             "sollten Sie ein Backup in Erwägung ziehen! Die Kundendaten werden "
                             "gleichzeitig gesichert."));
    // The counts cover "K_1" alone. Were "KX1" matched as well, there would be 4 contacts with 6
    // numbers.
    EXPECT_EQ(fragen[0].Explanation,
              QStringLiteral("Im vorliegenden Falle sind 2 Ansprechpartner mit zusammen 3 "
                             "Rufnummern betroffen, weiterhin 1 Lieferanschriften, 2 Angebote, 1 "
                             "aktuelle Auftraege und 1 Rechnungen."));
    EXPECT_EQ(fragen[0].Buttons, QStringList({"Kundennummer ändern", "", "Abbrechen"}));
    const auto eingaben = mDialoge->CallsOf(Art::InputText);
    // The first run ends at the warning without a prompt, the second prompts three times and the
    // third once.
    ASSERT_EQ(eingaben.size(), 4u);
    EXPECT_EQ(eingaben[0].Title, QStringLiteral("Kundenanlage"));
    EXPECT_EQ(eingaben[0].Message, QStringLiteral("Geben Sie eine neue Kundennummer an:"));
    // One message each for "kx1" and "K_1"; neither cancelling nor the editor that stays open adds
    // another.
    EXPECT_EQ(mDialoge->Messages(),
              QStringList(2, QStringLiteral("Diese Nummer existiert bereits!")));

    EXPECT_EQ(Stand(), mVorher);
    EXPECT_EQ(kunde.Nummer, QStringLiteral("K_1"));
    EXPECT_TRUE(kunde.Changed());
}

TEST_F(KundennummernwechselTest, EveryReferenceMovesAndIssuedInvoicesStayAsIssued) {
    Kundenklasse kunde(QStringLiteral("K_1"));
    // Taken before the change, so that the reloaded contact can be compared with the original key.
    const quint64 erster = kunde.Ansprechpartner[0]->ID;
    kunde.Firma = QStringLiteral("Neu GmbH");
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    mDialoge->QueueInput(QStringLiteral("K-2"));
    ASSERT_TRUE(Merixmodul::KundennummerAendern(kunde));
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
    EXPECT_EQ(kunde.Nummer, QStringLiteral("K-2"));
    EXPECT_FALSE(kunde.Changed());

    const QStringList nachher = Stand();
    EXPECT_EQ(MitNummer(nachher, QStringLiteral("K_1")), QStringList());
    // Each of the eleven columns now names the new number: the invoice row's
    // link, but not its snapshots, which hold the old one.
    EXPECT_EQ(MitNummer(nachher, QStringLiteral("K-2")).size(), 12);
    for (const QString& andere : {QStringLiteral("KX1"), QStringLiteral("1%")})
        EXPECT_EQ(MitNummer(nachher, andere), MitNummer(mVorher, andere)) << andere.toStdString();

    // The customer's row moved with its creation date; its contacts kept
    // their keys, their order and their numbers.
    const Kundenklasse geladen(QStringLiteral("K-2"));
    EXPECT_EQ(geladen.Firma, QStringLiteral("Neu GmbH"));
    ASSERT_TRUE(geladen.Anlagedatum);
    EXPECT_EQ(geladen.Anlagedatum->SQLDate(), QStringLiteral("2001-02-03"));
    ASSERT_EQ(geladen.Ansprechpartner.size(), 2u);
    EXPECT_EQ(geladen.Ansprechpartner[0]->ID, erster);
    EXPECT_EQ(geladen.Ansprechpartner[0]->Zuname, QStringLiteral("Erster"));
    ASSERT_EQ(geladen.Ansprechpartner[0]->Nummern.size(), 2u);
    EXPECT_EQ(geladen.Ansprechpartner[0]->Nummern[1]->Nummer, QStringLiteral("0711 2"));
    EXPECT_EQ(geladen.Ansprechpartner[1]->Nummern.size(), 1u);
    EXPECT_FALSE(Merixmodul::KundennummerVorhanden(QStringLiteral("K_1")));

    // The invoice opens as issued under the new link, and its next save keeps
    // the link.
    Rechnungsklasse rechnung(QStringLiteral("RK_1"));
    ASSERT_TRUE(rechnung.Kunde);
    // The customer row already says "Neu GmbH", so the old name can only come from the invoice's
    // own copy.
    EXPECT_EQ(rechnung.Kunde->Firma, QStringLiteral("Alt GmbH"));
    EXPECT_EQ(rechnung.KundenNummer(), QStringLiteral("K-2"));
    // Saving must not write the number in the old customer copy back over the link, so the column
    // is read directly afterwards.
    rechnung.Titel = QStringLiteral("Nachtrag");
    ASSERT_TRUE(rechnung.SaveToDatabase());
    EXPECT_EQ(mDb.Db()
                  .SelectValue(QStringLiteral("Select KnNummer from Rechnungen where "
                                              "RngNummer='RK_1'"))
                  .toString(),
              QStringLiteral("K-2"));
    EXPECT_EQ(Rechnungsklasse(QStringLiteral("RK_1")).Kunde->Firma, QStringLiteral("Alt GmbH"));
}

// Calls the rewriting step directly, so no warning or prompt has to be answered. The abort in the
// trigger undoes only the failing insert; SQLite keeps the earlier statements of the transaction,
// and they disappear only if the transaction is rolled back.
TEST_F(KundennummernwechselTest, AFailingLastStatementTakesEverythingBack) {
    // The contacts' numbers are the last rows written.
    Ausfuehren(
        "Create trigger Voll before insert on Nummern begin select raise(abort, 'voll'); end");
    // Creating a trigger is transactional in SQLite, so without this commit the rollback would
    // remove it as well.
    ASSERT_TRUE(mDb.Db().Commit());
    Kundenklasse kunde(QStringLiteral("K_1"));
    kunde.Firma = QStringLiteral("Neu GmbH");
    EXPECT_FALSE(Merixmodul::KundennummerUmschreiben(kunde, QStringLiteral("K-2")));
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_FALSE(mDb.Db().InTransaction());
    EXPECT_EQ(Stand(), mVorher);
    // The object returns to its old number but keeps the edited name as unsaved, matching the
    // restored tables without losing the user's input.
    EXPECT_EQ(kunde.Nummer, QStringLiteral("K_1"));
    EXPECT_EQ(kunde.Firma, QStringLiteral("Neu GmbH"));
    EXPECT_TRUE(kunde.Changed());

    // A number stored since the user gave it is refused in the unit of work.
    EXPECT_FALSE(Merixmodul::KundennummerUmschreiben(kunde, QStringLiteral("kx1")));
    EXPECT_EQ(mDialoge->Messages().back(), QStringLiteral("Diese Nummer existiert bereits!"));
    EXPECT_EQ(Stand(), mVorher);
}

}  // namespace
}  // namespace merix
