/*
 * Exercises the order record from creation to comparison against a real SQLite database, with the
 * user's answers scripted in advance. A typical case puts rows in place by SQL or through
 * Gespeichert, builds or loads an order, changes and saves it, and then reads the result back by
 * plain SQL or through a second object, so that state held in memory cannot stand in for a missing
 * write. Answers to the number question have to be queued before the call that asks it. Cases that
 * share one Umgebung also share its rows and its list of messages, so they compare counts with an
 * earlier value. The clock behind Date is process-wide and is fixed only through Uhr.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "Belegkette.h"
#include "Speichersperre.h"
#include "documents/Variablenformate.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/Editorrueckmeldung.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::ScriptedDialogs;

// The whole text is compared, so a changed wording in the order's save has to be changed here too.
const QString kVergeben = QStringLiteral("Diese Auftragsnummer ist bereits vergeben!");

// A fresh client database and a scripted user for each case.
struct Umgebung {
    // Members are built in this order and torn down in reverse, so the database exists before the
    // other two and outlives them.
    test::Testdatenbank datenbank;
    test::ScriptedDialogsInstaller dialoge;
    test::Steuersatzrahmen saetze;

    SQLiteDatabase& Db() { return datenbank.Db(); }

    // Commits at once, so rows set up here are not part of the unit of work that a later save may
    // roll back. A failed ASSERT leaves only this helper; the calling test goes on with its
    // failure recorded.
    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }
    QVariant Wert(const QString& sql, const SqlWerte& werte = {}) {
        return Db().SelectValue(sql, werte);
    }
    // Counts the exact spelling, because the comparison is by "=": a row stored as "a-1" is not
    // counted for "A-1". Tests that accept either spelling add up both counts.
    qint64 Zeilen(const char* nummer) {
        return Wert(QStringLiteral("Select count(*) from AktAuftraege where AufNummer=?"),
                    {QLatin1String(nummer)})
            .toLongLong();
    }
    // AngID=0 keeps this to groups that belong to an order; groups of an offer carry the offer's
    // id there.
    qint64 Gruppen(const char* nummer) {
        return Wert(QStringLiteral("Select count(*) from PosGruppen where AufNummer=? and AngID=0"),
                    {QLatin1String(nummer)})
            .toLongLong();
    }
    // Reaches the positions through the order's groups, so a position whose group is gone is not
    // counted. Comparing with a count over the whole table reveals such leftovers.
    qint64 Positionen(const char* nummer) {
        return Wert(QStringLiteral("Select count(*) from Positionen where GrpID in (Select GrpID "
                                   "from PosGruppen where AufNummer=? and AngID=0)"),
                    {QLatin1String(nummer)})
            .toLongLong();
    }
    // Counts the questions asked since this Umgebung was made, including the one Gespeichert
    // causes.
    int Eingaben() const {
        return int(dialoge->CallsOf(ScriptedDialogs::CallKind::InputText).size());
    }

    // A new order with two groups of two positions, stored under the number.
    void Gespeichert(const char* nummer, const char* titel = "Flyer") {
        // An empty number together with offer id 0 makes a new, blank order. The number is not set
        // on the object but arrives as the user's answer during the save, which is why it is
        // queued first.
        Auftragsklasse auftrag(nullptr, QString(), 0);
        auftrag.SetTitel(QLatin1String(titel));
        test::GruppenFuellen(*auftrag.Gruppen);
        dialoge->QueueInput(QLatin1String(nummer));
        ASSERT_TRUE(auftrag.SaveToDatabase());
    }
};

// One named scenario. It receives its environment by reference and owns none, so the loop decides
// how long the database lives.
struct Speicherfall {
    const char* fall;
    std::function<void(Umgebung&)> ablauf;
};

// Saving an order on a real client database: which row is written, what the
// row holds, and what the user is asked.
TEST(AuftragSpeichern, Faelle) {
    // Each scenario is a lambda, so a failed ASSERT ends that scenario alone and the loop carries
    // on with the next one.
    const Speicherfall faelle[] = {
        {"first save inserts, the second updates the one row",
         [](Umgebung& u) {
             Auftragsklasse auftrag(nullptr, QString(), 0);
             auftrag.SetTitel(QStringLiteral("erst"));
             u.dialoge->QueueInput(QStringLiteral("A-1"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(auftrag.Nummer(), QStringLiteral("A-1"));
             EXPECT_FALSE(auftrag.Changed());
             // The time of the last change is optional; a successful save has to have filled it.
             EXPECT_TRUE(auftrag.LetzteAenderung());
             auftrag.SetTitel(QStringLiteral("dann"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Eingaben(), 1) << "a number is asked for once";
             // One row after two saves: the second save has to find the row written by the first
             // instead of inserting again.
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Wert(QStringLiteral("Select AufTitel from AktAuftraege")).toString(),
                       QStringLiteral("dann"));
             EXPECT_EQ(u.Wert(QStringLiteral("Select AufAktuell from AktAuftraege")).toInt(), 1);
         }},
        {"two rows share the number: the loaded row is updated",
         [](Umgebung& u) {
             // Stored directly because the order's own save refuses a number already in use, so it
             // could not produce this state.
             u.Ausfuehren(
                 QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel) values "
                                "('A-1', 'eins'), ('A-1', 'zwei')"));
             // Loaded with a small "a" although the rows say "A-1": the lookup ignores letter
             // case, and of two matches the first row is taken.
             Auftragsklasse auftrag(nullptr, QStringLiteral("a-1"), 0);
             ASSERT_EQ(auftrag.Titel(), QStringLiteral("eins"));
             auftrag.SetTitel(QStringLiteral("neu"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             // The save may write the number in the loaded or in the stored spelling. Adding both
             // counts gives 2 either way, provided no row was added or lost.
             EXPECT_EQ(u.Zeilen("A-1") + u.Zeilen("a-1"), 2);
             // The inner select fixes the order by rowid, so the joined text shows which row
             // changed: "neu,zwei" means the first was updated and the second left alone. An
             // update by number alone would give "neu,neu".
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
             // Only the object changes here; the row and its groups keep the old number until the
             // save.
             auftrag.SetNummer(QStringLiteral("A-2"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Zeilen("A-1"), 0);
             EXPECT_EQ(u.Zeilen("A-2"), 1);
             EXPECT_EQ(u.Gruppen("A-1"), 0);
             EXPECT_EQ(u.Gruppen("A-2"), 2);
             // Two groups of two positions make 4. The total over the whole table just below must
             // also be 4, otherwise copies or orphans of the old number remain.
             EXPECT_EQ(u.Positionen("A-2"), 4);
             EXPECT_EQ(u.Wert(QStringLiteral("Select count(*) from Positionen")).toInt(), 4)
                 << "no positions left behind";
             EXPECT_EQ(Auftragsklasse(nullptr, QStringLiteral("A-2"), 0).Gruppen->Count(), 2);
         }},
        {"an order rebuilt from its XML form updates its row, or stores one beside its "
         "invoice",
         [](Umgebung& u) {
             u.Gespeichert("A-1");
             // An invoice with the order's own number that also refers to this order. It must not
             // make the number count as taken, or the saves below would be refused or ask for
             // another.
             u.Ausfuehren(
                 QStringLiteral("Insert into Rechnungen (RngNummer, AufNummer) values "
                                "('A-1', 'A-1')"));
             const XmlDocument xml = Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).XML();
             // Built from XML, not loaded by number, so the save has to find the existing row
             // through the number in the XML.
             Auftragsklasse auftrag(nullptr, xml.DocumentElement());
             auftrag.SetTitel(QStringLiteral("aus der Rechnung"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Wert(QStringLiteral("Select AufTitel from AktAuftraege")).toString(),
                       QStringLiteral("aus der Rechnung"));
             // Removes the order's row but leaves its groups stored. The next save therefore has
             // to insert a row and still end with 2 groups, not 4.
             u.Ausfuehren(QStringLiteral("Delete from AktAuftraege"));
             Auftragsklasse ohneZeile(nullptr, xml.DocumentElement());
             ASSERT_TRUE(ohneZeile.SaveToDatabase());
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Gruppen("A-1"), 2);
             EXPECT_EQ(u.Eingaben(), 1) << "asked once, for the first order only";
         }},
        {"renumbering one of two rows of a number leaves the other its groups",
         [](Umgebung& u) {
             u.Gespeichert("A-1");
             // The second row has no groups of its own, but groups hang on the number, so both
             // rows share the two that are stored.
             u.Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer) values ('A-1')"));
             Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
             auftrag.SetNummer(QStringLiteral("A-2"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Zeilen("A-2"), 1);
             // Here the groups are duplicated instead of moved: A-1 keeps its two because another
             // row still uses that number, and A-2 gets two of its own. With a single row the old
             // number ends with none.
             EXPECT_EQ(u.Gruppen("A-1"), 2);
             EXPECT_EQ(u.Gruppen("A-2"), 2);
         }},
        {"renumbering to a number an order or an invoice has is refused",
         [](Umgebung& u) {
             u.Gespeichert("A-1");
             u.Ausfuehren(QStringLiteral("Insert into AktAuftraege (AufNummer) values ('B-1')"));
             u.Ausfuehren(QStringLiteral("Insert into Rechnungen (RngNummer) values ('R-1')"));
             Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
             // "b-1" collides with the order "B-1" despite the letter case, and "R-1" collides
             // with an invoice, so both tables are searched. The same object is used twice; the
             // refused number is simply replaced by the next.
             for (const char* vergeben : {"b-1", "R-1"}) {
                 SCOPED_TRACE(vergeben);
                 auftrag.SetNummer(QLatin1String(vergeben));
                 EXPECT_FALSE(auftrag.SaveToDatabase());
                 // A refusal must keep the flag set, so the user's input still counts as unsaved.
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
        {"no delivery date: the no-date text after the insert and after the update",
         [](Umgebung& u) {
             Auftragsklasse auftrag(nullptr, QString(), 0);
             u.dialoge->QueueInput(QStringLiteral("A-1"));
             ASSERT_TRUE(auftrag.SaveToDatabase());
             const QString lieferdatum = QStringLiteral("Select AufLieferdatum from AktAuftraege");
             EXPECT_EQ(u.Wert(lieferdatum).toString(), QStringLiteral("0000-00-00 00:00:00"));
             // Loading turns the no-date text back into an empty optional, so callers do not meet
             // it as a date.
             EXPECT_FALSE(Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).Lieferdatum());
             // Saved again without any change in between, because insert and update each have to
             // write the no-date text.
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_EQ(u.Wert(lieferdatum).toString(), QStringLiteral("0000-00-00 00:00:00"));
             EXPECT_FALSE(Auftragsklasse(nullptr, QStringLiteral("A-1"), 0).Lieferdatum());
         }},
        {"the offer is marked as ordered, its number matched whole in any letter case",
         [](Umgebung& u) {
             // Both numbers would match "AN_7" if it were used as a LIKE pattern, since "_" stands
             // for any one character and LIKE ignores the case of ASCII letters. A literal
             // comparison matches neither, and "AN-7" then matches only "an-7".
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
             // The second save is an update, so the offer is marked on updates as well as on the
             // first insert.
             ASSERT_TRUE(auftrag.SaveToDatabase());
             EXPECT_TRUE(Angebotsklasse(nullptr, quint64(1)).Auftrag());
             EXPECT_FALSE(Angebotsklasse(nullptr, quint64(2)).Auftrag());
         }},
        {"Cancel writes nothing",
         [](Umgebung& u) {
             Auftragsklasse auftrag(nullptr, QString(), 0);
             auftrag.Angebot = QStringLiteral("AN-7");
             test::GruppenFuellen(*auftrag.Gruppen);
             // std::nullopt plays the Cancel button, while an empty QString plays a confirmed
             // empty field. The first ends the save, the second makes it ask again.
             u.dialoge->QueueInput(std::nullopt);
             EXPECT_FALSE(auftrag.SaveToDatabase());
             EXPECT_TRUE(auftrag.Changed());
             EXPECT_TRUE(auftrag.Nummer().isEmpty());
             EXPECT_EQ(
                 u.dialoge->CallsOf(ScriptedDialogs::CallKind::InputText).front().SuggestedName,
                 QStringLiteral("AN-7"))
                 << "the offer's number is proposed";
             // The groups were filled before the save, so empty tables prove that nothing is
             // stored ahead of the number question.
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
             // Three questions but a single message: "a-1" is reported as taken, the empty answer
             // is asked again without a message, and "A-2" is accepted.
             EXPECT_EQ(u.dialoge->Messages(), QStringList{kVergeben});
             EXPECT_EQ(auftrag.Nummer(), QStringLiteral("A-2"));
             EXPECT_EQ(u.Zeilen("A-1"), 1);
             EXPECT_EQ(u.Zeilen("A-2"), 1);
         }},
    };
    for (const Speicherfall& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // A new environment in each pass, so rows, queued answers and messages of one case cannot
        // reach the next.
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
    // Remembers the group ids, not just how many there are, so groups dropped and stored again
    // under other ids are noticed too.
    const QVariant vorher = u.Wert(gruppen);

    Auftragsklasse auftrag(nullptr, QStringLiteral("A-1"), 0);
    auftrag.Angebot = QStringLiteral("AN-7");
    // Blocks one table after the other, so the save fails at different points of its work.
    // Whatever it wrote before that point has to be taken back, which the checks on title, groups
    // and offer show in each pass.
    for (const char* tabelle : {"AktAuftraege", "PosGruppen", "Positionen", "Angebote"}) {
        SCOPED_TRACE(tabelle);
        // Lives until the end of the pass, so the next pass has only its own table blocked and the
        // save after the loop has none.
        test::Speichersperre sperre(u.Db(), QLatin1String(tabelle));
        // The messages pile up over the passes, so the check is for exactly one more than before
        // this save.
        const qsizetype gemeldet = u.dialoge->Messages().size();
        auftrag.SetTitel(QStringLiteral("geaendert ") + QLatin1String(tabelle));
        EXPECT_FALSE(auftrag.SaveToDatabase());
        EXPECT_EQ(u.dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(auftrag.Changed());
        // An open transaction would carry half-finished work into the next save, so a failed save
        // must have closed its own.
        EXPECT_FALSE(u.Db().InTransaction());
        EXPECT_EQ(u.Wert(QStringLiteral("Select AufTitel from AktAuftraege")).toString(),
                  QStringLiteral("gespeichert"));
        EXPECT_EQ(u.Wert(gruppen), vorher);
        EXPECT_EQ(u.Wert(QStringLiteral("Select AngAuftrag from Angebote")).toInt(), 0);
    }
    // The same object is saved without setting anything again: its failed attempts must not have
    // left it believing that it is already stored.
    EXPECT_TRUE(auftrag.SaveToDatabase()) << "the kept input saves once the cause is gone";
    EXPECT_FALSE(auftrag.Changed());
    EXPECT_EQ(u.Zeilen("A-1"), 1);
}

// A fixed clock for one test; the system clock comes back at its end.
class Uhr {
  public:
    // Converts once and captures the result by value, so the clock returns the same moment on each
    // call and does not depend on the argument staying alive.
    explicit Uhr(const Date& jetzt) {
        const QDateTime moment = jetzt.ToQDateTime();
        Date::SetClock([moment] { return moment; });
    }
    // Resets to the system clock, not to a clock set before this one. Of two that overlap, the
    // later one counts, and the end of either puts the system clock back.
    ~Uhr() { Date::SetClock({}); }
    // A copy would reset the clock at its own end while the first object was still meant to hold
    // it.
    Uhr(const Uhr&) = delete;
    Uhr& operator=(const Uhr&) = delete;
};

// An offer made, saved, loaded and copied, each turned into an order: the
// order takes the offer's data and stored groups, not its texts, and waits
// for its number.
TEST(AuftragAnlegen, AusAngebot) {
    Umgebung u;
    // The offer object ends with the inner block and only its id is kept, so the checks that
    // follow see what was stored.
    quint64 id = 0;
    {
        Angebotsklasse angebot(nullptr, quint64(0));
        angebot.SetNummer(QStringLiteral("AN-7"));
        angebot.SetTitel(QStringLiteral("Angebotstitel"));
        angebot.SetAbgabe(Date(2024, 1, 2, 10, 11, 12));
        angebot.SetDruckXMLText(QStringLiteral("Ablage/AN-7.pdf"));
        angebot.SetStatistikgruppe(4);
        test::GruppenFuellen(*angebot.Positionen);
        ASSERT_TRUE(angebot.SaveToDatabase());
        id = angebot.IDNr;
    }
    const Angebotsklasse geladen(nullptr, id);
    // The copy is not saved here by any call, yet an order is built from its IDNr below. Copying
    // an offer therefore gives it a stored row and an id of its own.
    const Angebotsklasse kopie(nullptr, geladen);

    // An empty number with an offer id takes the third argument as the source; nothing is asked
    // until the save.
    Auftragsklasse auftrag(nullptr, QString(), geladen.IDNr);
    EXPECT_TRUE(auftrag.Changed());
    EXPECT_TRUE(auftrag.Nummer().isEmpty());
    EXPECT_EQ(auftrag.Angebot, QStringLiteral("AN-7"));
    EXPECT_EQ(auftrag.Angebotsdatum, Date(2024, 1, 2, 10, 11, 12));
    EXPECT_EQ(auftrag.Angebotsdruck, QStringLiteral("Ablage/AN-7.pdf"));
    EXPECT_EQ(auftrag.Titel(), QStringLiteral("Angebotstitel"));
    EXPECT_EQ(auftrag.Statistikgruppe(), 4u);
    EXPECT_EQ(auftrag.ABVortext(), QStringLiteral("Auftragsbestätigung Vortext"));
    EXPECT_EQ(auftrag.LSNachtext(), QStringLiteral("Lieferschein Nachtext"));
    EXPECT_TRUE(auftrag.Versandart().isEmpty());
    EXPECT_FALSE(auftrag.Lieferdatum());
    ASSERT_EQ(auftrag.Gruppen->Count(), 2);
    // The list points back to its order. After being taken from an offer it must point to the new
    // order, not to its former owner.
    EXPECT_EQ(auftrag.Gruppen->Parent, &auftrag);
    EXPECT_EQ(auftrag.Gruppen->Gesamtnetto, 220);

    const Auftragsklasse ausKopie(nullptr, QString(), kopie.IDNr);
    EXPECT_TRUE(ausKopie.Angebot.isEmpty()) << "the copy has no number yet";
    EXPECT_EQ(ausKopie.Gruppen->Count(), 2);

    // Saved, the groups are the order's own rows; the offer keeps its own.
    u.dialoge->QueueInput(QStringLiteral("A-1"));
    ASSERT_TRUE(auftrag.SaveToDatabase());
    EXPECT_EQ(u.Gruppen("A-1"), 2);
    // Groups of the offer are counted by its id, those of the order by its number with AngID=0.
    // Two on each side means the groups were copied and not moved.
    EXPECT_EQ(u.Wert(QStringLiteral("Select count(*) from PosGruppen where AngID=?"),
                     {qint64(geladen.IDNr)})
                  .toInt(),
              2);
    EXPECT_TRUE(Angebotsklasse(nullptr, id).Auftrag());
}

// A copy takes over the content but starts a new life: its dates come from the clock, and
// completion, closing and printed documents are dropped. The source sets a value for everything
// that must be dropped, so an empty result in the copy means something.
TEST(AuftragAnlegen, Kopie) {
    Umgebung u;
    // The source is created on 1 May and the copies on 1 July, so a creation date carried over
    // from the source would show.
    Uhr gestern(Date(2024, 5, 1, 8, 0, 0));
    Auftragsklasse quelle(nullptr, QString(), 0);
    quelle.SetTitel(QStringLiteral("Quelle"));
    quelle.SetKunde(QStringLiteral("K1"));
    quelle.SetAnsprechpartner(3);
    quelle.SetLieferdatum(Date(2024, 6, 1, 9, 30, 0));
    quelle.SetLiefertermin(Date(2024, 6, 2));
    quelle.SetAbschlussdatum(Date(2024, 6, 3));
    quelle.SetGeschlossen(true);
    quelle.SetABDruck(QStringLiteral("ab.pdf"));
    quelle.SetLSDruck(QStringLiteral("ls.pdf"));
    quelle.SetAuftragszettelDruck(QStringLiteral("zettel.pdf"));
    quelle.SetVersandart(QStringLiteral("Post"));
    quelle.SetStatistikgruppe(6);
    quelle.Angebot = QStringLiteral("AN-1");
    quelle.Angebotsdruck = QStringLiteral("an.pdf");
    quelle.Angebotsdatum = Date(2024, 4, 1);
    test::GruppenFuellen(*quelle.Gruppen);

    Uhr heute(Date(2024, 7, 1, 12, 0, 0));
    struct Fall {
        const char* fall;
        // std::nullopt means that the question is cancelled, or in the last case that no question
        // comes at all; ohneNummer tells the two apart.
        std::optional<QString> antwort;
        bool ohneNummer;
        const char* nummer;
        bool mitLieferdaten;
    };
    const Fall faelle[] = {
        {"a number given", QStringLiteral("K-2"), false, "K-2", true},
        {"the question cancelled", std::nullopt, false, "", true},
        {"without number: not asked", std::nullopt, true, "", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const int gefragt = u.Eingaben();
        // An answer is queued only where a question is expected, because the copy asks for its
        // number while it is being constructed.
        if (!fall.ohneNummer) u.dialoge->QueueInput(fall.antwort);
        Auftragsklasse kopie(nullptr, quelle, fall.ohneNummer);
        EXPECT_EQ(u.Eingaben(), gefragt + (fall.ohneNummer ? 0 : 1));
        // Cancelling does not stop the copy; it only leaves the number empty, so the save will
        // have to ask.
        EXPECT_EQ(kopie.Nummer(), QLatin1String(fall.nummer));
        // Unlike an order made from an offer, a copy starts out unchanged.
        EXPECT_FALSE(kopie.Changed());
        EXPECT_EQ(kopie.Auftragsdatum(), Date(2024, 7, 1, 12, 0, 0));
        EXPECT_EQ(kopie.LetzteAenderung(), Date(2024, 7, 1, 12, 0, 0));
        EXPECT_FALSE(kopie.Abschlussdatum());
        EXPECT_FALSE(kopie.Geschlossen());
        EXPECT_TRUE(kopie.ABDruck().isEmpty());
        EXPECT_TRUE(kopie.LSDruck().isEmpty());
        EXPECT_TRUE(kopie.AuftragszettelDruck().isEmpty());
        EXPECT_EQ(kopie.Titel(), QStringLiteral("Quelle"));
        EXPECT_EQ(kopie.Ansprechpartner(), 3u);
        EXPECT_EQ(kopie.Versandart(), QStringLiteral("Post"));
        EXPECT_EQ(kopie.Angebot, QStringLiteral("AN-1"));
        EXPECT_EQ(kopie.Angebotsdruck, QStringLiteral("an.pdf"));
        EXPECT_EQ(kopie.Angebotsdatum, quelle.Angebotsdatum);
        // Delivery date and deadline stay with the copy in the first two cases, even when the
        // number question is cancelled. Only a copy made expressly without a number loses them.
        EXPECT_EQ(kopie.Lieferdatum().has_value(), fall.mitLieferdaten);
        EXPECT_EQ(kopie.Liefertermin().has_value(), fall.mitLieferdaten);
        ASSERT_EQ(kopie.Gruppen->Count(), 2);
        // Compares pointers first and contents next: different objects with equal text prove a
        // deep copy, so an edit in one order cannot change the other.
        EXPECT_NE(kopie.Gruppen->Gruppen[0], quelle.Gruppen->Gruppen[0]) << "groups of its own";
        EXPECT_EQ(kopie.Gruppen->Stringvalue(), quelle.Gruppen->Stringvalue());
        if (fall.mitLieferdaten) {
            kopie.SetLieferdatum(Date(2025, 1, 1));
            EXPECT_EQ(quelle.Lieferdatum(), Date(2024, 6, 1, 9, 30, 0)) << "dates of its own";
        }
    }
}

// A copy whose number was taken after it was made asks again at its save:
// it never takes over the other order's row.
TEST(AuftragAnlegen, KopieMitInzwischenVergebenerNummer) {
    Umgebung u;
    u.Gespeichert("A-1", "Quelle");
    const Auftragsklasse quelle(nullptr, QStringLiteral("A-1"), 0);
    u.dialoge->QueueInput(QStringLiteral("A-2"));
    Auftragsklasse kopie(nullptr, quelle, false);
    ASSERT_EQ(kopie.Nummer(), QStringLiteral("A-2"));
    // Accepted although the copy already holds A-2, because the copy exists only in memory and
    // reserves nothing in the database.
    u.Gespeichert("A-2", "anderer");
    // Queued for the copy's save, which has to check the number again instead of relying on the
    // answer given when the copy was made.
    u.dialoge->QueueInput(QStringLiteral("A-3"));
    ASSERT_TRUE(kopie.SaveToDatabase());
    EXPECT_EQ(kopie.Nummer(), QStringLiteral("A-3"));
    EXPECT_EQ(u.dialoge->Messages(), QStringList{kVergeben});
    EXPECT_EQ(Auftragsklasse(nullptr, QStringLiteral("A-2"), 0).Titel(), QStringLiteral("anderer"));
    EXPECT_EQ(Auftragsklasse(nullptr, QStringLiteral("A-3"), 0).Gruppen->Count(), 2);
}

// Every written value survives the way through the XML form into a new
// order, which starts unchanged.
TEST(AuftragXml, HinUndZurueck) {
    Umgebung u;
    Auftragsklasse auftrag(nullptr, QString(), 0);
    auftrag.SetNummer(QStringLiteral("A-1"));
    auftrag.SetTitel(QStringLiteral("Titel"));
    auftrag.SetKunde(QStringLiteral("K1"));
    // A line break of CR and LF needs care in XML, whose line-end rules reduce it to LF unless the
    // CR is escaped. The characters after it test the escaping of markup.
    auftrag.SetBemerkungen(QStringLiteral("Zeile 1\r\nZeile 2 <&>"));
    auftrag.SetRechnungsadresse(QStringLiteral("Weg 2"));
    auftrag.SetLieferadresse(QStringLiteral("Hof 1"));
    auftrag.SetVersandart(QStringLiteral("Bote"));
    auftrag.SetAnsprechpartner(7);
    auftrag.SetSachbearbeiter(4);
    auftrag.SetLieferdatum(Date(2024, 3, 4, 5, 6, 7));
    auftrag.SetLiefertermin(Date(2024, 3, 5, 23, 59, 59));
    auftrag.SetAbschlussdatum(Date(2024, 3, 6));
    auftrag.SetGeschlossen(true);
    auftrag.Angebot = QStringLiteral("AN-7");
    auftrag.Angebotsdatum = Date(2024, 1, 2, 3, 4, 5);
    test::GruppenFuellen(*auftrag.Gruppen);
    auftrag.SetStatistikgruppe(6);
    const XmlDocument xml = auftrag.XML();

    const Auftragsklasse gelesen(nullptr, xml.DocumentElement());
    EXPECT_FALSE(gelesen.Changed());
    // Equal text covers what the writer puts out, but a value it left out would be missing on both
    // sides. The getters checked below close that gap for the values they read.
    EXPECT_EQ(gelesen.XML().ToString(), xml.ToString());
    EXPECT_EQ(gelesen.Bemerkungen(), auftrag.Bemerkungen());
    EXPECT_EQ(gelesen.Lieferdatum(), auftrag.Lieferdatum());
    EXPECT_EQ(gelesen.Angebotsdatum, auftrag.Angebotsdatum);
    EXPECT_TRUE(gelesen.Geschlossen());
    EXPECT_EQ(gelesen.Gruppen->Count(), 2);
    EXPECT_EQ(gelesen.Gruppen->Statistikgruppe(), 6u);
    EXPECT_EQ(gelesen.Gruppen->Gesamtbrutto, auftrag.Gruppen->Gesamtbrutto);

    // Empty texts write no element; the list is always there, also for an
    // order that has none.
    Auftragsklasse leer(nullptr, XmlElement());
    // An order may have no list at all, and writing it must not dereference the missing one.
    leer.Gruppen.reset();
    const XmlDocument leeresXml = leer.XML();
    const XmlElement wurzel = leeresXml.DocumentElement();
    EXPECT_EQ(wurzel.FirstChild().Name(), QStringLiteral("Positionsgruppenliste"));
    EXPECT_TRUE(wurzel.FirstChild().NextSibling().IsNull());
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("Lieferdatum")),
              QStringLiteral("0000-00-00 00:00:00"));
    const Auftragsklasse ausLeer(nullptr, wurzel);
    EXPECT_FALSE(ausLeer.Lieferdatum());
    // Reading creates a list even where the element is empty, so an order read from XML can use
    // Gruppen without a null check.
    ASSERT_NE(ausLeer.Gruppen, nullptr);
    EXPECT_EQ(ausLeer.Gruppen->Count(), 0);
}

TEST(AuftragXml, WerteAusFremdenTexten) {
    Umgebung u;
    struct Fall {
        const char* xml;
        quint64 ansprechpartner;
        bool geschlossen;
        const char* titel;
    };
    // Numbers are read leniently: "12.9" is cut to 12 and "abc" gives 0. A flag is true only for
    // the word "true" in any letter case, so "1" and "yes" mean false. Element names ignore letter
    // case as well, and of two titles the last one wins.
    const Fall faelle[] = {
        {"<Auftragsklasse Ansprechpartner='12' Geschlossen='true'/>", 12, true, ""},
        {"<Auftragsklasse Ansprechpartner='12.9' Geschlossen='TRUE'/>", 12, true, ""},
        {"<Auftragsklasse Ansprechpartner='abc' Geschlossen='1'/>", 0, false, ""},
        {"<Auftragsklasse Geschlossen='yes'/>", 0, false, ""},
        {"<auftragsklasse><titel>klein</titel><Titel>zuletzt</Titel></auftragsklasse>", 0, false,
         "zuletzt"},
        {"<Auftragsklasse><ABDruck>ab.pdf</ABDruck><Angebotsdruck>an.pdf</Angebotsdruck>"
         "</Auftragsklasse>",
         0, false, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.xml);
        const XmlDocument xml{QString::fromUtf8(fall.xml)};
        const Auftragsklasse auftrag(nullptr, xml.DocumentElement());
        EXPECT_EQ(auftrag.Ansprechpartner(), fall.ansprechpartner);
        EXPECT_EQ(auftrag.Geschlossen(), fall.geschlossen);
        EXPECT_EQ(auftrag.Titel(), QLatin1String(fall.titel));
        EXPECT_FALSE(auftrag.Changed());
    }
    // Index 5 is the last entry of the table, the one with the two print files; adding or moving
    // entries above it means changing this index.
    const XmlDocument druck{QString::fromUtf8(faelle[5].xml)};
    const Auftragsklasse auftrag(nullptr, druck.DocumentElement());
    EXPECT_EQ(auftrag.ABDruck(), QStringLiteral("ab.pdf"));
    EXPECT_EQ(auftrag.Angebotsdruck, QStringLiteral("an.pdf"));

    // A closed order reads a root without "Geschlossen" as open; a root of
    // another name changes nothing.
    Auftragsklasse offen(
        nullptr,
        XmlDocument(QStringLiteral("<Auftragsklasse Geschlossen='true'/>")).DocumentElement());
    // Without a closed order to start from, the checks below would prove nothing.
    ASSERT_TRUE(offen.Geschlossen());
    offen.ReadXML(XmlDocument(QStringLiteral("<Angebotsklasse><Titel>x</Titel></Angebotsklasse>"))
                      .DocumentElement());
    EXPECT_TRUE(offen.Geschlossen());
    EXPECT_TRUE(offen.Titel().isEmpty());
    // A matching root replaces the flag even when the attribute is missing, so reading into an
    // existing order is not a merge for this value.
    offen.ReadXML(XmlDocument(QStringLiteral("<Auftragsklasse/>")).DocumentElement());
    EXPECT_FALSE(offen.Geschlossen());
}

TEST(AuftragDruckvariablen, WerteUndLeereAngaben) {
    using Merixmodul::VariablenwertFormatieren;
    Umgebung u;
    Auftragsklasse auftrag(nullptr, QString(), 0);
    auftrag.SetNummer(QStringLiteral("A-1"));
    auftrag.SetTitel(QStringLiteral("Titel"));
    auftrag.SetVersandart(QStringLiteral("Post"));
    auftrag.SetLiefertermin(Date(2024, 6, 2, 14, 0, 0));
    test::GruppenFuellen(*auftrag.Gruppen);

    Dictionary<QVariant> werte;
    // The old value under "jnr" has to be overwritten, while "knr" is not the order's and has to
    // survive. The order writes into a dictionary that others fill too.
    werte.SetValue(QStringLiteral("jnr"), QStringLiteral("alt"));
    werte.SetValue(QStringLiteral("knr"), QStringLiteral("bleibt"));
    auftrag.SetDictionaryValues(werte);
    // A missing code yields "<fehlt>" instead of an empty text, so the empty values expected below
    // also prove that the code was written.
    const auto text = [&werte](const char* code) {
        const QVariant* wert = werte.Find(QLatin1String(code));
        return wert ? wert->toString() : QStringLiteral("<fehlt>");
    };
    // Expected values go through the shared formatter, so the test pins the value and the code but
    // not the look of dates and amounts.
    const auto formatiert = [](const char* code, const QVariant& wert) {
        return VariablenwertFormatieren(wert, QLatin1String(code));
    };
    // The sums fit together: 200 and 20 make the 220, 38 is 19 percent of 200 and 1.4 is 7 percent
    // of 20, those two make 39.4, and 220 plus 39.4 gives 259.4.
    const struct {
        const char* code;
        QString erwartet;
    } faelle[] = {
        {"jnr", QStringLiteral("A-1")},
        {"jtl", QStringLiteral("Titel")},
        {"jva", QStringLiteral("Post")},
        {"jav", QStringLiteral("Auftragsbestätigung Vortext")},
        {"jln", QStringLiteral("Lieferschein Nachtext")},
        {"jtd", formatiert("jtd", QVariant::fromValue(auftrag.Liefertermin()))},
        {"jdt", formatiert("jdt", QVariant::fromValue(auftrag.Auftragsdatum()))},
        {"jdd", QString()},  // no delivery date
        {"jad", QString()},
        {"jon", QString()},  // no offer
        {"onr", QString()},
        {"odt", QString()},
        {"jgw", formatiert("jgw", 220.0)},
        {"jfa", formatiert("jfa", 200.0)},
        {"jfb", formatiert("jfb", 38.0)},
        {"jta", formatiert("jta", 20.0)},
        {"jtb", formatiert("jtb", 1.4)},
        {"jus", formatiert("jus", 39.4)},
        {"jbr", formatiert("jbr", 259.4)},
        {"knr", QStringLiteral("bleibt")},
    };
    for (const auto& fall : faelle) EXPECT_EQ(text(fall.code), fall.erwartet) << fall.code;
    // If the formatter returned nothing for a date, both sides of the comparison above would be
    // empty and still agree; this rules that out.
    EXPECT_FALSE(text("jtd").isEmpty());

    // The offer's number and date; an order without a list prints zero sums.
    auftrag.Angebot = QStringLiteral("AN-7");
    auftrag.Angebotsdatum = Date(2024, 1, 2);
    auftrag.Gruppen.reset();
    // Fills the same dictionary a second time, so the zeros checked below must replace the sums of
    // the first call, not merely be absent.
    auftrag.SetDictionaryValues(werte);
    EXPECT_EQ(text("jon"), QStringLiteral("AN-7"));
    EXPECT_EQ(text("onr"), QStringLiteral("AN-7"));
    EXPECT_EQ(text("odt"), formatiert("odt", QVariant::fromValue(auftrag.Angebotsdatum)));
    EXPECT_FALSE(text("odt").isEmpty());
    for (const char* code : {"jgw", "jbr", "jus", "jfa", "jfb", "jta", "jtb"})
        EXPECT_EQ(text(code), formatiert(code, 0.0)) << code;
}

// The editor window as the order sees it: records each state it is told.
class Statuseditor : public Editorrueckmeldung {
  public:
    // Left empty because these tests look only at the reported states.
    void CheckChanged() override {}
    // Keeps the reports in order and with repeats, so a state reported twice fails the comparison.
    void Statusaenderung(bool status) override { Gemeldet.push_back(status); }
    std::vector<bool> Gemeldet;
};

// The editor hears of each transition of the flag once; a value that does
// not differ (a text differing only in letter case, a date of the same
// moment) marks nothing.
TEST(AuftragAendern, FlaggeUndEditor) {
    Umgebung u;
    Statuseditor editor;
    // The editor is handed to the constructor and hears of the changed state before the
    // constructor returns.
    Auftragsklasse auftrag(&editor, QString(), 0);
    EXPECT_EQ(editor.Gemeldet, std::vector<bool>{true}) << "a new order is changed";
    auftrag.SetGeaendert(false);
    // Clears after the flag is reset, so the report of that reset is dropped too and counting
    // starts from an unchanged order.
    editor.Gemeldet.clear();

    auftrag.SetTitel(QStringLiteral("Flyer"));
    auftrag.SetLiefertermin(Date(2024, 6, 1));
    auftrag.SetGeaendert(true);
    // Three calls but one report: the title sets the flag, and the deadline and the explicit call
    // find it already set.
    EXPECT_EQ(editor.Gemeldet, std::vector<bool>{true});
    auftrag.SetGeaendert(false);

    struct Fall {
        const char* fall;
        std::function<void(Auftragsklasse&)> setzen;
        bool markiert;
    };
    // The cases run on one order and build on each other. The title stays "Flyer" until the third
    // case, and "no date for a date" needs the deadline left by the case before it, so their order
    // matters.
    const Fall faelle[] = {
        {"the same title", [](Auftragsklasse& a) { a.SetTitel(QStringLiteral("Flyer")); }, false},
        {"the title in other letter case",
         [](Auftragsklasse& a) { a.SetTitel(QStringLiteral("FLYER")); }, false},
        {"another title", [](Auftragsklasse& a) { a.SetTitel(QStringLiteral("Karte")); }, true},
        {"the same moment", [](Auftragsklasse& a) { a.SetLiefertermin(Date(2024, 6, 1)); }, false},
        {"another moment", [](Auftragsklasse& a) { a.SetLiefertermin(Date(2024, 6, 1, 0, 0, 1)); },
         true},
        {"no date for none", [](Auftragsklasse& a) { a.SetAbschlussdatum(std::nullopt); }, false},
        {"no date for a date", [](Auftragsklasse& a) { a.SetLiefertermin(std::nullopt); }, true},
        {"the same contact", [](Auftragsklasse& a) { a.SetAnsprechpartner(0); }, false},
        {"a closed order", [](Auftragsklasse& a) { a.SetGeschlossen(true); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        editor.Gemeldet.clear();
        fall.setzen(auftrag);
        EXPECT_EQ(auftrag.Changed(), fall.markiert);
        EXPECT_EQ(editor.Gemeldet, fall.markiert ? std::vector<bool>{true} : std::vector<bool>{});
        // Prepares the next case. The report of false that this may cause is removed by the clear
        // at the top of the loop.
        auftrag.SetGeaendert(false);
    }

    // A new statistics group reaches the list before the order is marked.
    editor.Gemeldet.clear();
    // The list has a changed flag of its own. With both flags reset, a single report shows that a
    // change touching list and order reaches the editor only once.
    auftrag.Gruppen->SetGeaendert(false);
    auftrag.SetStatistikgruppe(5);
    EXPECT_EQ(auftrag.Gruppen->Statistikgruppe(), 5u);
    EXPECT_EQ(editor.Gemeldet, std::vector<bool>{true});
}

TEST(AuftragAendern, IsEqual) {
    Umgebung u;
    Auftragsklasse erster(nullptr, QString(), 0);
    erster.SetTitel(QStringLiteral("Flyer"));
    erster.SetLieferdatum(Date(2024, 6, 1));
    // Going through XML is a short way to a second order with the same values that shares no
    // objects with the first.
    Auftragsklasse zweiter(nullptr, erster.XML().DocumentElement());
    ASSERT_TRUE(erster.IsEqual(zweiter));

    test::GruppenFuellen(*zweiter.Gruppen);
    zweiter.SetAuftragszettelDruck(QStringLiteral("zettel.pdf"));
    EXPECT_TRUE(erster.IsEqual(zweiter)) << "groups and job ticket are not compared";

    struct Fall {
        const char* fall;
        std::function<void(Auftragsklasse&)> aendern;
    };
    const Fall faelle[] = {
        {"title in other letter case",
         [](Auftragsklasse& a) {
             // The detour over "x" is needed because the setter ignores a text that differs only
             // in letter case: from "Flyer" straight to "FLYER" nothing would change. IsEqual is
             // stricter and sees the two as different.
             a.SetTitel(QStringLiteral("x"));
             a.SetTitel(QStringLiteral("FLYER"));
         }},
        {"no delivery date", [](Auftragsklasse& a) { a.SetLieferdatum(std::nullopt); }},
        {"a completion date", [](Auftragsklasse& a) { a.SetAbschlussdatum(Date(2024, 7, 1)); }},
        {"the offer's PDF", [](Auftragsklasse& a) { a.Angebotsdruck = QStringLiteral("an.pdf"); }},
        {"the offer's date", [](Auftragsklasse& a) { a.Angebotsdatum = Date(2024, 1, 1); }},
        {"the delivery note", [](Auftragsklasse& a) { a.SetLSDruck(QStringLiteral("ls.pdf")); }},
        {"the clerk", [](Auftragsklasse& a) { a.SetSachbearbeiter(2); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // Starts from a fresh equal order in each pass, so the one change made by the case is the
        // only difference.
        Auftragsklasse anders(nullptr, erster.XML().DocumentElement());
        fall.aendern(anders);
        EXPECT_FALSE(erster.IsEqual(anders));
        // Asked in both directions, since a date may be missing on either side: the delivery date
        // is missing in the changed order, the completion date in the first one.
        EXPECT_FALSE(anders.IsEqual(erster));
    }
}

}  // namespace
}  // namespace merix
