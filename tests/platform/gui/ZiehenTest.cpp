/*
 * Follows a drag from its source to its target without the system's own drag loop. A list fills a
 * Ziehobjekt, the handler installed in Ziehen takes it in place of a real drag, and test::Ablegen
 * drops its mime data on a field or window, whose drop handler receives the object read back.
 * Other tests drop hand-made mime data to see what is taken, what is ignored and what is refused
 * with a message. The scripted dialogs collect those messages, so tests compare their number
 * before and after a drop.
 */
#include <QMimeData>

#include "Kontrollfenster.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

// The installed handler outlives a test body, yet it may refer to that body's local variables.
// TearDown therefore removes it first, before the base class takes down the rest.
class ZiehenTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        Ziehen::Installieren(nullptr);
        test::Kontrolltest::TearDown();
    }
    test::ScriptedDialogsInstaller mDialoge;
};

// Checks the mapping in both directions: "kUNd" becomes "application/x-merix-kUNd" and comes back
// as "kUNd" with its case kept. A foreign mime type gives an empty string.
TEST_F(ZiehenTest, DragTypesBecomeOneMimeTypeEach) {
    EXPECT_EQ(Ziehtypen::Alle(),
              QStringList({"pRAr", "aRTi", "aRFg", "aRGr", "kUNd", "LiAn", "DaFi"}));
    for (const QString& typ : Ziehtypen::Alle()) {
        EXPECT_EQ(Ziehtypen::MimeTyp(typ), "application/x-merix-" + typ);
        EXPECT_EQ(Ziehtypen::Typ(Ziehtypen::MimeTyp(typ)), typ);
    }
    EXPECT_EQ(Ziehtypen::Typ("text/plain"), "");
}

// A row dragged by the user out of a list, through the seam, onto a field
// that takes its type: the field gets what the list gave, for every type.
TEST_F(ZiehenTest, ARowDragOfEachTypeArrivesAsItWasGiven) {
    auto* liste = new Listenfeld(mFenster);
    liste->Platzieren(10, 10, 300, 150);
    liste->AddRow("Zeile");
    liste->SetEnableDrag(true);
    auto* ziel = new Textfeld(mFenster);
    ziel->Platzieren(10, 200, 200, 22);
    // Shared by reference with the DragRow handler, so each round of the loop below changes the
    // type the list hands out without a new handler.
    QString typ;
    // Quotes, a comma, a non-ASCII sign and a line break are included so that a loss in the
    // conversion to bytes and back would show.
    const QString inhalt = QStringLiteral("<Kalkulation Preis=\"12,50 €\"/>\n");
    liste->DragRow = [&](int zeile, Ziehobjekt& objekt) {
        objekt.SetRawData(typ, inhalt + QString::number(zeile));
        return true;
    };
    std::optional<Ziehobjekt> angekommen;
    ziel->DropObject = [&](const Ziehobjekt& objekt) { angekommen = objekt; };
    // Stands in for the drag itself: it checks the source and drops the object on the field as
    // mime data, so the content goes through the same conversion as in a real drop.
    Ziehen::Installieren([&](QWidget* quelle, const Ziehobjekt& objekt) {
        EXPECT_EQ(quelle, liste);
        return test::Ablegen(ziel, *objekt.AlsMimeDaten());
    });
    Oeffnen();

    for (const QString& art : Ziehtypen::Alle()) {
        SCOPED_TRACE(art.toStdString());
        typ = art;
        ziel->AcceptRawDataDrop(art);
        // Forgets the arrival of the round before, which would otherwise pass the check even if
        // this drag never reached the field.
        angekommen.reset();
        const QPoint zeile = liste->visualRect(liste->Modell()->index(0, 0)).center();
        test::MitDerMausZiehen(liste->viewport(), zeile);
        ASSERT_TRUE(angekommen);
        EXPECT_TRUE(angekommen->RawDataAvailable(art));
        // The "0" is the row number that DragRow appended, which shows that the handler was told
        // the row under the mouse.
        EXPECT_EQ(angekommen->RawData(art), inhalt + "0");
    }
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// Separates two kinds of refusal: a drop with nothing the field accepts is ignored silently, while
// an accepted type with unreadable content is refused with a message.
TEST_F(ZiehenTest, ADropIsReadDefensivelyAndAMalformedOneRefusedWithAMessage) {
    auto* ziel = new Textfeld(mFenster);
    ziel->Platzieren(10, 10, 200, 22);
    ziel->AcceptRawDataDrop(Ziehtypen::kKunde);
    ziel->AcceptFileDrop();
    QList<Ziehobjekt> angekommen;
    ziel->DropObject = [&](const Ziehobjekt& objekt) { angekommen << objekt; };
    Oeffnen();

    struct Fall {
        const char* Name;
        std::function<void(QMimeData&)> Fuellen;
        bool Genommen;
        bool Meldung;
    };
    const QString kunde = Ziehtypen::MimeTyp(Ziehtypen::kKunde);
    // The byte arrays state their length because of the NUL: "K-1\0DROP" has 8 bytes, and without
    // the 8 the array would end at "K-1" and pass as a good text. In the other malformed case,
    // 0xFF and 0xFE never occur in UTF-8.
    const Fall faelle[] = {
        {"a customer", [&](QMimeData& d) { d.setData(kunde, "K-1001"); }, true, false},
        {"bytes that are no text",
         [&](QMimeData& d) { d.setData(kunde, QByteArray("K-\xff\xfe", 4)); }, false, true},
        {"a text with a NUL inside",
         [&](QMimeData& d) { d.setData(kunde, QByteArray("K-1\0DROP", 8)); }, false, true},
        {"a type the field does not take",
         [&](QMimeData& d) { d.setData(Ziehtypen::MimeTyp(Ziehtypen::kArtikel), "7"); }, false,
         false},
        {"a local file", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile("/tmp/brief.pdf")}); },
         true, false},
        {"only a web address",
         [&](QMimeData& d) { d.setUrls({QUrl("https://example.org/a.pdf")}); }, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        angekommen.clear();
        // Messages add up over the cases, so each case counts only those that came after this
        // point.
        const int meldungen = int(mDialoge->Messages().size());
        QMimeData daten;
        fall.Fuellen(daten);
        const Qt::DropAction aktion = test::Ablegen(ziel, daten);
        EXPECT_EQ(aktion != Qt::IgnoreAction, fall.Genommen);
        EXPECT_EQ(angekommen.size(), fall.Genommen ? 1 : 0);
        EXPECT_EQ(int(mDialoge->Messages().size()) - meldungen, fall.Meldung ? 1 : 0);
    }
    EXPECT_TRUE(mDialoge->Messages().value(0).contains("beschädigt"));
}

// A window that notes the presses on its surface and the drops on it.
using test::Abarbeiten;

class Flaechenfenster : public Fenster {
  public:
    explicit Flaechenfenster(QStringList& protokoll)
        : Fenster(Rahmenart::Dokument, QStringLiteral("Fläche")), mProtokoll(protokoll) {}
    // The answer Event_MouseDown gives about whether the window claims the press; it stays false
    // unless a test sets it.
    bool Beanspruchen = false;

  protected:
    bool Event_MouseDown(int x, int y) override {
        mProtokoll << QStringLiteral("Fenster:MouseDown:%1,%2").arg(x).arg(y);
        return Beanspruchen;
    }
    void Event_DropObject(const Ziehobjekt& objekt) override {
        mProtokoll << QStringLiteral("Fenster:DropObject:") +
                          objekt.RawData(Ziehtypen::kKalkulation);
    }

  private:
    // Refers to the fixture's log instead of a copy, so the log has to outlive the window.
    QStringList& mProtokoll;
};

// The window's own surface: a press where no control lies, and drops of its
// types where no control takes them, read as the controls read theirs.
TEST_F(ZiehenTest, TheWindowSurfaceTakesPressesAndDropsThatNoControlTakes) {
    // The test needs a window of its own class, so the fixture's window is closed and its pointer
    // cleared, leaving nothing that refers to it.
    mFenster->Schliessen();
    mFenster = nullptr;
    auto* fenster = new Flaechenfenster(mProtokoll);
    auto* label = new Beschriftung(fenster);
    label->Platzieren(10, 10, 100, 20);
    // Writes to the same log as the window. The label's case expects this entry alone, so the
    // press must not show up as a press on the window's surface as well.
    label->MouseDown = [this](int, int) {
        mProtokoll << QStringLiteral("label:MouseDown");
        return false;
    };
    auto* feld = new Textfeld(fenster);
    feld->Platzieren(10, 50, 100, 22);
    // Only the window accepts this type, not the field; that is why a drop of it over the field
    // must end up at the window.
    fenster->AcceptRawDataDrop(Ziehtypen::kKalkulation);
    fenster->Oeffnen();
    // The frame gives a window its own size; presses land within it.
    fenster->SetGrenzen(QRect(0, 0, 400, 300));
    Abarbeiten();

    struct Fall {
        const char* Name;
        std::function<void()> Tun;
        QStringList Erwartet;
        int Meldungen;
    };
    const auto ablegen = [](QWidget* ziel, const QString& typ, const QByteArray& text) {
        QMimeData daten;
        daten.setData(Ziehtypen::MimeTyp(typ), text);
        test::Ablegen(ziel, daten, QPoint(5, 5));
    };
    // The expected log shows who reacted and the number shows how many messages came. An empty log
    // with 0 means ignored, as for the right press or the foreign type; an empty log with 1 means
    // refused as malformed, as for the three bytes "<", NUL, ">".
    const Fall faelle[] = {
        {"a press on the surface",
         [&] { QTest::mousePress(fenster, Qt::LeftButton, {}, QPoint(300, 200)); },
         {"Fenster:MouseDown:300,200"},
         0},
        {"a press the label passes on",
         [&] { QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3)); },
         {"label:MouseDown"},
         0},
        {"a right press",
         [&] { QTest::mousePress(fenster, Qt::RightButton, {}, QPoint(300, 200)); },
         {},
         0},
        {"a costing",
         [&] { ablegen(fenster, Ziehtypen::kKalkulation, "<K/>"); },
         {"Fenster:DropObject:<K/>"},
         0},
        {"a costing over a field that takes none",
         [&] { ablegen(feld, Ziehtypen::kKalkulation, "<F/>"); },
         {"Fenster:DropObject:<F/>"},
         0},
        {"a type the window does not take",
         [&] { ablegen(fenster, Ziehtypen::kKunde, "K-1"); },
         {},
         0},
        {"a malformed costing",
         [&] { ablegen(fenster, Ziehtypen::kKalkulation, QByteArray("<\0>", 3)); },
         {},
         1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        mProtokoll.clear();
        const qsizetype meldungen = mDialoge->Messages().size();
        fall.Tun();
        // Lets go of the left button after each case, so that a press does not carry over into the
        // next one.
        QTest::mouseRelease(fenster, Qt::LeftButton, {}, QPoint(300, 200));
        Abarbeiten();
        EXPECT_EQ(mProtokoll, fall.Erwartet);
        EXPECT_EQ(mDialoge->Messages().size() - meldungen, fall.Meldungen);
    }
    fenster->Schliessen();
}

}  // namespace
}  // namespace merix
