#include <QMimeData>

#include "Kontrollfenster.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

class ZiehenTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        Ziehen::Installieren(nullptr);
        test::Kontrolltest::TearDown();
    }
    test::ScriptedDialogsInstaller mDialoge;
};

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
    QString typ;
    const QString inhalt = QStringLiteral("<Kalkulation Preis=\"12,50 €\"/>\n");
    liste->DragRow = [&](int zeile, Ziehobjekt& objekt) {
        objekt.SetRawData(typ, inhalt + QString::number(zeile));
        return true;
    };
    std::optional<Ziehobjekt> angekommen;
    ziel->DropObject = [&](const Ziehobjekt& objekt) { angekommen = objekt; };
    Ziehen::Installieren([&](QWidget* quelle, const Ziehobjekt& objekt) {
        EXPECT_EQ(quelle, liste);
        return test::Ablegen(ziel, *objekt.AlsMimeDaten());
    });
    Oeffnen();

    for (const QString& art : Ziehtypen::Alle()) {
        SCOPED_TRACE(art.toStdString());
        typ = art;
        ziel->AcceptRawDataDrop(art);
        angekommen.reset();
        const QPoint zeile = liste->visualRect(liste->Modell()->index(0, 0)).center();
        test::MitDerMausZiehen(liste->viewport(), zeile);
        ASSERT_TRUE(angekommen);
        EXPECT_TRUE(angekommen->RawDataAvailable(art));
        EXPECT_EQ(angekommen->RawData(art), inhalt + "0");
    }
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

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

}  // namespace
}  // namespace merix
