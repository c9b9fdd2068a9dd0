#include <gtest/gtest.h>

#include <functional>

#include "Starttestumgebung.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "database/Loeschen.h"
#include "records/Indigoklasse.h"
#include "records/LFPklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Offsetklasse.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Stands in for the costing window of one machine.
class Kalkulationsfenster : public Fenster {
    Q_OBJECT

  public:
    Kalkulationsfenster(const QString& art, qint64 id)
        : Fenster(Rahmenart::Dokument, art + QLatin1Char(' ') + QString::number(id)),
          Art(art),
          ID(id) {}
    // One class stands for all four kinds, so a cast alone cannot tell them apart; the registered
    // functions compare this as well.
    QString Art;
    qint64 ID;
};

// Registering and taking back both run over this list, so a kind added here is also cleared in
// TearDown.
const char* const kArten[] = {"Toner", "LFP", "Indigo", "Offset"};

class Kalkulationsmenue : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Starttestumgebung::SetUp();
        mDatei = NeueDatenbank("Firma.mxb");
        auto db = std::make_unique<SQLiteDatabase>(mDatei);
        // Connected before it is handed over, since db is empty after the move. A failure here
        // ends SetUp, and the test body does not run.
        ASSERT_TRUE(db->Connect());
        Merixmodul::DatenbankSetzen(std::move(db));
    }
    void TearDown() override {
        // The functions from FensterRegistrieren hold the address of this fixture, so they must be
        // replaced before it is destroyed.
        for (const char* art : kArten) Kalkulationsmenuepunkt::FensterartRegistrieren(art, {});
        Starttestumgebung::TearDown();
    }

    // Dereferenced without a check, so call it only while a database is set; the last test no
    // longer uses it after closing.
    static SQLiteDatabase& Db() { return *Merixmodul::Datenbank(); }
    static Menueeintrag* Untermenue() {
        return MenuBar1::Instanz().Finden(QStringLiteral("ListenKalkulation"));
    }
    // Caption and tag of every item, the tab shown as "|".
    static QStringList Eintraege() {
        QStringList eintraege;
        // A caption "Beta" with the tag "LFP", tab, "4" becomes "Beta=LFP|4"; an item without a
        // tag ends in "=".
        for (int i = 0; i < Untermenue()->Count(); ++i)
            eintraege << Untermenue()->Item(i)->Text() + QLatin1Char('=') +
                             Untermenue()->Item(i)->Tag().toString().replace('\t', '|');
        return eintraege;
    }

    void Maschine(const char* tabelle, qint64 id, const QString& name) {
        // Key and name column of each table. The lookup is case-sensitive; an unknown table yields
        // no columns, and the insert below then fails the test.
        static const QHash<QString, QString> kSpalten = {
            {"Maschinen", "msid,msname"},
            {"Indigo", "IndID,IndName"},
            {"LFPmachine", "LfpID,LfpName"},
            {"OffsetMaschine", "ODID,ODName"},
        };
        const QString t = QString::fromUtf8(tabelle);
        ASSERT_TRUE(Db().SQLExecute(
            QStringLiteral("Insert into %1(%2) values(?,?)").arg(t, kSpalten.value(t)), {id, name}))
            << Db().ErrorMessage().toStdString();
        Db().Commit();
    }

    // Every kind's costing window as a stand-in; the made ones are listed.
    void FensterRegistrieren() {
        for (const char* art : kArten) {
            const QString name = QString::fromUtf8(art);
            Kalkulationsmenuepunkt::FensterartRegistrieren(
                name, {[name](Fenster* f) -> std::optional<qint64> {
                           auto* k = qobject_cast<Kalkulationsfenster*>(f);
                           // A window of another class or another kind has no id for this kind.
                           if (!k || k->Art != name) return std::nullopt;
                           return k->ID;
                       },
                       [this, name](qint64 id) {
                           // Noted as the window is made, so the list shows the order of opening
                           // and any duplicates.
                           mGeoeffnet << name + QLatin1Char(' ') + QString::number(id);
                           return new Kalkulationsfenster(name, id);
                       }});
        }
    }

    QString mDatei;
    QStringList mGeoeffnet;
};

TEST_F(Kalkulationsmenue, WithoutMachinesTheSubmenuIsDisabledAndKeepsItsTemplate) {
    mApp->Maschinenlistenmenueaufbauen();
    EXPECT_EQ(Eintraege(), QStringList{"Muster="});
    EXPECT_FALSE(Untermenue()->Enabled());
    MenuBar1::Instanz().Vorbereiten();
    EXPECT_FALSE(Untermenue()->Enabled()) << "preparing the menus leaves it disabled";
}

// Six rows give five items: the two equal rows become one, while the offset machine with the same
// id and name stays, as its kind differs.
TEST_F(Kalkulationsmenue, OneItemPerMachineOfTheFourTablesSortedByName) {
    Maschine("Maschinen", 3, "Zeta");
    Maschine("Maschinen", 3, "Zeta");  // equal in all columns: one item
    Maschine("OffsetMaschine", 3, "Zeta");
    Maschine("Indigo", 12, "alpha");
    Maschine("LFPmachine", 4, "Beta");
    Maschine("Maschinen", 9, "Zoom");
    mApp->Maschinenlistenmenueaufbauen();

    const QStringList eintraege = Eintraege();
    ASSERT_EQ(eintraege.size(), 5);
    // Byte order: capitals before small letters.
    EXPECT_EQ(eintraege[0], "Beta=LFP|4");
    // These two have the same name, so their order is left open and they are compared as a set.
    EXPECT_EQ((QSet<QString>{eintraege[1], eintraege[2]}),
              (QSet<QString>{"Zeta=Toner|3", "Zeta=Offset|3"}));
    EXPECT_EQ(eintraege[3], "Zoom=Toner|9");
    EXPECT_EQ(eintraege[4], "alpha=Indigo|12");
    EXPECT_TRUE(Untermenue()->Enabled());
    for (int i = 0; i < Untermenue()->Count(); ++i)
        EXPECT_TRUE(qobject_cast<Kalkulationsmenuepunkt*>(Untermenue()->Item(i))) << i;
}

TEST_F(Kalkulationsmenue, RebuildingKeepsTheFirstItemAndDropsTheRest) {
    // Padded to two digits, because in byte order "M10" would come before "M2".
    for (int id = 1; id <= 10; ++id)
        Maschine("Maschinen", id, QStringLiteral("M%1").arg(id, 2, 10, QLatin1Char('0')));
    mApp->Maschinenlistenmenueaufbauen();
    ASSERT_EQ(Untermenue()->Count(), 10);
    Menueeintrag* erstes = Untermenue()->Item(0);

    Db().SQLExecute("Delete from Maschinen where msid>3");
    Db().Commit();
    mApp->Maschinenlistenmenueaufbauen();
    Abarbeiten();
    EXPECT_EQ(Eintraege(), (QStringList{"M01=Toner|1", "M02=Toner|2", "M03=Toner|3"}));
    // The very same object must remain, not merely an equal item.
    EXPECT_EQ(Untermenue()->Item(0), erstes);

    // A machine list that cannot be read leaves the first item as it is.
    Db().SQLExecute("Drop Table Indigo");
    Db().Commit();
    mApp->Maschinenlistenmenueaufbauen();
    Abarbeiten();
    // Of the three items only the first is left, with the caption and tag of the last successful
    // build.
    EXPECT_EQ(Eintraege(), QStringList{"M01=Toner|1"});
    EXPECT_TRUE(Untermenue()->Enabled());
}

// A machine of any kind saved or deleted while the program runs is in the
// costing menu at once, not only after the next start.
TEST_F(Kalkulationsmenue, SavingOrDeletingAMachineRebuildsTheMenu) {
    using Merixmodul::Editorart;
    mApp->Maschinenlistenmenueaufbauen();
    ASSERT_FALSE(Untermenue()->Enabled());
    // Each case saves a new machine of one kind. The tables start empty and each case deletes its
    // machine again, so every expected key is 1.
    const struct {
        const char* Eintrag;
        Editorart Art;
        std::function<quint64()> Speichern;  // the new machine's key
    } faelle[] = {
        {"Docucolor=Toner|1", Editorart::Maschine,
         [] {
             Maschinenklasse m(0);
             m.Name = QStringLiteral("Docucolor");
             return m.SaveToDatabase() ? m.ID : 0;
         }},
        {"HP 7900=Indigo|1", Editorart::Indigo,
         [] {
             Indigoklasse m(0);
             m.Name = QStringLiteral("HP 7900");
             return m.SaveToDatabase() ? m.ID : 0;
         }},
        {"Latex=LFP|1", Editorart::Lfp,
         [] {
             LFPklasse m(0, nullptr);
             m.SetName(QStringLiteral("Latex"));
             return m.SaveToDatabase() ? m.ID : 0;
         }},
        {"GTO=Offset|1", Editorart::Offsetmaschine,
         [] {
             Offsetklasse m(0, nullptr);
             m.SetName(QStringLiteral("GTO"));
             return m.SaveToDatabase() ? m.ID : 0;
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Eintrag);
        const quint64 id = f.Speichern();
        ASSERT_NE(id, 0u);
        // Nothing here asks for a rebuild: the save itself, and the deletion below, must have
        // brought it about.
        EXPECT_EQ(Eintraege(), QStringList{QString::fromUtf8(f.Eintrag)});
        EXPECT_TRUE(Untermenue()->Enabled());
        ASSERT_TRUE(Merixmodul::MaschineLoeschen(f.Art, qint64(id)));
        EXPECT_FALSE(Untermenue()->Enabled());
    }
}

TEST_F(Kalkulationsmenue, TheCostingWindowsOfTheLastRunOpenAgainInTheirOrder) {
    FensterRegistrieren();
    // Must follow FensterRegistrieren, which would otherwise register the kind again.
    Kalkulationsmenuepunkt::FensterartRegistrieren("LFP", {});
    // The recorded texts are taken as they stand: "5\r5" opens two windows for one machine, "abc"
    // becomes id 0, and "3.9" is cut to 3.
    Prefs::PrefSetString("GeoeffneteMaschinenkalkulationen", true, true, "5\r5");
    Prefs::PrefSetString("GeoeffneteLfpKalkulationen", true, true, "2");
    Prefs::PrefSetString("GeoeffneteIndigoKalkulationen", true, true, "abc");
    Prefs::PrefSetString("GeoeffneteOffsetKalkulationen", true, true, "7\r3.9");
    mApp->LetzteKalkulationenOeffnen();
    // Large format has no window yet: its id is passed over.
    EXPECT_EQ(mGeoeffnet, (QStringList{"Toner 5", "Toner 5", "Indigo 0", "Offset 7", "Offset 3"}));
    for (Fenster* f : Fensterliste::Alle()) EXPECT_TRUE(f->IstGeoeffnet());
}

// The open costing windows are recorded at the quit and come back at the next
// start: the ids of a kind joined by carriage returns, the front window first.
TEST_F(Kalkulationsmenue, OpenCostingWindowsComeBackAfterQuittingAndStartingAgain) {
    Maschine("OffsetMaschine", 3, "Heidelberg");
    Maschine("OffsetMaschine", 7, "Roland");
    Maschine("Maschinen", 5, "Toner");
    // The test's own connection is closed first, so that the program opens the file itself at the
    // start.
    Merixmodul::DatenbankSchliessen();
    DateiSpeichern(mDatei);
    FensterRegistrieren();
    Starten();
    ASSERT_EQ(OffeneDatei(), mDatei);

    for (const char* tag : {"Offset\t3", "Toner\t5", "Offset\t7"}) {
        Kalkulationsmenuepunkt eintrag;
        eintrag.SetTag(QString::fromUtf8(tag));
        eintrag.Action();
    }
    Abarbeiten();
    ASSERT_EQ(mGeoeffnet, (QStringList{"Offset 3", "Toner 5", "Offset 7"}));
    ASSERT_TRUE(mApp->Beenden());

    ImMandanten(mDatei, [] {
        // Offset 7 was opened after Offset 3 and lies in front of it, hence "7\r3".
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteOffsetKalkulationen", "-", true, true), "7\r3");
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteMaschinenkalkulationen", "-", true, true), "5");
        // A kind without open windows reads back as an empty text, not as the "-" passed in the
        // call.
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteIndigoKalkulationen", "-", true, true), "");
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteLfpKalkulationen", "-", true, true), "");
    });

    // Emptied so that only the windows of the second run are listed.
    mGeoeffnet.clear();
    NeuerLauf();
    Starten();
    // Toner comes first although Offset 7 was opened last: the windows return kind by kind, and
    // within a kind in the recorded order.
    EXPECT_EQ(mGeoeffnet, (QStringList{"Toner 5", "Offset 7", "Offset 3"}));
    EXPECT_EQ(Eintraege().size(), 3);
}

}  // namespace
}  // namespace merix

#include "KalkulationsmenueTest.moc"
