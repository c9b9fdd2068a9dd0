#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <random>

#include "database/Datenbankaktualisierung.h"
#include "database/Datenbankhilfen.h"
#include "database/Datenbankschema.h"
#include "database/Mandantendateipruefung.h"
#include "exchange/Datenbanktransfer.h"
#include "exchange/Datensicherung.h"
#include "exchange/Einspielpruefung.h"
#include "platform/Binaerstrom.h"
#include "platform/Date.h"
#include "platform/Dateibelegung.h"
#include "platform/SQLiteDatabase.h"
#include "records/OffsetFarbenklasse.h"
#include "testkit/Dateigrenze.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Syncfehler.h"
#include "testkit/Testdatenbank.h"

namespace merix::test {
namespace {

QByteArray Datei(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    ASSERT_EQ(datei.write(inhalt), inhalt.size());
}

QByteArray Sicherung(SQLiteDatabase& db) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Binaerstrom strom(puffer);
    const auto fehler = Datensicherung::Schreiben(db, strom);
    EXPECT_FALSE(fehler.has_value()) << fehler.value_or(QString()).toStdString();
    return puffer.data();
}

// A backup of the one table Vorgabe, written field by field as a crafted
// file may name them: each row's fields after the row id are its columns.
using Feld = std::pair<QByteArray, QByteArray>;
QByteArray Vorgabesicherung(const std::vector<std::vector<Feld>>& zeilen) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Binaerstrom strom(puffer);
    const std::vector<Feld>& erste = zeilen.front();
    strom.Int16Schreiben(0);
    strom.PStringSchreiben("Vorgabe");
    strom.Int16Schreiben(qint16(erste.size() - 2));
    for (size_t feld = 1; feld < erste.size(); ++feld) {
        strom.PStringSchreiben(erste[feld].first);
        strom.Int16Schreiben(1);
    }
    strom.Int16Schreiben(qint16(erste.size()));
    strom.UInt64Schreiben(zeilen.size());
    for (const auto& zeile : zeilen)
        for (const auto& [name, wert] : zeile) {
            strom.PStringSchreiben(name);
            TransferStringSchreiben(strom, wert);
        }
    EXPECT_TRUE(strom.Leeren());
    return puffer.data();
}

std::vector<Feld> Versionszeile(const QByteArray& rowid, const QByteArray& version,
                                const QByteArray& benutzer = "0") {
    return {{"rowid", rowid},
            {"VorKennung", "Datenbankversion"},
            {"VorInhalt", version},
            {"VorUser", benutzer}};
}

void Ausfuehren(SQLiteDatabase& db, std::initializer_list<const char*> anweisungen) {
    for (const char* sql : anweisungen)
        ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(sql)))
            << sql << ": " << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
}

// Every row of every table, its row id first, each value as the program
// reads it: numbers of either kind bit for bit, texts and blobs by their
// bytes. The file cannot tell NULL from the empty text, so both read alike.
QStringList Inhalt(SQLiteDatabase& db) {
    QStringList zeilen;
    for (const QString& tabelle : db.TableNames()) {
        zeilen << QStringLiteral("== ") + tabelle;
        auto satz = db.SQLSelect(QStringLiteral("Select RowID,* from ") + SqlName(tabelle) +
                                 QStringLiteral(" order by RowID"));
        if (!satz) {
            zeilen << QStringLiteral("(unreadable)");
            continue;
        }
        for (; !satz->AtEnd(); satz->MoveNext()) {
            QString zeile;
            for (int feld = 1; feld <= satz->FieldCount(); ++feld) {
                const QVariant wert = satz->IdxField(feld).Value();
                zeile += satz->IdxField(feld).Name() + u'=';
                if (wert.metaType().id() == QMetaType::Double) {
                    const double zahl = wert.toDouble();
                    quint64 bits;
                    std::memcpy(&bits, &zahl, sizeof bits);
                    zeile += QStringLiteral("D%1").arg(bits, 16, 16);
                } else if (wert.metaType().id() == QMetaType::LongLong) {
                    zeile += QStringLiteral("I%1").arg(wert.toLongLong());
                } else {
                    const QByteArray bytes = satz->IdxField(feld).BlobValue();
                    zeile += bytes.isEmpty() ? QStringLiteral("N")
                                             : QStringLiteral("S") + QLatin1String(bytes.toHex());
                }
                zeile += u';';
            }
            zeilen << zeile;
        }
    }
    return zeilen;
}

class Datensicherungstest : public ::testing::Test {
  protected:
    QString Pfad(const QString& name) const { return mMandant.Ordner() + u'/' + name; }

    // A shop of a few rows with what the file must carry across: umlauts,
    // blobs that are no text, doubles of every length, empty texts and NULLs.
    void Fuellen() {
        SQLiteDatabase& db = mMandant.Db();
        Ausfuehren(db, {"Insert into Kunden (KnNummer, KnFirma, KnOrt) values ('1001', 'Bäckerei "
                        "Größe', '')",
                        "Insert into Kunden (KnNummer, KnFirma) values ('1002', 'Papier AG')",
                        "Insert into Angebote (AngID, AngTitel, AngAuftrag, AngErstellt) values "
                        "(7, 'Flyer', 1, '2024-03-01 10:00:00')",
                        "Insert into Formate (ForID, ForName, ForBreite, ForHoehe) values (3, "
                        "'A4', 210.00000000000003, 0.1)",
                        "Insert into Formate (ForID, ForName, ForBreite, ForHoehe) values (4, "
                        "'x', 1e-300, -2.5e+300)",
                        // A fraction in a column declared Integer.
                        "Insert into OffsetFarben (OFID, OFName, OFReichweite) values (1, "
                        "'Cyan', 1.5)",
                        "Delete from Vorgabe where VorKennung <> 'Datenbankversion'"});
        ASSERT_TRUE(db.SQLExecute(
            "Insert into Mitarbeiter (MitID, MitName, MitBild, MitSignatur) values (2, ?, ?, ?)",
            {QStringLiteral("Öztürk"), QByteArray("\x00\xFF\x89PNG\r\n", 7),
             QByteArray("\xC3\x28", 2)}));
        // 1/3 needs all 17 digits; SQLite's own text would keep 15.
        ASSERT_TRUE(db.SQLExecute("Update Formate set ForBreite=? where ForID=4", {1.0 / 3.0}));
        ASSERT_TRUE(db.Commit());
    }

    // A fresh client file as the global connection.
    void FrischerMandant(const QString& name) {
        auto neu = Merixmodul::DatenbankschemaAnlegen(Pfad(name));
        ASSERT_TRUE(neu);
        mMandant.Installieren(std::move(neu));
    }

    Testdatenbank mMandant;
    ScriptedDialogsInstaller mDialoge;
};

TEST_F(Datensicherungstest, WritesTheFileLayoutByteForByte) {
    // No table at all: the last index -1, and nothing after it.
    {
        SQLiteDatabase leer(Pfad("leer.db"));
        ASSERT_TRUE(leer.CreateDatabaseFile());
        EXPECT_EQ(Sicherung(leer), QByteArray("\xFF\xFF", 2));
    }
    SQLiteDatabase db(Pfad("fuenf.db"));
    ASSERT_TRUE(db.CreateDatabaseFile());
    Ausfuehren(db, {"Create Table T5(a Text, b Integer, c Double, d Blob, e Boolean)",
                    "Insert into T5 values ('', 3, 0.5, NULL, 1)"});
    const QByteArray datei = Sicherung(db);
    QByteArray erwartet("\x00\x00", 2);  // one table
    erwartet += QByteArray("\x02T5", 3);
    erwartet += QByteArray("\x04\x00", 2);  // five columns: the last index 4
    for (const auto& [name, code] : {std::pair{"a", 1}, {"b", 3}, {"c", 6}, {"d", 16}, {"e", 12}}) {
        erwartet += char(1);
        erwartet += name;
        erwartet += char(code);
        erwartet += char(0);
    }
    erwartet += QByteArray("\x06\x00", 2);  // six fields: the row id and the columns
    erwartet += QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
    auto feld = [](const QByteArray& name, const QByteArray& wert) {
        QByteArray bytes(1, char(name.size()));
        bytes += name;
        char zahl[4];
        qToLittleEndian(qint32(wert.size()), zahl);
        return bytes + QByteArray(zahl, 4) + wert;
    };
    // The empty text and NULL are both the count 0 alone.
    erwartet += feld("rowid", "1") + feld("a", "") + feld("b", "3") + feld("c", "0.5") +
                feld("d", "") + feld("e", "1");
    EXPECT_EQ(datei.toHex(' '), erwartet.toHex(' '));
}

TEST_F(Datensicherungstest, RestoresEveryRowIntoAFreshClientFile) {
    Fuellen();
    // More customers than one insert statement holds (999 values), so that
    // whole statements and a last short one are written (47 rows each).
    for (int nummer = 2000; nummer < 2100; ++nummer)
        ASSERT_TRUE(mMandant.Db().SQLExecute(
            "Insert into Kunden (KnNummer, KnFirma, KnRabatt) values (?, ?, ?)",
            {QString::number(nummer), QStringLiteral("Firma %1").arg(nummer), nummer / 7.0}));
    ASSERT_TRUE(mMandant.Db().Commit());
    const QStringList vorher = Inhalt(mMandant.Db());
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("Datenexport")));
    // The user learns where the backup went.
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"Die Datensicherung wurde in „" +
                          QDir::toNativeSeparators(Pfad("Datenexport")) + "“ gespeichert."});

    FrischerMandant("Neu.mxb");
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datensicherung::Wiederherstellen(Pfad("Datenexport")));
    EXPECT_EQ(Inhalt(mMandant.Db()), vorher);
    ASSERT_EQ(mDialoge->Messages().size(), 2);
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("wurde wiederhergestellt"));

    // An empty value outside a text column comes back as NULL, so the next
    // free key is still found; in a text column it stays the empty text.
    SQLiteDatabase& db = mMandant.Db();
    EXPECT_EQ(db.SelectValue("Select typeof(KnOrt) from Kunden where KnNummer='1001'"), "text");
    EXPECT_EQ(db.SelectValue("Select typeof(MitSignatur) from Mitarbeiter"), "blob");
    EXPECT_EQ(db.SelectValue("Select typeof(MitBild) from Mitarbeiter"), "blob");
    EXPECT_EQ(Merixmodul::MaxWertAusTabelle(db, "Angebote", "AngID"), 8);
    EXPECT_EQ(OffsetFarbenklasse(1, nullptr).Vollquadratmeter(), 1.5);
}

TEST_F(Datensicherungstest, WritesOnlyTheClientSchemaAndItsOwnDefinitions) {
    SQLiteDatabase& db = mMandant.Db();
    // A backup of a file with a table of someone else's, a column the
    // schema lacks, and a table the restoring file has lost.
    Ausfuehren(db, {"Create Table Fremd(x Text)", "Insert into Fremd values ('y')",
                    "Alter Table Kunden add KnExtra Binary",
                    "Insert into Kunden (KnNummer, KnExtra) values ('1', 'z')",
                    "Insert into Kundengruppe (kgrpID, kgrpTitel) values (5, 'Stammkunden')",
                    "Insert into KundengruppenKunde (kgrpkdID, kgrp, kd) values (1, 5, '1')"});
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("mit_fremder.bup")));

    FrischerMandant("Ziel.mxb");
    Ausfuehren(mMandant.Db(),
               {"Drop Table KundengruppenKunde", "Insert into Papiere (PapID) values (9)"});
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datensicherung::Wiederherstellen(Pfad("mit_fremder.bup")));
    SQLiteDatabase& ziel = mMandant.Db();
    EXPECT_FALSE(ziel.TableNames().contains("Fremd"));
    EXPECT_TRUE(mDialoge->Messages().constLast().contains("übergangen: Fremd"));
    EXPECT_EQ(ziel.SelectValue("Select KnExtra from Kunden"), "z");
    EXPECT_EQ(ziel.SelectValue("Select kd from KundengruppenKunde where kgrpkdID=1"), "1");
    // Made from the schema: its key is the key of the schema, not every
    // column whose name ends in "ID".
    EXPECT_EQ(ziel.SelectValue("Select sql from sqlite_master where name='KundengruppenKunde'")
                  .toString(),
              "CREATE TABLE `KundengruppenKunde`(kgrpkdID Integer primary key,kgrp Integer,kd "
              "Text)");
    // Tables the file has are replaced; what it does not hold was emptied
    // only where the file says so.
    EXPECT_EQ(ziel.SelectValue("Select count(*) from Papiere").toInt(), 0);
}

TEST_F(Datensicherungstest, RefusesAFileThatIsNoCompleteBackupAndChangesNothing) {
    Fuellen();
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("gut.bup")));
    const QByteArray gut = Datei(Pfad("gut.bup"));
    const QStringList vorher = Inhalt(mMandant.Db());

    QByteArray neuer;
    {
        // The same shop as a newer program version would write it.
        Ausfuehren(mMandant.Db(),
                   {"Update Vorgabe set VorInhalt='17' where VorKennung='Datenbankversion'"});
        neuer = Sicherung(mMandant.Db());
        Ausfuehren(mMandant.Db(),
                   {"Update Vorgabe set VorInhalt='16' where VorKennung='Datenbankversion'"});
    }
    QByteArray ohneVersion;
    {
        Ausfuehren(mMandant.Db(),
                   {"Update Vorgabe set VorKennung='Version' where VorKennung='Datenbankversion'"});
        ohneVersion = Sicherung(mMandant.Db());
        Ausfuehren(mMandant.Db(),
                   {"Update Vorgabe set VorKennung='Datenbankversion' where VorKennung='Version'"});
    }
    ASSERT_TRUE(mMandant.Db().Commit());
    const QByteArray dateiVorher = Datei(mMandant.Datei());
    QByteArray zweimal = gut;
    zweimal[0] = char(gut.at(0) + 1);  // one table more than the file holds
    struct Fall {
        const char* Name;
        QByteArray Inhalt;
        const char* Meldung;
        const char* Grund = nullptr;
    };
    // Said of a value that claims more bytes than follow it, too.
    const char* const kAbgeschnitten = "Die Datei ist abgeschnitten.";
    const Fall faelle[] = {
        {"empty file", QByteArray(), "keine vollständige"},
        {"cut after the first byte", gut.left(1), "keine vollständige", kAbgeschnitten},
        {"cut in the middle", gut.left(gut.size() / 2), "keine vollständige", kAbgeschnitten},
        {"cut before the last byte", gut.left(gut.size() - 1), "keine vollständige",
         kAbgeschnitten},
        {"bytes after the last table", gut + "x", "keine vollständige"},
        {"a table too many", zweimal, "keine vollständige"},
        {"a text file", QByteArray("Kundennummer;Firma\n1001;Druck\n"), "keine vollständige"},
        {"a newer version", neuer, "neueren Programmversion"},
        // Without it the next start would run every upgrade step again.
        {"settings without a version", ohneVersion, "keine gültige Datenbankversion"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Schreiben(Pfad("falsch.bup"), fall.Inhalt);
        const qsizetype gemeldet = mDialoge->Messages().size();
        EXPECT_FALSE(Datensicherung::Wiederherstellen(Pfad("falsch.bup")));
        ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(mDialoge->Messages().constLast().contains(fall.Meldung))
            << mDialoge->Messages().constLast().toStdString();
        if (fall.Grund) {
            EXPECT_TRUE(mDialoge->Messages().constLast().contains(fall.Grund))
                << mDialoge->Messages().constLast().toStdString();
        }
        EXPECT_EQ(Inhalt(mMandant.Db()), vorher);
    }
    mMandant.Db().Commit();
    EXPECT_EQ(Datei(mMandant.Datei()), dateiVorher);
}

// A backup or transfer file whose one value, found in a real file by its
// bytes, claims `laenge` bytes. The value's bytes are made as they are read,
// so the test holds none of them, and a read reaching 8 MB into them fails,
// as a check that read the value before refusing it would.
class Riesenwertdatei : public QIODevice {
  public:
    Riesenwertdatei(const QByteArray& datei, const QByteArray& wert, qint32 laenge)
        : mLaenge(laenge) {
        QByteArray zahl(4, '\0');
        qToLittleEndian(qint32(wert.size()), zahl.data());
        const qsizetype stelle = datei.indexOf(zahl + wert);
        EXPECT_GE(stelle, 0) << "the value is in the file";
        qToLittleEndian(laenge, zahl.data());
        mVorher = datei.left(stelle) + zahl;
        mNachher = datei.mid(stelle + 4 + wert.size());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return mVorher.size() + mLaenge + mNachher.size() - mStelle;
    }

  protected:
    qint64 readData(char* daten, qint64 hoechstens) override {
        qint64 gegeben = 0;
        while (gegeben < hoechstens && bytesAvailable() > 0) {
            if (mStelle < mVorher.size()) {
                daten[gegeben] = mVorher.at(mStelle);
            } else if (mStelle < mVorher.size() + mLaenge) {
                if (mStelle - mVorher.size() >= 8 * 1024 * 1024) return -1;
                daten[gegeben] = 'x';
            } else {
                daten[gegeben] = mNachher.at(mStelle - mVorher.size() - mLaenge);
            }
            ++gegeben;
            ++mStelle;
        }
        return gegeben;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray mVorher;
    QByteArray mNachher;
    qint64 mLaenge;
    qint64 mStelle = 0;
};

// No value of a restore or a transfer import is read beyond a size no
// shop's data reaches: the file is refused, naming the table and the column,
// before the value takes its memory (a 600 MB value cost 2.4 GB).
TEST_F(Datensicherungstest, AValueBeyondAnyShopsIsRefusedBeforeItIsRead) {
    SQLiteDatabase& db = mMandant.Db();
    ASSERT_TRUE(
        db.SQLExecute("Insert into Angebote (AngID, AngTitel, AngPDF) values (7, "
                      "'Flyer', ?)",
                      {QByteArray("%PDF-Flyer")}));
    ASSERT_TRUE(
        db.SQLExecute("Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values "
                      "('Formular', 'Rechnung', '<Formular/>')"));
    ASSERT_TRUE(db.Commit());
    QBuffer sicherung;
    sicherung.open(QIODevice::WriteOnly);
    {
        Binaerstrom strom(sicherung);
        ASSERT_FALSE(Datensicherung::Schreiben(db, strom).has_value());
    }
    QBuffer transfer;
    transfer.open(QIODevice::WriteOnly);
    {
        Binaerstrom strom(transfer);
        ASSERT_FALSE(Datenbanktransfer::Schreiben(db, strom, Date()).Fehler.has_value());
    }
    using Pruefen = std::function<std::optional<QString>(Binaerstrom&)>;
    const Pruefen sicherungPruefen = [](Binaerstrom& strom) {
        return Datensicherung::Pruefen(strom).Fehler;
    };
    const Pruefen transferPruefen = [](Binaerstrom& strom) {
        return Datenbanktransfer::Pruefen(strom).Fehler;
    };
    const struct {
        const char* Name;
        QByteArray Datei;
        Pruefen Pruefung;
        QByteArray Wert;
        const char* Tabelle;
        const char* Spalte;
    } faelle[] = {
        {"backup, a stored document", sicherung.data(), sicherungPruefen, "%PDF-Flyer", "Angebote",
         "AngPDF"},
        {"backup, a form", sicherung.data(), sicherungPruefen, "<Formular/>", "Bausteine",
         "BauInhalt"},
        {"backup, a text", sicherung.data(), sicherungPruefen, "Flyer", "Angebote", "AngTitel"},
        {"transfer, a stored document", transfer.data(), transferPruefen, "%PDF-Flyer", "Angebote",
         "AngPDF"},
        {"transfer, a text", transfer.data(), transferPruefen, "Flyer", "Angebote", "AngTitel"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        for (const qint32 laenge : {qint32(kGroessterEinspielwert + 1), qint32(600'000'000)}) {
            Riesenwertdatei datei(fall.Datei, fall.Wert, laenge);
            Binaerstrom strom(datei);
            EXPECT_EQ(fall.Pruefung(strom).value_or(QString()).toStdString(),
                      ZuGrosserEinspielwert(fall.Tabelle, fall.Spalte).toStdString());
        }
        // The same file with the value empty is sound: its size alone is
        // refused.
        Riesenwertdatei leer(fall.Datei, fall.Wert, 0);
        Binaerstrom strom(leer);
        EXPECT_FALSE(fall.Pruefung(strom).has_value());
    }
}

TEST_F(Datensicherungstest, RandomDamageNeverCrashesAndNeverChangesTheDatabase) {
    Fuellen();
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("gut.bup")));
    const QByteArray gut = Datei(Pfad("gut.bup"));
    const QStringList vorher = Inhalt(mMandant.Db());
    std::mt19937 zufall(74);
    auto zahl = [&zufall](int bis) { return int(zufall() % unsigned(bis)); };
    int abgelehnt = 0;
    for (int runde = 0; runde < 300; ++runde) {
        QByteArray kaputt = gut;
        switch (runde % 3) {
            case 0:  // cut anywhere
                kaputt.truncate(zahl(int(gut.size())));
                break;
            case 1:  // a few bytes flipped
                for (int i = 0, n = 1 + zahl(4); i < n; ++i)
                    kaputt[zahl(int(kaputt.size()))] ^= char(1 + zahl(255));
                break;
            default: {  // a huge count written over four bytes
                const int stelle = zahl(int(kaputt.size()) - 4);
                for (int i = 0; i < 4; ++i) kaputt[stelle + i] = char(i == 3 ? 0x7F : 0xFF);
                break;
            }
        }
        Schreiben(Pfad("zufall.bup"), kaputt);
        QFile datei(Pfad("zufall.bup"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        Binaerstrom strom(datei);
        if (Datensicherung::Pruefen(strom).Fehler) {
            ++abgelehnt;
            EXPECT_FALSE(Datensicherung::Wiederherstellen(Pfad("zufall.bup")));
            ASSERT_EQ(Inhalt(mMandant.Db()), vorher) << "round " << runde;
        }
    }
    // Most damage is found; a flipped byte inside a value is a valid backup.
    EXPECT_GT(abgelehnt, 200);
}

TEST_F(Datensicherungstest, AFailedBackupKeepsTheExistingFile) {
    Fuellen();
    const QByteArray alt("die Sicherung von gestern");
    Schreiben(Pfad("Datenexport"), alt);

    // The device refuses after some bytes: the stream tells, nothing raises.
    const QByteArray ganz = Sicherung(mMandant.Db());
    for (const qint64 grenze : {qint64(0), qint64(1), ganz.size() / 2, ganz.size() - 1}) {
        FehlerGeraet geraet(grenze);
        geraet.open(QIODevice::WriteOnly);
        Binaerstrom strom(geraet);
        EXPECT_TRUE(Datensicherung::Schreiben(mMandant.Db(), strom).has_value()) << grenze;
    }
    // A table that cannot be read ends the backup; no part of it is saved.
    {
        FehlerVfs vfs;
        mMandant.Db().Close();
        ASSERT_TRUE(mMandant.Db().Connect());
        vfs.Scharf(FehlerVfs::Art::Sperre, 1);
        EXPECT_FALSE(Datensicherung::DateiSchreiben(Pfad("Datenexport")));
        EXPECT_TRUE(vfs.Ausgeloest());
        // Not left open on a file system that ends with the scope.
        mMandant.Db().Close();
    }
    ASSERT_TRUE(mMandant.Db().Connect());
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages().constFirst().contains("nicht geschrieben"));
    EXPECT_EQ(Datei(Pfad("Datenexport")), alt);
}

// A backup is saved only when it is on the disk: where the sync of the new
// file or of its folder fails, the old backup stays and the user reads why.
TEST_F(Datensicherungstest, ABackupTheDiskDidNotKeepLeavesTheOldOne) {
    Fuellen();
    const QByteArray alt("die Sicherung von gestern");
    for (const auto art : {test::Syncfehler::Art::Datei, test::Syncfehler::Art::Ordner}) {
        Schreiben(Pfad("Datenexport"), alt);
        const qsizetype gemeldet = mDialoge->Messages().size();
        {
            const test::Syncfehler fehler(art);
            EXPECT_FALSE(Datensicherung::DateiSchreiben(Pfad("Datenexport")));
        }
        EXPECT_EQ(mDialoge->Messages().mid(gemeldet),
                  QStringList{"Die Datensicherung „Datenexport“ konnte nicht geschrieben werden: "
                              "Der Datenträger hat die Daten nicht sicher aufgenommen: Er wurde "
                              "entfernt, seine Netzverbindung ist unterbrochen, oder er ist "
                              "defekt.\n\nEine vorhandene Datei dieses Namens ist unverändert."});
        EXPECT_EQ(Datei(Pfad("Datenexport")), alt);
    }
}

// A disk that takes no more of the backup is named to the user, not only
// that the file was not written.
TEST_F(Datensicherungstest, ADiskThatTakesNoMoreIsNamed) {
    Fuellen();
    const QByteArray alt("die Sicherung von gestern");
    Schreiben(Pfad("Datenexport"), alt);
    {
        test::Dateigrenze grenze(256);
        ASSERT_TRUE(grenze.Gesetzt());
        EXPECT_FALSE(Datensicherung::DateiSchreiben(Pfad("Datenexport")));
    }
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{"Die Datensicherung „Datenexport“ konnte nicht geschrieben werden: Die "
                          "Datei ist zu groß für den Datenträger.\n\nEine vorhandene Datei "
                          "dieses Namens ist unverändert."});
    EXPECT_EQ(Datei(Pfad("Datenexport")), alt);
}

TEST_F(Datensicherungstest, AnOlderBackupIsRaisedToTheCurrentVersion) {
    // A backup as a version-15 program wrote it: no customer groups yet.
    SQLiteDatabase& db = mMandant.Db();
    Ausfuehren(db, {"Update Vorgabe set VorInhalt='15' where VorKennung='Datenbankversion'",
                    "Drop Table Kundengruppe", "Drop Table KundengruppenKunde",
                    "Insert into Kunden (KnNummer) values ('1001')"});
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("v15.bup")));

    FrischerMandant("Neu.mxb");
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    ASSERT_TRUE(Datensicherung::Wiederherstellen(Pfad("v15.bup")));
    EXPECT_EQ(mMandant.Db()
                  .SelectValue("Select VorInhalt from Vorgabe where VorKennung='Datenbankversion'")
                  .toString(),
              "15");
    // The program opens the client anew after a restore, and its upgrade
    // runs there.
    ASSERT_TRUE(Merixmodul::DatenbankAktualisieren());
    EXPECT_EQ(mMandant.Db()
                  .SelectValue("Select VorInhalt from Vorgabe where VorKennung='Datenbankversion'")
                  .toString(),
              "16");
    EXPECT_EQ(mMandant.Db().SelectValue("Select KnNummer from Kunden").toString(), "1001");
}

// A file the check lets through is restored whole, and the next start reads
// it as the check did: files that hold no table, or that name their version
// more than once (a field named twice counting as the restore stores it),
// are refused before anything changes.
TEST_F(Datensicherungstest, RefusesAFileThatHoldsNoTableOrNoSingleVersion) {
    Fuellen();
    SQLiteDatabase& db = mMandant.Db();
    QByteArray zweiVersionen;
    {
        // A row before the current one, as a crafted file puts it first.
        Ausfuehren(db, {"Insert into Vorgabe (rowid, VorKennung, VorInhalt, VorUser) values (0, "
                        "'Datenbankversion', '99', 0)"});
        zweiVersionen = Sicherung(db);
        Ausfuehren(db, {"Delete from Vorgabe where rowid=0"});
    }
    // Restored, the first row would be stored under its first name; a
    // check that read the last would see a row of another setting.
    std::vector<Feld> zweimalBenannt = Versionszeile("1", "99");
    zweimalBenannt.push_back({"VorKennung", "Druckvorlage"});
    std::vector<Feld> gueltig = Versionszeile("2", "16");
    gueltig.push_back({"VorKennung", "Datenbankversion"});
    const QStringList vorher = Inhalt(db);
    const QByteArray dateiVorher = Datei(mMandant.Datei());
    struct Fall {
        const char* Name;
        QByteArray Inhalt;
        const char* Meldung;
    };
    const Fall faelle[] = {
        {"no table (FF FF)", QByteArray("\xFF\xFF", 2), "Sie enthält keine Tabelle."},
        {"a version row before the current one", zweiVersionen,
         "Die Datenbankversion steht 2-mal in den Einstellungen (99, 16)."},
        {"the same version twice",
         Vorgabesicherung({Versionszeile("1", "16"), Versionszeile("2", "16")}), "steht 2-mal"},
        {"a version row under a second key name", Vorgabesicherung({zweimalBenannt, gueltig}),
         "steht 2-mal"},
        {"a version row of a user", Vorgabesicherung({Versionszeile("1", "16", "3")}),
         "als Einstellung eines Benutzers"},
        {"a version that is no number", Vorgabesicherung({Versionszeile("1", "16a")}),
         "„16a“ ist keine gültige Datenbankversion."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Schreiben(Pfad("falsch.bup"), fall.Inhalt);
        const qsizetype gemeldet = mDialoge->Messages().size();
        EXPECT_FALSE(Datensicherung::Wiederherstellen(Pfad("falsch.bup")));
        ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
        EXPECT_TRUE(mDialoge->Messages().constLast().contains(fall.Meldung))
            << mDialoge->Messages().constLast().toStdString();
        EXPECT_EQ(Inhalt(db), vorher);
    }
    EXPECT_TRUE(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).empty())
        << "refused before the question";
    db.Commit();
    EXPECT_EQ(Datei(mMandant.Datei()), dateiVorher);

    // The crafted form itself is restorable: one version row of user 0.
    Schreiben(Pfad("eine.bup"), Vorgabesicherung({Versionszeile("1", "16")}));
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_TRUE(Datensicherung::Wiederherstellen(Pfad("eine.bup")));
    EXPECT_EQ(Merixmodul::GespeicherteDatenbankversion(db).Nummer, 16);
}

// A stored form of 50 MB, as a crafted or an old file may bring it, would
// be refused at every load and take its memory at each try: the restore
// and the transfer import refuse such a file before anything changes,
// naming the form.
TEST_F(Datensicherungstest, NeitherReaderTakesAFormLargerThanAnyFormIsRead) {
    Fuellen();
    SQLiteDatabase& db = mMandant.Db();
    // Made by SQLite in one piece, so that the test holds none of it.
    ASSERT_TRUE(db.SQLExecute(
        "Insert into Bausteine (BauTyp, BauKennung, BauInhalt) values ('PDFFormularformat', "
        "'AG', printf('<PDFFormularformat>%*s</PDFFormularformat>', ?, 'x'))",
        {50 * 1024 * 1024}));
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("gross.bup")));
    ASSERT_TRUE(Datenbanktransfer::DateiSchreiben(Pfad("gross.mxt")));
    Ausfuehren(db, {"Delete from Bausteine", "Update Kunden set KnFirma='Neu'"});
    const QStringList vorher = Inhalt(db);

    const std::pair<const char*, std::function<bool()>> leser[] = {
        {"restore", [this] { return Datensicherung::Wiederherstellen(Pfad("gross.bup")); }},
        {"transfer import", [this] { return Datenbanktransfer::Einlesen(Pfad("gross.mxt")); }},
    };
    for (const auto& [art, lesen] : leser) {
        SCOPED_TRACE(art);
        const qsizetype gemeldet = mDialoge->Messages().size();
        EXPECT_FALSE(lesen());
        ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
        const QString meldung = mDialoge->Messages().constLast();
        EXPECT_TRUE(meldung.contains(
            QStringLiteral("Der Eintrag „AG“ der Tabelle „Bausteine“ ist größer als 32 MB.")))
            << meldung.toStdString();
        EXPECT_TRUE(meldung.contains("nicht verändert")) << meldung.toStdString();
        EXPECT_EQ(Inhalt(db), vorher);
    }
    EXPECT_TRUE(mDialoge->CallsOf(ScriptedDialogs::CallKind::Ask).empty());
}

// The start, the upgrade and the check of a backup read a client file's
// version through one reader, so they agree on every file: a version is
// taken by all of them or refused by all of them.
TEST_F(Datensicherungstest, AClientFileAndItsBackupNameTheSameVersion) {
    struct Fall {
        const char* Name;
        std::vector<const char*> Anweisungen;
        qint64 Version;  // -2: refused
    };
    const Fall faelle[] = {
        {"one row", {}, 16},
        {"99 before 16",
         {"Insert into Vorgabe (rowid, VorKennung, VorInhalt, VorUser) values (0, "
          "'Datenbankversion', '99', 0)"},
         -2},
        {"16 twice in other letter case",
         {"Insert into Vorgabe (VorKennung, VorInhalt, VorUser) values ('DATENBANKVERSION', "
          "'16', 0)"},
         -2},
        {"of a user", {"Update Vorgabe set VorUser=3"}, -2},
        {"without a user", {"Update Vorgabe set VorUser=NULL"}, -2},
        {"no number", {"Update Vorgabe set VorInhalt='x'"}, -2},
        {"blanks around the number", {"Update Vorgabe set VorInhalt=' 15 '"}, 15},
        {"a key that only looks alike",
         {"Insert into Vorgabe (VorKennung, VorInhalt, VorUser) values ('Datenbankversion ', "
          "'99', 0)",
          // A Kelvin sign, which Unicode folds to k and "like" does not.
          "Insert into Vorgabe (VorKennung, VorInhalt, VorUser) values ('Datenban\u212Aversion', "
          "'99', 0)"},
         16},
    };
    int nummer = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        FrischerMandant(QStringLiteral("Fall%1.mxb").arg(++nummer));
        SQLiteDatabase& db = mMandant.Db();
        for (const char* sql : fall.Anweisungen) Ausfuehren(db, {sql});

        const Merixmodul::Datenbankversion gespeichert =
            Merixmodul::GespeicherteDatenbankversion(db);
        QBuffer puffer;
        puffer.setData(Sicherung(db));
        puffer.open(QIODevice::ReadOnly);
        Binaerstrom strom(puffer);
        const Datensicherung::Pruefung pruefung = Datensicherung::Pruefen(strom);
        if (fall.Version == -2) {
            EXPECT_TRUE(gespeichert.Fehler.has_value());
            EXPECT_TRUE(pruefung.Fehler.has_value());
            EXPECT_EQ(gespeichert.Fehler, pruefung.Fehler);
        } else {
            EXPECT_EQ(gespeichert.Fehler.value_or(QString()), QString());
            EXPECT_EQ(pruefung.Fehler.value_or(QString()), QString());
            EXPECT_EQ(gespeichert.Nummer, fall.Version);
            EXPECT_EQ(pruefung.Version, fall.Version);
        }
        // The upgrade reads as the start does: it raises a single version
        // and touches no file whose version is unclear.
        const qsizetype gemeldet = mDialoge->Messages().size();
        EXPECT_EQ(Merixmodul::DatenbankAktualisieren(), fall.Version != -2);
        EXPECT_EQ(mDialoge->Messages().size(), gemeldet + (fall.Version == -2 ? 1 : 0));
    }
}

// Neither the backup nor the transfer export writes over a database file the
// program has open, under whatever name the target reaches it; a copy of it
// is another file and is written.
TEST_F(Datensicherungstest, NeitherWriterReplacesAnOpenDatabaseFile) {
    Fuellen();
    const QString mandant = mMandant.Datei();
    ASSERT_TRUE(QDir(mMandant.Ordner()).mkdir("unter"));
    ASSERT_TRUE(QFile::link(mandant, Pfad("Verweis.bup")));
    ASSERT_EQ(::link(QFile::encodeName(mandant).constData(),
                     QFile::encodeName(Pfad("Zweitname.bup")).constData()),
              0);
    ASSERT_TRUE(QFile::copy(mandant, Pfad("Kopie.mxb")));
    ASSERT_TRUE(mMandant.Db().Commit());
    const QByteArray vorher = Datei(mandant);
    const QString anders = Pfad("unter/../" + QFileInfo(mandant).fileName());
    const std::pair<const char*, QString> ziele[] = {
        {"the file itself", mandant},
        {"another spelling", anders},
        {"a symbolic link", Pfad("Verweis.bup")},
        {"a second hard link", Pfad("Zweitname.bup")},
    };
    const std::pair<const char*, std::function<bool(const QString&)>> schreiber[] = {
        {"backup", [](const QString& pfad) { return Datensicherung::DateiSchreiben(pfad); }},
        {"transfer export", &Datenbanktransfer::DateiSchreiben},
    };
    for (const auto& [art, schreiben] : schreiber) {
        for (const auto& [name, ziel] : ziele) {
            SCOPED_TRACE(std::string(art) + ": " + name);
            EXPECT_TRUE(Dateibelegung::Hindernis(ziel));
            const qsizetype gemeldet = mDialoge->Messages().size();
            EXPECT_FALSE(schreiben(ziel));
            ASSERT_EQ(mDialoge->Messages().size(), gemeldet + 1);
            EXPECT_TRUE(mDialoge->Messages().constLast().contains("ist eine geöffnete Datenbank"))
                << mDialoge->Messages().constLast().toStdString();
            EXPECT_EQ(Datei(mandant), vorher);
            EXPECT_EQ(Datei(Pfad("Zweitname.bup")), vorher);
            EXPECT_TRUE(QFileInfo(Pfad("Verweis.bup")).isSymLink());
        }
        EXPECT_FALSE(Dateibelegung::Hindernis(Pfad("Kopie.mxb")));
        EXPECT_TRUE(schreiben(Pfad("Kopie.mxb"))) << art;
        EXPECT_NE(Datei(Pfad("Kopie.mxb")), vorher);
    }
    EXPECT_EQ(mMandant.Db().SelectValue("Select count(*) from Kunden").toInt(), 2);
}

// The user, asked while another program or a sync client rewrites the file
// that was just checked, in place.
class UmschreibendeDialoge : public ScriptedDialogs {
  public:
    std::function<void()> BeimFragen;
    QuestionAnswer Ask(const Question& frage) override {
        if (BeimFragen) BeimFragen();
        return ScriptedDialogs::Ask(frage);
    }
};

// What a restore or an import reads in is the file its check found sound,
// though the file is rewritten in place while the user is asked: with other
// customers and a second version row of 99 (which would lock the shop out at
// the next start), in one byte of its last block, or cut short. Such a file
// is refused and nothing changes; bytes added after the end that was checked
// are not read, and what was checked is read in.
TEST_F(Datensicherungstest, ReadsInWhatItCheckedThoughTheFileIsRewrittenMeanwhile) {
    Fuellen();
    SQLiteDatabase& db = mMandant.Db();
    // A file of several blocks of the check.
    ASSERT_TRUE(db.SQLExecute("Insert into Kunden (KnNummer, KnFirma) values ('1003', ?)",
                              {QString(300000, u'x')}));
    ASSERT_TRUE(db.Commit());
    auto dialoge = std::make_shared<UmschreibendeDialoge>();
    Dialogs::Install(dialoge);
    const auto firma = [&db] {
        return db.SelectValue("Select KnFirma from Kunden where KnNummer='1002'").toString();
    };
    struct Art {
        const char* Name;
        std::function<bool(const QString&)> Schreiben;
        std::function<bool(const QString&)> Einlesen;
    };
    const Art arten[] = {
        {"restore", [](const QString& pfad) { return Datensicherung::DateiSchreiben(pfad); },
         [](const QString& pfad) { return Datensicherung::Wiederherstellen(pfad); }},
        {"transfer import", &Datenbanktransfer::DateiSchreiben,
         [](const QString& pfad) { return Datenbanktransfer::Einlesen(pfad); }},
    };
    struct Aenderung {
        const char* Name;
        std::function<QByteArray(const QByteArray& geprueft, const QByteArray& anders)> Neu;
        bool Eingelesen;
    };
    const Aenderung aenderungen[] = {
        {"other rows", [](const QByteArray&, const QByteArray& anders) { return anders; }, false},
        {"one byte of the last block",
         [](QByteArray geprueft, const QByteArray&) {
             geprueft.back() ^= 1;
             return geprueft;
         },
         false},
        {"cut short",
         [](const QByteArray& geprueft, const QByteArray&) { return geprueft.chopped(1); }, false},
        {"bytes added",
         [](const QByteArray& geprueft, const QByteArray&) { return geprueft + "x"; }, true},
    };
    for (const Art& art : arten) {
        ASSERT_TRUE(art.Schreiben(Pfad("geprueft")));
        const QByteArray geprueft = Datei(Pfad("geprueft"));
        ASSERT_GT(geprueft.size(), 300000) << art.Name;
        Ausfuehren(db, {"Update Kunden set KnFirma='Umgeschrieben' where KnNummer='1002'",
                        "Insert into Vorgabe (rowid, VorKennung, VorInhalt, VorUser) values (0, "
                        "'Datenbankversion', '99', 0)"});
        ASSERT_TRUE(art.Schreiben(Pfad("anders")));
        const QByteArray anders = Datei(Pfad("anders"));
        Ausfuehren(db, {"Delete from Vorgabe where rowid=0"});
        for (const Aenderung& aenderung : aenderungen) {
            SCOPED_TRACE(std::string(art.Name) + ", " + aenderung.Name);
            Schreiben(Pfad("geprueft"), geprueft);
            Ausfuehren(db, {"Update Kunden set KnFirma='Neu' where KnNummer='1002'"});
            const QStringList vorher = Inhalt(db);
            const QByteArray neu = aenderung.Neu(geprueft, anders);
            dialoge->BeimFragen = [&] { Schreiben(Pfad("geprueft"), neu); };
            dialoge->QueueAnswer(QuestionAnswer::Action);

            EXPECT_EQ(art.Einlesen(Pfad("geprueft")), aenderung.Eingelesen);
            ASSERT_EQ(Datei(Pfad("geprueft")), neu) << "rewritten while asking";
            if (aenderung.Eingelesen) {
                EXPECT_EQ(firma(), "Papier AG");
            } else {
                EXPECT_EQ(Inhalt(db), vorher);
                EXPECT_TRUE(dialoge->Messages().constLast().contains(
                    "wurde nach ihrer Prüfung geändert. Die Datenbank wurde nicht verändert."))
                    << dialoge->Messages().constLast().toStdString();
            }
            const Merixmodul::Datenbankversion version =
                Merixmodul::GespeicherteDatenbankversion(db);
            EXPECT_EQ(version.Fehler.value_or(QString()), QString());
            EXPECT_EQ(version.Nummer, 16);
        }
    }
    dialoge->BeimFragen = nullptr;
    EXPECT_EQ(dialoge->UnusedAnswers(), 0u);
}

// The restore asks once, naming the client and the backup's date, before
// anything changes; a no keeps the database as it was.
TEST_F(Datensicherungstest, AsksBeforeTheRestoreAndANoChangesNothing) {
    Fuellen();
    SQLiteDatabase& db = mMandant.Db();
    ASSERT_TRUE(Datensicherung::DateiSchreiben(Pfad("Montag.bup")));
    QFile datei(Pfad("Montag.bup"));
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    const QDateTime montag(QDate(2026, 12, 14), QTime(17, 45));
    ASSERT_TRUE(datei.setFileTime(montag, QFileDevice::FileModificationTime));
    datei.close();
    Ausfuehren(db, {"Update Kunden set KnFirma='Neu'"});
    const QStringList vorher = Inhalt(db);
    const QByteArray dateiVorher = Datei(mMandant.Datei());

    int vorbereitet = 0;
    mDialoge->QueueAnswer(QuestionAnswer::Cancel);
    EXPECT_FALSE(Datensicherung::Wiederherstellen(Pfad("Montag.bup"), nullptr, [&] {
        ++vorbereitet;
        return true;
    }));
    const auto fragen = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask);
    ASSERT_EQ(fragen.size(), 1u);
    const Date gesichert = Date::FromQDateTime(montag);
    EXPECT_EQ(fragen[0].Message, "Die Datensicherung „Montag.bup“ vom " + gesichert.ShortDate() +
                                     ", " + gesichert.ShortTime() +
                                     " Uhr ersetzt die Daten des Mandanten „" +
                                     QFileInfo(mMandant.Datei()).completeBaseName() + "“ (" +
                                     QDir::toNativeSeparators(mMandant.Datei()) + ").");
    EXPECT_EQ(fragen[0].Buttons.value(0), "Wiederherstellen");
    EXPECT_EQ(vorbereitet, 0) << "no window was closed";
    EXPECT_EQ(Inhalt(db), vorher);
    db.Commit();
    EXPECT_EQ(Datei(mMandant.Datei()), dateiVorher);

    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_TRUE(Datensicherung::Wiederherstellen(Pfad("Montag.bup")));
    EXPECT_EQ(db.SelectValue("Select KnFirma from Kunden where KnNummer='1002'"), "Papier AG");
}

}  // namespace
}  // namespace merix::test
