#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/App.h"
#include "app/Fensterregister.h"
#include "app/MenuBar1.h"
#include "controls/Helpbutton.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Bearbeiten.h"
#include "database/gui/Editorregister.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "documents/gui/PDFXMLEditor.h"
#include "documents/gui/Variablenfenster.h"
#include "editors/Editoren.h"
#include "exchange/gui/Austauschregistrierung.h"
#include "exchange/gui/AuswertungsController.h"
#include "exchange/gui/KundenImportFenster.h"
#include "lists/gui/Listenfenster.h"
#include "masterdata_editors/ArtikeleditorNeu.h"
#include "masterdata_editors/Stammdateneditor.h"
#include "masterdata_editors/Stammdateneditoren.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Steuerelement.h"
#include "preferences/gui/Einstellungsregistrierung.h"
#include "support/gui/UpdateWindow.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Every window of the registry with its design size. Windows that later
// subsystems register join the table; those opened through an opener of
// their own rather than the registry give it as Oeffner.
const struct Registriert {
    const char* Klasse;
    const char* Argument;
    QSize Groesse;
    Fenster* (*Oeffner)(const QString& argument) = nullptr;
} kFenster[] = {
    {Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben", {600, 400}},
    {Fensterregister::kAngebotslistenfenster, "AngebotslistenfensterVorgaben", {600, 400}},
    {Fensterregister::kAktAuftragslistenfenster, "AktAuftragslistenfensterVorgaben", {600, 400}},
    {Fensterregister::kRechnungslistenfenster, "RechnungslistenfensterVorgaben", {600, 400}},
    {Fensterregister::kVariablenFormatEditor, "", {800, 600}},
    {Fensterregister::kVariablenPalette, "", {300, 300}},
    {Fensterregister::kAuswahleneditor, "Versandarten", {300, 300}},
    {Fensterregister::kFormatEditor, "", {500, 300}},
    {Fensterregister::kPapierEditor, "", {600, 400}},
    {Fensterregister::kAuswertungsController, "", {688, 117}},
    {Fensterregister::kEinheiteneditor, "", {500, 300}},
    {Fensterregister::kWarengruppeneditor, "", {300, 300}},
    {Fensterregister::kArtikelListenfenster, "", {300, 300}},
    {Fensterregister::kMaschinenlistenfenster, "", {500, 300}},
    {Fensterregister::kIndigoFarbenliste, "", {500, 300}},
    {Fensterregister::kTextbausteineditor, "", {600, 400}},
    {Fensterregister::kLieferanschrifteneditor, "K1001", {440, 192}},
    {Fensterregister::kBackupRestoreDialog, "", {400, 242}},
    {Fensterregister::kEinstellungseditor, "", {540, 400}},
    {"PDFXMLEditor",
     "AG",
     {900, 440},
     [](const QString& code) -> Fenster* { return FormulareditorOeffnen(code); }},
    {"UpdateWindow",
     "",
     {600, 400},
     [](const QString&) -> Fenster* {
         UpdateWindow* fenster = UpdateWindow::Holen();
         fenster->Init(QStringLiteral("1.11.0.200"), {}, {}, 0, {}, QStringLiteral("Merix"));
         return fenster;
     }},
    // Its factory asks for the file; the layout is the same without one.
    {Fensterregister::kKundenImportFenster,
     "",
     {600, 400},
     [](const QString&) -> Fenster* { return new KundenImportFenster(QString()); }},
    {"Gruppendarstellungseditor",
     "Block",
     {850, 500},
     [](const QString& name) -> Fenster* { return Fenster::Neu<Gruppendarstellungseditor>(name); }},
};

// The costing windows by machine kind, opened for a machine the client file
// lacks (as after its deletion), with their design size.
const struct Kalkulationsfenster {
    const char* Art;
    QSize Groesse;
} kKalkulationsfenster[] = {
    {"Toner", {400, 430}},
    {"Indigo", {400, 408}},
    {"Offset", {400, 562}},
    {"LFP", {400, 428}},
};

// The registered windows in the frame of a large screen, on a fresh client
// file, with the scripted user.
class Fensteroeffnung : public ::testing::Test {
  protected:
    void SetUp() override {
        BildschirmquelleSetzen([] { return QList<QRect>{QRect(0, 0, 1920, 1200)}; });
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1600, 1100);
        mRahmen->show();
        QApplication::setActiveWindow(mRahmen.get());
        mApp = std::make_unique<App>();
        MenuBar1::Instanz().Anbringen(mRahmen->menuBar());
        Merixmodul::ListenfensterRegistrieren();
        Merixmodul::VariablenfensterRegistrieren();
        KalkulationsfensterRegistrieren();
        Merixmodul::StammdateneditorenRegistrieren();
        Merixmodul::AuswertungenRegistrieren();
        Merixmodul::AustauschRegistrieren();
        EinstellungenRegistrieren();
        Abarbeiten();
    }
    void TearDown() override {
        Fensterliste::AlleSchliessen(false);
        Abarbeiten();
        Modalanzeige::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        mApp.reset();
        mRahmen.reset();
        Abarbeiten();
        for (const Registriert& f : kFenster)
            if (!f.Oeffner) Fensterregister::Registrieren(QString::fromUtf8(f.Klasse), {});
        for (const Kalkulationsfenster& f : kKalkulationsfenster)
            Kalkulationsmenuepunkt::FensterartRegistrieren(QString::fromUtf8(f.Art), {});
        BildschirmquelleSetzen({});
    }

    static Fenster* Gezeigt(const char* klasse, const char* argument,
                            Fenster* (*oeffner)(const QString&) = nullptr) {
        return Zeigen(oeffner ? oeffner(QString::fromUtf8(argument))
                              : Fensterregister::Erzeugen(QString::fromUtf8(klasse),
                                                          QString::fromUtf8(argument)));
    }

    static Fenster* Zeigen(Fenster* fenster) {
        if (!fenster) return nullptr;
        fenster->Show();
        QApplication::setActiveWindow(fenster->window());
        Abarbeiten();
        return fenster;
    }

    test::Testdatenbank mDb;
    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<App> mApp;
    test::ScriptedDialogsInstaller mDialoge;
};

// What of the window's controls lies outside its content area, and which
// label shows less than its text: one line per fault. Controls on pages not
// shown count as well: every page is seen some time.
QStringList Maengel(const Fenster& fenster) {
    QStringList maengel;
    const QRect innen = fenster.rect();
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!dynamic_cast<Steuerelement*>(w) || w->isHidden()) continue;
        const QString name = QStringLiteral("%1 „%2“").arg(
            QLatin1String(w->metaObject()->className()),
            qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text().left(20) : QString());
        const QRect lage(w->mapTo(&fenster, QPoint(0, 0)), w->size());
        if (!innen.contains(lage))
            maengel << QStringLiteral("%1 liegt bei %2,%3 %4×%5 außerhalb")
                           .arg(name)
                           .arg(lage.x())
                           .arg(lage.y())
                           .arg(lage.width())
                           .arg(lage.height());
        const auto* label = qobject_cast<QLabel*>(w);
        if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
        const QRect platz = label->contentsRect();
        const int umbruch = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect noetig = label->fontMetrics().boundingRect(
            QRect(0, 0, platz.width(), 100000), int(label->alignment()) | umbruch, label->text());
        if (noetig.width() > platz.width() || noetig.height() > platz.height())
            maengel << QStringLiteral("%1 braucht %2×%3 und hat %4×%5")
                           .arg(name)
                           .arg(noetig.width())
                           .arg(noetig.height())
                           .arg(platz.width())
                           .arg(platz.height());
    }
    return maengel;
}

// The window at its design size, its frame around the whole content, with
// nothing outside it and no text cut; then closed.
void GanzGeoeffnet(Fenster* fenster, QSize groesse) {
    QPointer<Fenster> offen = fenster;
    ASSERT_TRUE(offen);
    EXPECT_EQ(offen->Grenzen().size(), groesse) << "the content area as designed";
    EXPECT_EQ(offen->size(), groesse);
    if (QMdiSubWindow* rahmen = offen->Rahmen()) {
        EXPECT_EQ(rahmen->contentsRect().size(), groesse) << "the frame holds it whole";
    }
    EXPECT_EQ(Maengel(*offen), QStringList());
    offen->Schliessen();
    Abarbeiten();
}

// Every registered window, costing windows included, opens whole.
TEST_F(Fensteroeffnung, EveryRegisteredWindowOpensWhole) {
    for (const Registriert& f : kFenster) {
        SCOPED_TRACE(f.Klasse);
        GanzGeoeffnet(Gezeigt(f.Klasse, f.Argument, f.Oeffner), f.Groesse);
    }
    for (const Kalkulationsfenster& f : kKalkulationsfenster) {
        SCOPED_TRACE(f.Art);
        const auto* art = Kalkulationsmenuepunkt::FensterartVon(QString::fromUtf8(f.Art));
        ASSERT_NE(art, nullptr);
        GanzGeoeffnet(Zeigen(art->Erzeugen(99)), f.Groesse);
    }
}

// The record editors that the openers make join here: the article editor at
// its fixed size under its toolbar.
TEST_F(Fensteroeffnung, TheArticleEditorOpensWhole) {
    Merixmodul::EditorenRegistrieren();
    Merixmodul::ArtikelBearbeiten(1);
    Abarbeiten();
    QPointer<Fenster> offen = Fensterliste::An(0);
    ASSERT_TRUE(qobject_cast<ArtikeleditorNeu*>(offen.data()));
    QApplication::setActiveWindow(offen->window());
    Abarbeiten();
    const int leiste = static_cast<ArtikeleditorNeu*>(offen.data())->Leistenhoehe();
    EXPECT_EQ(offen->size(), QSize(600, 500 + leiste));
    if (QMdiSubWindow* rahmen = offen->Rahmen()) {
        EXPECT_EQ(rahmen->contentsRect().size(), offen->size());
    }
    EXPECT_EQ(Maengel(*offen), QStringList());
    offen->Schliessen();
    Abarbeiten();
    for (const Merixmodul::Editorart art :
         {Merixmodul::Editorart::Angebot, Merixmodul::Editorart::Kunde,
          Merixmodul::Editorart::Rechnung, Merixmodul::Editorart::AktAuftrag,
          Merixmodul::Editorart::Artikel}) {
        Merixmodul::Editorregister::Registrieren(art, {});
        Merixmodul::OffeneEditoren::Registrieren(art, {});
    }
}

// The press editors at their fixed size, every page's controls inside them
// and no caption cut; the strip's help button names itself and opens the
// manual's page of the press (the toner and offset editors once handed the
// browser a bare relative address).
TEST_F(Fensteroeffnung, ThePressEditorsOpenWholeWithTheirManualPage) {
    struct Presse {
        Merixmodul::Editorart art;
        void (*oeffnen)(qint64);
        const char* thema;
    };
    const Presse pressen[] = {
        {Merixmodul::Editorart::Maschine, Merixmodul::MaschineBearbeiten, "digital-tonerbasierend"},
        {Merixmodul::Editorart::Offsetmaschine, Merixmodul::OffsetmaschineBearbeiten,
         "offset-druckmaschine"},
        {Merixmodul::Editorart::Indigo, Merixmodul::IndigoBearbeiten, ""},
        {Merixmodul::Editorart::Lfp, Merixmodul::LfpBearbeiten, "large-format-printing"},
    };
    Merixmodul::EditorenRegistrieren();
    for (const Presse& presse : pressen) {
        SCOPED_TRACE(presse.thema);
        presse.oeffnen(0);
        Abarbeiten();
        QPointer<Fenster> offen = Fensterliste::An(0);
        auto* editor = qobject_cast<Stammdateneditor*>(offen.data());
        ASSERT_TRUE(editor);
        QApplication::setActiveWindow(offen->window());
        Abarbeiten();
        EXPECT_EQ(offen->size(), QSize(600, 424));
        EXPECT_EQ(Maengel(*offen), QStringList());
        EXPECT_EQ(editor->HilfeButton->Caption(), QStringLiteral("Hilfe"));
        EXPECT_FALSE(editor->HilfeButton->icon().isNull());
        EXPECT_FALSE(editor->bbSichern1->icon().isNull());
        const QString thema = QString::fromLatin1(presse.thema);
        EXPECT_EQ(editor->HilfeButton->URL,
                  thema.isEmpty() ? QString() : Hilfeseite(thema).toString());
        mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        offen->Schliessen();
        Abarbeiten();
    }
    for (const Presse& presse : pressen) {
        Merixmodul::Editorregister::Registrieren(presse.art, {});
        Merixmodul::OffeneEditoren::Registrieren(presse.art, {});
    }
}

// Ctrl+W closes the front window and leaves the one behind it.
TEST_F(Fensteroeffnung, CtrlWClosesTheFrontWindow) {
    QPointer<Fenster> hinten =
        Gezeigt(Fensterregister::kKundenlistenfenster, "KundenlistenfensterVorgaben");
    QPointer<Fenster> vorne =
        Gezeigt(Fensterregister::kAngebotslistenfenster, "AngebotslistenfensterVorgaben");
    ASSERT_TRUE(hinten && vorne);
    ASSERT_EQ(Fensterliste::An(0), vorne.data());
    // As the keyboard does: to the focus of the frame the windows live in.
    QWidget* rahmen = vorne->window();
    QWidget* ziel = rahmen->focusWidget() ? rahmen->focusWidget() : rahmen;
    QTest::keyClick(ziel, Qt::Key_W, Qt::ControlModifier);
    Abarbeiten();
    EXPECT_TRUE(!vorne || vorne->IstGeschlossen());
    ASSERT_TRUE(hinten);
    EXPECT_FALSE(hinten->IstGeschlossen());
}

}  // namespace
}  // namespace merix
