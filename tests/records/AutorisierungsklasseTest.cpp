/*
 * Checks the rights record of a single area and the record that bundles all areas, both through
 * their XML form and through their change tracking. The helpers handle three flags at a time:
 * Setzen writes them, the record is turned into XML or read from it, and ErwarteFlags reports each
 * flag that differs. Tests of the bundle reach the areas by their index in Bereiche(), so they
 * depend on its order, from Angebote at 0 to Voreinstellungen at 10. Changed() compares with
 * reference copies that SetOldValues() renews, while SetGeaendert() leaves no trace.
 */
#include <gtest/gtest.h>

#include <memory>

#include "records/Autorisierungsklasse.h"
#include "records/Berechtigungsklasse.h"

namespace merix {
namespace {

// The member order matters, because the tests fill this struct by position: {true, false, true}
// means Lesen and Verwalten.
struct Flags {
    bool lesen;
    bool schreiben;
    bool verwalten;
};

Flags FlagsVon(const Berechtigungsklasse& bereich) {
    return {bereich.Lesen, bereich.Schreiben, bereich.Verwalten};
}

// Writes the current flags and leaves the reference copies alone, so Changed() can answer true
// until SetOldValues() is called.
void Setzen(Berechtigungsklasse& bereich, Flags flags) {
    bereich.Lesen = flags.lesen;
    bereich.Schreiben = flags.schreiben;
    bereich.Verwalten = flags.verwalten;
}

// A different mix of rights in every area, so that a swap of two areas or of
// two flags shows.
Flags MusterFuer(int bereich) {
    // Area 0 gives 3, so Lesen and Schreiben; area 1 gives 0, no right; area 2 gives 13 % 8 = 5,
    // so Lesen and Verwalten. As 5 and 8 share no factor, eight areas in a row get eight different
    // values, and area 8 begins again with 3.
    const int bits = (bereich * 5 + 3) % 8;
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// Uses EXPECT so that one failing flag does not hide the other two; the text in wo tells which
// area or which XML input was being compared.
void ErwarteFlags(const Berechtigungsklasse& bereich, Flags erwartet, const QString& wo) {
    const Flags ist = FlagsVon(bereich);
    EXPECT_EQ(ist.lesen, erwartet.lesen) << wo.toStdString() << " Lesen";
    EXPECT_EQ(ist.schreiben, erwartet.schreiben) << wo.toStdString() << " Schreiben";
    EXPECT_EQ(ist.verwalten, erwartet.verwalten) << wo.toStdString() << " Verwalten";
}

// Lesen counts 1, Schreiben 2 and Verwalten 4. The eight cases cover all combinations, for example
// Lesen with Verwalten as 1 + 4 = 5.
TEST(BerechtigungsklasseTest, KennungAddiertDieRechteZuEinerZiffer) {
    const struct {
        Flags flags;
        const char* kennung;
    } faelle[] = {
        {{false, false, false}, "0"}, {{true, false, false}, "1"}, {{false, true, false}, "2"},
        {{true, true, false}, "3"},   {{false, false, true}, "4"}, {{true, false, true}, "5"},
        {{false, true, true}, "6"},   {{true, true, true}, "7"},
    };
    for (const auto& fall : faelle) {
        Berechtigungsklasse bereich;
        Setzen(bereich, fall.flags);
        EXPECT_EQ(bereich.Kennung(), QString::fromLatin1(fall.kennung));
    }
}

TEST(BerechtigungsklasseTest, EinzelnesGebietAlsXml) {
    Berechtigungsklasse bereich;
    Setzen(bereich, {true, false, true});
    const XmlDocument dokument = bereich.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));
    const XmlElement wurzel = dokument.DocumentElement();
    EXPECT_EQ(wurzel.Name(), QStringLiteral("Berechtigungsklasse"));
    EXPECT_EQ(wurzel.ChildCount(), 0);
    // Has to stop the test on a wrong count, since the lines below read attributes 0 to 2 by
    // index. Their order, Lesen, Schreiben, Verwalten, is part of what is checked.
    ASSERT_EQ(wurzel.AttributeCount(), 3);
    EXPECT_EQ(wurzel.AttributeName(0), QStringLiteral("Lesen"));
    EXPECT_EQ(wurzel.AttributeValue(0), QStringLiteral("true"));
    EXPECT_EQ(wurzel.AttributeName(1), QStringLiteral("Schreiben"));
    EXPECT_EQ(wurzel.AttributeValue(1), QStringLiteral("false"));
    EXPECT_EQ(wurzel.AttributeName(2), QStringLiteral("Verwalten"));
    EXPECT_EQ(wurzel.AttributeValue(2), QStringLiteral("true"));

    const Berechtigungsklasse gelesen(wurzel);
    ErwarteFlags(gelesen, {true, false, true}, QStringLiteral("gelesen"));
}

// The word true counts in any letter case, but has to be the whole value: ' true' with a leading
// space grants nothing, nor do '1' or 'yes'. Rights are read from attributes, so the child element
// Lesen in the fifth case has no effect.
TEST(BerechtigungsklasseTest, WerteAusserTrueGewaehrenNichts) {
    const struct {
        const char* xml;
        Flags erwartet;
    } faelle[] = {
        {"<Berechtigungsklasse Lesen='TRUE' Schreiben='True' Verwalten='true'/>",
         {true, true, true}},
        {"<Berechtigungsklasse Lesen='1' Schreiben='yes' Verwalten='wahr'/>",
         {false, false, false}},
        {"<Berechtigungsklasse Lesen=' true' Schreiben='' Verwalten='false'/>",
         {false, false, false}},
        // Old stored forms: other letter case in names, attributes missing.
        {"<BERECHTIGUNGSKLASSE lesen='true'/>", {true, false, false}},
        {"<berechtigungsklasse VERWALTEN='true' Sonstiges='true'><Lesen>true</Lesen>"
         "</berechtigungsklasse>",
         {false, false, true}},
        {"<Berechtigungsklasse/>", {false, false, false}},
        // Another element name grants nothing.
        {"<Autorisierungsklasse Lesen='true' Schreiben='true' Verwalten='true'/>",
         {false, false, false}},
    };
    for (const auto& fall : faelle) {
        const XmlDocument dokument{QString::fromLatin1(fall.xml)};
        Berechtigungsklasse bereich;
        // Starts with all rights granted, so an expected false proves that ReadXML took the right
        // away. With a fresh record, a ReadXML that did nothing would pass the cases that grant
        // nothing.
        Setzen(bereich, {true, true, true});
        bereich.ReadXML(dokument.DocumentElement());
        ErwarteFlags(bereich, fall.erwartet, QString::fromLatin1(fall.xml));
    }
}

TEST(BerechtigungsklasseTest, ChangedVergleichtMitDenReferenzkopien) {
    Berechtigungsklasse bereich;
    EXPECT_FALSE(bereich.Changed());
    bereich.Schreiben = true;
    EXPECT_TRUE(bereich.Changed());
    // Makes Schreiben = true the new reference. Going back to false afterwards is therefore a
    // change, although false was the initial value.
    bereich.SetOldValues();
    EXPECT_FALSE(bereich.Changed());
    bereich.Schreiben = false;
    EXPECT_TRUE(bereich.Changed());

    // The area keeps no flag of its own.
    bereich.SetGeaendert(true);
    EXPECT_FALSE(bereich.Geaendert());
}

TEST(AutorisierungsklasseTest, OhneElementElfGebieteOhneRechte) {
    const Autorisierungsklasse rechte;
    const auto bereiche = rechte.Bereiche();
    for (int b = 0; b < Autorisierungsklasse::kBereichsanzahl; ++b) {
        // Stops before the pointer is dereferenced in the next line.
        ASSERT_TRUE(bereiche[b]) << b;
        ErwarteFlags(*bereiche[b], {false, false, false}, rechte.Bereichsnamen()[b]);
    }
    EXPECT_FALSE(rechte.Changed());

    const XmlElement wurzel = rechte.XML().DocumentElement();
    EXPECT_EQ(wurzel.Name(), QStringLiteral("Autorisierungsklasse"));
    ASSERT_EQ(wurzel.ChildCount(), Autorisierungsklasse::kBereichsanzahl);
    // The expected order of the child elements, which is also the index order of Bereiche() and
    // Bereichsnamen().
    const char* const erwarteteNamen[] = {
        "Angebote", "Arbeiten",  "Artikel",     "Auftraege",  "Auswertungen",    "Grunddaten",
        "Kunden",   "Maschinen", "Mitarbeiter", "Rechnungen", "Voreinstellungen"};
    for (int b = 0; b < Autorisierungsklasse::kBereichsanzahl; ++b) {
        const XmlElement kind = wurzel.Child(b);
        EXPECT_EQ(kind.Name(), QString::fromLatin1(erwarteteNamen[b]));
        EXPECT_EQ(kind.ChildCount(), 0);
        ASSERT_EQ(kind.AttributeCount(), 3);
        for (int a = 0; a < 3; ++a) EXPECT_EQ(kind.AttributeValue(a), QStringLiteral("false"));
    }
}

TEST(AutorisierungsklasseTest, XmlUndZurueckBehaeltJedesRecht) {
    Autorisierungsklasse rechte;
    // The list holds pointers into rechte, so writing through them changes the record that is
    // turned into XML below.
    const auto bereiche = rechte.Bereiche();
    for (int b = 0; b < Autorisierungsklasse::kBereichsanzahl; ++b)
        Setzen(*bereiche[b], MusterFuer(b));
    // The named members and the area list are the same objects.
    EXPECT_EQ(rechte.Angebote, bereiche[0]);
    EXPECT_EQ(rechte.Voreinstellungen, bereiche[10]);

    const XmlDocument dokument = rechte.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));
    // Parses the written text again, so the rights have to survive as characters and not just as
    // elements in memory.
    const XmlDocument wieder{dokument.ToString()};

    // Reading the same element twice gives the same rights: reading leaves
    // the stored form as it was.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        const Autorisierungsklasse gelesen(wieder.DocumentElement());
        const auto gelesenBereiche = gelesen.Bereiche();
        for (int b = 0; b < Autorisierungsklasse::kBereichsanzahl; ++b)
            ErwarteFlags(*gelesenBereiche[b], MusterFuer(b), rechte.Bereichsnamen()[b]);
    }
    // Compared after both readings, so it also shows that parsing and writing again reproduces the
    // text.
    EXPECT_EQ(wieder.ToString(), dokument.ToString());
}

TEST(AutorisierungsklasseTest, AltesXmlMitAndererSchreibweiseUndLuecken) {
    // Element names in other letter case, areas and attributes missing, a
    // stray text and an unknown element; the second Kunden decides.
    const XmlDocument dokument{
        QStringLiteral("<AUTORISIERUNGSKLASSE>"
                       "<angebote LESEN='TRUE'/>"
                       "Text<Unbekannt Lesen='true'/>"
                       "<KUNDEN Lesen='true' Schreiben='true' Verwalten='true'/>"
                       "<Rechnungen Schreiben='true'/>"
                       "<Kunden Verwalten='true'/>"
                       "</AUTORISIERUNGSKLASSE>")};
    // The later Kunden element replaces the earlier one instead of adding to it: the first grants
    // all three rights, the second names Verwalten alone, and Verwalten alone is left.
    const Autorisierungsklasse rechte(dokument.DocumentElement());

    const auto bereiche = rechte.Bereiche();
    for (int b = 0; b < Autorisierungsklasse::kBereichsanzahl; ++b) {
        Flags erwartet{false, false, false};
        // Compares pointers to find the area, which keeps this test independent of the index
        // order. Areas absent from the XML keep the expectation of no rights.
        if (bereiche[b] == rechte.Angebote) erwartet = {true, false, false};
        if (bereiche[b] == rechte.Kunden) erwartet = {false, false, true};
        if (bereiche[b] == rechte.Rechnungen) erwartet = {false, true, false};
        ASSERT_TRUE(bereiche[b]);
        ErwarteFlags(*bereiche[b], erwartet, rechte.Bereichsnamen()[b]);
    }
}

TEST(AutorisierungsklasseTest, ElementAnderenNamensAendertNichts) {
    Autorisierungsklasse rechte;
    rechte.Artikel->Lesen = true;
    const auto vorher = rechte.Bereiche();

    const XmlDocument dokument{
        QStringLiteral("<Berechtigungsklasse><Artikel Lesen='false'/></Berechtigungsklasse>")};
    rechte.ReadXML(dokument.DocumentElement());
    // Compares the pointers: with a wrong root name, the area objects are not even replaced. The
    // Artikel child would have cleared Lesen if it had been read.
    EXPECT_EQ(rechte.Bereiche(), vorher);
    EXPECT_TRUE(rechte.Artikel->Lesen);

    // Reading no element starts every area afresh.
    rechte.ReadXML(XmlElement());
    // Index 2 is Artikel. The pointer differs, so a pointer fetched before such a ReadXML no
    // longer refers to the area the record uses.
    EXPECT_NE(rechte.Artikel, vorher[2]);
    EXPECT_FALSE(rechte.Artikel->Lesen);
}

TEST(AutorisierungsklasseTest, AlleRechteBisSetOldValuesGeaendert) {
    Autorisierungsklasse rechte;
    for (const auto& bereich : rechte.Bereiche()) Setzen(*bereich, {true, true, true});
    EXPECT_TRUE(rechte.Changed());
    rechte.SetOldValues();
    EXPECT_FALSE(rechte.Changed());

    // Any single flag switched off shows as a change.
    for (const auto& bereich : rechte.Bereiche()) {
        // Goes through the flags by member pointer, so each area is tested with one flag off at a
        // time. Switching the flag on again has to end the change, because the comparison looks at
        // current values and not at whether something was written.
        for (bool Berechtigungsklasse::*flag :
             {&Berechtigungsklasse::Lesen, &Berechtigungsklasse::Schreiben,
              &Berechtigungsklasse::Verwalten}) {
            (*bereich).*flag = false;
            EXPECT_TRUE(rechte.Changed());
            (*bereich).*flag = true;
            EXPECT_FALSE(rechte.Changed());
        }
    }
}

TEST(AutorisierungsklasseTest, UeberDieSchnittstelleOhneAenderungsflag) {
    // Held through the common interface, so the calls below also check that both classes override
    // it.
    const std::shared_ptr<DatabaseObjectInterface> objekte[] = {
        std::make_shared<Autorisierungsklasse>(), std::make_shared<Berechtigungsklasse>()};
    for (const auto& objekt : objekte) {
        objekt->SetGeaendert(true);
        EXPECT_FALSE(objekt->Geaendert());
        EXPECT_FALSE(objekt->Changed());
        EXPECT_FALSE(objekt->XML().IsNull());
    }
}

}  // namespace
}  // namespace merix
