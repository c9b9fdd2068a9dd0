/*
 * Prints offers, orders, invoices and credit notes to PDF and checks the file, its text, the
 * reference the record keeps to it, and what reached the viewer and the dialogs. The fixture
 * builds records with known numbers and totals, so file names and printed sums can be written out
 * as literals. Dialogs are scripted: an answer has to be queued before the call that asks for it.
 * File names derive from the document's number and the letterhead choice, and a file already there
 * leads to a question whose answer decides between keeping, overwriting and writing beside it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Druckmandant.h"
#include "documents/Dokumentsatz.h"
#include "records/Angebotsklasse.h"
#include "records/Auftragsklasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/Dateigrenze.h"
#include "testkit/PdfPruefung.h"

namespace merix {
namespace {

using test::PdfGeprueft;
using test::PdfText;

// The base class supplies the storage folder mAblage, the scripted dialogs and the recording
// viewer. The helpers here add records whose positions cost 100,00 net each, which gives the
// 500,00 of the default groups and the 600,00 of an order with six positions.
class Dokumentausgabe : public test::Druckmandant {
  protected:
    // Offer A-1001 for the contact of customer K100, two groups of 2 and 3
    // positions: 500,00 net, 595,00 gross.
    std::unique_ptr<Angebotsklasse> Angebot(std::initializer_list<int> groessen = {2, 3}) {
        // Key 0 stands for an offer not yet stored. Saving gives it the IDNr that names its print
        // folder, so it has to be saved before Angebotsdatei is asked for a path.
        auto angebot = std::make_unique<Angebotsklasse>(nullptr, quint64(0));
        angebot->SetNummer(QStringLiteral("A-1001"));
        // No contact is set here, yet the finished offer has kKontakt, as the first test asserts
        // before it relies on the address.
        angebot->SetKunde(QStringLiteral("K100"));
        GruppenFuellen(*angebot->Positionen, groessen);
        EXPECT_TRUE(angebot->SaveToDatabase());
        return angebot;
    }
    // Order 4711 for the contact of customer K100, with groups as the offer.
    std::unique_ptr<Auftragsklasse> Auftrag(std::initializer_list<int> groessen = {2, 3}) {
        auto auftrag = std::make_unique<Auftragsklasse>(nullptr, QString(), 0);
        auftrag->SetKunde(QStringLiteral("K100"));
        auftrag->SetAnsprechpartner(kKontakt);
        GruppenFuellen(*auftrag->Gruppen, groessen);
        // The order is made without a number, and saving asks for one. The input has to be queued
        // first, and the number then names both folder and files.
        mDialoge->QueueInput(QStringLiteral("4711"));
        EXPECT_TRUE(auftrag->SaveToDatabase());
        return auftrag;
    }
    // The folder is named by the key, not by the offer's number, so several offers numbered A-1001
    // do not meet in one folder.
    QString Angebotsdatei(const Angebotsklasse& angebot, const char* name) const {
        return InAblage(QStringLiteral("AngebotsLager/%1/%2").arg(angebot.IDNr).arg(name));
    }
    static void Pruefen(const QString& datei) {
        QString bericht;
        EXPECT_TRUE(PdfGeprueft(datei, &bericht)) << bericht.toStdString();
    }
    // A sound PDF with its head, the customer's address, the last position
    // of the fixture's groups and the totals; the first-page letterhead as
    // asked. Gives the text.
    static QString Dokumentpruefen(const QString& datei, const char* kopf, bool mitKopfbogen) {
        Pruefen(datei);
        const QString text = PdfText(datei);
        for (const char* erwartet :
             {kopf, "Druckhaus Beispiel GmbH", "Lindenstraße 12", "12345 Musterstadt", "Posten 2.3",
              "Netto 500,00 € Brutto 595,00 €"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n"
                                                                    << text.toStdString();
        // Compared for equality, so that a letterhead nobody asked for fails as well as a missing
        // one.
        EXPECT_EQ(text.contains(QStringLiteral("Briefkopf Erstseite")), mitKopfbogen);
        return text;
    }
};

TEST_F(Dokumentausgabe, TheOfferWithAndWithoutLetterheadLiesInItsFolder) {
    auto angebot = Angebot();
    ASSERT_EQ(angebot->Ansprechpartner(), kKontakt);
    // The first argument chooses the letterhead and with it the suffix _MK or _OK, the second
    // whether the viewer opens the file.
    angebot->CreatePDF(true, true);
    const QString mit = Angebotsdatei(*angebot, "Angebot_A-1001_MK.pdf");
    EXPECT_TRUE(
        Dokumentpruefen(mit, "Angebot A-1001", true).contains(QStringLiteral("Seite 1 von 1")));
    // The record keeps the path relative to the storage folder, while the viewer and the file
    // checks use the full path.
    EXPECT_EQ(angebot->DruckXMLText(),
              QStringLiteral("AngebotsLager/%1/Angebot_A-1001_MK.pdf").arg(angebot->IDNr));
    EXPECT_FALSE(angebot->Changed()) << "the reference is stored at once";
    EXPECT_EQ(mViewer->Geoeffnet, QStringList{Geoeffnet(mit)});

    angebot->CreatePDF(false, false);
    const QString ohne = Angebotsdatei(*angebot, "Angebot_A-1001_OK.pdf");
    Pruefen(ohne);
    // The bare word covers the letterheads of the first and of the following pages.
    EXPECT_FALSE(PdfText(ohne).contains(QStringLiteral("Briefkopf")));
    // The other suffix makes another file, so the earlier one stays. The reference moves on to the
    // file printed last.
    EXPECT_TRUE(QFileInfo::exists(mit));
    EXPECT_EQ(angebot->DruckXMLText(),
              QStringLiteral("AngebotsLager/%1/Angebot_A-1001_OK.pdf").arg(angebot->IDNr));
    // Still the one opening from the first call, as the second was made without it.
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);
    EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('\n').toStdString();
    // Neither name existed before its printing, so there was nothing to ask.
    EXPECT_TRUE(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::Ask).empty());
}

TEST_F(Dokumentausgabe, TheThreeOrderDocumentsEachWithItsReference) {
    auto auftrag = Auftrag();
    // Each document has a reference of its own in the order. The member pointer names its getter,
    // so a path stored under the wrong document fails its case.
    const struct {
        const char* Code;
        bool MitKopfbogen;
        const char* Datei;
        const char* Kopf;
        const QString& (Auftragsklasse::*Verweis)() const;
    } faelle[] = {
        {"AB", true, "AB_4711_MK.pdf", "Auftragsbestätigung 4711", &Auftragsklasse::ABDruck},
        {"LS", false, "LS_4711_OK.pdf", "Lieferschein 4711", &Auftragsklasse::LSDruck},
        {"AZ", false, "AZ_4711_OK.pdf", "Auftragszettel 4711 Seite 1",
         &Auftragsklasse::AuftragszettelDruck},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Code);
        // The arguments after the code are the letterhead, opening in the viewer, and a page for
        // each group.
        auftrag->CreatePDF(QLatin1String(fall.Code), fall.MitKopfbogen, true, false);
        const QString datei = InAblage(QStringLiteral("AuftragsLager/4711/") + fall.Datei);
        Dokumentpruefen(datei, fall.Kopf, fall.MitKopfbogen);
        EXPECT_EQ(((*auftrag).*fall.Verweis)(), QStringLiteral("AuftragsLager/4711/") + fall.Datei);
        EXPECT_EQ(mViewer->Geoeffnet.last(), Geoeffnet(datei));
    }
    EXPECT_FALSE(PdfText(InAblage("AuftragsLager/4711/AZ_4711_OK.pdf"))
                     .contains(QStringLiteral("Seite 1 von 1")))
        << "the job ticket is a following sheet from its first page on";
    EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('\n').toStdString();
}

TEST_F(Dokumentausgabe, ADeliveryNoteWithAPagePerGroup) {
    // Three groups with six positions in all, hence three pages and a net total of 600,00.
    auto auftrag = Auftrag({2, 1, 3});
    auftrag->CreatePDF(QStringLiteral("LS"), true, false, true);
    const QString datei = InAblage("AuftragsLager/4711/LS_4711_MK.pdf");
    Pruefen(datei);
    for (int seite = 1; seite <= 3; ++seite) {
        SCOPED_TRACE(seite);
        // Read page by page, since the text of the whole file would not show on which page
        // something stands.
        const QString text = PdfText(datei, seite);
        EXPECT_TRUE(text.contains(QStringLiteral("Lieferschein 4711")));
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von 3").arg(seite)));
        EXPECT_TRUE(text.contains(QStringLiteral("Gruppe %1").arg(seite)));
        // Each page carries the total of the order, not of its group: page 2 has a single position
        // of 100,00 and still says 600,00.
        EXPECT_TRUE(text.contains(QStringLiteral("Netto 600,00 €")));
        // The first page has its own letterhead and the later ones have the other; testing both
        // for equality also rules out a page with the two at once.
        EXPECT_EQ(text.contains(QStringLiteral("Briefkopf Erstseite")), seite == 1);
        EXPECT_EQ(text.contains(QStringLiteral("Briefkopf Folgeseite")), seite > 1);
    }
    EXPECT_EQ(test::PdfSeitenzahl(datei), 3);
    EXPECT_EQ(auftrag->LSDruck(), QStringLiteral("AuftragsLager/4711/LS_4711_MK.pdf"));
}

TEST_F(Dokumentausgabe, AnOrderNumberThatNamesAPathStaysInItsFolder) {
    auto auftrag = Auftrag();
    // Changed after saving and not stored again, because printing works from the record in memory.
    // The slash becomes an underscore in the folder as well as in the file name, so "../x" turns
    // into ".._x".
    auftrag->SetNummer(QStringLiteral("../x"));
    auftrag->CreatePDF(QStringLiteral("AB"), false, false, false);
    Pruefen(InAblage("AuftragsLager/.._x/AB_.._x_OK.pdf"));
    EXPECT_EQ(auftrag->ABDruck(), QStringLiteral("AuftragsLager/.._x/AB_.._x_OK.pdf"));
    // Unchanged, "AuftragsLager/../x" would be a folder x directly in the storage folder, which is
    // the place listed here. Hidden entries are included because a name may begin with a dot.
    EXPECT_EQ(QDir(mAblage).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("AuftragsLager")});
}

TEST_F(Dokumentausgabe, InvoiceAndCreditNoteLieSideBySide) {
    auto auftrag = Auftrag();
    Rechnungsklasse rechnung(*auftrag, QStringLiteral("RG1001"));
    // Printing uses the order's contact and customer, not the invoice's own.
    rechnung.SetKundenNummer(QString());
    ASSERT_EQ(rechnung.AnsprechpartnerID, 0u);
    const QString ordner = QStringLiteral("Rechnungslager/RG1001/");
    // The result is the full path, while DruckString gets the relative one.
    const QString geschrieben = rechnung.CreatePDF(true, true);
    EXPECT_EQ(geschrieben, InAblage(ordner + "Rechnung_RG1001_MK.pdf"));
    EXPECT_EQ(rechnung.DruckString, ordner + "Rechnung_RG1001_MK.pdf");
    // Unlike an offer, whose reference is stored at once, the invoice is left changed and still
    // has to be saved by its owner.
    EXPECT_TRUE(rechnung.Changed());

    rechnung.CreateGutschrift(false, true);
    // A credit note again, over the one just written.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    // The file from the call before exists, so this one asks and uses up the queued answer. An
    // answer left out here would leave the question without a reply.
    rechnung.CreateGutschrift(false, false);
    EXPECT_EQ(rechnung.DruckString, ordner + "Rechnung_RG1001_MK.pdf")
        << "a credit note never changes the invoice's reference";

    const struct {
        const char* Datei;
        const char* Kopf;
        bool MitKopfbogen;
    } faelle[] = {
        {"Rechnung_RG1001_MK.pdf", "Rechnung RG1001", true},
        {"Gutschrift_RG1001_OK.pdf", "Gutschrift RG1001", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        const QString datei = InAblage(ordner + fall.Datei);
        Dokumentpruefen(datei, fall.Kopf, fall.MitKopfbogen);
    }
    // Three documents were printed but two opened: the repeated credit note was asked for without
    // the viewer.
    EXPECT_EQ(mViewer->Geoeffnet, (QStringList{Geoeffnet(InAblage(ordner + faelle[0].Datei)),
                                               Geoeffnet(InAblage(ordner + faelle[1].Datei))}));
    EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('\n').toStdString();
}

TEST_F(Dokumentausgabe, OpeningAnExistingInvoiceKeepsItsReference) {
    auto auftrag = Auftrag();
    Rechnungsklasse rechnung(*auftrag, QStringLiteral("RG1001"));
    const QString datei = rechnung.CreatePDF(false, false);
    const QByteArray alt = Inhalt(datei);
    // Differs from the path that printing would store, so that a reference left alone can be told
    // from one written again with the same value.
    rechnung.DruckString = QStringLiteral("Rechnungslager/frueher.pdf");
    // This answer keeps the existing file. Nothing is written then, and since the call does not
    // ask for opening, nothing reaches the viewer either.
    mDialoge->QueueAnswer(QuestionAnswer::Action);
    EXPECT_EQ(rechnung.CreatePDF(false, false), datei) << "the file kept is the result";
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(rechnung.DruckString, QStringLiteral("Rechnungslager/frueher.pdf"));
    EXPECT_TRUE(mViewer->Geoeffnet.isEmpty());
}

TEST_F(Dokumentausgabe, WithoutContactNoCustomerAndWithoutNumberTwoUnderscores) {
    auto angebot = Angebot();
    // The name is put together as "Angebot_", the number and "_OK.pdf", so an empty number leaves
    // the two underscores side by side.
    angebot->SetNummer(QString());
    angebot->SetAnsprechpartner(0);
    // The customer's number is still in the offer, so a missing address below comes from the
    // missing contact alone.
    ASSERT_EQ(angebot->Kunde(), QStringLiteral("K100"));
    angebot->CreatePDF(false, false);
    const QString datei = Angebotsdatei(*angebot, "Angebot__OK.pdf");
    Pruefen(datei);
    EXPECT_FALSE(PdfText(datei).contains(QStringLiteral("Druckhaus")))
        << "the customer is reached only through the contact";
}

TEST_F(Dokumentausgabe, TheAnswersToAnExistingFile) {
    // Action keeps the file and opens it if asked, Alternate writes over it, and Cancel writes
    // beside it under the next free version. A null name means that nothing is written and nothing
    // opened.
    const struct {
        QuestionAnswer Antwort;
        bool Oeffnen;
        const char* Datei;  // written, or kept and opened
        bool Geschrieben;
    } faelle[] = {
        {QuestionAnswer::Action, true, "Angebot_A-1001_MK.pdf", false},
        {QuestionAnswer::Action, false, nullptr, false},
        {QuestionAnswer::Alternate, true, "Angebot_A-1001_MK.pdf", true},
        {QuestionAnswer::Cancel, true, "Angebot_A-1001_MK_V2.pdf", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(int(fall.Antwort));
        // A new offer for each case has its own key and folder, so files from an earlier case
        // cannot cause or prevent a question.
        auto angebot = Angebot();
        const QString vorhanden = Angebotsdatei(*angebot, "Angebot_A-1001_MK.pdf");
        // Nothing has been printed for this offer yet, so its folder has to be made before the old
        // files can be put there.
        QDir().mkpath(QFileInfo(vorhanden).absolutePath());
        // With V1 taken as well, writing beside the old file has to move on to V2.
        for (const char* name : {"Angebot_A-1001_MK.pdf", "Angebot_A-1001_MK_V1.pdf"}) {
            QFile alt(Angebotsdatei(*angebot, name));
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            // A short text that no real printing would produce, so the comparison below shows
            // whether the file was replaced.
            alt.write("%PDF-1.4\n% alt\n%%EOF\n");
        }
        const QString verweis = QStringLiteral("AngebotsLager/alt.pdf");
        angebot->SetDruckXMLText(verweis);
        // The viewer is shared by the cases and would otherwise still list the openings of the
        // earlier ones.
        mViewer->Geoeffnet.clear();

        mDialoge->QueueAnswer(fall.Antwort);
        angebot->CreatePDF(true, fall.Oeffnen);
        const QString datei = fall.Datei ? Angebotsdatei(*angebot, fall.Datei) : QString();
        EXPECT_EQ(mViewer->Geoeffnet,
                  datei.isEmpty() ? QStringList() : QStringList{Geoeffnet(datei)});
        if (fall.Geschrieben) {
            Pruefen(datei);
            // A written file becomes the new reference even under another name: after Cancel it
            // ends in _V2.pdf. A kept file leaves the reference as it was, although it may have
            // been opened.
            EXPECT_EQ(angebot->DruckXMLText(),
                      QStringLiteral("AngebotsLager/%1/%2").arg(angebot->IDNr).arg(fall.Datei));
        } else {
            EXPECT_EQ(Inhalt(vorhanden), "%PDF-1.4\n% alt\n%%EOF\n");
            EXPECT_EQ(angebot->DruckXMLText(), verweis);
        }
        // The older version is not removed by any of the answers.
        EXPECT_TRUE(QFileInfo::exists(Angebotsdatei(*angebot, "Angebot_A-1001_MK_V1.pdf")));
    }
    EXPECT_TRUE(mDialoge->Messages().isEmpty()) << mDialoge->Messages().join('\n').toStdString();
}

TEST_F(Dokumentausgabe, AFailedOverwriteKeepsTheOldFileAndTheReference) {
    auto angebot = Angebot();
    angebot->CreatePDF(true, false);
    const QString datei = Angebotsdatei(*angebot, "Angebot_A-1001_MK.pdf");
    const QByteArray alt = Inhalt(datei);
    // Makes sure there is a real PDF to compare with; two empty contents would also be equal.
    ASSERT_TRUE(alt.startsWith("%PDF-"));
    // Another group makes the new file differ from the old.
    GruppenFuellen(*angebot->Positionen, {4});
    // Set after the first printing, which stored its own path, so a failed printing that still
    // touches the reference is noticed.
    angebot->SetDruckXMLText(QStringLiteral("AngebotsLager/frueher.pdf"));

    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    {
        // Lives for this block only, so the printing runs under the limit and the checks run after
        // it is gone. Had it not been set, the printing would succeed and the test would show
        // nothing, hence the assertion.
        test::Dateigrenze grenze(1024);
        ASSERT_TRUE(grenze.Gesetzt());
        angebot->CreatePDF(true, true);
    }
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(angebot->DruckXMLText(), QStringLiteral("AngebotsLager/frueher.pdf"));
    // Opening was asked for, but after a failed writing the old file must not be shown as if it
    // were the new one.
    EXPECT_TRUE(mViewer->Geoeffnet.isEmpty());
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages()[0].contains(QStringLiteral("wurde nicht geschrieben")))
        << mDialoge->Messages()[0].toStdString();
    EXPECT_EQ(QDir(QFileInfo(datei).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("Angebot_A-1001_MK.pdf")})
        << "no half-written file is left beside it";
}

TEST_F(Dokumentausgabe, WithoutAStorageFolderNothingIsWritten) {
    auto angebot = Angebot();
    // Emptying the setting is not enough, as the folder is also remembered in the program. Once
    // both are gone, the next printing has to ask for it.
    Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, QString());
    Merixmodul::AblageOrdnerVergessen();
    // An empty folder is the answer of a user who chooses none.
    mDialoge->QueueFolder(QString());
    angebot->CreatePDF(true, true);
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{QStringLiteral(
                  "Ohne Auswahl eines Ablage-Ordners kann Merix keine Dokumente erzeugen!")});
    // No folder may be made either, not even an empty one for the offer.
    EXPECT_TRUE(QDir(mAblage).isEmpty());
    EXPECT_TRUE(mViewer->Geoeffnet.isEmpty());
    EXPECT_EQ(angebot->DruckXMLText(), QString());
}

TEST_F(Dokumentausgabe, AGroupTallerThanAPageIsCutAndToldOnce) {
    // Eighty positions are more than a page holds, while the first group fits and must not be
    // named in the message.
    auto angebot = Angebot({2, 80});
    angebot->CreatePDF(false, false);
    // Cutting the group does not stop the printing: a sound file is still written.
    Pruefen(Angebotsdatei(*angebot, "Angebot_A-1001_OK.pdf"));
    EXPECT_EQ(mDialoge->Messages(),
              QStringList{QStringLiteral(
                  "Die Gruppe „Gruppe 2“ ist länger als eine Seite und wurde abgeschnitten.")});
}

// Printing saves nothing: an offer whose save failed has no key to name
// its folder and writes nothing; once stored, its key names the folder.
TEST_F(Dokumentausgabe, AnOfferWithoutKeyWritesNothingAndItsKeyNamesTheFolder) {
    // With this trigger SQLite refuses to insert an offer, so saving fails and the key stays 0. A
    // temporary trigger belongs to the connection and not to the database file, so it acts only if
    // the records save over the same connection.
    Ausfuehren(
        QStringLiteral("Create temp trigger nein before insert on Angebote "
                       "begin select raise(abort, 'voll'); end"));
    Angebotsklasse angebot(nullptr, quint64(0));
    ASSERT_EQ(angebot.IDNr, 0u);
    // Counted from here because messages from making the offer are not the subject. A save tried
    // during printing would fail at the trigger and add one.
    const auto gemeldet = mDialoge->Messages().size();
    angebot.CreatePDF(false, false);
    EXPECT_EQ(mDialoge->Messages().size(), gemeldet) << "no save is tried";
    EXPECT_TRUE(QDir(mAblage).isEmpty());

    Ausfuehren(QStringLiteral("Drop trigger nein"));
    // The same object is stored after all and gets its key now, so the second printing has a
    // folder to write to. It was never given a number, hence the double underscore in the name.
    ASSERT_TRUE(angebot.SaveToDatabase());
    angebot.CreatePDF(false, false);
    ASSERT_GT(angebot.IDNr, 0u);
    Pruefen(Angebotsdatei(angebot, "Angebot__OK.pdf"));
}

// A new client file has no forms: without its form no document is written
// and none is filed as printed, and the user hears once why and where the
// missing form and group formats are made.
TEST_F(Dokumentausgabe, ADocumentWithoutItsStoredFormIsNotWritten) {
    auto angebot = Angebot();
    auto auftrag = Auftrag();
    Rechnungsklasse rechnung(*auftrag, QStringLiteral("RG1001"));
    const QString auftragsordner = QStringLiteral("AuftragsLager/4711/");
    const QString rechnungsordner = QStringLiteral("Rechnungslager/RG1001/");
    // The cases run in order against one database, and what a case deletes stays deleted. The
    // first prints an offer while its form is still there; the second deletes that form. A null
    // Meldung expects success, and a null Verweis leaves the reference unchecked. The paths are
    // worked out while the table is built, so the records must already be stored.
    const struct {
        const char* Code;
        bool FormularLoeschen;
        bool GruppenformatLoeschen;
        std::function<void()> Drucken;
        QString Datei;
        // The document's reference to its printed file.
        std::function<QString()> Verweis;
        const char* Meldung;
    } faelle[] = {
        {"AG", false, false, [&] { angebot->CreatePDF(false, false); },
         Angebotsdatei(*angebot, "Angebot_A-1001_OK.pdf"), [&] { return angebot->DruckXMLText(); },
         nullptr},
        {"AG", true, false, [&] { angebot->CreatePDF(true, false); },
         Angebotsdatei(*angebot, "Angebot_A-1001_MK.pdf"), [&] { return angebot->DruckXMLText(); },
         "Für Angebote (AG) ist noch kein Formular gespeichert; ohne Formular wird kein "
         "Dokument geschrieben. Formulare legen Sie unter „Einstellungen › Druckvorgaben“ an."},
        {"AB", true, true, [&] { auftrag->CreatePDF(QStringLiteral("AB"), false, false, false); },
         InAblage(auftragsordner + "AB_4711_OK.pdf"), [&] { return auftrag->ABDruck(); },
         "Für Auftragsbestätigungen (AB) ist noch kein Formular gespeichert; ohne Formular wird "
         "kein Dokument geschrieben. Auch für die Gruppen „Gruppe 1“, „Gruppe 2“ ist kein "
         "Gruppenformat gespeichert. Formulare legen Sie unter „Einstellungen › Druckvorgaben“ "
         "an. Gruppenformate legen Sie unter „Einstellungen › Gruppendarstellungen“ an."},
        {"LS", true, false, [&] { auftrag->CreatePDF(QStringLiteral("LS"), false, false, false); },
         InAblage(auftragsordner + "LS_4711_OK.pdf"), [&] { return auftrag->LSDruck(); },
         "Für Lieferscheine (LS) ist noch kein Formular gespeichert; ohne Formular wird kein "
         "Dokument geschrieben. Formulare legen Sie unter „Einstellungen › Druckvorgaben“ an."},
        {"AZ", true, false, [&] { auftrag->CreatePDF(QStringLiteral("AZ"), false, false, false); },
         InAblage(auftragsordner + "AZ_4711_OK.pdf"), nullptr,
         "Für Auftragszettel (AZ) ist noch kein Formular gespeichert; ohne Formular wird kein "
         "Dokument geschrieben. Formulare legen Sie unter „Einstellungen › Druckvorgaben“ an."},
        {"RG", true, false, [&] { rechnung.CreatePDF(false, false); },
         InAblage(rechnungsordner + "Rechnung_RG1001_OK.pdf"), [&] { return rechnung.DruckString; },
         "Für Rechnungen (RG) ist noch kein Formular gespeichert; ohne Formular wird kein "
         "Dokument geschrieben. Formulare legen Sie unter „Einstellungen › Druckvorgaben“ an."},
        {"GS", true, false, [&] { rechnung.CreateGutschrift(false, false); },
         InAblage(rechnungsordner + "Gutschrift_RG1001_OK.pdf"), nullptr,
         "Für Gutschriften (GS) ist noch kein Formular gespeichert; ohne Formular wird kein "
         "Dokument geschrieben. Formulare legen Sie unter „Einstellungen › Druckvorgaben“ an."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Code);
        // Deleted directly in the database between two printings. The offer printed in the first
        // case is refused in the second, so a form must not be kept from an earlier printing.
        if (fall.FormularLoeschen)
            Ausfuehren(QStringLiteral("Delete from Bausteine where BauTyp='PDFFormularformat' "
                                      "and BauKennung='%1'")
                           .arg(QLatin1String(fall.Code)));
        // Group formats are stored under "Standard" and the code, here "StandardAB". Deleting it
        // adds the sentence that names the groups to the message about the form, instead of
        // causing a second message.
        if (fall.GruppenformatLoeschen)
            Ausfuehren(QStringLiteral("Delete from Bausteine where BauTyp='Gruppenformat' "
                                      "and BauKennung='Standard%1'")
                           .arg(QLatin1String(fall.Code)));
        // The dialogs collect the messages of all cases, so only those added after this point
        // belong to the present one.
        const auto vorher = mDialoge->Messages().size();
        // The second case starts with the path of the first, which ends in _OK.pdf. The refused
        // printing was to write _MK.pdf and must leave the old path standing.
        const QString verweisVorher = fall.Verweis ? fall.Verweis() : QString();
        fall.Drucken();
        const QStringList gemeldet = mDialoge->Messages().mid(vorher);
        if (fall.Meldung) {
            // Comparing the whole list checks the wording and also that the user is told exactly
            // once.
            EXPECT_EQ(gemeldet, QStringList{QString::fromUtf8(fall.Meldung)});
            EXPECT_FALSE(QFileInfo::exists(fall.Datei));
            if (fall.Verweis) {
                EXPECT_EQ(fall.Verweis(), verweisVorher);
            }
        } else {
            EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join('\n').toStdString();
            Pruefen(fall.Datei);
            if (fall.Verweis) {
                EXPECT_FALSE(fall.Verweis().isEmpty());
            }
        }
    }
    // No case above prints this kind; only its plural name is checked.
    EXPECT_EQ(Dokumentsatz::Dokumentart(QStringLiteral("Kundenstammblatt")),
              QStringLiteral("Kundenstammblätter"));
}

}  // namespace
}  // namespace merix
