/*
 * Checks how the opener functions choose between bringing an open editor forward and making a new
 * one. For each kind of editor the fixture registers two functions: one reads the record's key
 * from a window, the other makes a Testeditor. An opener reaches its editor through this pair, so
 * the tests see in mErzeugt what was made and in Fensterliste what lies in front. The
 * registrations outlive a fixture object and are therefore taken back after each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <memory>
#include <vector>

#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using namespace Merixmodul;
using Schluessel = Editorregister::Schluessel;

using test::Abarbeiten;

// Stands in for the editor of one kind: it holds the key of its record, which
// saving a new record changes, and whether it was made for a copy.
class Testeditor : public Fenster {
  public:
    Testeditor(Editorart art, Schluessel schluessel, bool duplikat)
        : Art(art), Gehalten(std::move(schluessel)), Duplikat(duplikat) {}
    Editorart Art;
    Schluessel Gehalten;
    bool Duplikat;
    // Set by a test to mark one particular window. If it is still true after a second opening, the
    // editor was neither replaced nor reset.
    bool UngesicherteAenderung = false;
};

// SetUp and TearDown both walk this list, so a kind added here is registered and taken back alike.
const Editorart kArten[] = {
    Editorart::Angebot,  Editorart::AktAuftrag,     Editorart::Kunde,
    Editorart::Rechnung, Editorart::Artikel,        Editorart::Maschine,
    Editorart::Indigo,   Editorart::Offsetmaschine, Editorart::Lfp,
};

class BearbeitenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        // The second function captures this to record what it makes, so a registration must not be
        // used after its fixture is gone.
        for (Editorart art : kArten)
            Editorregister::Registrieren(
                art, {[art](Fenster* f) -> std::optional<Schluessel> {
                          // The search may pass in windows that are no editors, such as the one
                          // from Davor(). Those and editors of another kind have no key here,
                          // which keeps record 5 of one kind apart from record 5 of another.
                          auto* editor = dynamic_cast<Testeditor*>(f);
                          if (!editor || editor->Art != art) return std::nullopt;
                          return editor->Gehalten;
                      },
                      [this, art](const Schluessel& schluessel, bool duplikat) -> Fenster* {
                          auto* neu = new Testeditor(art, schluessel, duplikat);
                          mErzeugt.push_back(neu);
                          return neu;
                      },
                      {}});
        Abarbeiten();
    }
    void TearDown() override {
        // Order matters: the functions that point to this fixture go first, then the windows are
        // closed while their frame still exists, and the frame goes last.
        for (Editorart art : kArten) Editorregister::Registrieren(art, {});
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        mRahmen.reset();
        Abarbeiten();
    }

    // Index 0 is the front window. The result is null when that window is no Testeditor, for
    // example right after Davor().
    Testeditor* Vorne() const { return dynamic_cast<Testeditor*>(Fensterliste::An(0)); }
    // Another window in front, so that bringing an editor forward shows.
    void Davor() { Fenster::Neu<Fenster>(Fenster::Rahmenart::Dokument, QStringLiteral("Liste")); }

    std::unique_ptr<Rahmenfenster> mRahmen;
    // Holds the editors in the order they were made without owning them. A QPointer turns null
    // when its editor is deleted, so closing a window leaves no dangling pointer here.
    std::vector<QPointer<Testeditor>> mErzeugt;
};

TEST_F(BearbeitenTest, WithNoWindowOpenEveryOpenerMakesItsEditor) {
    // Keys come in two types: offers, articles and machines go by a number, orders, customers and
    // invoices by a text. The expected values are spelled out as qint64 or QString to match.
    const struct {
        const char* Aufruf;
        std::function<void()> Oeffnen;
        Editorart Art;
        Schluessel Erwartet;
    } faelle[] = {
        {"AngebotBearbeiten", [] { AngebotBearbeiten(17, false); }, Editorart::Angebot, qint64(17)},
        {"AuftragBearbeiten", [] { AuftragBearbeiten("A-1", false); }, Editorart::AktAuftrag,
         QString("A-1")},
        {"KundeBearbeiten", [] { KundeBearbeiten("K-4711", false); }, Editorart::Kunde,
         QString("K-4711")},
        {"RechnungBearbeiten", [] { RechnungBearbeiten("R-9"); }, Editorart::Rechnung,
         QString("R-9")},
        {"ArtikelBearbeiten", [] { ArtikelBearbeiten(5); }, Editorart::Artikel, qint64(5)},
        {"MaschineBearbeiten", [] { MaschineBearbeiten(5); }, Editorart::Maschine, qint64(5)},
        {"IndigoBearbeiten", [] { IndigoBearbeiten(5); }, Editorart::Indigo, qint64(5)},
        {"OffsetmaschineBearbeiten", [] { OffsetmaschineBearbeiten(5); }, Editorart::Offsetmaschine,
         qint64(5)},
        {"LfpBearbeiten", [] { LfpBearbeiten(5); }, Editorart::Lfp, qint64(5)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Aufruf);
        // Cleared for each case, so that a size of 1 and index 0 speak of this opener alone.
        mErzeugt.clear();
        fall.Oeffnen();
        ASSERT_EQ(mErzeugt.size(), 1u);
        Testeditor* editor = mErzeugt[0];
        EXPECT_EQ(editor->Art, fall.Art);
        EXPECT_TRUE(Editorregister::Gleich(editor->Gehalten, fall.Erwartet));
        EXPECT_FALSE(editor->Duplikat);
        EXPECT_TRUE(editor->IstGeoeffnet());
        EXPECT_EQ(Vorne(), editor) << "it opens in front";
        // Closed before the next case, since each opener is to start with no editor open.
        editor->Schliessen();
        Abarbeiten();
    }
}

TEST_F(BearbeitenTest, AnOpenEditorOfTheRecordComesForwardAsItIs) {
    AngebotBearbeiten(17, false);
    QPointer<Testeditor> angebot = mErzeugt.at(0);
    angebot->UngesicherteAenderung = true;
    Davor();
    AngebotBearbeiten(17, false);
    EXPECT_EQ(mErzeugt.size(), 1u);
    EXPECT_EQ(Vorne(), angebot);
    EXPECT_TRUE(angebot->UngesicherteAenderung);

    // Numbers that differ in letter case name the same record.
    for (Editorart art : {Editorart::AktAuftrag, Editorart::Kunde, Editorart::Rechnung}) {
        mErzeugt.clear();
        // Gives the three openers one signature; the invoice's has no flag for copies.
        const auto oeffnen = [art](const QString& nummer) {
            if (art == Editorart::AktAuftrag) AuftragBearbeiten(nummer, false);
            if (art == Editorart::Kunde) KundeBearbeiten(nummer, false);
            if (art == Editorart::Rechnung) RechnungBearbeiten(nummer);
        };
        oeffnen("ab-2024-1");
        Davor();
        oeffnen("AB-2024-1");
        ASSERT_EQ(mErzeugt.size(), 1u);
        EXPECT_EQ(Vorne(), mErzeugt[0]);
    }
}

TEST_F(BearbeitenTest, NewOffersAndCopiesAlwaysOpenAnotherEditor) {
    // An offer with key 0 is never searched for. Three calls make three editors although the
    // earlier ones hold the same key 0.
    for (int i = 0; i < 3; ++i) AngebotBearbeiten(0, false);
    EXPECT_EQ(mErzeugt.size(), 3u);

    AngebotBearbeiten(17, false);
    AuftragBearbeiten("A-1", false);
    KundeBearbeiten("K-1", false);
    // Only the record of what was made is emptied. The three originals stay open, so the copies
    // below are made although an editor with the same key could be found.
    mErzeugt.clear();
    AngebotBearbeiten(17, true);
    AuftragBearbeiten("A-1", true);
    KundeBearbeiten("K-1", true);
    ASSERT_EQ(mErzeugt.size(), 3u);
    for (const auto& kopie : mErzeugt) EXPECT_TRUE(kopie->Duplikat);
    // A copy is handed the key of its source; the flag alone tells it from an editor of the source
    // itself.
    EXPECT_TRUE(Editorregister::Gleich(mErzeugt[0]->Gehalten, qint64(17)));
    EXPECT_TRUE(Editorregister::Gleich(mErzeugt[1]->Gehalten, QString("A-1")));
    EXPECT_EQ(Vorne(), mErzeugt[2]);
}

TEST_F(BearbeitenTest, ANewRecordNotYetStoredIsFoundUnderTheKeyOfANewRecord) {
    // Unlike offers, these kinds do search for the key of a new record, the empty text or 0, so
    // the second call finds the window of the first.
    const struct {
        const char* Beschreibung;
        std::function<void()> Neu;
    } faelle[] = {
        {"order", [] { AuftragBearbeiten("", false); }},
        {"customer", [] { KundeBearbeiten("", false); }},
        {"offset press", [] { OffsetmaschineBearbeiten(0); }},
        {"toner machine", [] { MaschineBearbeiten(0); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        mErzeugt.clear();
        fall.Neu();
        Davor();
        fall.Neu();
        ASSERT_EQ(mErzeugt.size(), 1u);
        EXPECT_EQ(Vorne(), mErzeugt[0]);
    }
    // A new press of another kind is another record.
    mErzeugt.clear();
    // The offset press and the toner machine from the loop are still open with key 0, yet neither
    // may be taken for this one.
    IndigoBearbeiten(0);
    EXPECT_EQ(mErzeugt.size(), 1u);
}

TEST_F(BearbeitenTest, TheKeyIsReadFromTheRecordAtTheMomentOfTheSearch) {
    AngebotBearbeiten(0, false);
    QPointer<Testeditor> gespeichert = mErzeugt.at(0);
    // Does what saving a new offer does: the key changes from 0 to 42 in the open window. The
    // search below finds it only if it asks the window now instead of relying on the key it was
    // opened with.
    gespeichert->Gehalten = qint64(42);
    Davor();
    AngebotBearbeiten(42, false);
    EXPECT_EQ(mErzeugt.size(), 1u);
    EXPECT_EQ(Vorne(), gespeichert);

    // Two copies of a customer, both without a number yet: the front one.
    mErzeugt.clear();
    KundeBearbeiten("K-1", true);
    KundeBearbeiten("K-1", true);
    for (const auto& kopie : mErzeugt) kopie->Gehalten = QString();
    Testeditor* hinten = mErzeugt[0];
    Testeditor* vorne = mErzeugt[1];
    Davor();
    KundeBearbeiten("", false);
    EXPECT_EQ(mErzeugt.size(), 2u);
    EXPECT_EQ(Vorne(), vorne);
    // Before the search the order was list, vorne, hinten. Bringing vorne forward makes it vorne,
    // list, hinten, so the other copy is at index 2, not moved.
    EXPECT_EQ(Fensterliste::An(2), hinten);
}

TEST_F(BearbeitenTest, OnlyEditorsOfTheSameKindCount) {
    IndigoBearbeiten(5);
    OffsetmaschineBearbeiten(5);
    ArtikelBearbeiten(5);
    AngebotBearbeiten(5, false);
    EXPECT_EQ(mErzeugt.size(), 4u);

    // Empty functions take a kind out of the register, as TearDown does. The opener must then
    // return without a window instead of calling an empty function.
    Editorregister::Registrieren(Editorart::Lfp, {});
    const int offen = Fensterliste::Anzahl();
    LfpBearbeiten(5);
    EXPECT_EQ(Fensterliste::Anzahl(), offen) << "no editor class, no window";
}

}  // namespace
}  // namespace merix
