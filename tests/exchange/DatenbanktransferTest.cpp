/*
 * Writes client databases to the binary transfer file, reads them back into other client files and
 * compares what arrives. The format is pinned by exact bytes and sizes, the content by SQL
 * comparison of source and target, and the error paths by damaging a sound export at computed or
 * random places. Imports ask through scripted dialogs, so an answer has to be queued before each
 * import that is meant to reach its question. The fixture holds the current client, which both the
 * export and the import work on.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <random>

#include "Shopdaten.h"
#include "database/Datenbankaktualisierung.h"
#include "database/Datenbankschema.h"
#include "exchange/Datenbanktransfer.h"
#include "exchange/Transferlayout.h"
#include "platform/Binaerstrom.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {
namespace {

using Transferlayout::Form;

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of passing unnoticed.
QByteArray Datei(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, and the calling test runs on; the same holds for
// Ausfuehren.
void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    ASSERT_EQ(datei.write(inhalt), inhalt.size());
}

// Stops at the first statement that fails, so the rest are neither run nor committed.
void Ausfuehren(SQLiteDatabase& db, std::initializer_list<const char*> anweisungen) {
    for (const char* sql : anweisungen)
        ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(sql)))
            << sql << ": " << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
}

// Exports into memory. The bytes are taken while the stream still exists, so this relies on
// Schreiben having flushed it; code that uses a Binaerstrom directly has to call Leeren first.
Datenbanktransfer::Exportergebnis Export(SQLiteDatabase& db, QByteArray& datei,
                                         const Date& zeitpunkt = Date()) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Binaerstrom strom(puffer);
    auto ergebnis = Datenbanktransfer::Schreiben(db, strom, zeitpunkt);
    EXPECT_FALSE(ergebnis.Fehler.has_value()) << ergebnis.Fehler.value_or(QString()).toStdString();
    datei = puffer.data();
    return ergebnis;
}

QByteArray Export(SQLiteDatabase& db) {
    QByteArray datei;
    Export(db, datei);
    return datei;
}

// The file's form of a whole number, lowest byte first on every host: 4 becomes 04 00 00 00. The
// tests use it both to search for counts and lengths and to overwrite them.
QByteArray Int32(qint32 wert) {
    char bytes[4];
    qToLittleEndian(wert, bytes);
    return QByteArray(bytes, 4);
}

// A column as both sides must agree on it: what the file carries of it, so
// that a NULL and an empty text, or a text and a blob of the same bytes,
// count as equal.
QString Vergleich(const Transferlayout::Spalte& spalte) {
    const QString name = SqlName(QLatin1String(spalte.Name));
    switch (spalte.Art) {
        case Form::UInt64:
            return QStringLiteral("cast(ifnull(%1,0) as integer)").arg(name);
        // The mask keeps the low 32 bits, which is all the file holds. 4294967301 and 5 both give
        // 5, and -1 gives 4294967295 on either side, so a shortened value counts as carried.
        case Form::Int32:
            // A yes-or-no column's 'true' travels as 1.
            return QStringLiteral(
                       "((case when lower(%1) = 'true' then 1 else cast(ifnull(%1,0) as integer) "
                       "end) & 4294967295)")
                .arg(name);
        case Form::Double:
            return QStringLiteral("cast(ifnull(%1,0) as real)").arg(name);
        case Form::Boolean:
            return QStringLiteral("(%1 = 1 or %1 = 'true')").arg(name);
        // Only zero or not zero survives the transfer, so a 2 in the source equals a 1 in the
        // target.
        case Form::ZahlAlsBoolean:
            return QStringLiteral("(cast(ifnull(%1,0) as integer) <> 0)").arg(name);
        default:
            return QStringLiteral("ifnull(cast(%1 as blob), x'')").arg(name);
    }
}

// The rows of the file's tables in the database and in the attached "quelle"
// that differ in a carried column, both ways.
qint64 Unterschiede(SQLiteDatabase& db) {
    // EXCEPT compares sets of rows, so repeated rows collapse into one. Where a block carries the
    // row number, rowid joins the comparison and keeps rows of equal content apart.
    qint64 anzahl = 0;
    for (const auto& block : Transferlayout::kBloecke) {
        QStringList werte;
        if (block.MitZeilennummer) werte << QStringLiteral("rowid");
        for (const auto& spalte : block.Spalten) werte << Vergleich(spalte);
        // The column expressions have already had their %1 filled in by Vergleich, so the only
        // placeholder left is the one for the schema name.
        const QString auswahl = QStringLiteral("select ") + werte.join(u',') +
                                QStringLiteral(" from %1.") + SqlName(QLatin1String(block.Tabelle));
        // EXCEPT finds only rows of the left side that the right side lacks. A row lost in the
        // import shows up solely when "quelle" stands on the left.
        for (const auto& [links, rechts] : {std::pair{"main", "quelle"}, {"quelle", "main"}}) {
            const QVariant unterschied = db.SelectValue(
                QStringLiteral("select count(*) from (") + auswahl.arg(QLatin1String(links)) +
                QStringLiteral(" except ") + auswahl.arg(QLatin1String(rechts)) + u')');
            EXPECT_FALSE(db.Error()) << block.Tabelle << ": " << db.ErrorMessage().toStdString();
            EXPECT_EQ(unterschied.toLongLong(), 0) << block.Tabelle << " from " << links;
            anzahl += unterschied.toLongLong();
        }
    }
    return anzahl;
}

class Datenbanktransfertest : public ::testing::Test {
  protected:
    QString Pfad(const QString& name) const { return mMandant.Ordner() + u'/' + name; }

    // Creates an empty client file and makes it the current one, as the target of an import. Tests
    // fetch mMandant.Db() again after this call instead of using a reference to the earlier
    // client. The folder stays the same, so a transfer file written before is still found through
    // Pfad.
    void FrischerMandant(const QString& name) {
        auto neu = Merixmodul::DatenbankschemaAnlegen(Pfad(name));
        ASSERT_TRUE(neu);
        mMandant.Installieren(std::move(neu));
    }

    // What an import may change, as text.
    QString Stand() {
        return mMandant.Db()
            .SelectValue(
                "Select (Select group_concat(KnNummer || '/' || ifnull(KnFirma,'')) from Kunden) "
                "|| '|' || (Select group_concat(ForID || ForName) from Formate) || '|' || (Select "
                "group_concat(VorKennung || '=' || ifnull(VorInhalt,'')) from Vorgabe)")
            .toString();
    }

    Testdatenbank mMandant;
    // Stands in for the windows: answers come from a queue, and messages and calls are recorded
    // for the tests to inspect.
    ScriptedDialogsInstaller mDialoge;
};

TEST_F(Datenbanktransfertest, WritesTheFixedLayoutByteForByte) {
    // No table of the 23: the header and 23 blocks of name and count 0.
    {
        SQLiteDatabase leer(Pfad("leer.db"));
        ASSERT_TRUE(leer.CreateDatabaseFile());
        Date zeitpunkt;
        zeitpunkt.SetTotalSeconds(3786912000.0);
        QByteArray datei;
        Export(leer, datei, zeitpunkt);
        ASSERT_EQ(datei.size(), 382);
        // The leading byte is the length of the text that follows: 0x17 is 23, the length of
        // "Merix Datenbanktransfer", which makes 24 bytes in all.
        EXPECT_EQ(datei.left(24), QByteArray("\x17Merix Datenbanktransfer"));
        QBuffer puffer(&datei);
        puffer.open(QIODevice::ReadOnly);
        Binaerstrom strom(puffer);
        // The stream has no index, so the header text must be read past before the date, and the
        // date before the first block.
        strom.PStringLesen();
        EXPECT_EQ(Datenbanktransfer::TransferDatumLesen(strom).TotalSeconds(), 3786912000.0);
        EXPECT_EQ(strom.PStringLesen(), "Angebote");
        EXPECT_EQ(strom.Int32Lesen(), 0);
        // One length byte, ten letters and a count of four bytes make the last 15 bytes of the
        // file, so nothing follows the last block.
        EXPECT_EQ(datei.right(15), QByteArray("\x0Arechnungen") + Int32(0));
    }
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        Binaerstrom strom(puffer);
        // The length counts bytes and not characters: "Bär" has three letters but takes four bytes
        // in UTF-8, because ä becomes c3 a4.
        TransferStringSchreiben(strom, QStringLiteral("Bär").toUtf8());
        ASSERT_TRUE(strom.Leeren());
        EXPECT_EQ(puffer.data().toHex(' '), "04 00 00 00 42 c3 a4 72");
    }

    // A row whose texts are all empty takes the layout's fixed bytes alone.
    SQLiteDatabase& db = mMandant.Db();
    struct Fall {
        const char* einfuegen;
        qsizetype bytes;
    };
    // Counts have a fixed width, so the growth of the file is exactly the size of the new row. The
    // rows of earlier cases stay in the database, which is why the size is measured again each
    // time. The NULL key shows that NULL takes no more room than an empty text.
    for (const Fall& fall : {Fall{"Insert into Angebote (AngID) values (1)", 88},
                             Fall{"Insert into Aktauftraege (AufNummer) values (NULL)", 115},
                             Fall{"Insert into Rechnungen (RngNummer) values ('')", 122}}) {
        const qsizetype vorher = Export(db).size();
        Ausfuehren(db, {fall.einfuegen});
        EXPECT_EQ(Export(db).size() - vorher, fall.bytes) << fall.einfuegen;
    }
    const QByteArray datei = Export(db);
    // This 23 is the length byte of the header text and not the number of tables.
    EXPECT_EQ(datei.at(0), 23);
    // Texts by their UTF-8 bytes, dates as their stored text in a PString.
    Ausfuehren(db, {"Insert into Kunden (KnNummer, KnFirma, KnAnlagedatum) values ('1', 'Bär', "
                    "'2024-03-01')"});
    const QByteArray mitKunde = Export(db);
    // Three long strings in a row: the number "1" with length 1, an empty text that consists of
    // its length alone, and the company name with length 4.
    EXPECT_TRUE(mitKunde.contains(Int32(1) + "1" + Int32(0) + Int32(4) + "B\xC3\xA4r"));
    // The literal is split because a hex escape takes in every hex digit that follows; written
    // together, "\x0A2024" would no longer mean the length byte 10 and then the date.
    EXPECT_TRUE(
        mitKunde.contains(QByteArray("\x0A"
                                     "2024-03-01")));
}

TEST_F(Datenbanktransfertest, CountsIntegersThatLoseTheirHighBits) {
    SQLiteDatabase& db = mMandant.Db();
    // 4294967301 is 2^32 + 5, so its low 32 bits are 5 and the row is counted as shortened. -1
    // fits into 32 signed bits and must arrive unchanged without being counted.
    Ausfuehren(db, {"Insert into Positionen (PosNr, PosRedTax) values (1, 4294967301)",
                    "Insert into Positionen (PosNr, PosRedTax) values (2, -1)",
                    "Insert into LFPmachine (LfpID, LfpSchmalSchnell) values (1, 'true')",
                    "Insert into LFPmachine (LfpID, LfpSchmalSchnell) values (2, 1)"});
    QByteArray datei;
    const auto ergebnis = Export(db, datei);
    EXPECT_EQ(ergebnis.Gekuerzt, QStringList{"Positionen.PosRedTax (1)"});

    FrischerMandant("Ziel.mxb");
    Schreiben(Pfad("Transferdaten.mxt"), datei);
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datenbanktransfer::Einlesen(Pfad("Transferdaten.mxt")));
    SQLiteDatabase& ziel = mMandant.Db();
    EXPECT_EQ(ziel.SelectValue("Select group_concat(PosRedTax) from (Select PosRedTax from "
                               "Positionen order by PosNr)")
                  .toString(),
              "5,-1");
    // The large-format flag as its record reads it: 'true' is no number.
    EXPECT_EQ(ziel.SelectValue("Select group_concat(LfpSchmalSchnell) from (Select "
                               "LfpSchmalSchnell from LFPmachine order by LfpID)")
                  .toString(),
              "0,1");

    // The closing message of the export names the column.
    mDialoge->QueueSaveFile(Pfad("Zweite.mxt"));
    // 8589934592 is 2 * 2^32, so its low 32 bits are all 0. The update hits both rows, hence the
    // count of 2 in the message.
    Ausfuehren(ziel, {"Update Positionen set PosRedTax = 8589934592"});
    Merixmodul::DatenbanktransferExport();
    EXPECT_EQ(mDialoge->CallsOf(ScriptedDialogs::CallKind::SaveFile).back().SuggestedName,
              "Transferdaten.mxt");
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("Positionen.PosRedTax (2)"));
}

// Yes-or-no columns that the file carries as numbers hold the text 'true' in
// many rows; each must arrive as the truth the program read before. A
// fraction in a whole-number column is rounded, and the export says so.
TEST_F(Datenbanktransfertest, CarriesEveryTruthAndRoundsFractionsOfWholeNumbers) {
    // Each entry names a table, a yes-or-no column and the key column that tells its test rows
    // apart. Positionen appears twice, so the keys must differ between entries and not just
    // between tables.
    const struct {
        const char* tabelle;
        const char* spalte;
        const char* schluessel;
    } spalten[] = {
        {"Positionen", "PosBerechnung", "PosNr"},
        {"Positionen", "PosAnzeige", "PosNr"},
        {"Aktauftraege", "AufGeschlossen", "AufNummer"},
        {"Angebote", "AngAuftrag", "AngID"},
        {"Kunden", "KnBankeinzug", "KnNummer"},
        {"Papiere", "PapVollpack", "PapID"},
        {"maschinen", "msistfarbe", "msid"},
        {"Aufzaehlungen", "AnDefault", "Anfolge"},
    };
    // Stored spelling, then what the fresh file must hold.
    const std::pair<const char*, qint64> werte[] = {
        {"'true'", 1}, {"'false'", 0}, {"1", 1}, {"0", 0}, {"'TRUE'", 1}};
    SQLiteDatabase& db = mMandant.Db();
    // Each column has rows of its own, keyed from 10 times its place on.
    for (int k = 0; k < int(std::size(spalten)); ++k)
        for (int i = 0; i < int(std::size(werte)); ++i)
            ASSERT_TRUE(db.SQLExecute(QStringLiteral("Insert into %1 (%2, %3) values (%4, %5)")
                                          .arg(QLatin1String(spalten[k].tabelle),
                                               QLatin1String(spalten[k].schluessel),
                                               QLatin1String(spalten[k].spalte))
                                          .arg(10 * k + i)
                                          .arg(QLatin1String(werte[i].first))))
                << spalten[k].tabelle << ": " << db.ErrorMessage().toStdString();
    // 1.5 is rounded to 2 and reported, while the 2 is already whole and is not. After the import
    // both rows read 2, and only the count of 1 in the message tells them apart.
    Ausfuehren(db, {"Insert into OffsetFarben (OFID, OFReichweite) values (1, 1.5)",
                    "Insert into OffsetFarben (OFID, OFReichweite) values (2, 2)"});
    mDialoge->QueueSaveFile(Pfad("Transferdaten.mxt"));
    Merixmodul::DatenbanktransferExport();
    EXPECT_TRUE(mDialoge->Messages().constLast().contains(
        "auf ganze Zahlen gerundet (Anzahl in Klammern): OffsetFarben.OFReichweite (1)"))
        << mDialoge->Messages().constLast().toStdString();

    FrischerMandant("Ziel.mxb");
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datenbanktransfer::Einlesen(Pfad("Transferdaten.mxt")));
    SQLiteDatabase& ziel = mMandant.Db();
    // The same sequence holds for every column, in the order of the stored spellings: 1,0,1,0,1.
    QStringList erwartet;
    for (const auto& wert : werte) erwartet << QString::number(wert.second);
    // The key range picks out the rows of one entry: for k = 1 it is 10 to 19, of which 10 to 14
    // are filled, while 0 to 4 in the same table belong to PosBerechnung. More than ten spellings
    // would run into the next entry's keys.
    for (int k = 0; k < int(std::size(spalten)); ++k)
        EXPECT_EQ(ziel.SelectValue(QStringLiteral("Select group_concat(%1) from (Select %1 from "
                                                  "%2 where %3 between %4 and %5 order by %3)")
                                       .arg(QLatin1String(spalten[k].spalte),
                                            QLatin1String(spalten[k].tabelle),
                                            QLatin1String(spalten[k].schluessel))
                                       .arg(10 * k)
                                       .arg(10 * k + 9))
                      .toString(),
                  erwartet.join(u','))
            << spalten[k].tabelle << "." << spalten[k].spalte;
    EXPECT_EQ(ziel.SelectValue("Select group_concat(OFReichweite) from (Select OFReichweite from "
                               "OffsetFarben order by OFID)")
                  .toString(),
              "2,2");
}

TEST_F(Datenbanktransfertest, AFailedExportKeepsTheExistingFile) {
    const QByteArray alt("die Transferdatei von gestern");
    Schreiben(Pfad("Transferdaten.mxt"), alt);
    // A client file that lacks a column of the layout cannot give its rows.
    Ausfuehren(mMandant.Db(), {"Drop Table Kunden", "Create Table Kunden(KnNummer Text)"});
    EXPECT_FALSE(Datenbanktransfer::DateiSchreiben(Pfad("Transferdaten.mxt")));
    // The failure is told in a single message, which names the missing column and says that the
    // file on disk was kept.
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages().constFirst().contains("KnAnrede"));
    EXPECT_TRUE(mDialoge->Messages().constFirst().contains("unverändert"));
    EXPECT_EQ(Datei(Pfad("Transferdaten.mxt")), alt);
}

TEST_F(Datenbanktransfertest, CarriesTheTwentyYearShopIntoAFreshClientFile) {
    QString fehler;
    const QString shop = Shopdatei(&fehler);
    // Without the shop file there is nothing to compare, so the test is skipped with the reason
    // and not counted as failed.
    if (shop.isEmpty()) GTEST_SKIP() << fehler.toStdString();
    // Works on a copy, because the updates below change the data and the shop file itself must
    // stay as it is.
    ASSERT_TRUE(QFile::copy(shop, Pfad("Shop.mxb")));
    auto quelle = std::make_unique<SQLiteDatabase>(Pfad("Shop.mxb"));
    ASSERT_TRUE(quelle->Connect());
    mMandant.Installieren(std::move(quelle));
    // Gives values to columns that the transfer file does not carry. The question before the
    // import has to name them, and in the new client they must be null.
    Ausfuehren(mMandant.Db(), {"Update Artikel set ArtRabattflag = 1, ArtGrundpreis = 2.5",
                               "Update Positionen set PosArtikelrechner = 1"});
    ASSERT_TRUE(Datenbanktransfer::DateiSchreiben(Pfad("Transferdaten.mxt")));

    FrischerMandant("Neu.mxb");
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datenbanktransfer::Einlesen(Pfad("Transferdaten.mxt")));
    const auto fragen = mDialoge->CallsOf(ScriptedDialogs::CallKind::Ask);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_TRUE(fragen[0].Message.contains("Angebote, Ansprechpartner"));
    EXPECT_TRUE(fragen[0].Explanation.contains("artikel.ArtRabattflag"));
    EXPECT_TRUE(fragen[0].Explanation.contains("Positionen.PosArtikelrechner"));
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("wurde eingelesen"));

    SQLiteDatabase& db = mMandant.Db();
    // The schema name has to be "quelle", since Unterschiede builds its queries with it.
    ASSERT_TRUE(db.SQLExecute("Attach ? as quelle", {Pfad("Shop.mxb")}));
    EXPECT_EQ(Unterschiede(db), 0);
    // Guards the comparison above: two empty tables would also show no difference.
    EXPECT_GT(db.SelectValue("Select count(*) from Positionen").toLongLong(), 100000);
    EXPECT_EQ(db.SelectValue("Select count(*) from Artikel where ArtRabattflag is not null or "
                             "ArtGrundpreis is not null or ArtPreisliste is not null")
                  .toLongLong(),
              0);
    EXPECT_EQ(db.SelectValue("Select count(*) from Positionen where PosArtikelrechner is not "
                             "null")
                  .toLongLong(),
              0);
    EXPECT_EQ(db.SelectValue("Select count(*) from PosGruppen where GrpAnmerkung is not null")
                  .toLongLong(),
              0);
}

TEST_F(Datenbanktransfertest, AnOlderFileIsRaisedAndANewerOneRefused) {
    SQLiteDatabase& db = mMandant.Db();
    // Only the version entry differs between the two exports, so the customer 1001 is in both
    // files and can prove later that the older one was read in.
    Ausfuehren(db, {"Insert into Kunden (KnNummer) values ('1001')",
                    "Update Vorgabe set VorInhalt='15' where VorKennung='Datenbankversion'"});
    ASSERT_TRUE(Datenbanktransfer::DateiSchreiben(Pfad("v15.mxt")));
    Ausfuehren(db, {"Update Vorgabe set VorInhalt='17' where VorKennung='Datenbankversion'"});
    ASSERT_TRUE(Datenbanktransfer::DateiSchreiben(Pfad("v17.mxt")));

    FrischerMandant("Neu.mxb");
    const QString vorher = Stand();
    // No answer is queued here, since a newer version is to be refused before the question is put.
    EXPECT_FALSE(Datenbanktransfer::Einlesen(Pfad("v17.mxt")));
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("neueren Programmversion"));
    EXPECT_EQ(Stand(), vorher);

    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datenbanktransfer::Einlesen(Pfad("v15.mxt")));
    // The client opens anew after an import, and its upgrade runs there.
    ASSERT_TRUE(Merixmodul::DatenbankAktualisieren());
    EXPECT_EQ(mMandant.Db()
                  .SelectValue("Select VorInhalt from Vorgabe where VorKennung='Datenbankversion'")
                  .toString(),
              "16");
    EXPECT_EQ(mMandant.Db().SelectValue("Select KnNummer from Kunden").toString(), "1001");
}

TEST_F(Datenbanktransfertest, ABadFileChangesNothingAndIsToldOnce) {
    SQLiteDatabase& db = mMandant.Db();
    Ausfuehren(db, {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Alt')",
                    "Insert into Formate (ForID, ForName) values (1, 'A4')"});
    const QByteArray gut = Export(db);
    // Settings that name no single version: read in, the next start would
    // refuse the client file.
    Ausfuehren(db, {"Insert into Vorgabe (rowid, VorKennung, VorInhalt, VorUser) values (0, "
                    "'Datenbankversion', '99', 0)"});
    const QByteArray zweiVersionen = Export(db);
    Ausfuehren(db, {"Delete from Vorgabe where rowid=0", "Update Vorgabe set VorUser=5"});
    const QByteArray einesBenutzers = Export(db);
    Ausfuehren(db, {"Update Vorgabe set VorUser=0"});
    // The format row exists in the exported files but no longer in the client, so an import that
    // went through by mistake would bring it back.
    Ausfuehren(db, {"Update Kunden set KnFirma='Neu'", "Delete from Formate"});
    const QString vorher = Stand();

    // Where the Kunden block's first text (its customer number) begins.
    const qsizetype kunden = gut.indexOf(QByteArray("\x06Kunden"));
    ASSERT_GT(kunden, 0);
    // Skips the length byte and six letters of the table name (7), the row count (4) and the 8
    // bytes that stand before the first text of a row.
    const qsizetype nummer = kunden + 7 + 4 + 8;
    // Confirms the computed place, so that a changed layout fails here and the damage below does
    // not land on other bytes.
    ASSERT_EQ(gut.mid(nummer, 8), Int32(4) + "1001");
    // Overwrites only the length before the customer number; the four bytes of text stay, so
    // length and content no longer agree.
    auto mitLaenge = [&](qint32 laenge) {
        QByteArray datei = gut;
        datei.replace(nummer, 4, Int32(laenge));
        return datei;
    };
    QByteArray unbekannt = gut;
    // The false name is as long as the real one, so everything behind it stays in place and the
    // name is the only fault.
    unbekannt.replace(kunden, 7, QByteArray("\x06Kundex"));
    QByteArray negativ = gut;
    negativ.replace(kunden + 7, 4, Int32(-1));

    struct Fall {
        const char* was;
        QByteArray datei;
        const char* meldung;
    };
    // The first cut falls after the length and two of the four digits. The other header replaces
    // the original 24 bytes and leaves the rest of the file as it was.
    const Fall faelle[] = {
        {"cut inside a row", gut.left(nummer + 6), "Kunden"},
        {"an unknown table", unbekannt, "Kundex"},
        {"a long string of -1", mitLaenge(-1), "Kunden"},
        {"a long string of 2^31-1", mitLaenge(std::numeric_limits<qint32>::max()), "Kunden"},
        {"a negative row count", negativ, "Kunden"},
        {"another header", QByteArray("\x05Hallo") + gut.mid(24), "Kopf"},
        {"two version rows", zweiVersionen,
         "Die Datenbankversion steht 2-mal in den Einstellungen (99, 16)."},
        {"a version row of a user", einesBenutzers, "als Einstellung eines Benutzers"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Schreiben(Pfad("kaputt.mxt"), fall.datei);
        // Messages pile up over the cases, so each case checks for exactly one more than before.
        const qsizetype gemeldet = mDialoge->Messages().size();
        EXPECT_FALSE(Datenbanktransfer::Einlesen(Pfad("kaputt.mxt")));
        EXPECT_EQ(Stand(), vorher);
        ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(mDialoge->Messages().constLast().contains("nicht verändert"));
        EXPECT_TRUE(mDialoge->Messages().constLast().contains(fall.meldung))
            << mDialoge->Messages().constLast().toStdString();
    }
    // All the refusals above came before the user was asked anything.
    EXPECT_TRUE(mDialoge->CallsOf(ScriptedDialogs::CallKind::Ask).empty());

    // Cancel at the question, or a window that stays open, changes nothing.
    Schreiben(Pfad("gut.mxt"), gut);
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Datenbanktransfer::Einlesen(Pfad("gut.mxt")));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_FALSE(Datenbanktransfer::Einlesen(Pfad("gut.mxt"), [] { return false; }));
    EXPECT_EQ(Stand(), vorher);

    // An insert that fails rolls back the whole import: the same key twice.
    const qsizetype formate =
        gut.indexOf(QByteArray("\x07"
                               "Formate"));
    QByteArray doppelt = gut;
    // The first row starts after length byte, name and count (1 + 7 + 4 = 12). Its 38 bytes
    // include 4 for the length of "A4" and 2 for the text itself.
    const QByteArray zeile = gut.mid(formate + 12, 8 + 8 + 4 + 2 + 16);
    // The count is raised to 2 to match the second copy of the row, so the file is well formed and
    // the clash appears only when the rows are inserted. That is why this case needs an answer to
    // the question.
    doppelt.replace(formate + 8, 4, Int32(2));
    doppelt.insert(formate + 12 + zeile.size(), zeile);
    Schreiben(Pfad("doppelt.mxt"), doppelt);
    const qsizetype gemeldet = mDialoge->Messages().size();
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_FALSE(Datenbanktransfer::Einlesen(Pfad("doppelt.mxt")));
    EXPECT_EQ(mDialoge->Messages().size(), gemeldet + 1);
    EXPECT_EQ(Stand(), vorher);

    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datenbanktransfer::Einlesen(Pfad("gut.mxt")));
    EXPECT_NE(Stand(), vorher);
    // The import replaces the client's rows: the company name is again the one from the time of
    // the export, not the 'Neu' set afterwards.
    EXPECT_EQ(db.SelectValue("Select KnFirma from Kunden").toString(), "Alt");
}

TEST_F(Datenbanktransfertest, RandomDamageNeverCrashesAndARefusalChangesNothing) {
    SQLiteDatabase& db = mMandant.Db();
    Ausfuehren(db, {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Größe')",
                    "Insert into Formate (ForID, ForName, ForBreite) values (1, 'A4', 210)",
                    "Insert into Angebote (AngID, AngTitel, AngErstellt) values (7, 'Flyer', "
                    "'2024-03-01 10:00:00')"});
    const QByteArray gut = Export(db);
    const QString vorher = Stand();
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 zufall(75);
    int abgelehnt = 0;
    for (int runde = 0; runde < 300; ++runde) {
        QByteArray datei = gut;
        std::uniform_int_distribution<qsizetype> stelle(0, datei.size() - 1);
        switch (runde % 3) {
            case 0:
                // The new length is at most one byte less than the full size, so every cut really
                // removes something.
                datei.truncate(stelle(zufall));
                break;
            case 1:
                // Flips one bit at each of three places; should the same bit be drawn twice, the
                // second flip undoes the first.
                for (int n = 0; n < 3; ++n) datei[stelle(zufall)] ^= char(1 << (zufall() % 8));
                break;
            default: {
                // Keeps the four bytes inside the file, so that the damage never changes its
                // length.
                const qsizetype an = std::min(stelle(zufall), datei.size() - 4);
                // The remainder is at most 0xFFFE, so the value stays at or below 0x7FFFFFFE and
                // positive as a qint32. Where it lands on a length or a count, it claims far more
                // than the file holds.
                datei.replace(an, 4, Int32(qint32(0x7FFF0000 + zufall() % 0xFFFF)));
            }
        }
        Schreiben(Pfad("zufall.mxt"), datei);
        mDialoge->QueueAnswer(QuestionAnswer::Action);
        if (!Datenbanktransfer::Einlesen(Pfad("zufall.mxt"))) {
            ++abgelehnt;
            ASSERT_EQ(Stand(), vorher) << "round " << runde;
            // An answer left over from an early refusal would be taken by a later import and shift
            // all the following ones, so an extra question uses it up.
            if (mDialoge->UnusedAnswers() > 0)
                mDialoge->Ask(Question{});  // the refusal came before the question
        } else {
            // A damage that left a sound file: back to the start.
            mDialoge->QueueAnswer(QuestionAnswer::Action);
            Schreiben(Pfad("gut.mxt"), gut);
            ASSERT_TRUE(Datenbanktransfer::Einlesen(Pfad("gut.mxt")));
            Ausfuehren(db, {"Update Kunden set KnFirma='Größe'"});
        }
    }
    // A flipped bit inside a text can leave a readable file, so not every round need end in a
    // refusal. More than half must, or the damage would hardly test the checks.
    EXPECT_GT(abgelehnt, 150);
}

}  // namespace
}  // namespace merix::test
