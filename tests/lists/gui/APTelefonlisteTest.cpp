/*
 * Runs the telephone list window against a test database. The fixture writes customers, their
 * contact persons and numbers, opens the window, lets pending events run and reads the list box
 * back as text. The tests compare the rows closed and opened out, look at the painted colours, and
 * check that an empty or failing database still gives a window and that its bounds survive
 * closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "lists/gui/APTelefonliste.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Listenfeld.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

class APTelefonlisteTest : public test::Kontrolltest {
  protected:
    // A fatal assertion leaves only this helper, not the test that called it.
    void Kunde(const QString& nummer, const QString& anzeige) {
        ASSERT_TRUE(mDb.Db().SQLExecute(u"insert into Kunden (KnNummer, KnAnzeige) values (?,?)"_qs,
                                        {nummer, anzeige}));
    }
    // A contact person of the customer with its numbers ("Telefon", "0711"),
    // each at the position of its order.
    void Ansprechpartner(const QString& kunde, const QStringList& name, int main,
                         const QList<QStringList>& nummern = {}) {
        ASSERT_TRUE(mDb.Db().SQLExecute(
            u"insert into Ansprechpartner (KnNummer, APAnrede, APTitel, APVorname, APZuname, "
            "APMain) values (?,?,?,?,?,?)"_qs,
            {kunde, name.value(0), name.value(1), name.value(2), name.value(3), main}));
        // The key has to be read before the numbers are inserted, since each successful insert on
        // this connection changes the last row id.
        const qint64 apid = mDb.Db().SelectValue(u"select last_insert_rowid()"_qs).toLongLong();
        int folge = 0;
        for (const QStringList& nummer : nummern)
            ASSERT_TRUE(mDb.Db().SQLExecute(
                u"insert into Nummern (APID, NrArt, NrNummer, NrFolge) values (?,?,?,?)"_qs,
                {apid, nummer.value(0), nummer.value(1), ++folge}));
    }

    static QStringList Zeilen(const Listenfeld* lb) {
        QStringList zeilen;
        for (int i = 0; i < lb->ListCount(); ++i)
            zeilen << lb->Cell(i, 0) + u'|' + lb->Cell(i, 1) + u'|' + lb->Cell(i, 2);
        return zeilen;
    }

    APTelefonliste* Oeffnen() {
        auto* fenster = new APTelefonliste;
        fenster->Oeffnen();
        Abarbeiten();
        return fenster;
    }

    test::Testdatenbank mDb;
};

TEST_F(APTelefonlisteTest, CustomerRowsShowTheFirstPairAndOpenToTheOthers) {
    Kunde(u"K1"_qs, u"Alpha"_qs);
    Ansprechpartner(u"K1"_qs, {u""_qs, u""_qs, u"Erika"_qs, u"Muster"_qs}, 0,
                    {{u"Telefon"_qs, u"3"_qs}});
    // The main contact goes first although it is inserted second, and its fax precedes its
    // telephone although the telephone has the lower position. The customer's first pair is
    // therefore "Herr Dr. Hans Meier" with "Fax: 2".
    Ansprechpartner(u"K1"_qs, {u"Herr"_qs, u"Dr."_qs, u"Hans"_qs, u"Meier"_qs}, 1,
                    {{u"Telefon"_qs, u"1"_qs}, {u"Fax"_qs, u"2"_qs}});
    // Equal in name apart from case: sorted apart, but no second name.
    Ansprechpartner(u"K1"_qs, {u""_qs, u""_qs, u"ERIKA"_qs, u"MUSTER"_qs}, 0,
                    {{u"Mobil"_qs, u"4"_qs}});
    // A contact person without numbers adds no row, even when the customer has others.
    Ansprechpartner(u"K1"_qs, {u"Frau"_qs, u""_qs, u""_qs, u"Ohne"_qs}, 0);
    Kunde(u"K2"_qs, u"Beta"_qs);
    // Null name parts and a null kind leave no stray blanks: the row reads "Zuname" and ": 5".
    Ansprechpartner(u"K2"_qs, {QString(), QString(), QString(), u"Zuname"_qs}, 0,
                    {{QString(), u"5"_qs}});
    Kunde(u"K3"_qs, u"Gamma ohne Nummern"_qs);
    // Without a single number the customer is missing from the list, even with a main contact.
    Ansprechpartner(u"K3"_qs, {u"Frau"_qs, u""_qs, u""_qs, u"Leer"_qs}, 1);
    // A quote in the number, and a customer whose number is a pattern that
    // would match K1 and K2 under LIKE.
    Kunde(u"K'4"_qs, u"Alpha"_qs);
    Ansprechpartner(u"K'4"_qs, {u"Frau"_qs, u""_qs, u""_qs, u"Quote"_qs}, 0,
                    {{u"Telefon"_qs, u"6"_qs}, {u"Telefon"_qs, u"7"_qs}});
    Kunde(u"K_"_qs, u"Delta"_qs);
    Ansprechpartner(u"K_"_qs, {u""_qs, u""_qs, u""_qs, u"Muster"_qs}, 0,
                    {{u"Telefon"_qs, u"8"_qs}, {u"Fax"_qs, u"9"_qs}});

    APTelefonliste* fenster = Oeffnen();
    Listenfeld* lb = fenster->ListBox1();
    EXPECT_EQ(fenster->Title(), u"Untitled"_qs);
    EXPECT_EQ(Zeilen(lb), QStringList({u"Alpha|Herr Dr. Hans Meier|Fax: 2"_qs,
                                       u"Alpha|Frau Quote|Telefon: 6"_qs, u"Beta|Zuname|: 5"_qs,
                                       u"Delta|Muster|Fax: 9"_qs}));
    // Beta has just one pair, so there is nothing to open. The flags alternate by customer row,
    // starting with a flagged one.
    const bool ordner[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lb->RowIsFolder(i), ordner[i]) << i;
        EXPECT_EQ(lb->CellTag(i, 1).toBool(), i % 2 == 0) << i;
    }

    // Opened twice: the other pairs once, in the detail order, the name only
    // where it changes.
    for (int lauf = 0; lauf < 2; ++lauf) {
        lb->SetExpanded(0, true);
        EXPECT_EQ(Zeilen(lb).mid(0, 5),
                  QStringList({u"Alpha|Herr Dr. Hans Meier|Fax: 2"_qs, u"||Telefon: 1"_qs,
                               u"|ERIKA MUSTER|Mobil: 4"_qs, u"||Telefon: 3"_qs,
                               u"Alpha|Frau Quote|Telefon: 6"_qs}));
        // A detail row takes the flag of its customer: row 2 belongs to the flagged row 0.
        EXPECT_TRUE(lb->CellTag(2, 1).toBool());
        // The rows below keep their flags.
        EXPECT_FALSE(lb->CellTag(4, 1).toBool());
        // Three rows were inserted, so indexes 4 and 5 are the former rows 1 and 2.
        EXPECT_TRUE(lb->CellTag(5, 1).toBool());
        lb->SetExpanded(0, false);
        EXPECT_EQ(lb->ListCount(), 4);
    }
    lb->SetExpanded(1, true);
    // Opening row 1 has pushed Delta from index 3 to 4.
    lb->SetExpanded(4, true);
    EXPECT_EQ(Zeilen(lb),
              QStringList({u"Alpha|Herr Dr. Hans Meier|Fax: 2"_qs,
                           u"Alpha|Frau Quote|Telefon: 6"_qs, u"||Telefon: 7"_qs,
                           u"Beta|Zuname|: 5"_qs, u"Delta|Muster|Fax: 9"_qs, u"||Telefon: 8"_qs}));
    EXPECT_FALSE(lb->CellTag(2, 1).toBool());
    EXPECT_FALSE(lb->CellTag(5, 1).toBool());
}

TEST_F(APTelefonlisteTest, FlaggedRowsShowTheReadingLineColourAndTheSelectionItsOwn) {
    for (const char* name : {"Anton", "Berta", "Caesar"}) {
        const QString nummer = QString::fromUtf8(name).left(1);
        Kunde(nummer, QString::fromUtf8(name));
        Ansprechpartner(nummer, {u""_qs, u""_qs, u""_qs, u"X"_qs}, 1, {{u"Tel"_qs, u"1"_qs}});
    }
    APTelefonliste* fenster = Oeffnen();
    Listenfeld* lb = fenster->ListBox1();
    ASSERT_EQ(lb->ListCount(), 3);
    // Rows 0 and 2 are both flagged; selecting the last one shows which colour wins.
    lb->SetListIndex(2);
    Abarbeiten();
    const QImage bild = lb->viewport()->grab().toImage();
    const auto farbe = [&](int zeile) {
        const QRect r = lb->visualRect(lb->model()->index(zeile, 2));
        // The pixel lies two in from the right edge of the third column at mid height, to meet the
        // background rather than the short text.
        return QColor(bild.pixel(r.right() - 2, r.center().y()));
    };
    const QColor leselinie(0xDD, 0xDD, 0xFF);
    EXPECT_EQ(farbe(0), leselinie);
    EXPECT_NE(farbe(1), leselinie);
    EXPECT_NE(farbe(2), leselinie) << "the selected row shows the selection";
    // The selected row must also differ from the plain one, or a missing highlight would pass.
    EXPECT_NE(farbe(2), farbe(1));
}

TEST_F(APTelefonlisteTest, AnEmptyOrFailingDatabaseGivesAnEmptyListAndBoundsAreKept) {
    APTelefonliste* fenster = Oeffnen();
    EXPECT_EQ(fenster->ListBox1()->ListCount(), 0);
    fenster->SetGrenzen({30, 60, 500, 250});
    // The bounds are stored on closing, as left, top, width and height.
    fenster->Schliessen();
    Abarbeiten();
    EXPECT_EQ(Prefs::PrefGetString(APTelefonliste::kPrefsname, {}, false, true),
              u"30,60,500,250"_qs);

    // Without this table the list cannot be read; the window still opens, empty and at the stored
    // bounds.
    ASSERT_TRUE(mDb.Db().SQLExecute(u"drop table Nummern"_qs));
    fenster = Oeffnen();
    EXPECT_EQ(fenster->ListBox1()->ListCount(), 0);
    EXPECT_EQ(fenster->Grenzen(), QRect(30, 60, 500, 250));
}

}  // namespace
}  // namespace merix
