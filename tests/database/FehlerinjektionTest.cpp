#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <vector>

#include "database/Loeschen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "records/MitarbeiterKlasse.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"

namespace merix::test {
namespace {

using Art = FehlerVfs::Art;

// The writes of the client database, each as the user starts it. Each one, failing
// at any write, sync or lock of the disk, must tell the user, and leave the
// file exactly as it was at its last commit: no half of it, now or at the
// next commit.
struct Schreibvorgang {
    const char* Name;
    // Puts the committed state in place before the failing write.
    std::function<void(SQLiteDatabase&)> Vorbereiten;
    // Runs the write; false when it reports failure to its caller.
    std::function<bool()> Ausfuehren;
    // What the file must hold after a failure, read with a fresh connection
    // (the client file) or a fresh run (the preferences).
    std::function<QString()> Stand;
};

QString Kundenstand() {
    SQLiteDatabase& db = Merixmodul::OffeneDatenbank();
    return db
        .SelectValue(
            "Select (Select group_concat(KnNummer) from Kunden) || '|' || "
            "(Select count(*) from Ansprechpartner) || '|' || (Select count(*) from Nummern)")
        .toString();
}

const std::vector<Schreibvorgang>& Schreibvorgaenge() {
    static const std::vector<Schreibvorgang> vorgaenge = {
        {"Kundenloeschung",
         [](SQLiteDatabase& db) {
             for (const char* sql :
                  {"Insert into Kunden (KnNummer, KnFirma) values ('1001', 'Druck & Co')",
                   "Insert into Kunden (KnNummer, KnFirma) values ('1002', 'Papier AG')",
                   "Insert into Ansprechpartner (APID, KnNummer, APZuname) values (1, '1001', 'A')",
                   "Insert into Ansprechpartner (APID, KnNummer, APZuname) values (2, '1001', 'B')",
                   "Insert into Nummern (APID, NrNummer) values (1, '0711 1')",
                   "Insert into Nummern (APID, NrNummer) values (2, '0711 2')"})
                 ASSERT_TRUE(db.SQLExecute(sql)) << sql << ": " << db.ErrorMessage().toStdString();
             ASSERT_TRUE(db.Commit());
         },
         [] { return Merixmodul::KundeLoeschen("1001"); }, &Kundenstand},
        {"Mitarbeiter",
         [](SQLiteDatabase& db) {
             ASSERT_TRUE(db.SQLExecute(
                 "Insert into Mitarbeiter (MitID, MitName, MitFunktion) values (1, 'Berger', "
                 "'Versand')"));
             ASSERT_TRUE(db.Commit());
         },
         [] {
             MitarbeiterKlasse mitarbeiter(1);
             mitarbeiter.Funktion = "Druck";
             mitarbeiter.Name = "Berger-Lang";
             return mitarbeiter.SaveToDatabase();
         },
         [] {
             return Merixmodul::OffeneDatenbank()
                 .SelectValue("Select MitName || '|' || MitFunktion from Mitarbeiter")
                 .toString();
         }},
    };
    return vorgaenge;
}

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Fehlerinjektion : public PrefsTestumgebung {
  protected:
    // A fresh client file with the committed state, its bytes, and how many
    // operations of the kind the write takes when nothing fails.
    void Vorbereiten(const Schreibvorgang& vorgang) {
        TearDown();
        SetUp();
        vorgang.Vorbereiten(mMandant->Db());
        Prefs::PrefSetClient(-1);
        mStand = vorgang.Stand();
        MandantendatenbankOeffnen();
        mDateiVorher = Inhalt(mMandant->Datei());
    }

    // The client file as the next run finds it: closed, opened again (which
    // takes back what a broken commit left in its journal), read.
    QByteArray DateiNachNeustart() {
        Merixmodul::DatenbankSchliessen();
        {
            SQLiteDatabase wieder(mMandant->Datei());
            EXPECT_TRUE(wieder.Connect());
            wieder.SelectValue("Select count(*) from sqlite_master");
        }
        const QByteArray inhalt = Inhalt(mMandant->Datei());
        MandantendatenbankOeffnen();
        return inhalt;
    }

    QString mStand;
    QByteArray mDateiVorher;
};

TEST_F(Fehlerinjektion, AFailingDiskLosesNothingAndIsReported) {
    ScriptedDialogsInstaller dialoge;
    for (const Schreibvorgang& vorgang : Schreibvorgaenge()) {
        for (const Art art : {Art::Schreiben, Art::Sync, Art::Sperre}) {
            int anzahl = 0;
            {
                FehlerVfs vfs;
                Vorbereiten(vorgang);
                vfs.Zaehlen();
                ASSERT_TRUE(vorgang.Ausfuehren()) << vorgang.Name << " works without a fault";
                anzahl = vfs.Anzahl(art);
                Prefs::PrefSetClient(-1);
                Merixmodul::DatenbankSchliessen();
            }
            // Each of the first operations, and the last (the commit's own).
            std::vector<int> stellen;
            for (int n = 1; n <= std::min(anzahl, 4); ++n) stellen.push_back(n);
            if (anzahl > 4) stellen.push_back(anzahl);
            for (const int n : stellen) {
                SCOPED_TRACE(std::string(vorgang.Name) + " fails at " +
                             (art == Art::Schreiben ? "write "
                              : art == Art::Sync    ? "sync "
                                                    : "lock ") +
                             std::to_string(n) + " of " + std::to_string(anzahl));
                FehlerVfs vfs;
                Vorbereiten(vorgang);
                const qsizetype gemeldet = dialoge->Messages().size();
                vfs.Scharf(art, n);
                // A fault raised instead of a failure reaches the user through
                // the program's fault handler.
                bool gelungen = false;
                bool ausnahme = false;
                try {
                    gelungen = vorgang.Ausfuehren();
                } catch (const std::exception&) {
                    ausnahme = true;
                }
                if (!vfs.Ausgeloest() && !ausnahme) {
                    // The write took another path this time; it must then
                    // have worked.
                    EXPECT_TRUE(gelungen);
                } else {
                    EXPECT_FALSE(gelungen);
                    EXPECT_TRUE(ausnahme || dialoge->Messages().size() > gemeldet)
                        << "the user is told";
                    EXPECT_EQ(vorgang.Stand(), mStand);
                    EXPECT_TRUE(DateiNachNeustart() == mDateiVorher)
                        << "the client file is byte for byte as it was";
                    // A later commit on the same connection stores no half of it.
                    if (SQLiteDatabase* db = Merixmodul::Datenbank()) {
                        EXPECT_TRUE(db->Commit());
                        EXPECT_EQ(vorgang.Stand(), mStand);
                    }
                }
                Prefs::PrefSetClient(-1);
                Merixmodul::DatenbankSchliessen();
            }
        }
    }
}

}  // namespace
}  // namespace merix::test
