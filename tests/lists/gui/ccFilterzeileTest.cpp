#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>
#include <utility>

#include "lists/Filterzeilenwirt.h"
#include "lists/Listenkonfiguration.h"
#include "lists/gui/ccFilterzeile.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textfeld.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// A list as far as its filter row sees it: the row finds it as the widget
// it sits in.
class Testliste : public QWidget, public Filterzeilenwirt {
  public:
    Testliste() {
        mKonfiguration.Feldliste = QStringLiteral(
            "KnOrt|Kunden|String|Ort;KnRabatt|Kunden|Double|Rabatt;NrArt|Nummern|Enum|Art;"
            "KnUmsatz|Kunden|Currency|Umsatz");
        mKonfiguration.Filtermoeglichkeiten =
            QStringLiteral("KnOrt|Ort;NrNummer|Nummer;KnRabatt|Rabatt;NrArt|Art;KnUmsatz|Umsatz");
        // Needs both strings above to be set, and has to run before a filter row asks for the
        // dictionaries.
        mKonfiguration.Aufbauen();
        resize(600, 24);
    }
    // Hands out a reference into mKonfiguration, so the row may use it no longer than this list
    // lives.
    const Dictionary<Listenspaltenklasse>& Felderdict() const override {
        return mKonfiguration.Felderdict;
    }
    const Dictionary<QString>& Filterdict() const override { return mKonfiguration.Filterdict; }
    // Stored filters are found under "CoFi" plus this key, which is why the test below inserts
    // them as "CoFiKundenStMainlist".
    QString Prefskennung() const override { return QStringLiteral("KundenStMainlist"); }

    Listenkonfiguration mKonfiguration;
};

// Searches depth first: an entry is compared before its children, and the first one whose name and
// tag both match is taken. The root itself isn't compared; nullptr means that nothing matched.
Menueeintrag* Suchen(Menueeintrag& wurzel, const QString& name, const QString& tag) {
    for (int i = 0; i < wurzel.Count(); ++i) {
        Menueeintrag* kind = wurzel.Item(i);
        if (kind->Name() == name && kind->Tag().toString() == tag) return kind;
        if (Menueeintrag* tiefer = Suchen(*kind, name, tag)) return tiefer;
    }
    return nullptr;
}

// Reads one level only; submenus are read by passing their entry.
QStringList Texte(const Menueeintrag& eintrag) {
    QStringList texte;
    for (int i = 0; i < eintrag.Count(); ++i) texte.append(eintrag.Item(i)->Text());
    return texte;
}

class FilterzeileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mZeile = new ccFilterzeile(&mListe);
        // Counts from the start, so a report during showing or building the menu would be noticed
        // as well.
        mZeile->Filterchange = [this] { ++mMeldungen; };
        mListe.show();
    }
    void TearDown() override {
        // Both hooks are static and would otherwise act in the next test, the second one with
        // references to variables that are gone.
        Kontextmenue::Installieren(nullptr);
        ccFilterzeile::FilterverwaltungInstallieren(nullptr);
    }
    // The next press on the button chooses this entry (nothing: dismissed).
    void Waehlen(const QString& name, const QString& tag = {}) {
        // Copies name and tag, because the handler stays installed after this call returns, until
        // the next choice or TearDown replaces it.
        Kontextmenue::Installieren([=](Menueeintrag& wurzel, QPoint) {
            return name.isEmpty() ? nullptr : Suchen(wurzel, name, tag);
        });
        QTest::mouseClick(mZeile->bbFiltersteuerung, Qt::LeftButton);
    }

    // Declared before the list, so it is destroyed after it: the row can rely on the database for
    // its whole life.
    test::Testdatenbank mDb;
    Testliste mListe;
    ccFilterzeile* mZeile = nullptr;
    int mMeldungen = 0;
};

TEST_F(FilterzeileTest, AFreshRowHasItsDesignAndWidensItsButton) {
    EXPECT_EQ(mZeile->size(), QSize(528, 24));
    EXPECT_EQ(mZeile->ppFilterwerte->Value(), 0);
    EXPECT_EQ(mZeile->ppFilterwerte->PanelCount(), 6);
    EXPECT_TRUE(mZeile->bbFiltersteuerung->Caption().isEmpty());
    EXPECT_FALSE(mZeile->bbFiltersteuerung->icon().isNull());
    EXPECT_EQ(mZeile->pmZahlOperator->ListCount(), 6);
    EXPECT_EQ(mZeile->pmStringOperator->List(0), QString::fromUtf8("enthält"));
    EXPECT_EQ(mZeile->pmEnumAuswahl->ListCount(), 0);
    EXPECT_TRUE(mZeile->efTag->toolTip().startsWith("Leer: Beliebiger Tag\r\nZahlen von 1-31"));
    // The field is placed relative to the page panel, which starts at 162 in the row: 486 - 162 =
    // 324.
    EXPECT_EQ(mZeile->efJahr->geometry(), QRect(486 - 162, 2, 42, 20));
    EXPECT_TRUE(mZeile->Aktfilter().Bedingung.isEmpty());

    mZeile->resize(628, 24);
    // The 100 extra pixels go to the button. The panel moves from 162 to 262 and still ends at the
    // row's edge, 262 + 366 = 628, so the year field now lies at 262 + 324 = 586.
    EXPECT_EQ(mZeile->bbFiltersteuerung->geometry(), QRect(0, 2, 250, 20));
    EXPECT_EQ(mZeile->ppFilterwerte->geometry(), QRect(262, 2, 366, 22));
    EXPECT_EQ(mZeile->efJahr->mapTo(mZeile, QPoint(0, 0)), QPoint(586, 4));
    EXPECT_EQ(mMeldungen, 0);
}

TEST_F(FilterzeileTest, MenuChoicesAndTypingReportOnlyRealChanges) {
    // "Zerbrochen" lacks its closing tag and can't be parsed. It goes in first, yet the menu lists
    // it after "Berliner".
    for (const auto& [name, inhalt] :
         {std::pair{"Zerbrochen", "<CompFilter Titel=\"Z\">"},
          std::pair{"Berliner",
                    "<CompFilter Titel=\"Berliner\"><Feldfilter Feldname=\"KnOrt\" "
                    "Operator=\"3\"><Suchwort>Berlin</Suchwort></Feldfilter>"
                    "</CompFilter>"}})
        ASSERT_TRUE(mDb.Db().SQLExecute(
            "insert into Bausteine (BauTyp, BauKennung, BauInhalt) values (?,?,?)",
            {"CoFiKundenStMainlist", name, inhalt}));

    mZeile->BuildFiltermenue(false);
    EXPECT_EQ(mMeldungen, 0);
    const Menueeintrag* menue = mZeile->Filtermenue();
    ASSERT_TRUE(menue);
    EXPECT_EQ(Texte(*menue), QStringList({"Direktfilter", "Kombifilter", "Keine Filterung"}));
    // NrNummer is a filter possibility but has no entry in Feldliste, so the menu leaves it out.
    EXPECT_EQ(Texte(*menue->Item(0)), QStringList({"Ort", "Rabatt", "Art", "Umsatz"}));
    EXPECT_EQ(Texte(*menue->Item(1)), QStringList({"Berliner", "Zerbrochen"}));

    Waehlen("DiFi", "KnOrt");
    EXPECT_EQ(mZeile->bbFiltersteuerung->Caption(), "Ort");
    EXPECT_EQ(mZeile->ppFilterwerte->Value(), 2);
    EXPECT_EQ(mMeldungen, 1);  // "enthält" an empty text
    QTest::keyClicks(mZeile->efStringkonstante, "Ber");
    // One report for each of the three keys, on top of the one from choosing the column.
    EXPECT_EQ(mMeldungen, 4);
    EXPECT_EQ(mZeile->Aktfilter().Werte, SqlWerte({"Ber"}));
    mZeile->efStringkonstante->SetText("BER");
    // "BER" after "Ber" replaces the value but isn't reported, since LIKE finds the same rows for
    // both spellings.
    EXPECT_EQ(mMeldungen, 4);
    EXPECT_EQ(mZeile->Aktfilter().Werte, SqlWerte({"BER"}));
    mZeile->cbnicht->SetValue(true);
    EXPECT_EQ(mMeldungen, 5);

    // The same column again clears its values.
    Waehlen("DiFi", "KnOrt");
    EXPECT_TRUE(mZeile->efStringkonstante->Text().isEmpty());
    EXPECT_FALSE(mZeile->cbnicht->Value());

    Waehlen("CoFi", menue->Item(1)->Item(0)->Tag().toString());
    EXPECT_EQ(mZeile->bbFiltersteuerung->Caption(), "Berliner");
    // A combined filter has no values to edit in the row, so the empty page is shown.
    EXPECT_EQ(mZeile->ppFilterwerte->Value(), 0);
    EXPECT_EQ(mZeile->Aktfilter().Bedingung, "Kunden.KnOrt LIKE ?");

    // A stored filter that does not parse filters nothing.
    const int vorher = mMeldungen;
    Waehlen("CoFi", menue->Item(1)->Item(1)->Tag().toString());
    EXPECT_EQ(mZeile->Filterungstyp(), 0);
    EXPECT_TRUE(mZeile->Filterbeschreibung().IsNull());
    EXPECT_TRUE(mZeile->bbFiltersteuerung->Caption().isEmpty());
    EXPECT_TRUE(mZeile->Aktfilter().Bedingung.isEmpty());
    // One report, because the "Berliner" filter that was active before has gone.
    EXPECT_EQ(mMeldungen, vorher + 1);

    // A column whose type has no page: its title, but no filter.
    Waehlen("DiFi", "KnUmsatz");
    EXPECT_EQ(mZeile->bbFiltersteuerung->Caption(), "Umsatz");
    EXPECT_EQ(mZeile->Filterungstyp(), 0);

    Waehlen("DiFi", "KnRabatt");
    mZeile->efZahlenwert->SetText("12");
    EXPECT_EQ(mZeile->Aktfilter().Bedingung, "Kunden.KnRabatt=?");
    const int gefiltert = mMeldungen;
    // Closing the menu without a choice takes the filter off, which counts as one change, but
    // leaves the typed "12" in its field.
    Waehlen(QString());
    EXPECT_TRUE(mZeile->bbFiltersteuerung->Caption().isEmpty());
    EXPECT_TRUE(mZeile->Aktfilter().Bedingung.isEmpty());
    EXPECT_EQ(mZeile->efZahlenwert->Text(), "12");
    EXPECT_EQ(mMeldungen, gefiltert + 1);
    Waehlen("FiCl");
    // Nothing was filtered any more, so clearing once more changes nothing and isn't reported.
    EXPECT_EQ(mMeldungen, gefiltert + 1);
}

TEST_F(FilterzeileTest, TheDefinitionRestoresTheRowWithOneComputation) {
    for (const char* art : {"Fax", "Telefon", "fax"})
        ASSERT_TRUE(mDb.Db().SQLExecute("insert into Nummern (NrArt) values (?)", {art}));
    mZeile->BuildFiltermenue(false);
    Waehlen("DiFi", "KnOrt");
    mZeile->pmStringOperator->SetListIndex(3);
    // Holds an umlaut, an ampersand and angle brackets, which must be escaped in the XML
    // definition to come back unchanged.
    mZeile->efStringkonstante->SetText(QString::fromUtf8("Mü & <Co>"));
    const QString definition = mZeile->Definition();
    const Listenfilter filter = mZeile->Aktfilter();

    Testliste andere;
    auto* wieder = new ccFilterzeile(&andere);
    int meldungen = 0;
    wieder->Filterchange = [&] { ++meldungen; };
    wieder->BuildFiltermenue(false);
    wieder->SetDefinition(definition);
    // Restoring sets column, operator and text, yet there is a single report; one per control
    // would load the list several times.
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(wieder->Aktfilter().Bedingung, filter.Bedingung);
    EXPECT_EQ(wieder->Aktfilter().Werte, filter.Werte);
    EXPECT_EQ(wieder->pmStringOperator->ListIndex(), 3);
    EXPECT_EQ(wieder->bbFiltersteuerung->Caption(), "Ort");
    // Its own element read back changes nothing.
    wieder->PartRead(wieder->Filterwert().DocumentElement());
    EXPECT_EQ(meldungen, 1);

    // An enumeration: the values from the database, the last equal entry
    // chosen.
    wieder->PartRead(XmlDocument("<Feldfilter Feldname=\"NrArt\" Operator=\"1\">"
                                 "<Suchwort>FAX</Suchwort></Feldfilter>")
                         .DocumentElement());
    EXPECT_EQ(wieder->ppFilterwerte->Value(), 5);
    EXPECT_EQ(wieder->pmEnumAuswahl->ListCount(), 3);
    // "FAX" equals both "Fax" and "fax" when case is ignored, and the later entry wins.
    EXPECT_EQ(wieder->pmEnumAuswahl->Text(), "fax");
    EXPECT_EQ(wieder->Aktfilter().Bedingung, "not (Nummern.NrArt like ?)");
    EXPECT_EQ(meldungen, 2);

    // Nothing stored: no filter, and the controls compute nothing until the
    // next menu choice.
    wieder->SetDefinition(QString());
    EXPECT_FALSE(wieder->UserEdits());
    EXPECT_EQ(wieder->Filterungstyp(), 0);
    wieder->efStringkonstante->SetText("x");
    // Still 2: neither the empty definition nor the text typed after it was reported.
    EXPECT_EQ(meldungen, 2);

    // A damaged preference: no filter, no exception, the list loads again.
    wieder->SetDefinition(definition);
    EXPECT_EQ(meldungen, 3);
    EXPECT_NO_THROW(wieder->SetDefinition("<Feldfilter Feldname=\"KnOrt\""));
    EXPECT_EQ(wieder->Filterungstyp(), 0);
    EXPECT_TRUE(wieder->Aktfilter().Bedingung.isEmpty());
    // The damaged text replaces a working filter, so the list has to be told once.
    EXPECT_EQ(meldungen, 4);
}

TEST_F(FilterzeileTest, ManagingTheStoredFiltersIsOfferedOnlyWithItsHook) {
    int verwaltet = 0;
    // Installed before the menu is built, because the entry for managing filters is added at that
    // moment.
    ccFilterzeile::FilterverwaltungInstallieren([&](Filterzeilenwirt& liste) {
        // Compared as Filterzeilenwirt pointers: the list has two base classes, and this one
        // needn't lie at the address of the whole object.
        EXPECT_EQ(&liste, static_cast<Filterzeilenwirt*>(&mListe));
        ++verwaltet;
    });
    mZeile->BuildFiltermenue(true);
    // No combined filters are stored here, so their submenu is missing altogether.
    EXPECT_EQ(Texte(*mZeile->Filtermenue()),
              QStringList({"Direktfilter", "Filter verwalten...", "Keine Filterung"}));
    Waehlen("DiFi", "KnOrt");
    Waehlen("FiVe");
    EXPECT_EQ(verwaltet, 1);
    // Managing the filters is an action and not a choice of filter, so the column chosen before
    // stays in force.
    EXPECT_EQ(mZeile->Filterungstyp(), 1);
    EXPECT_EQ(mZeile->bbFiltersteuerung->Caption(), "Ort");

    // A row outside any list and without one has no menu to build.
    ccFilterzeile allein;
    EXPECT_THROW(allein.BuildFiltermenue(false), std::logic_error);
}

}  // namespace
}  // namespace merix
