/*
 * Checks the staff record on its ways in and out: by key from the table Mitarbeiter, through XML,
 * and into a dictionary of print codes. The database tests fill rows with plain SQL or the
 * record's own save and compare them with raw columns, so that a fault in loading cannot hide one
 * in saving. Saving turns a typed password into a verifier, which PasswortPruefen checks later.
 * Records are handed no connection, so the fixture's database must exist before the first load or
 * save. Changed() goes by the values last fixed by loading, saving or SetOldValues.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QStringList>
#include <memory>

#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/MitarbeiterKlasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Builds the record from an empty element, which reads no row, so it also works in the tests that
// have no database. The ID stays 0, and SaveToDatabase answers that with an insert.
MitarbeiterKlasse NeuerMitarbeiter() {
    return MitarbeiterKlasse(XmlElement());
}

// Every field that the record carries, with texts whose letter case and
// umlauts would show a lossy conversion.
void Fuellen(MitarbeiterKlasse& mitarbeiter) {
    // The line break, the quotes and the characters < & > have to come back unchanged from the XML
    // text, where they need escaping, as well as from the column.
    mitarbeiter.Bemerkungen = QStringLiteral("Erste Zeile\r\nZweite Zeile <&> \"ä\"");
    mitarbeiter.Durchwahl = QStringLiteral("-27");
    mitarbeiter.email = QStringLiteral("Jana.Koehler@Example.org");
    mitarbeiter.Funktion = QStringLiteral("Druckvorstufe");
    // The time of day is not midnight on purpose: a path that kept only the date would show up in
    // the comparisons of TotalSeconds.
    mitarbeiter.Geburtstag = Date(1981, 7, 14, 6, 30, 15);
    // A key for the XML test, which expects it back as KennID. A test that wants an insert has to
    // set ID back to 0 after this call.
    mitarbeiter.ID = 42;
    mitarbeiter.Kuerzel = QStringLiteral("JKö");
    mitarbeiter.Name = QStringLiteral("Köhler");
    mitarbeiter.Titel = QStringLiteral("Dr.");
    mitarbeiter.Vorname = QStringLiteral("Jana");
    // Only some rights are set, and different ones in two areas, so that areas swapped or filled
    // alike on the way are noticed. Passwort is left alone here; the tests that need one set it
    // themselves.
    mitarbeiter.Rechte = std::make_shared<Autorisierungsklasse>();
    mitarbeiter.Rechte->Kunden->Lesen = true;
    mitarbeiter.Rechte->Kunden->Schreiben = true;
    mitarbeiter.Rechte->Rechnungen->Verwalten = true;
}

// Pairs the areas of both objects by index, so it relies on Bereiche() giving the same order for
// each object. The Kennung sums up the rights of one area, and EXPECT lets a single run name each
// area that differs.
void ErwarteGleicheRechte(const Autorisierungsklasse& ist, const Autorisierungsklasse& soll) {
    const auto a = ist.Bereiche();
    const auto b = soll.Bereiche();
    for (int i = 0; i < Autorisierungsklasse::kBereichsanzahl; ++i)
        EXPECT_EQ(a[i]->Kennung(), b[i]->Kennung())
            << Autorisierungsklasse::Bereichsnamen()[i].toStdString();
}

// GoogleTest builds a new fixture for each test, so each one starts with its own test database.
// That is why the tests can count on the first inserted record getting key 1 and the next one key
// 2.
class MitarbeiterKlasseDbTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Writes the row past the record's own save, which allows contents that a save would replace,
    // such as the marker ALL or a password in the clear. A failed ASSERT leaves only this helper,
    // not the calling test, so the test would run on without its row.
    void ZeileEinfuegen(qint64 id, const QString& rechte, const QString& geburtstag = QString(),
                        const QString& passwort = QString()) {
        // The length 9 is given for the picture bytes: one byte 0x89, then the eight characters of
        // PNG-Bild. A lone 0x89 is not valid UTF-8, so a detour through text would damage it and
        // be seen.
        ASSERT_TRUE(Db().SQLExecute(
            QStringLiteral("Insert into Mitarbeiter (MitID, MitName, MitVorname, MitBemerkungen, "
                           "MitRechte, MitKuerzel, MitGeburtstag, MitDurchwahl, MitFunktion, "
                           "MitTitel, MitPasswort, MitEmail, MitBild, MitSignatur) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {id, QStringLiteral("Berger"), QStringLiteral("Max"), QStringLiteral("Nur vormittags"),
             rechte, QStringLiteral("MB"), geburtstag, QStringLiteral("12"),
             QStringLiteral("Versand"), QStringLiteral("Prof."), passwort,
             QStringLiteral("mb@example.org"), QByteArray("\x89PNG-Bild", 9),
             QByteArray("Unterschrift")}))
            << Db().ErrorMessage().toStdString();
        // Ends the unit of work of the insert, so that a later check of InTransaction sees only
        // what the record itself left open.
        ASSERT_TRUE(Db().Commit());
    }

    // Reads the raw column without the record's own conversions. The column name goes into the
    // statement text because SQL cannot bind a name; only the key is a bound value.
    QVariant Spalte(qint64 id, const QString& spalte) {
        return Db().SelectValue(
            QStringLiteral("Select %1 from Mitarbeiter where MitID=?").arg(spalte), {id});
    }

    test::Testdatenbank mDatenbank;
};

TEST_F(MitarbeiterKlasseDbTest, SchluesselOhneZeileGibtLeerenDatensatz) {
    // A key without a row does not throw. The record comes back with ID 0 instead of 7, so a
    // caller can tell from the ID that nothing was found.
    const MitarbeiterKlasse mitarbeiter(7);
    EXPECT_EQ(mitarbeiter.ID, 0u);
    EXPECT_TRUE(mitarbeiter.Name.isEmpty());
    EXPECT_TRUE(mitarbeiter.Vorname.isEmpty());
    EXPECT_FALSE(mitarbeiter.Geburtstag.has_value());
    EXPECT_FALSE(mitarbeiter.Rechte);
    EXPECT_FALSE(mitarbeiter.Changed());

    // The root keeps both attributes even for an empty record, while empty values produce no child
    // elements. A missing birthday is written as the zero date, which ReadXML turns back into no
    // birthday.
    const XmlElement wurzel = mitarbeiter.XML().DocumentElement();
    EXPECT_EQ(wurzel.Name(), QStringLiteral("Mitarbeiterklasse"));
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("Geburtstag")),
              QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("KennID")), QStringLiteral("0"));
    EXPECT_EQ(wurzel.ChildCount(), 0);
}

TEST_F(MitarbeiterKlasseDbTest, LaedtJedeSpalteUndDieGespeichertenRechte) {
    Autorisierungsklasse rechte;
    // Write and manage without read give the Kennung 6 checked below. Read alone counts 1 and all
    // three rights together 7, so 7 - 1 = 6.
    rechte.Maschinen->Schreiben = true;
    rechte.Maschinen->Verwalten = true;
    ZeileEinfuegen(3, rechte.XML().ToString(), QStringLiteral("1975-02-28 00:00:00"),
                   QStringLiteral("sha256$gespeichert"));

    const MitarbeiterKlasse mitarbeiter(3);
    EXPECT_EQ(mitarbeiter.ID, 3u);
    EXPECT_EQ(mitarbeiter.Name, QStringLiteral("Berger"));
    EXPECT_EQ(mitarbeiter.Vorname, QStringLiteral("Max"));
    EXPECT_EQ(mitarbeiter.Bemerkungen, QStringLiteral("Nur vormittags"));
    EXPECT_EQ(mitarbeiter.Kuerzel, QStringLiteral("MB"));
    EXPECT_EQ(mitarbeiter.Durchwahl, QStringLiteral("12"));
    EXPECT_EQ(mitarbeiter.Funktion, QStringLiteral("Versand"));
    EXPECT_EQ(mitarbeiter.Titel, QStringLiteral("Prof."));
    EXPECT_EQ(mitarbeiter.email, QStringLiteral("mb@example.org"));
    // Whatever the column holds is kept as it is; only saving makes a verifier.
    EXPECT_EQ(mitarbeiter.Passwort, QStringLiteral("sha256$gespeichert"));
    // The ASSERT guards the dereference in the next line; an EXPECT would go on and read an empty
    // optional. The same holds for Rechte below.
    ASSERT_TRUE(mitarbeiter.Geburtstag.has_value());
    EXPECT_EQ(mitarbeiter.Geburtstag->SQLDateTime(), QStringLiteral("1975-02-28 00:00:00"));
    ASSERT_TRUE(mitarbeiter.Rechte);
    ErwarteGleicheRechte(*mitarbeiter.Rechte, rechte);
    EXPECT_EQ(mitarbeiter.Rechte->Maschinen->Kennung(), QStringLiteral("6"));
    // Just loaded, nothing is unsaved.
    EXPECT_FALSE(mitarbeiter.Changed());
}

TEST_F(MitarbeiterKlasseDbTest, GespeicherteRechteUndGeburtstage) {
    // Covers the short forms of the rights column: the word ALL in any letter case gives full
    // rights, an empty text gives no rights object at all. Alongside, the zero date, with or
    // without a time, and an empty text must all load as no birthday.
    const struct {
        const char* rechte;
        const char* geburtstag;
        bool alleRechte;
        bool keineRechte;
        bool hatGeburtstag;
    } faelle[] = {
        {"ALL", "0000-00-00 00:00:00", true, false, false},
        {"all", "0000-00-00", true, false, false},
        {"All", "", true, false, false},
        {"", "2001-09-30 14:05:09", false, true, true},
    };
    // The rows of earlier cases stay in the table, so each case needs a key of its own: the
    // increment before use gives 11, 12, 13 and 14.
    qint64 id = 10;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.rechte);
        ZeileEinfuegen(++id, QString::fromLatin1(fall.rechte),
                       QString::fromLatin1(fall.geburtstag));
        const MitarbeiterKlasse mitarbeiter{quint64(id)};
        EXPECT_EQ(mitarbeiter.Name, QStringLiteral("Berger"));
        EXPECT_EQ(mitarbeiter.Geburtstag.has_value(), fall.hatGeburtstag);
        EXPECT_EQ(bool(mitarbeiter.Rechte), !fall.keineRechte);
        EXPECT_FALSE(mitarbeiter.Changed());
        // Only the last case, with empty rights, comes in here. Its XML must lack the rights
        // element altogether, and the continue skips the checks below, which would dereference a
        // null Rechte.
        if (!fall.alleRechte) {
            EXPECT_FALSE(mitarbeiter.XML()
                             .DocumentElement()
                             .FirstChildElement(QStringLiteral("Autorisierungsklasse"))
                             .IsElement());
            continue;
        }
        for (const auto& bereich : mitarbeiter.Rechte->Bereiche())
            EXPECT_EQ(bereich->Kennung(), QStringLiteral("7"));

        // Loading only reads: the marker stays until the record is saved, and
        // no unit of work is left open behind the loader.
        EXPECT_EQ(Spalte(id, QStringLiteral("MitRechte")).toString(),
                  QString::fromLatin1(fall.rechte));
        EXPECT_FALSE(Db().InTransaction());

        // A save replaces the marker by the full form, and nothing else of
        // the row is lost on the way.
        MitarbeiterKlasse gesichert{quint64(id)};
        // Nothing was edited after loading, so Changed() is false, yet the save has to write the
        // row all the same. A save that skipped unchanged records would leave the marker in place.
        ASSERT_TRUE(gesichert.SaveToDatabase());
        // Parses the raw column itself instead of loading the record again, because a record
        // loaded from the marker would show full rights too and prove nothing about the stored
        // form.
        const XmlDocument gespeichert{Spalte(id, QStringLiteral("MitRechte")).toString()};
        const Autorisierungsklasse wieder(gespeichert.DocumentElement());
        for (const auto& bereich : wieder.Bereiche())
            EXPECT_EQ(bereich->Kennung(), QStringLiteral("7"));
        // The picture is no field of the record, so it survives only if the update names its
        // columns and does not rewrite the whole row.
        EXPECT_EQ(Spalte(id, QStringLiteral("MitBild")).toByteArray(),
                  QByteArray("\x89PNG-Bild", 9));
        EXPECT_EQ(Spalte(id, QStringLiteral("MitName")).toString(), QStringLiteral("Berger"));
        EXPECT_EQ(MitarbeiterKlasse(quint64(id)).Rechte->Voreinstellungen->Kennung(),
                  QStringLiteral("7"));
    }
}

TEST_F(MitarbeiterKlasseDbTest, KaputteRechteScheiternBeimLaden) {
    // The text is neither empty nor the marker, so it goes to the XML parser, which fails on the
    // cut-off tag. The exception must leave the constructor: a record that loaded without rights
    // would empty the column with its next save.
    ZeileEinfuegen(5, QStringLiteral("<Autorisierungsklasse><Kunden"));
    EXPECT_THROW(MitarbeiterKlasse{5}, XmlException);
}

TEST_F(MitarbeiterKlasseDbTest, GespeichertUndNeuGeladenBleibtAllesErhalten) {
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    Fuellen(mitarbeiter);
    // Fuellen set 42; with 0 the save inserts a row and writes the new key back into ID, which is
    // 1 in the empty table.
    mitarbeiter.ID = 0;
    // An empty password has to stay empty through the save. It is not turned into a verifier, as
    // the comparison with QString() after loading shows.
    mitarbeiter.Passwort.clear();
    EXPECT_TRUE(mitarbeiter.Changed());
    mitarbeiter.SaveToDatabase();
    EXPECT_EQ(mitarbeiter.ID, 1u);
    EXPECT_FALSE(mitarbeiter.Changed());

    const MitarbeiterKlasse geladen(mitarbeiter.ID);
    EXPECT_EQ(geladen.ID, mitarbeiter.ID);
    EXPECT_EQ(geladen.Name, mitarbeiter.Name);
    EXPECT_EQ(geladen.Vorname, mitarbeiter.Vorname);
    EXPECT_EQ(geladen.Bemerkungen, mitarbeiter.Bemerkungen);
    EXPECT_EQ(geladen.Durchwahl, mitarbeiter.Durchwahl);
    EXPECT_EQ(geladen.email, mitarbeiter.email);
    EXPECT_EQ(geladen.Funktion, mitarbeiter.Funktion);
    EXPECT_EQ(geladen.Kuerzel, mitarbeiter.Kuerzel);
    EXPECT_EQ(geladen.Titel, mitarbeiter.Titel);
    EXPECT_EQ(geladen.Passwort, QString());
    ASSERT_TRUE(geladen.Geburtstag.has_value());
    EXPECT_EQ(geladen.Geburtstag->TotalSeconds(), mitarbeiter.Geburtstag->TotalSeconds());
    ASSERT_TRUE(geladen.Rechte);
    ErwarteGleicheRechte(*geladen.Rechte, *mitarbeiter.Rechte);

    // A second new staff member gets the next key; saving a stored one again
    // updates its row and keeps the columns the record does not carry.
    MitarbeiterKlasse zweiter = NeuerMitarbeiter();
    zweiter.Name = QStringLiteral("Ohne Rechte");
    zweiter.SaveToDatabase();
    EXPECT_EQ(zweiter.ID, 2u);
    EXPECT_TRUE(
        Db().SQLExecute(QStringLiteral("Update Mitarbeiter set MitSignatur=? where MitID=1"),
                        {QByteArray("Unterschrift")}));
    MitarbeiterKlasse wieder(1);
    // Emptied fields have to overwrite what the row held. Missing rights become an empty text and
    // a missing birthday the zero date, and both load as absent again at the end of the test.
    wieder.Rechte.reset();
    wieder.Geburtstag.reset();
    wieder.SaveToDatabase();
    EXPECT_EQ(Spalte(1, QStringLiteral("MitSignatur")).toByteArray(), QByteArray("Unterschrift"));
    EXPECT_EQ(Spalte(1, QStringLiteral("MitRechte")).toString(), QString());
    EXPECT_EQ(Spalte(1, QStringLiteral("MitGeburtstag")).toString(),
              QStringLiteral("0000-00-00 00:00:00"));
    // Three saves on two records leave two rows, so the save of the loaded record was an update
    // and no further insert.
    EXPECT_EQ(Db().SelectValue(QStringLiteral("Select count(*) from Mitarbeiter")).toInt(), 2);
    const MitarbeiterKlasse ohneRechte(1);
    EXPECT_FALSE(ohneRechte.Rechte);
    EXPECT_FALSE(ohneRechte.Geburtstag.has_value());
}

TEST_F(MitarbeiterKlasseDbTest, PasswortSpalteNieImKlartext) {
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    mitarbeiter.Name = QStringLiteral("Berger");
    mitarbeiter.Passwort = QStringLiteral("Geheim-123");
    ASSERT_TRUE(mitarbeiter.SaveToDatabase());

    const QString gespeichert = Spalte(1, QStringLiteral("MitPasswort")).toString();
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("Geheim"), Qt::CaseInsensitive));
    // The stored text has four parts divided by $: the scheme, the number of rounds, the salt in
    // hex and the derived value. The salt's 32 hex digits decode to the 16 bytes checked below.
    const QStringList teile = gespeichert.split(QLatin1Char('$'));
    ASSERT_EQ(teile.size(), 4) << gespeichert.toStdString();
    EXPECT_EQ(teile[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_GE(teile[1].toInt(), 100000) << "a slow derivation, not one round";
    EXPECT_EQ(QByteArray::fromHex(teile[2].toLatin1()).size(), 16);
    // The save replaces the typed password in the record as well. Otherwise record and row would
    // differ, and Changed() could not be false right after saving.
    EXPECT_EQ(mitarbeiter.Passwort, gespeichert);
    EXPECT_FALSE(mitarbeiter.Changed());

    // A verifier is stored as it is, not derived a second time.
    MitarbeiterKlasse geladen(1);
    EXPECT_EQ(geladen.Passwort, gespeichert);
    // The edit of another field brings about an ordinary save with a verifier in Passwort.
    // Deriving from it again would make the verifier itself the password and lock the user out.
    geladen.Funktion = QStringLiteral("Versand");
    ASSERT_TRUE(geladen.SaveToDatabase());
    EXPECT_EQ(Spalte(1, QStringLiteral("MitPasswort")).toString(), gespeichert);

    // The same password twice gets two different salts.
    MitarbeiterKlasse zweiter = NeuerMitarbeiter();
    zweiter.Passwort = QStringLiteral("Geheim-123");
    ASSERT_TRUE(zweiter.SaveToDatabase());
    EXPECT_NE(Spalte(2, QStringLiteral("MitPasswort")).toString(), gespeichert);

    // A password that an old row kept in the clear stays until the record is
    // saved (loading only reads), and leaves the table with that save.
    ZeileEinfuegen(9, QStringLiteral("ALL"), QString(), QStringLiteral("klartext"));
    MitarbeiterKlasse alt(9);
    EXPECT_EQ(Spalte(9, QStringLiteral("MitPasswort")).toString(), QStringLiteral("klartext"));
    // No field was touched here either; the save recognises that the column holds no verifier and
    // derives one from the text.
    ASSERT_TRUE(alt.SaveToDatabase());
    EXPECT_TRUE(Spalte(9, QStringLiteral("MitPasswort"))
                    .toString()
                    .startsWith(QStringLiteral("pbkdf2-sha256$")));
}

TEST_F(MitarbeiterKlasseDbTest, PasswoerterWerdenGeprueftUndAlteVerifiziererErsetzt) {
    MitarbeiterKlasse neu = NeuerMitarbeiter();
    neu.Passwort = QStringLiteral("Geheim-123");
    ASSERT_TRUE(neu.SaveToDatabase());
    // Passwort holds the verifier since the save, so the check has to derive from the given text
    // with the stored salt and compare the results. Letter case counts, and an empty text does not
    // pass.
    EXPECT_TRUE(neu.PasswortPruefen(QStringLiteral("Geheim-123")));
    EXPECT_FALSE(neu.PasswortPruefen(QStringLiteral("geheim-123")));
    EXPECT_FALSE(neu.PasswortPruefen(QString()));

    // A verifier of the earlier form: one round of SHA-256 over salt and
    // password.
    const QByteArray salz = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString alt =
        QStringLiteral("sha256$00112233445566778899aabbccddeeff$") +
        QString::fromLatin1(
            QCryptographicHash::hash(salz + "Alt-Passwort", QCryptographicHash::Sha256).toHex());
    ZeileEinfuegen(3, QString(), QString(), alt);
    MitarbeiterKlasse mitarbeiter(3);
    EXPECT_FALSE(mitarbeiter.PasswortPruefen(QStringLiteral("falsch")));
    EXPECT_EQ(Spalte(3, QStringLiteral("MitPasswort")).toString(), alt)
        << "a wrong password replaces nothing";

    // An edit that is not saved, set before the successful check. It shows whether the check
    // writes only the new verifier or saves the whole record along with it.
    mitarbeiter.Funktion = QStringLiteral("ungespeichert");
    // The right password is the one moment at which the old verifier can be replaced, since the
    // new form has to be derived from the password itself. The check therefore writes to the table
    // at once, without a call of SaveToDatabase.
    EXPECT_TRUE(mitarbeiter.PasswortPruefen(QStringLiteral("Alt-Passwort")));
    const QString ersetzt = Spalte(3, QStringLiteral("MitPasswort")).toString();
    EXPECT_TRUE(ersetzt.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_EQ(mitarbeiter.Passwort, ersetzt);
    EXPECT_EQ(Spalte(3, QStringLiteral("MitFunktion")).toString(), QStringLiteral("Versand"))
        << "only the verifier is written";
    EXPECT_TRUE(mitarbeiter.Changed()) << "the unsaved edit stays unsaved";
    // A freshly loaded record proves that the replaced verifier in the row still accepts the same
    // password.
    EXPECT_TRUE(MitarbeiterKlasse(3).PasswortPruefen(QStringLiteral("Alt-Passwort")));
}

// A save that the database refuses is one unit of work taken back: the row
// stays as it was, the user is told once, and the record keeps its changes
// (and its key) so that the editor can save them again.
TEST_F(MitarbeiterKlasseDbTest, EinGescheitertesSpeichernLaesstZeileUndAenderungenStehen) {
    // Has to be installed before the first failing save, so that the message lands in the script's
    // list and can be counted.
    test::ScriptedDialogsInstaller dialoge;
    // The update round loads and changes this row. The insert round only needs it to be there, so
    // that the count of 1 after the failure shows that no second row came in.
    ZeileEinfuegen(1, QString());
    for (const char* art : {"update", "insert"}) {
        SCOPED_TRACE(art);
        // The trigger makes SQLite refuse the statement itself, after the record has begun its
        // save. The code 1811 expected in the message is SQLite's extended code for a trigger's
        // abort: constraint 19 plus 7 times 256. Being temporary, the trigger belongs to the
        // connection and not to the file.
        ASSERT_TRUE(Db().SQLExecute(
            QStringLiteral("create temp trigger sperre before %1 on Mitarbeiter begin "
                           "select raise(abort, 'gesperrt'); end")
                .arg(QLatin1String(art))));
        // Without this commit the rollback of the failed save would also take back the trigger,
        // and the test would meet an open unit of work that is not the record's.
        ASSERT_TRUE(Db().Commit());
        const qsizetype gemeldet = dialoge->Messages().size();
        // Read anew in each round, because the first one ends with a successful save: the row then
        // holds "Geaendert update" instead of "Versand".
        const QString gespeichert = Spalte(1, QStringLiteral("MitFunktion")).toString();

        MitarbeiterKlasse mitarbeiter = QLatin1String(art) == QLatin1String("update")
                                            ? MitarbeiterKlasse(1)
                                            : NeuerMitarbeiter();
        mitarbeiter.Funktion = QStringLiteral("Geaendert ") + QLatin1String(art);
        mitarbeiter.Passwort = QStringLiteral("neu");
        // The key is 1 in the update round and 0 in the insert round. A failed insert must not
        // leave a key behind, or the next save would take the record for a stored one.
        const quint64 id = mitarbeiter.ID;
        EXPECT_FALSE(mitarbeiter.SaveToDatabase());

        EXPECT_EQ(dialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(dialoge->Messages().back().endsWith(
            QStringLiteral("Meldung der Datenbank: gesperrt (1811)")));
        EXPECT_TRUE(mitarbeiter.Changed());
        EXPECT_EQ(mitarbeiter.ID, id);
        // The typed password must still be in the clear after the failure, so that the later save
        // derives its verifier from it; the verifier made for the refused save is dropped.
        EXPECT_EQ(mitarbeiter.Passwort, QStringLiteral("neu"));
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Db().SelectValue(QStringLiteral("Select count(*) from Mitarbeiter")).toInt(), 1);
        EXPECT_EQ(Spalte(1, QStringLiteral("MitFunktion")).toString(), gespeichert);
        // The cause has to be gone and committed before the same record is saved once more.
        // Nothing is entered again in between, which is what the kept changes are for.
        ASSERT_TRUE(Db().SQLExecute(QStringLiteral("drop trigger sperre")));
        ASSERT_TRUE(Db().Commit());

        EXPECT_TRUE(mitarbeiter.SaveToDatabase()) << "the kept input saves once the cause is gone";
        EXPECT_FALSE(mitarbeiter.Changed());
    }
}

TEST(MitarbeiterKlasseTest, OhneDatenbankScheitertLadenUndSpeichern) {
    // A precondition of the test: a database left installed by another test would let the calls
    // below reach a table. Without one, both throw, unlike a save that the database refuses, which
    // returns false.
    ASSERT_EQ(Merixmodul::Datenbank(), nullptr);
    EXPECT_THROW(MitarbeiterKlasse{1}, std::runtime_error);
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    EXPECT_THROW(mitarbeiter.SaveToDatabase(), std::runtime_error);
}

TEST(MitarbeiterKlasseTest, XmlUndZurueckOhneNameUndPasswort) {
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    Fuellen(mitarbeiter);
    // Set so that its absence from the text means something. The name can be searched for safely
    // because the e-mail address spells it with oe and does not match.
    mitarbeiter.Passwort = QStringLiteral("sha256$irgendwas");

    const XmlDocument dokument = mitarbeiter.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));
    const QString text = dokument.ToString();
    EXPECT_FALSE(text.contains(QStringLiteral("Köhler")));
    EXPECT_FALSE(text.contains(QStringLiteral("sha256")));

    // The element order the stored forms keep.
    const XmlElement wurzel = dokument.DocumentElement();
    QStringList namen;
    // Collects the child names in document order. ID and birthday are attributes and so do not
    // appear, the field email is written as Email, and the rights stand under their own class name
    // between Kuerzel and Titel.
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) namen << wurzel.Child(i).Name();
    EXPECT_EQ(namen, QStringList({"Bemerkungen", "Durchwahl", "Email", "Funktion", "Kuerzel",
                                  "Autorisierungsklasse", "Titel", "Vorname"}));
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("Geburtstag")),
              QStringLiteral("1981-07-14 06:30:15"));
    EXPECT_EQ(wurzel.GetAttribute(QStringLiteral("KennID")), QStringLiteral("42"));

    // Reads from the text and not from the document in memory, so that escaping and encoding are
    // part of the round trip.
    const XmlDocument wieder{text};
    const MitarbeiterKlasse gelesen(wieder.DocumentElement());
    EXPECT_EQ(gelesen.Bemerkungen, mitarbeiter.Bemerkungen);
    EXPECT_EQ(gelesen.Durchwahl, mitarbeiter.Durchwahl);
    EXPECT_EQ(gelesen.email, mitarbeiter.email);
    EXPECT_EQ(gelesen.Funktion, mitarbeiter.Funktion);
    EXPECT_EQ(gelesen.Kuerzel, mitarbeiter.Kuerzel);
    EXPECT_EQ(gelesen.Titel, mitarbeiter.Titel);
    EXPECT_EQ(gelesen.Vorname, mitarbeiter.Vorname);
    EXPECT_EQ(gelesen.ID, 42u);
    ASSERT_TRUE(gelesen.Geburtstag.has_value());
    EXPECT_EQ(gelesen.Geburtstag->TotalSeconds(), mitarbeiter.Geburtstag->TotalSeconds());
    ASSERT_TRUE(gelesen.Rechte);
    ErwarteGleicheRechte(*gelesen.Rechte, *mitarbeiter.Rechte);
    EXPECT_TRUE(gelesen.Name.isEmpty());
    EXPECT_TRUE(gelesen.Passwort.isEmpty());

    // Empty values are left out, and a record without rights has no rights
    // element.
    MitarbeiterKlasse leer = NeuerMitarbeiter();
    leer.Vorname = QStringLiteral("Jana");
    const XmlElement kurz = leer.XML().DocumentElement();
    ASSERT_EQ(kurz.ChildCount(), 1);
    EXPECT_EQ(kurz.Child(0).Name(), QStringLiteral("Vorname"));
}

TEST(MitarbeiterKlasseTest, AltesXmlInAndererSchreibweise) {
    // The first case differs in letter case throughout and gives only a date. The second repeats
    // Vorname, where the last one wins, mixes in loose text, and carries Name and Passwort, which
    // reading ignores. The third has another root name, so not even its KennID is taken.
    const struct {
        const char* xml;
        bool gelesen;
    } faelle[] = {
        {"<MITARBEITERKLASSE geburtstag='1990-12-24' KENNID='17'>"
         "<vorname>Ute</vorname><KUERZEL>US</KUERZEL><email>u@example.org</email>"
         "<autorisierungsklasse><kunden lesen='TRUE'/></autorisierungsklasse>"
         "</MITARBEITERKLASSE>",
         true},
        {"<MitarbeiterKlasse KennID='17' Geburtstag='1990-12-24 00:00:00'>"
         "<Vorname>Alt</Vorname>Text zwischen den Werten<Vorname>Ute</Vorname>"
         "<Kuerzel>US</Kuerzel><Email>u@example.org</Email><Name>Sommer</Name>"
         "<Passwort>klar</Passwort>"
         "<Autorisierungsklasse><Kunden Lesen='true'/></Autorisierungsklasse>"
         "</MitarbeiterKlasse>",
         true},
        {"<Mitarbeiter KennID='17'><Vorname>Ute</Vorname></Mitarbeiter>", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.xml);
        MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
        // No case carries these two elements, so they show whether reading clears the record first
        // or only overwrites what it finds.
        mitarbeiter.Funktion = QStringLiteral("bleibt");
        mitarbeiter.Titel = QStringLiteral("bleibt auch");
        const XmlDocument dokument{QString::fromUtf8(fall.xml)};
        mitarbeiter.ReadXML(dokument.DocumentElement());

        // Values the element does not carry keep what the record held.
        EXPECT_EQ(mitarbeiter.Funktion, QStringLiteral("bleibt"));
        EXPECT_EQ(mitarbeiter.Titel, QStringLiteral("bleibt auch"));
        EXPECT_TRUE(mitarbeiter.Name.isEmpty());
        EXPECT_TRUE(mitarbeiter.Passwort.isEmpty());
        if (!fall.gelesen) {
            EXPECT_EQ(mitarbeiter.ID, 0u);
            EXPECT_TRUE(mitarbeiter.Vorname.isEmpty());
            continue;
        }
        EXPECT_EQ(mitarbeiter.ID, 17u);
        EXPECT_EQ(mitarbeiter.Vorname, QStringLiteral("Ute"));
        EXPECT_EQ(mitarbeiter.Kuerzel, QStringLiteral("US"));
        EXPECT_EQ(mitarbeiter.email, QStringLiteral("u@example.org"));
        ASSERT_TRUE(mitarbeiter.Geburtstag.has_value());
        // Both accepted spellings end in the same value: a date without a time is filled up with
        // midnight.
        EXPECT_EQ(mitarbeiter.Geburtstag->SQLDateTime(), QStringLiteral("1990-12-24 00:00:00"));
        ASSERT_TRUE(mitarbeiter.Rechte);
        EXPECT_EQ(mitarbeiter.Rechte->Kunden->Kennung(), QStringLiteral("1"));
        // The rights element names only Kunden; an area it does not mention has no rights, hence
        // 0.
        EXPECT_EQ(mitarbeiter.Rechte->Angebote->Kennung(), QStringLiteral("0"));
    }

    // Without the attributes, ID and birthday keep their values.
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    mitarbeiter.ID = 5;
    mitarbeiter.Geburtstag = Date(2000, 1, 2);
    mitarbeiter.ReadXML(XmlDocument(QStringLiteral("<Mitarbeiterklasse/>")).DocumentElement());
    EXPECT_EQ(mitarbeiter.ID, 5u);
    EXPECT_TRUE(mitarbeiter.Geburtstag.has_value());
    // The zero date reads as no birthday.
    mitarbeiter.ReadXML(
        XmlDocument(QStringLiteral("<Mitarbeiterklasse Geburtstag='0000-00-00 00:00:00'/>"))
            .DocumentElement());
    EXPECT_FALSE(mitarbeiter.Geburtstag.has_value());
}

TEST(MitarbeiterKlasseTest, JedesVerglicheneFeldZaehltBisAufDenBuchstaben) {
    using Aenderung = void (*)(MitarbeiterKlasse&);
    // Each change is as small as its field allows: one letter in lower case, a trailing blank,
    // second 15 to 16, ö to Ö. A comparison that ignored case or trimmed texts would miss it.
    const struct {
        const char* feld;
        Aenderung aendern;
    } faelle[] = {
        {"Bemerkungen",
         [](MitarbeiterKlasse& m) { m.Bemerkungen[0] = m.Bemerkungen[0].toLower(); }},
        {"Durchwahl", [](MitarbeiterKlasse& m) { m.Durchwahl += QLatin1Char(' '); }},
        {"email", [](MitarbeiterKlasse& m) { m.email = m.email.toLower(); }},
        {"Funktion", [](MitarbeiterKlasse& m) { m.Funktion[0] = m.Funktion[0].toLower(); }},
        {"Geburtstag", [](MitarbeiterKlasse& m) { m.Geburtstag->SetSecond(16); }},
        {"Geburtstag fehlt", [](MitarbeiterKlasse& m) { m.Geburtstag.reset(); }},
        {"Kuerzel", [](MitarbeiterKlasse& m) { m.Kuerzel = QStringLiteral("JKÖ"); }},
        {"Name", [](MitarbeiterKlasse& m) { m.Name = QStringLiteral("KÖhler"); }},
        {"Passwort", [](MitarbeiterKlasse& m) { m.Passwort = QStringLiteral("x"); }},
        {"Titel", [](MitarbeiterKlasse& m) { m.Titel = QStringLiteral("dr."); }},
        {"Vorname", [](MitarbeiterKlasse& m) { m.Vorname = QStringLiteral("JAna"); }},
        {"Rechte", [](MitarbeiterKlasse& m) { m.Rechte->Voreinstellungen->Lesen = true; }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
        Fuellen(mitarbeiter);
        EXPECT_TRUE(mitarbeiter.Changed());
        // Takes the present values as the baseline. Before this call the filled record counts as
        // changed, after it as unchanged, so the last check of the round rests on the one change
        // alone. The rights are altered in place behind the same pointer, so comparing pointers
        // would not notice them.
        mitarbeiter.SetOldValues();
        EXPECT_FALSE(mitarbeiter.Changed());
        fall.aendern(mitarbeiter);
        EXPECT_TRUE(mitarbeiter.Changed());
    }

    // ID is no compared field, and a record without rights depends on the ten
    // fields alone.
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    Fuellen(mitarbeiter);
    mitarbeiter.Rechte.reset();
    mitarbeiter.SetOldValues();
    mitarbeiter.ID = 99;
    EXPECT_FALSE(mitarbeiter.Changed());
    // The flag cannot be forced on this record: with all compared values equal to the baseline,
    // both queries still answer false.
    mitarbeiter.SetGeaendert(true);
    EXPECT_FALSE(mitarbeiter.Geaendert());
    EXPECT_FALSE(mitarbeiter.Changed());
}

TEST(MitarbeiterKlasseTest, DruckvariablenSetzenGenauDieSechsCodes) {
    MitarbeiterKlasse mitarbeiter = NeuerMitarbeiter();
    Fuellen(mitarbeiter);
    // An empty title must still set its code, as the last two checks show; leaving it out would
    // keep whatever value the dictionary held before.
    mitarbeiter.Titel.clear();

    Dictionary<QVariant> werte;
    werte.SetValue(QStringLiteral("ddt"), QStringLiteral("bleibt"));
    // The key differs from the code mzn only in letter case, so it has to be replaced and not
    // doubled. With ddt, which is no code of the record, that makes 6 + 1 = 7 entries.
    werte.SetValue(QStringLiteral("MZN"), QStringLiteral("wird ersetzt"));
    mitarbeiter.SetDictionaryValues(werte);

    EXPECT_EQ(werte.Count(), 7);
    EXPECT_EQ(werte.Lookup(QStringLiteral("ddt")).toString(), QStringLiteral("bleibt"));
    EXPECT_EQ(werte.Lookup(QStringLiteral("mzn")).toString(), QStringLiteral("Köhler"));
    EXPECT_EQ(werte.Lookup(QStringLiteral("mvn")).toString(), QStringLiteral("Jana"));
    EXPECT_EQ(werte.Lookup(QStringLiteral("mkz")).toString(), QStringLiteral("JKö"));
    EXPECT_EQ(werte.Lookup(QStringLiteral("mdw")).toString(), QStringLiteral("-27"));
    EXPECT_EQ(werte.Lookup(QStringLiteral("mfn")).toString(), QStringLiteral("Druckvorstufe"));
    // HasKey comes first because an empty text from Lookup alone would not tell an empty entry
    // from a missing one.
    ASSERT_TRUE(werte.HasKey(QStringLiteral("mtt")));
    EXPECT_EQ(werte.Lookup(QStringLiteral("mtt")).toString(), QString());
}

}  // namespace
}  // namespace merix
