/*
 * Checks Artikelklasse in its forms: the object with its change flag, the row in Artikel, the XML
 * text and the article file. Most tests use a fixture with its own test database and a fixed
 * clock; Fuellen gives an article values that are easily damaged, and ErwarteGleich compares it
 * with what came back. A counting editor records when the change flag flips. Unlike loading and
 * saving, building an article from XML needs no database, which the last test shows by running
 * without one.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <csignal>

#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"
#include "records/Artikelklasse.h"
#include "records/Editorrueckmeldung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The editor window as the article sees it: it counts the calls and, like
// the real one, asks the article for its state each time.
class ZaehlenderEditor : public Editorrueckmeldung {
  public:
    // Asks the article for its flag during the call, so Gesehen shows whether the flag already had
    // its new value when the editor was told.
    void CheckChanged() override {
        ++Aufrufe;
        if (Artikel) Gesehen.push_back(Artikel->Changed());
    }
    void Statusaenderung(bool) override {}

    int Aufrufe = 0;
    // Not owned, and null while the article's constructor runs, because the test can only set it
    // afterwards. Calls made before that are counted but leave no entry in Gesehen.
    const Artikelklasse* Artikel = nullptr;
    std::vector<bool> Gesehen;
};

// Has static lifetime, so the clock function can return it without capturing anything.
const QDateTime kJetzt(QDate(2024, 3, 15), QTime(10, 30, 5));

class ArtikelklasseTest : public ::testing::Test {
  protected:
    // With the clock standing still, the change time of a new article can be compared exactly.
    void SetUp() override {
        Date::SetClock([] { return kJetzt; });
    }
    // The clock is set through a static function and would outlast the fixture, so an empty
    // function takes the fixed time out again.
    void TearDown() override { Date::SetClock({}); }

    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Writes a row past the class, which allows dates and flags that the class itself might not
    // write. Only id, name, change date and discount flag vary; the other columns are fixed and
    // are checked after loading, such as unit 3, contact 7 and statistics group 2.
    void ZeileEinfuegen(qint64 id, const QString& bezeichnung, const QString& lastChange,
                        const QVariant& rabattflag) {
        ASSERT_TRUE(Db().SQLExecute(
            QStringLiteral("Insert into Artikel (ArtID, ArtBezeichnung, ArtEinzelpreis, "
                           "ArtZeitbedarf, ArtBeschreibung, EinID, ArtLastChange, "
                           "ArtGruppenname, ArtBestand, ArtMinBestand, ArtResBestand, stgID, "
                           "ArtLieferant, ArtBemerkung, ArtLieferAP, ArtEinkaufspreis, "
                           "ArtRabattflag, ArtGrundpreis, ArtPreisliste) "
                           "values (?,?,2.5,0.25,'Mit Falz',3,?,'Weiterverarbeitung',40,10,5,2,"
                           "'10042','Nur weiß',7,1.1,?,0,'')"),
            {id, bezeichnung, lastChange, rabattflag}))
            << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }

    // The column name is put into the text because it cannot be bound; the id is bound.
    QVariant Spalte(qint64 id, const QString& spalte) {
        return Db().SelectValue(QStringLiteral("Select %1 from Artikel where ArtID=?").arg(spalte),
                                {id});
    }

    qint64 Anzahl() {
        return Db().SelectValue(QStringLiteral("Select count(*) from Artikel")).toLongLong();
    }

    test::Testdatenbank mDatenbank;
};

// Every property set to a value that a lossy form would change.
void Fuellen(Artikelklasse& artikel) {
    // The first three are plain fields without setters. Id 42 has no row when this is called, and
    // saving must still use it.
    artikel.ID = 42;
    artikel.LastChange = Date(2023, 11, 5, 7, 8, 9);
    artikel.Rabattflag = false;
    artikel.SetAnsprechpartner(12);
    artikel.SetBemerkung(QStringLiteral("Intern <&> \"ä\""));
    // Markup characters, quotes and a letter outside ASCII have to survive escaping and encoding.
    artikel.SetBeschreibung(QStringLiteral("Erste Zeile\rZweite Zeile\r\nDritte"));
    // Three kinds of spot for line breaks to go wrong: an XML parser turns a bare CR and a CR LF
    // into a single LF unless the CR is written as a character reference.
    artikel.SetBestand(12.75);
    artikel.SetBezeichnung(QStringLiteral("Rückstichheftung"));
    artikel.SetEinheit(3);
    // The sum is 0.30000000000000004 as a double. A form with too few digits would bring back 0.3,
    // which is a different value.
    artikel.SetEinkaufspreis(0.1 + 0.2);
    artikel.SetEinzelpreis(1.5);
    artikel.SetGrundpreis(20);
    artikel.SetGruppe(QStringLiteral("Weiterverarbeitung"));
    artikel.SetLieferant(QStringLiteral("10042"));
    artikel.SetMindestbestand(-4);
    artikel.SetPreisliste(QStringLiteral("1\t99\t1.5\r100\t0\t1.2"));
    // Small enough to become 0 in a text with a few fixed decimals.
    artikel.SetReservierterBestand(1e-7);
    artikel.SetStatistikgruppe(5);
    artikel.SetZeitbedarf(0.25);
}

// Compares the doubles exactly and without tolerance, since storing and reading must not alter
// them. The change flag is left out.
void ErwarteGleich(const Artikelklasse& ist, const Artikelklasse& soll) {
    EXPECT_EQ(ist.ID, soll.ID);
    EXPECT_EQ(ist.LastChange, soll.LastChange);
    EXPECT_EQ(ist.Rabattflag, soll.Rabattflag);
    EXPECT_EQ(ist.Ansprechpartner(), soll.Ansprechpartner());
    EXPECT_EQ(ist.Bemerkung(), soll.Bemerkung());
    EXPECT_EQ(ist.Beschreibung(), soll.Beschreibung());
    EXPECT_EQ(ist.Bestand(), soll.Bestand());
    EXPECT_EQ(ist.Bezeichnung(), soll.Bezeichnung());
    EXPECT_EQ(ist.Einheit(), soll.Einheit());
    EXPECT_EQ(ist.Einkaufspreis(), soll.Einkaufspreis());
    EXPECT_EQ(ist.Einzelpreis(), soll.Einzelpreis());
    EXPECT_EQ(ist.Grundpreis(), soll.Grundpreis());
    EXPECT_EQ(ist.Gruppe(), soll.Gruppe());
    EXPECT_EQ(ist.Lieferant(), soll.Lieferant());
    EXPECT_EQ(ist.Mindestbestand(), soll.Mindestbestand());
    EXPECT_EQ(ist.Preisliste(), soll.Preisliste());
    EXPECT_EQ(ist.ReservierterBestand(), soll.ReservierterBestand());
    EXPECT_EQ(ist.Statistikgruppe(), soll.Statistikgruppe());
    EXPECT_EQ(ist.Zeitbedarf(), soll.Zeitbedarf());
}

TEST_F(ArtikelklasseTest, StueckpreisInItsThreeFormsAndNeverInfinite) {
    // Without a price list the result is unit price plus base price divided by the quantity, and a
    // quantity below 1 counts as 1: 1.5 + 20 / 10 = 3.5, and 1.5 + 20 / 1 = 21.5 for 1, 0 and -3.
    // With a list, each line holds from, to and price; 250 lies between 100 and 499 and costs 1.2,
    // and 0 takes the first line's 1.5.
    const struct {
        double einzelpreis;
        double grundpreis;
        const char16_t* preisliste;
        qint64 menge;
        double preis;
    } faelle[] = {
        {1.5, 20, u"", 10, 3.5},
        {1.5, 20, u"", 1, 21.5},
        // Below one piece the base price is spread over one piece.
        {1.5, 20, u"", 0, 21.5},
        {1.5, 20, u"", -3, 21.5},
        {2.5, 0, u"", 0, 2.5},
        {2.5, 0, u"", 1000, 2.5},
        // The table wins over both prices.
        {9, 20, u"1\t99\t1.5\r100\t499\t1.2\r500\t0\t0.95", 250, 1.2},
        {9, 20, u"1\t99\t1.5\r100\t499\t1.2\r500\t0\t0.95", 0, 1.5},
    };
    for (const auto& fall : faelle) {
        Artikelklasse artikel(0, nullptr);
        artikel.SetEinzelpreis(fall.einzelpreis);
        artikel.SetGrundpreis(fall.grundpreis);
        artikel.SetPreisliste(QString::fromUtf16(fall.preisliste));
        const double preis = artikel.Stueckpreis(fall.menge);
        // Dividing the base price by a quantity of 0 would give infinity, which this rules out in
        // its own right.
        EXPECT_TRUE(std::isfinite(preis));
        EXPECT_DOUBLE_EQ(preis, fall.preis) << fall.menge;
    }
}

TEST_F(ArtikelklasseTest, TheEditorHearsOfTheFlagFlippingOnly) {
    ZaehlenderEditor editor;
    // The constructor already talks to the editor: setting the default name raises the flag and
    // the end of construction clears it.
    Artikelklasse artikel(0, &editor);
    EXPECT_EQ(editor.Aufrufe, 2) << "the default \"NEU\" and the final clearing";
    EXPECT_FALSE(artikel.Changed());
    // From here on each call also records the flag.
    editor.Artikel = &artikel;

    // The setter compares without regard to letter case, so the stored text stays NEU and nothing
    // is flagged.
    artikel.SetBezeichnung(QStringLiteral("neu"));
    artikel.Rabattflag = false;
    artikel.ID = 9;
    artikel.LastChange = std::nullopt;
    EXPECT_EQ(editor.Aufrufe, 2) << "same text in other case, and plain fields";
    EXPECT_EQ(artikel.Bezeichnung(), QStringLiteral("NEU"));
    EXPECT_FALSE(artikel.Changed());

    // Three changes but one call: only the first turns the flag from false to true, which takes
    // the count from 2 to 3.
    artikel.SetEinzelpreis(4.2);
    artikel.SetGruppe(QStringLiteral("Stempel"));
    artikel.SetEinzelpreis(4.3);
    EXPECT_EQ(editor.Aufrufe, 3);
    // Saving clears the flag, which is the next flip and the fourth call.
    ASSERT_TRUE(artikel.SaveToDatabase());
    EXPECT_EQ(editor.Aufrufe, 4);
    EXPECT_EQ(editor.Gesehen, std::vector<bool>({true, false}));

    // An article may have no editor at all; its setters must work with the null pointer.
    Artikelklasse ohneEditor(0, nullptr);
    ohneEditor.SetBezeichnung(QStringLiteral("Ohne"));
    EXPECT_EQ(editor.Aufrufe, 4);
}

TEST_F(ArtikelklasseTest, ANewArticleHasItsDefaultsAndKeepsAnIdWithoutRow) {
    // Id 0 asks for a new article, while 17 asks for a row that does not exist. Both give the same
    // defaults, and the unknown id is neither refused nor reset.
    for (const quint64 id : {quint64(0), quint64(17)}) {
        const Artikelklasse artikel(id, nullptr);
        EXPECT_EQ(artikel.ID, id);
        EXPECT_EQ(artikel.Bezeichnung(), QStringLiteral("NEU"));
        EXPECT_EQ(artikel.Einheit(), 1);
        EXPECT_TRUE(artikel.Rabattflag);
        // The time comes from the fixed clock, so this equality is exact.
        EXPECT_EQ(artikel.LastChange, Date::FromQDateTime(kJetzt));
        EXPECT_EQ(artikel.Einzelpreis(), 0);
        EXPECT_EQ(artikel.Statistikgruppe(), 0u);
        EXPECT_TRUE(artikel.Beschreibung().isEmpty());
        EXPECT_TRUE(artikel.Preisliste().isEmpty());
        EXPECT_FALSE(artikel.Changed());
    }
    Artikelklasse siebzehn(17, nullptr);
    ASSERT_TRUE(siebzehn.SaveToDatabase());
    EXPECT_EQ(siebzehn.ID, 17u) << "saved under the id it was built with";
    EXPECT_EQ(Spalte(17, QStringLiteral("ArtBezeichnung")).toString(), QStringLiteral("NEU"));
}

TEST_F(ArtikelklasseTest, SavingGivesNewIdsAndReplacesTheRow) {
    // An article gets its id on saving, not on construction; in the empty table that is 1.
    Artikelklasse erster(0, nullptr);
    ASSERT_TRUE(erster.SaveToDatabase());
    EXPECT_EQ(erster.ID, 1u);
    // These six rows bring the highest id to 7, so the next new article must become 8.
    for (qint64 id = 2; id <= 7; ++id) ZeileEinfuegen(id, QStringLiteral("Falzen"), QString(), 1);
    Artikelklasse achter(0, nullptr);
    ASSERT_TRUE(achter.SaveToDatabase());
    EXPECT_EQ(achter.ID, 8u);

    // Saving under an existing id replaces that row. The count stays at 1 + 6 + 1 = 8.
    achter.SetBezeichnung(QStringLiteral("Nuten"));
    ASSERT_TRUE(achter.SaveToDatabase());
    EXPECT_EQ(achter.ID, 8u);
    EXPECT_EQ(Anzahl(), 8);
    EXPECT_EQ(Spalte(8, QStringLiteral("ArtBezeichnung")).toString(), QStringLiteral("Nuten"));

    // Every property goes through the row and back.
    Artikelklasse voll(0, nullptr);
    // Sets id 42 as well, so the article is stored under it and can be loaded again by that id in
    // a separate object.
    Fuellen(voll);
    ASSERT_TRUE(voll.SaveToDatabase());
    ErwarteGleich(Artikelklasse(42, nullptr), voll);
}

TEST_F(ArtikelklasseTest, StoredRowsOfOlderVersionsLoad) {
    // The three rows cover the stored forms a load must accept: the zero date, an empty date and a
    // real one, with the discount flag as the text true, as 0 and as NULL.
    ZeileEinfuegen(1, QStringLiteral("Ohne Datum"), QStringLiteral("0000-00-00 00:00:00"),
                   QStringLiteral("true"));
    ZeileEinfuegen(2, QStringLiteral("Leeres Datum"), QString(), 0);
    ZeileEinfuegen(3, QStringLiteral("Mit Datum"), QStringLiteral("2019-02-03 04:05:06"),
                   QVariant());

    Artikelklasse eins(1, nullptr);
    EXPECT_FALSE(eins.LastChange.has_value());
    EXPECT_TRUE(eins.Rabattflag);
    // These values come from the fixed columns of the row: EinID 3 is the unit, ArtLieferAP 7 the
    // contact and stgID 2 the statistics group.
    EXPECT_EQ(eins.Einheit(), 3);
    EXPECT_EQ(eins.Lieferant(), QStringLiteral("10042"));
    EXPECT_EQ(eins.Ansprechpartner(), 7u);
    EXPECT_EQ(eins.Statistikgruppe(), 2u);
    EXPECT_FALSE(eins.Changed());
    // Saving a changed article without a date writes the zero date back and does not fill in the
    // current time.
    eins.SetZeitbedarf(1);
    ASSERT_TRUE(eins.SaveToDatabase());
    EXPECT_EQ(Spalte(1, QStringLiteral("ArtLastChange")).toString(),
              QStringLiteral("0000-00-00 00:00:00"));

    EXPECT_FALSE(Artikelklasse(2, nullptr).LastChange.has_value());
    EXPECT_FALSE(Artikelklasse(2, nullptr).Rabattflag);
    Artikelklasse drei(3, nullptr);
    EXPECT_FALSE(drei.Rabattflag) << "NULL reads as false";
    // Saving twice, even without a change, succeeds and leaves the stored change date as it was;
    // the save does not stamp the clock's time on it.
    for (int mal = 0; mal < 2; ++mal) ASSERT_TRUE(drei.SaveToDatabase());
    EXPECT_EQ(Spalte(3, QStringLiteral("ArtLastChange")).toString(),
              QStringLiteral("2019-02-03 04:05:06"));
}

TEST_F(ArtikelklasseTest, AFailedSaveKeepsTheStoredRowAndTheChanges) {
    ZeileEinfuegen(4, QStringLiteral("Lochen"), QString(), 1);
    // The trigger refuses inserts only, so the delete that comes before the insert gets through.
    // The old row can survive only if both are undone together.
    ASSERT_TRUE(
        Db().SQLExecute(QStringLiteral("create temp trigger sperre before insert on Artikel begin "
                                       "select raise(abort, 'gesperrt'); end")));
    ASSERT_TRUE(Db().Commit());

    // Collects the messages so that the report of the failure can be counted without showing a
    // dialog.
    test::ScriptedDialogsInstaller dialoge;
    Artikelklasse artikel(4, nullptr);
    artikel.SetBezeichnung(QStringLiteral("Lochen 4-fach"));
    EXPECT_FALSE(artikel.SaveToDatabase());
    EXPECT_EQ(dialoge->Messages().size(), 1) << "reported once";
    EXPECT_TRUE(artikel.Changed());
    EXPECT_EQ(Spalte(4, QStringLiteral("ArtBezeichnung")).toString(), QStringLiteral("Lochen"))
        << "the delete was rolled back with the insert";

    // The id must stay 0; otherwise a later save would treat the article as one that already has
    // an id.
    Artikelklasse neu(0, nullptr);
    EXPECT_FALSE(neu.SaveToDatabase());
    EXPECT_EQ(neu.ID, 0u) << "a failed save gives no id";

    // With the obstacle gone, the same object saves the input it kept, with no need to enter it
    // again.
    ASSERT_TRUE(Db().SQLExecute(QStringLiteral("drop trigger sperre")));
    ASSERT_TRUE(Db().Commit());
    EXPECT_TRUE(artikel.SaveToDatabase());
    EXPECT_FALSE(artikel.Changed());
    EXPECT_EQ(Spalte(4, QStringLiteral("ArtBezeichnung")).toString(),
              QStringLiteral("Lochen 4-fach"));
}

TEST_F(ArtikelklasseTest, TheXmlFormHasItsAttributesAndOnlyTheTextsThatAreSet) {
    Artikelklasse artikel(0, nullptr);
    artikel.SetBeschreibung(QStringLiteral("Zeile\rZeile"));
    artikel.SetEinzelpreis(0.95);
    // Without a date the attribute is still written, with the zero date as its value.
    artikel.LastChange = std::nullopt;
    const XmlElement wurzel = artikel.XML().DocumentElement();
    EXPECT_EQ(wurzel.Name(), QStringLiteral("Artikelklasse"));
    // Collects the attributes in document order, so the comparison fixes their order and spelling
    // too, such as KennID for the id and True with a capital letter.
    QStringList attribute;
    for (qint64 i = 0; i < wurzel.AttributeCount(); ++i)
        attribute << wurzel.AttributeName(i) + u'=' + wurzel.AttributeValue(i);
    EXPECT_EQ(attribute,
              QStringList({"Ansprechpartner=0", "Bestand=0", "Einheit=1", "Einzelpreis=0.95",
                           "KennID=0", "LastChange=0000-00-00 00:00:00", "Mindestbestand=0",
                           "ReservierterBestand=0", "Statistikgruppe=0", "Zeitbedarf=0",
                           "Einkaufspreis=0", "Grundpreis=0", "Rabattflag=True"}));
    // Only texts that are not empty get an element. Beschreibung was set here and Bezeichnung has
    // its default NEU; remark, group, supplier and price list are missing.
    QStringList kinder;
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) kinder << wurzel.Child(i).Name();
    EXPECT_EQ(kinder, QStringList({"Beschreibung", "Bezeichnung"}));
    EXPECT_TRUE(artikel.XML().ToString().startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
}

TEST_F(ArtikelklasseTest, TheXmlRoundTripsAndOlderTextsReadInAnyLetterCase) {
    Artikelklasse voll(0, nullptr);
    Fuellen(voll);
    // Goes through the written text and a new parse, so escaping and number formats are tested too
    // and not just the element tree.
    const Artikelklasse zurueck(XmlDocument(voll.XML().ToString()).DocumentElement());
    ErwarteGleich(zurueck, voll);
    EXPECT_FALSE(zurueck.Changed());

    // An article built from an empty element has no name. After the round trip the name must still
    // be empty and not turn into the default NEU.
    Artikelklasse leer(XmlElement{});
    leer.Rabattflag = false;
    leer.ID = 0;
    const Artikelklasse leerZurueck(leer.XML().DocumentElement());
    EXPECT_TRUE(leerZurueck.Bezeichnung().isEmpty());
    EXPECT_FALSE(leerZurueck.LastChange.has_value());
    EXPECT_FALSE(leerZurueck.Rabattflag);

    // Element and attribute names are matched in any letter case. The unit 2.9 is cut to 2 and not
    // rounded, 1e1 is read as 10, a date without a time is accepted, and the comment and the
    // unknown element are skipped.
    const Artikelklasse alt(
        XmlDocument(QStringLiteral(
                        "<ARTIKELKLASSE kennid=\"12\" EINHEIT=\"2.9\" rabattflag=\"TRUE\" "
                        "lastchange=\"2008-04-01\" "
                        "Einzelpreis=\"1e1\"><bezeichnung>Stempel</bezeichnung><!-- alt -->"
                        "<PREISLISTE>1\t0\t3</PREISLISTE><Unbekannt>x</Unbekannt></ARTIKELKLASSE>"))
            .DocumentElement());
    EXPECT_EQ(alt.ID, 12u);
    EXPECT_EQ(alt.Einheit(), 2);
    EXPECT_TRUE(alt.Rabattflag);
    EXPECT_EQ(alt.LastChange, Date(2008, 4, 1));
    EXPECT_EQ(alt.Einzelpreis(), 10);
    EXPECT_EQ(alt.Bezeichnung(), QStringLiteral("Stempel"));
    EXPECT_EQ(alt.Preisliste(), QStringLiteral("1\t0\t3"));
    EXPECT_EQ(alt.Ansprechpartner(), 0u) << "missing attributes leave the fresh values";

    // Only the word true counts as set, in any letter case; 1 and an empty text do not.
    const struct {
        const char* text;
        bool flag;
    } flaggen[] = {{"True", true}, {"true", true}, {"tRUE", true},
                   {"1", false},   {"", false},    {"False", false}};
    for (const auto& fall : flaggen) {
        const Artikelklasse artikel(
            XmlDocument(QStringLiteral("<Artikelklasse Rabattflag=\"%1\" KennID=\"abc\"/>")
                            .arg(QLatin1String(fall.text)))
                .DocumentElement());
        EXPECT_EQ(artikel.Rabattflag, fall.flag) << fall.text;
        // An id that is no number reads as 0, which makes the article a new one.
        EXPECT_EQ(artikel.ID, 0u);
    }
}

TEST_F(ArtikelklasseTest, ReadXmlMarksChangesButNotForTheIdDateOrFlag) {
    ZaehlenderEditor editor;
    Artikelklasse artikel(0, &editor);
    // None of this raises the flag: neu equals the default NEU apart from letter case, and id,
    // date and discount flag are plain fields.
    artikel.ReadXML(
        XmlDocument(QStringLiteral("<Artikelklasse KennID=\"5\" LastChange=\"2001-01-01 00:00:00\" "
                                   "Rabattflag=\"False\"><Bezeichnung>neu</Bezeichnung>"
                                   "</Artikelklasse>"))
            .DocumentElement());
    EXPECT_FALSE(artikel.Changed());
    EXPECT_EQ(artikel.ID, 5u);
    artikel.ReadXML(XmlDocument(QStringLiteral("<Kunde><Bezeichnung>X</Bezeichnung></Kunde>"))
                        .DocumentElement());
    EXPECT_FALSE(artikel.Changed()) << "another element is ignored";
    // Stock 3 differs from the 0 it had, so the setter raises the flag.
    artikel.ReadXML(
        XmlDocument(QStringLiteral("<Artikelklasse Bestand=\"3\"/>")).DocumentElement());
    EXPECT_TRUE(artikel.Changed());
    // Two calls come from the constructor and one from the stock; the earlier reads added none.
    EXPECT_EQ(editor.Aufrufe, 3);
}

TEST_F(ArtikelklasseTest, AnArticleFileOpensAsANewArticleAndNeverReplacesAStoredOne) {
    // The file below carries the same id 12, so a load that kept the id would overwrite this row
    // on saving.
    ZeileEinfuegen(12, QStringLiteral("Gespeichert"), QString(), 1);
    Artikelklasse artikel(0, nullptr);
    Fuellen(artikel);
    artikel.ID = 12;
    const QString datei = QDir(mDatenbank.Ordner()).filePath(QStringLiteral("Artikel.xml"));
    // SaveToFile returns its error message; an empty string means success.
    ASSERT_EQ(artikel.SaveToFile(datei), QString());

    const Artikelklasse::Dateiinhalt inhalt = Artikelklasse::AusDateiLesen(datei);
    ASSERT_TRUE(inhalt.Artikel) << inhalt.Meldung.toStdString();
    EXPECT_EQ(inhalt.Meldung, QString());
    // The id from the file is dropped, while name, price list and the rest are kept.
    EXPECT_EQ(inhalt.Artikel->ID, 0u);
    EXPECT_EQ(inhalt.Artikel->Bezeichnung(), QStringLiteral("Rückstichheftung"));
    EXPECT_EQ(inhalt.Artikel->Preisliste(), artikel.Preisliste());
    EXPECT_FALSE(inhalt.Artikel->Changed());
    // The loaded article is not tied to an editor yet.
    EXPECT_EQ(inhalt.Artikel->MeinEditor, nullptr);

    ASSERT_TRUE(inhalt.Artikel->SaveToDatabase());
    // A new id above the highest stored one: 12 + 1 = 13. Row 12 keeps its name and the table now
    // has two rows.
    EXPECT_EQ(inhalt.Artikel->ID, 13u);
    EXPECT_EQ(Spalte(12, QStringLiteral("ArtBezeichnung")).toString(),
              QStringLiteral("Gespeichert"));
    EXPECT_EQ(Anzahl(), 2);

    // A second save of the file replaces its whole content.
    Artikelklasse kurz(XmlElement{});
    // This text is shorter than the one already in the file, so any remainder of the old content
    // would show up in the comparison.
    ASSERT_EQ(kurz.SaveToFile(datei), QString());
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(gelesen.readAll()), kurz.XML().ToString());
}

TEST_F(ArtikelklasseTest, AFileThatHoldsNoArticleGivesAMessageAndNoArticle) {
    const QDir ordner(mDatenbank.Ordner());
    // One text that breaks off in the middle of an element, one that is well formed but has
    // another root, and one that is empty. Each message has to name the file.
    const struct {
        const char* name;
        QByteArray inhalt;
    } faelle[] = {
        {"Kaputt.xml", "<Artikelklasse KennID=\"3\"><Bezeichnung>Halb"},
        {"Kunde.xml", "<Kundenklasse/>"},
        {"Leer.xml", ""},
    };
    for (const auto& fall : faelle) {
        QFile datei(ordner.filePath(QLatin1String(fall.name)));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(fall.inhalt);
        // Closing flushes the buffer; only then is the content complete for the reader.
        datei.close();
        const auto inhalt = Artikelklasse::AusDateiLesen(datei.fileName());
        EXPECT_FALSE(inhalt.Artikel) << fall.name;
        EXPECT_TRUE(inhalt.Meldung.contains(QLatin1String(fall.name)))
            << inhalt.Meldung.toStdString();
    }
    // A file that does not exist is reported in the same way, by a message and no article, and not
    // by an exception.
    const auto fehlt = Artikelklasse::AusDateiLesen(ordner.filePath(QStringLiteral("Fehlt.xml")));
    EXPECT_FALSE(fehlt.Artikel);
    EXPECT_FALSE(fehlt.Meldung.isEmpty());
}

// A write that fails part-way (here: the file size limit, which binds even
// an administrator) keeps the old file whole and says so.
TEST_F(ArtikelklasseTest, AFailedFileWriteKeepsTheOldFileAndIsReported) {
    const QString datei = QDir(mDatenbank.Ordner()).filePath(QStringLiteral("Alt.xml"));
    const QByteArray alt = "<Artikelklasse KennID=\"1\"/>";
    {
        // The inner block makes the destructor close the file, so the old content is on disk
        // before the save begins.
        QFile vorher(datei);
        ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
        vorher.write(alt);
    }
    Artikelklasse artikel(0, nullptr);
    Fuellen(artikel);

    rlimit grenze{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &grenze), 0);
    // Kept so that the limit can be put back exactly as it was.
    const rlimit vorher = grenze;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards. The filled article needs far more than 64 bytes.
    grenze.rlim_cur = 64;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that SaveToFile can report.
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    const QString meldung = artikel.SaveToFile(datei);
    // Limit and signal handler apply to the whole process, so both are restored before any check
    // that might write output itself.
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, signal);

    EXPECT_TRUE(meldung.contains(QStringLiteral("Alt.xml"))) << meldung.toStdString();
    QFile danach(datei);
    ASSERT_TRUE(danach.open(QIODevice::ReadOnly));
    EXPECT_EQ(danach.readAll(), alt);
    // Counts the files with Alt in their name, which would include a temporary file named after
    // the target.
    EXPECT_EQ(QDir(mDatenbank.Ordner()).entryList(QDir::Files).filter(QStringLiteral("Alt")).size(),
              1)
        << "no half-written file is left behind";
}

// Uses TEST and not the fixture, so no test database is set up. Both loading by id and saving must
// then throw, while building an article from an XML element works.
TEST(ArtikelklasseOhneDatenbank, LoadingAndSavingNeedTheClientDatabase) {
    EXPECT_THROW(Artikelklasse(1, nullptr), std::runtime_error);
    Artikelklasse artikel(XmlElement{});
    EXPECT_THROW(artikel.SaveToDatabase(), std::runtime_error);
}

}  // namespace
}  // namespace merix
