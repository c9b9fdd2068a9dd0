/*
 * Checks the toolbars of orders, quotes, invoices and customers, which share a save button, a PDF
 * button and a help button at the right end. The tests compare the items built, the print menus
 * attached to the PDF button and the way the tag of a chosen entry is split into document kind and
 * letterhead. Menu choices and opened addresses go through replacements installed for the test,
 * and clicks are noted in mProtokoll by the handlers a host would set.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

#include "controls/Angebotstoolbar.h"
#include "controls/Auftragstoolbar.h"
#include "controls/Kundentoolbar.h"
#include "controls/Rechnungstoolbar.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Menuetext.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using Art = Werkzeugknopf::Art;

// Compares pixels, not names. A missing picture fails at once, since two null images would count
// as equal. Both sides are brought to the same size and format, because a different pixel format
// alone could make equal pictures differ.
bool ZeigtBild(const Werkzeugknopf& knopf, const QString& name) {
    const QPixmap bild = Bilder::Bild(name);
    if (bild.isNull() || knopf.icon().isNull()) return false;
    return knopf.icon().pixmap(bild.size()).toImage().convertToFormat(QImage::Format_ARGB32) ==
           bild.toImage().convertToFormat(QImage::Format_ARGB32);
}

class DokumenttoolbarTest : public test::Kontrolltest {
  protected:
    void TearDown() override {
        // Both replacements are installed globally, so they are removed before the next test.
        Kontextmenue::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        Kontrolltest::TearDown();
    }
};

// What a toolbar item is expected to look like. An empty icon means that the item must have none.
struct Posten {
    QString name;
    QString caption;
    Art art;
    bool enabled;
    QString icon;
};

const QString kSichern = QStringLiteral("media-floppy-3.5-2.png");
const QString kTabelle = QStringLiteral("application-vnd.oasis.opendocument.spreadsheet.png");
const QString kPdf = QStringLiteral("application-pdf.png");
const QString kHilfe = QStringLiteral("help-3.png");

// Appends the four items every toolbar ends with, so the cases list just what stands before them.
// The list is taken by value and returned extended. The kind of the PDF button varies, because the
// customer toolbar has a plain button there instead of a drop-down.
std::vector<Posten> MitSchluss(std::vector<Posten> posten, Art pdfArt = Art::Ausklappmenue) {
    posten.push_back({"PDFButton", "PDF erzeugen", pdfArt, true, kPdf});
    posten.push_back({"Austreiber", "", Art::Freiraum, true, ""});
    posten.push_back({"ToolItem1", "Ohne Titel", Art::Trenner, true, ""});
    posten.push_back({"HilfeButton", "Hilfe", Art::Knopf, true, kHilfe});
    return posten;
}

TEST_F(DokumenttoolbarTest, EachToolbarBuildsItsItemsInOrder) {
    // Saving starts out disabled in all four toolbars.
    const Posten sichern{"SichernButton", "Sichern", Art::Knopf, false, kSichern};
    struct Fall {
        const char* leiste;
        std::function<Dokumenttoolbar*(QWidget*)> neu;
        std::vector<Posten> posten;
    };
    const Fall faelle[] = {
        {"Auftragstoolbar", [](QWidget* p) { return new Auftragstoolbar(p); },
         MitSchluss({sichern, {"RechnungsButton", "Rechnung", Art::Knopf, true, kTabelle}})},
        {"Angebotstoolbar", [](QWidget* p) { return new Angebotstoolbar(p); },
         MitSchluss({sichern, {"Auftragsbutton", "Auftrag", Art::Knopf, true, kTabelle}})},
        {"Rechnungstoolbar", [](QWidget* p) { return new Rechnungstoolbar(p); },
         MitSchluss({sichern, {"Stornobutton", "Storno", Art::Knopf, true, "button_cancel.png"}})},
        {"Kundentoolbar", [](QWidget* p) { return new Kundentoolbar(p); },
         MitSchluss({sichern}, Art::Knopf)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.leiste);
        Dokumenttoolbar* leiste = f.neu(mFenster);
        // A wrong count ends the test here, before the loop would read past the expected items.
        // The order toolbar has 2 own items plus 4, the customer toolbar 1 plus 4.
        ASSERT_EQ(leiste->Count(), int(f.posten.size()));
        for (int i = 0; i < leiste->Count(); ++i) {
            const Posten& p = f.posten[std::size_t(i)];
            const Werkzeugknopf* k = leiste->Item(i);
            SCOPED_TRACE(p.name.toStdString());
            EXPECT_EQ(k->Name(), p.name);
            EXPECT_EQ(k->Caption(), p.caption);
            EXPECT_EQ(k->Stil(), p.art);
            EXPECT_EQ(k->isEnabled(), p.enabled);
            EXPECT_TRUE(k->toolTip().isEmpty());
            if (p.icon.isEmpty())
                EXPECT_TRUE(k->icon().isNull());
            else
                EXPECT_TRUE(ZeigtBild(*k, p.icon));
        }
        EXPECT_EQ(leiste->Item(0), leiste->SichernButton);
        // The lookup by name ignores case.
        EXPECT_EQ(leiste->Item("pdfbutton"), leiste->PDFButton);
        EXPECT_EQ(leiste->HilfeButton, leiste->Item(leiste->Count() - 1));
    }
}

TEST_F(DokumenttoolbarTest, HostsFindTheItemsByTheirOwnSpelling) {
    auto* angebot = new Angebotstoolbar(mFenster);
    auto* rechnung = new Rechnungstoolbar(mFenster);
    // The member is written Auftragsbutton, the host asks for AuftragsButton, and both must lead
    // to the same item.
    EXPECT_EQ(angebot->Item("AuftragsButton"), angebot->Auftragsbutton);
    EXPECT_EQ(rechnung->Item("StornoButton"), rechnung->Stornobutton);
}

TEST_F(DokumenttoolbarTest, PrintMenusCarryTheTagsOfTheirEntries) {
    auto* auftrag = new Auftragstoolbar(mFenster);
    auftrag->DrucksachenwahlAnhaengen(false);
    EXPECT_EQ(auftrag->PDFButton->Menu().Text(), "Drucksachenwahl");
    // In the text form a tag follows "#", submenu entries are indented and "(aus)" marks a
    // disabled entry. The argument false leaves the quote entry in the menu but disables it.
    EXPECT_EQ(test::Menuetext(auftrag->PDFButton->Menu()).toStdString(),
              "Auftragsbestätigung\n  Mit Kopfbogen#ABKB\n  Ohne Kopfbogen#ABOK\n"
              "Lieferschein\n  Mit Kopfbogen#LSKB\n  Ohne Kopfbogen#LSOK\n"
              "Auftragszettel#AZ\n"
              "Angebot#AG (aus)\n");
    auto* mitAngebot = new Auftragstoolbar(mFenster);
    mitAngebot->DrucksachenwahlAnhaengen(true);
    // Item 3 is the quote entry, the fourth at the top level, now enabled.
    EXPECT_TRUE(mitAngebot->PDFButton->Menu().Item(3)->Enabled());

    auto* angebot = new Angebotstoolbar(mFenster);
    angebot->DrucksachenwahlAnhaengen();
    EXPECT_EQ(test::Menuetext(angebot->PDFButton->Menu()).toStdString(),
              "Angebot\n  Mit Kopfbogen#AGKB\n  Ohne Kopfbogen#AGOK\n");
    auto* rechnung = new Rechnungstoolbar(mFenster);
    rechnung->DrucksachenwahlAnhaengen();
    EXPECT_EQ(test::Menuetext(rechnung->PDFButton->Menu()).toStdString(),
              "Rechnung\n  Mit Kopfbogen#RKB\n  Ohne Kopfbogen#ROK\n"
              "Gutschrift\n  Mit Kopfbogen#GKB\n  Ohne Kopfbogen#GOK\n");
}

TEST_F(DokumenttoolbarTest, AChosenTagGivesKindAndLetterheadByTheHostsRule) {
    auto* auftrag = new Auftragstoolbar(mFenster);
    auto* angebot = new Angebotstoolbar(mFenster);
    auto* rechnung = new Rechnungstoolbar(mFenster);
    auto* kunde = new Kundentoolbar(mFenster);
    struct Fall {
        Dokumenttoolbar* leiste;
        const char* item;
        const char* tag;
        const char* art;  // nullptr: nothing to print
        const char* kopfbogen;
        bool mitKopfbogen;
    };
    // A tag is a kind followed by KB or OK, and the kind may be one letter: "RKB" gives "R" and
    // "KB", "ABKB" gives "AB" and "KB". Tags without an ending, such as "AZ", count as without
    // letterhead. Kinds of another toolbar give nothing, and neither does a valid tag that comes
    // from an item other than the PDF button.
    const Fall faelle[] = {
        {auftrag, "PDFButton", "ABKB", "AB", "KB", true},
        {auftrag, "PDFButton", "LSOK", "LS", "OK", false},
        {auftrag, "PDFButton", "AZ", "AZ", "OK", false},
        {auftrag, "PDFButton", "AG", "AG", "OK", false},
        {auftrag, "PDFButton", "RKB", nullptr, "", false},
        {auftrag, "SichernButton", "ABKB", nullptr, "", false},
        {angebot, "PDFButton", "AGKB", "AG", "KB", true},
        {angebot, "PDFButton", "ABKB", nullptr, "", false},
        {rechnung, "PDFButton", "RKB", "R", "KB", true},
        {rechnung, "PDFButton", "GOK", "G", "OK", false},
        {rechnung, "PDFButton", "ABKB", nullptr, "", false},
        {rechnung, "Stornobutton", "RKB", nullptr, "", false},
        {kunde, "PDFButton", "ABKB", nullptr, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.item) + " " + f.tag);
        Menueeintrag eintrag;
        eintrag.SetTag(QString::fromUtf8(f.tag));
        const auto wahl = f.leiste->GewaehlteDrucksache(*f.leiste->Item(f.item), eintrag);
        // Stops at a wrong presence, so that neither an empty result nor a null art is read below.
        ASSERT_EQ(wahl.has_value(), f.art != nullptr);
        if (!wahl) continue;
        EXPECT_EQ(wahl->Art, f.art);
        EXPECT_EQ(wahl->Kopfbogen, f.kopfbogen);
        EXPECT_EQ(wahl->MitKopfbogen(), f.mitKopfbogen);
    }
}

TEST_F(DokumenttoolbarTest, TheDropDownReportsTheChosenEntryAndPlainItemsTheirAction) {
    auto* leiste = new Auftragstoolbar(mFenster);
    leiste->setGeometry(0, 0, 600, 60);
    leiste->DrucksachenwahlAnhaengen(true);
    leiste->Action = [this](Werkzeugknopf& item) { mProtokoll << item.Name(); };
    // The handler splits the tag itself, as a host would, and notes "-" when there is nothing to
    // print.
    leiste->DropDownMenuAction = [this, leiste](Werkzeugknopf& item, Menueeintrag& gewaehlt) {
        const auto wahl = leiste->GewaehlteDrucksache(item, gewaehlt);
        mProtokoll << item.Name() + u':' + (wahl ? wahl->Art + u'/' + wahl->Kopfbogen : "-");
    };
    // Stands in for the user in the menu: the second top entry is the delivery note, its second
    // entry the one without letterhead, tag LSOK. That is why the protocol shows "LS/OK".
    Kontextmenue::Installieren(
        [](Menueeintrag& wurzel, QPoint) { return wurzel.Item(1)->Item(1); });
    Oeffnen();
    // The button is built disabled and would swallow the click.
    leiste->SichernButton->setEnabled(true);
    Klicken(leiste->SichernButton);
    Klicken(leiste->PDFButton);
    Klicken(leiste->RechnungsButton);
    // The space and the separator take no clicks.
    Klicken(leiste->Austreiber);
    Klicken(leiste->ToolItem1);
    EXPECT_EQ(mProtokoll, QStringList({"SichernButton", "PDFButton:LS/OK", "RechnungsButton"}));
}

TEST_F(DokumenttoolbarTest, HelpStandsAtTheRightEndAtEveryWidth) {
    auto* leiste = new Kundentoolbar(mFenster);
    Oeffnen();
    for (int breite : {520, 900}) {
        SCOPED_TRACE(breite);
        leiste->setGeometry(0, 0, breite, 60);
        // Lets the layout settle before positions are read.
        QApplication::processEvents();
        const QRect hilfe = leiste->HilfeButton->geometry();
        const QRect trenner = leiste->ToolItem1->geometry();
        EXPECT_TRUE(leiste->HilfeButton->isVisible());
        // At a width of 520 the right edge of the button must lie between 504 and 520, at 900
        // between 884 and 900.
        EXPECT_GE(hilfe.right(), breite - 16);
        EXPECT_LE(hilfe.right(), breite);
        EXPECT_LT(trenner.right(), hilfe.left());
        // The separator stands directly before the help button, with a gap of a few pixels at
        // most.
        EXPECT_GE(trenner.right(), hilfe.left() - 12);
        // The flexible space takes up the width: more than 120 pixels at 520, more than 500 at
        // 900.
        EXPECT_GT(leiste->Austreiber->width(), breite - 400);
    }
}

TEST_F(DokumenttoolbarTest, HelpOpensTheEditorsAddressElseTheManual) {
    // The pointer is shared, so the test can still read the recorded addresses after handing the
    // recorder over.
    auto urls = std::make_shared<test::UrlAufzeichner>();
    UrlOeffner::Install(urls);
    // An empty address leads to the manual page, a given one is opened unchanged.
    EXPECT_TRUE(Dokumenttoolbar::HilfeOeffnen({}));
    EXPECT_TRUE(Dokumenttoolbar::HilfeOeffnen("https://hilfe.example/kunden"));
    ASSERT_EQ(urls->Geoeffnet.size(), 2);
    EXPECT_EQ(urls->Geoeffnet[0], Hilfeseite("handbuch").toString());
    EXPECT_TRUE(urls->Geoeffnet[0].endsWith("index.php?page=handbuch"));
    EXPECT_EQ(urls->Geoeffnet[1], "https://hilfe.example/kunden");
}

}  // namespace
}  // namespace merix
