/*
 * Exercises the printed-form model: form and group formats are written to XML and read back,
 * stored in and loaded from the table Bausteine, and finally laid out on PDF pages. The tests
 * build a Testdatenbank first, directly or as a member of Seite, and the helpers reach the
 * database through Merixmodul. Speichern, Gespeichert and Zeilen go straight to the table, so a
 * test can plant or inspect raw text independently of SaveToDatabase. Where a ScriptedDialogs
 * installer is present, its message list shows whether a load or save reported a failure. The
 * layout tests measure returned y positions and the extent of what was drawn, with y growing
 * upwards from the foot of the page.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "Testgruppe.h"
#include "documents/Dokumentsatz.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Ausgabe.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Werte = Formularschreiber::Werte;

// The text sits three levels down: block, rectangle, chunk. Only position, width, text and font
// are set, so the height stays at its default until a caller such as VollesFormular sets it.
std::shared_ptr<PDFTextBlock> Block(double left, double top, const QString& text) {
    auto block = std::make_shared<PDFTextBlock>();
    block->Left = left;
    block->Top = top;
    block->Inhalt->Width = 250;
    block->Inhalt->Inhalt->Inhalt = text;
    block->Inhalt->Inhalt->TextFont = QStringLiteral("DejaVuSans");
    return block;
}

// A form that uses every member its XML carries, with values other than the
// defaults.
std::shared_ptr<PDFFormularformat> VollesFormular() {
    auto formular = std::make_shared<PDFFormularformat>(XmlDocument::Null());
    formular->Name = QStringLiteral("AG");
    // The text holds two things XML handles specially: angle brackets, which need escaping, and a
    // carriage return, which a parser turns into a line feed if it stands bare in the text. Both
    // must come back unchanged in the round trip test.
    auto kopf = Block(56.69, 100.5, QStringLiteral("Angebot <anr>\rvom <ddt>"));
    PDFTextRect& rechteck = *kopf->Inhalt;
    // Together with Top 100.5 this gives the lower edge 140.5 that the round trip test expects
    // from Bottom(). Block positions therefore count downwards from the top, unlike the writer's
    // page coordinates.
    rechteck.Height = 40;
    rechteck.LinewidthTop = 0.5;
    rechteck.LineColorTop = QColor(255, 0, 0);
    rechteck.LineWidthLeft = 1.5;
    rechteck.LineColorLeft = QColor(0, 128, 0);
    rechteck.OffsetLeft = 2;
    rechteck.OffsetBottom = 3.25;
    PDFTextChunk& chunk = *rechteck.Inhalt;
    chunk.Alignment = 2;
    chunk.TextFarbe = QColor(0, 0, 128);
    chunk.SetTextSize(10);
    chunk.Zeilenabstand = 13;
    formular->Teil.push_back(kopf);
    formular->Teil.push_back(Block(400, 60, QStringLiteral("Seite <dpn> von <dpc>")));
    formular->FTeil.push_back(Block(400, 30, QStringLiteral("Seite <dpn> von <dpc>")));
    formular->Vorlistenchunk->Inhalt = QStringLiteral("Sehr geehrte Damen und Herren,");
    // Combines non-ASCII letters, an ampersand and angle brackets, so lost or doubled escaping
    // changes the text.
    formular->Nachlistenchunk->Inhalt = QStringLiteral("Mit freundlichen Grüßen & <Gruß>");
    auto zeile = std::make_shared<PDFTabellenzeile>();
    zeile->Bedingungsvariable = QStringLiteral("<otl>");
    // Text conditions and numeric ones are told apart by this flag, which the round trip has to
    // carry along with the variable's name.
    zeile->BedingungNumerisch = false;
    zeile->DasFormat->SetColumnCount(3);
    zeile->DasFormat->Column[1]->Inhalt->Inhalt = QStringLiteral("Summe <ogn>");
    formular->NachTabelle->Zeilen.push_back(zeile);
    // This row keeps its defaults, so the XML comparison also covers a table row in which nothing
    // was set.
    formular->VorTabelle->Zeilen.push_back(std::make_shared<PDFTabellenzeile>());
    return formular;
}

// Builds a group format whose three rows have 1, 3 and 0 columns. A new row has 2, so a count lost
// on the way through XML shows up as a 2. The percent sign in the name matters for the saving
// test, where it must not act as a wildcard.
PDFGruppenformat VollesGruppenformat() {
    PDFGruppenformat format{XmlDocument::Null()};
    format.Name = QStringLiteral("Mit 50% Rabatt");
    format.Zielformular = QStringLiteral("RG");
    format.Vortabelle->SetColumnCount(1);
    format.Vortabelle->Column[0]->Inhalt->Inhalt = QStringLiteral("<gnm>");
    format.Detailtabelle->SetColumnCount(3);
    format.Detailtabelle->Column[2]->Width = 80;
    format.Detailtabelle->Column[2]->Inhalt->Alignment = 2;
    format.Nachtabelle->SetColumnCount(0);
    return format;
}

// Counts by plain equality, so letter case matters here: after a form is saved as "ab", the count
// for "AB" is 0. Loading a form by its key ignores case, which makes this helper the way to see
// the exact key in the table.
qint64 Zeilen(const QString& typ, const QString& kennung) {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(QStringLiteral("Select count(*) from Bausteine where BauTyp=? and "
                                    "BauKennung=?"),
                     {typ, kennung})
        .toLongLong();
}

// Plants raw text without going through the model, so tests can store XML the model would not
// write itself. It returns void because the ASSERT macros need that; a failed assertion leaves
// only this helper, and the calling test runs on.
void Speichern(const QString& typ, const QString& kennung, const QString& inhalt) {
    DatabaseRecord zeile;
    zeile.Column(QStringLiteral("BauTyp"), typ);
    zeile.Column(QStringLiteral("BauKennung"), kennung);
    zeile.Column(QStringLiteral("BauInhalt"), inhalt);
    ASSERT_TRUE(Merixmodul::OffeneDatenbank().InsertRecord(QStringLiteral("Bausteine"), zeile));
    ASSERT_TRUE(Merixmodul::OffeneDatenbank().Commit());
}

// Returns the stored text unparsed, for comparing what two saves wrote character by character.
QString Gespeichert(const QString& typ, const QString& kennung) {
    return Merixmodul::OffeneDatenbank()
        .SelectValue(QStringLiteral("Select BauInhalt from Bausteine where BauTyp=? and "
                                    "BauKennung=?"),
                     {typ, kennung})
        .toString();
}

TEST(Formularmodell, FormAndGroupFormatReadBackWhatTheyWrote) {
    test::Testdatenbank db;
    const auto formular = VollesFormular();
    const PDFFormularformat gelesen(formular->XML());
    // Comparing the whole text catches differences in members not checked singly. It cannot notice
    // a member that the writer leaves out on both sides, which is why values are also compared one
    // by one below.
    EXPECT_EQ(gelesen.XML().ToString(), formular->XML().ToString());
    ASSERT_EQ(gelesen.Teil.size(), 2u);
    ASSERT_EQ(gelesen.FTeil.size(), 1u);
    const PDFTextRect& rechteck = *gelesen.Teil[0]->Inhalt;
    EXPECT_EQ(gelesen.Name, QStringLiteral("AG"));
    EXPECT_DOUBLE_EQ(gelesen.Teil[0]->Top, 100.5);
    EXPECT_DOUBLE_EQ(gelesen.Teil[0]->Bottom(), 140.5);
    EXPECT_EQ(rechteck.LineColorTop, QColor(255, 0, 0));
    EXPECT_EQ(rechteck.LineColorLeft, QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(rechteck.OffsetBottom, 3.25);
    EXPECT_EQ(rechteck.Inhalt->Inhalt, QStringLiteral("Angebot <anr>\rvom <ddt>"));
    EXPECT_EQ(rechteck.Inhalt->TextFarbe, QColor(0, 0, 128));
    EXPECT_DOUBLE_EQ(rechteck.Inhalt->TextSize(), 10);
    EXPECT_DOUBLE_EQ(rechteck.Inhalt->Zeilenabstand, 13);
    EXPECT_EQ(gelesen.Nachlistenchunk->Inhalt, formular->Nachlistenchunk->Inhalt);
    ASSERT_EQ(gelesen.NachTabelle->Zeilen.size(), 1u);
    EXPECT_EQ(gelesen.NachTabelle->Zeilen[0]->Bedingungsvariable, QStringLiteral("<otl>"));
    EXPECT_FALSE(gelesen.NachTabelle->Zeilen[0]->BedingungNumerisch);
    EXPECT_EQ(gelesen.NachTabelle->Zeilen[0]->DasFormat->ColumnCount(), 3);

    const PDFGruppenformat format = VollesGruppenformat();
    const PDFGruppenformat formatGelesen(format.XML());
    EXPECT_EQ(formatGelesen.XML().ToString(), format.XML().ToString());
    EXPECT_EQ(formatGelesen.Name, format.Name);
    EXPECT_EQ(formatGelesen.Zielformular, QStringLiteral("RG"));
    EXPECT_EQ(formatGelesen.Detailtabelle->ColumnCount(), 3);
    // Zero columns is a value of its own and must not be read as a missing count, which would give
    // 2.
    EXPECT_EQ(formatGelesen.Nachtabelle->ColumnCount(), 0);
}

TEST(Formularmodell, StoredIndentedFormSettlesAfterOneRoundTrip) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    const QString kompakt = VollesFormular()->XML().ToString();
    QString eingerueckt = kompakt;
    // Puts a line break and four spaces between neighbouring tags, so whitespace text turns up
    // where the reader expects elements. The opening tag replaced next is still in one piece,
    // because only the gap between tags changes.
    eingerueckt.replace(QStringLiteral("><"), QStringLiteral(">\n    <"));
    eingerueckt.replace(QStringLiteral("<Erstblatt>"),
                        QStringLiteral("<Erstblatt><!-- vom Kunden -->"));
    // Guards the test itself: if neither replacement found its pattern, the compact text would be
    // stored and the rest would prove nothing.
    ASSERT_NE(eingerueckt, kompakt);
    Speichern(QStringLiteral("PDFFormularformat"), QStringLiteral("AG"), eingerueckt);

    // The row's key is "AG", so this load also relies on the lookup ignoring letter case. The save
    // below goes by the name inside the XML, which is "AG" again.
    PDFFormularformat geladen(QStringLiteral("ag"));
    EXPECT_EQ(geladen.XML().ToString(), kompakt);
    ASSERT_TRUE(geladen.SaveToDatabase());
    const QString erstes = Gespeichert(QStringLiteral("PDFFormularformat"), QStringLiteral("AG"));
    // Without this, two empty results would count as equal in the comparison further down.
    ASSERT_FALSE(erstes.isEmpty());
    // Loads what the first save wrote and saves it again. The text must not change any more,
    // otherwise a form would drift with each load and save.
    PDFFormularformat zweites(QStringLiteral("AG"));
    ASSERT_TRUE(zweites.SaveToDatabase());
    EXPECT_EQ(Gespeichert(QStringLiteral("PDFFormularformat"), QStringLiteral("AG")), erstes);
    EXPECT_TRUE(dialoge->Messages().isEmpty());
}

// Older versions wrote names in other letter cases, and a later attribute of
// the same name counts; texts outside ASCII come back as they went in.
TEST(Formularmodell, StoredFormReadsNamesInAnyCaseAndKeepsItsTexts) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    // Covers two-byte and three-byte UTF-8 characters, one that takes a surrogate pair in QString,
    // and a placeholder whose brackets need escaping.
    const QString text = QStringLiteral("Grüße € 😀 <anr>");
    // LEFT and Left are different names to XML, so the element is well formed although the model
    // treats them as one; the later 12 replaces the 1. After unescaping, the colour reads
    // &h00FF0000 and has to give red 255, green 0 and blue 0.
    Speichern(QStringLiteral("PDFFormularformat"), QStringLiteral("AG"),
              QStringLiteral("<PDFFORMULARFORMAT><bezeichnung>Maß</bezeichnung><ERSTBLATT>"
                             "<pdftextblock LEFT='1' top='34.5' Left='12'>"
                             "<PDFTEXTRECT height='40' WIDTH='200' offsetBottom='3.25' "
                             "LineColorTOP='&amp;h00FF0000'>"
                             "<pdftextchunk TEXTSIZE='10' zeilenabstand='13' alignment='2'>"
                             "<INHALT>") +
                  text.toHtmlEscaped() +
                  QStringLiteral("</INHALT></pdftextchunk></PDFTEXTRECT></pdftextblock>"
                                 "</ERSTBLATT></PDFFORMULARFORMAT>"));

    // The first round reads the handwritten row, the second the row the first one saved. The same
    // expectations in both rounds show that saving lost nothing.
    for (int runde = 0; runde < 2; ++runde) {
        const PDFFormularformat geladen(QStringLiteral("AG"));
        // The copy is stored under the form's code, which it then names.
        EXPECT_EQ(geladen.Name, runde == 0 ? QStringLiteral("Maß") : QStringLiteral("AG"));
        ASSERT_EQ(geladen.Teil.size(), 1u);
        const PDFTextBlock& block = *geladen.Teil[0];
        EXPECT_DOUBLE_EQ(block.Left, 12);
        EXPECT_DOUBLE_EQ(block.Top, 34.5);
        EXPECT_DOUBLE_EQ(block.Inhalt->Height, 40);
        EXPECT_DOUBLE_EQ(block.Inhalt->Width, 200);
        EXPECT_DOUBLE_EQ(block.Inhalt->OffsetBottom, 3.25);
        EXPECT_EQ(block.Inhalt->LineColorTop, QColor(255, 0, 0));
        EXPECT_DOUBLE_EQ(block.Inhalt->Inhalt->TextSize(), 10);
        EXPECT_DOUBLE_EQ(block.Inhalt->Inhalt->Zeilenabstand, 13);
        EXPECT_EQ(block.Inhalt->Inhalt->Alignment, 2);
        EXPECT_EQ(block.Inhalt->Inhalt->Inhalt, text);
        // Stored again as the form writes it: a text the database can compare.
        PDFFormularformat kopie(geladen.XML());
        // Saving goes by this name. Left at "Maß", the copy would become a second row and the next
        // round would read the handwritten text again.
        kopie.Name = QStringLiteral("AG");
        ASSERT_TRUE(kopie.SaveToDatabase());
        // SQLite's typeof gives the storage class of the value itself, so XML bound as a blob
        // would answer "blob" here even in a text column.
        EXPECT_EQ(Merixmodul::OffeneDatenbank().SelectValue(
                      QStringLiteral("Select typeof(BauInhalt) from Bausteine where BauTyp=? "
                                     "and BauKennung=?"),
                      {QStringLiteral("PDFFormularformat"), QStringLiteral("AG")}),
                  QStringLiteral("text"));
        // The characters must be stored as themselves, not as numeric character references, with
        // only the markup characters escaped.
        EXPECT_TRUE(Gespeichert(QStringLiteral("PDFFormularformat"), QStringLiteral("AG"))
                        .contains(text.toHtmlEscaped()));
    }
    EXPECT_TRUE(dialoge->Messages().isEmpty());
}

TEST(Formularmodell, SavingReplacesOnlyTheRowOfExactlyThatKey) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    const QString typ = QStringLiteral("PDFFormularformat");
    const QString leer = PDFFormularformat(XmlDocument::Null()).XML().ToString();
    // AB, AZ and Ax all match "A_" if it is taken as a LIKE pattern, and all four keys match "A%".
    // A save that compared by pattern would delete its neighbours.
    for (const char* kennung : {"AB", "AZ", "A_", "Ax"}) Speichern(typ, kennung, leer);
    // The same key as a form saved below but under another type, so the type must be part of the
    // comparison as well.
    Speichern(QStringLiteral("Gruppenformat"), QStringLiteral("A%"), leer);

    auto formular = VollesFormular();
    // Differs from the stored "AB" only in case, so the save has to replace that row. The second
    // save must replace the first in turn rather than add a row.
    formular->Name = QStringLiteral("ab");
    ASSERT_TRUE(formular->SaveToDatabase());
    ASSERT_TRUE(formular->SaveToDatabase());
    EXPECT_EQ(Zeilen(typ, QStringLiteral("AB")), 0);
    EXPECT_EQ(Zeilen(typ, QStringLiteral("ab")), 1);
    // The planted form had no blocks, so finding two shows that the new content is what a load by
    // "AB" gets.
    EXPECT_EQ(PDFFormularformat(QStringLiteral("AB")).Teil.size(), 2u);

    formular->Name = QStringLiteral("A%");
    ASSERT_TRUE(formular->SaveToDatabase());
    formular->Name = QStringLiteral("A_");
    ASSERT_TRUE(formular->SaveToDatabase());
    for (const char* kennung : {"ab", "AZ", "A_", "Ax", "A%"})
        EXPECT_EQ(Zeilen(typ, kennung), 1) << kennung;
    EXPECT_EQ(Zeilen(QStringLiteral("Gruppenformat"), QStringLiteral("A%")), 1);
    // Five rows were planted; "ab" took the place of "AB", "A_" replaced itself and "A%" was
    // added, which makes five forms and one group format.
    EXPECT_EQ(Merixmodul::OffeneDatenbank()
                  .SelectValue(QStringLiteral("Select count(*) from Bausteine"))
                  .toLongLong(),
              6);

    // A group format is stored under its name followed by its target form, here "Mit 50%
    // RabattRG". Renaming it in capitals must replace that row, and loading by both parts in small
    // letters must still find it.
    PDFGruppenformat format = VollesGruppenformat();
    ASSERT_TRUE(format.SaveToDatabase());
    format.Name = QStringLiteral("MIT 50% RABATT");
    ASSERT_TRUE(format.SaveToDatabase());
    EXPECT_EQ(Zeilen(QStringLiteral("Gruppenformat"), QStringLiteral("Mit 50% RabattRG")), 0);
    EXPECT_EQ(Zeilen(QStringLiteral("Gruppenformat"), QStringLiteral("MIT 50% RABATTRG")), 1);
    const PDFGruppenformat geladen(QStringLiteral("mit 50% rabatt"), QStringLiteral("rg"));
    EXPECT_EQ(geladen.Detailtabelle->ColumnCount(), 3);
    EXPECT_TRUE(dialoge->Messages().isEmpty());
}

TEST(Formularmodell, AFailedSaveIsReportedOnceAndKeepsTheStoredForm) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    Speichern(QStringLiteral("PDFFormularformat"), QStringLiteral("AG"),
              QStringLiteral("<PDFFormularformat><Bezeichnung>AG</Bezeichnung>"
                             "</PDFFormularformat>"));
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // Lets everything up to the insert succeed and then fails it. In SQLite, raise(abort) undoes
    // only the failing statement and leaves the transaction open, so anything the save changed
    // before the insert has to be rolled back by the save.
    ASSERT_TRUE(datenbank.SQLExecute(
        QStringLiteral("create temp trigger sperre before insert on Bausteine begin "
                       "select raise(abort, 'gesperrt'); end")));
    // Creating a trigger is itself part of a transaction. Committed here, it cannot be undone by a
    // rollback during the failing save.
    ASSERT_TRUE(datenbank.Commit());
    EXPECT_FALSE(VollesFormular()->SaveToDatabase());
    EXPECT_EQ(dialoge->Messages().size(), 1);
    // The stored form has no blocks while VollesFormular has two, so an empty list means the old
    // text is still in place. The row count below rules out a second copy.
    EXPECT_TRUE(PDFFormularformat(QStringLiteral("AG")).Teil.empty());
    EXPECT_EQ(Zeilen(QStringLiteral("PDFFormularformat"), QStringLiteral("AG")), 1);
}

TEST(Formularmodell, UnreadableAndOddStoredTextGivesTheDefaultsAndSaysWhich) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    // Both this text and the next break off with elements still open, so the parser rejects them
    // as a whole and nothing of them can be used.
    Speichern(QStringLiteral("PDFFormularformat"), QStringLiteral("RG"),
              QStringLiteral("<PDFFormularformat><Erstblatt>"));
    Speichern(QStringLiteral("Gruppenformat"), QStringLiteral("StandardRG"),
              QStringLiteral("<PDFGruppenformat Zielformular=\"RG\"><Vortabelle>"));
    // Comments and text where elements belong; the group format lacks its
    // detail row.
    Speichern(QStringLiteral("PDFFormularformat"), QStringLiteral("GS"),
              QStringLiteral("<pdfformularformat>Text<!-- c --><ERSTBLATT><!-- c -->"
                             "<PDFTextBlock Left=\"10\">x<PDFTextRect Width=\"120\"><!-- c -->"
                             "<PDFTextChunk TextSize=\"10\"><!-- c --><Inhalt>Gutschrift</Inhalt>"
                             "</PDFTextChunk></PDFTextRect></PDFTextBlock></ERSTBLATT>"
                             "<vorliste> <!-- c --><PDFTextChunk><Inhalt>Vor</Inhalt>"
                             "</PDFTextChunk></vorliste><NachTabelle><PDFVolltabelle>x<!-- c -->"
                             "<Zeile Bedingung=\"otl\"> <PDFTabellenformat ColumnCount=\"1\">"
                             "x<PDFTextRect/></PDFTabellenformat></Zeile></PDFVolltabelle>"
                             "</NachTabelle></pdfformularformat>"));
    Speichern(QStringLiteral("Gruppenformat"), QStringLiteral("StandardGS"),
              QStringLiteral("<PDFGruppenformat Zielformular=\"GS\"><!-- c --><Vortabelle>"
                             "<PDFTabellenformat ColumnCount=\"1\"/></Vortabelle>"
                             "<Nachtabelle/></PDFGruppenformat>"));

    const PDFFormularformat rechnung(QStringLiteral("RG"));
    // The name comes from the requested key, since the text could not be read.
    EXPECT_EQ(rechnung.Name, QStringLiteral("RG"));
    EXPECT_TRUE(rechnung.Teil.empty());
    EXPECT_TRUE(rechnung.Vorlistenchunk->Inhalt.isEmpty());
    const PDFGruppenformat standard(QStringLiteral("Standard"), QStringLiteral("RG"));
    // Two columns is the default of a new row, so nothing was taken over from the broken text.
    EXPECT_EQ(standard.Vortabelle->ColumnCount(), 2);
    const QStringList meldungen = dialoge->Messages();
    // One message for each load, in the order of the loads. The number is checked with ASSERT
    // because the lines below index into the list.
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Das Formular „RG“ kann nicht gelesen")))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[1].startsWith(
        QStringLiteral("Das Gruppenformat „Standard“ für „RG“ kann nicht gelesen")))
        << meldungen[1].toStdString();

    // Stray text and comments must be skipped at each level, so the values behind them still
    // arrive.
    const PDFFormularformat gutschrift(QStringLiteral("GS"));
    ASSERT_EQ(gutschrift.Teil.size(), 1u);
    EXPECT_DOUBLE_EQ(gutschrift.Teil[0]->Left, 10);
    EXPECT_DOUBLE_EQ(gutschrift.Teil[0]->Inhalt->Width, 120);
    EXPECT_EQ(gutschrift.Teil[0]->Inhalt->Inhalt->Inhalt, QStringLiteral("Gutschrift"));
    EXPECT_EQ(gutschrift.Vorlistenchunk->Inhalt, QStringLiteral("Vor"));
    ASSERT_EQ(gutschrift.NachTabelle->Zeilen.size(), 1u);
    // The condition was stored without angle brackets and stays that way; the brackets are not
    // added on reading.
    EXPECT_EQ(gutschrift.NachTabelle->Zeilen[0]->Bedingungsvariable, QStringLiteral("otl"));
    EXPECT_EQ(gutschrift.NachTabelle->Zeilen[0]->DasFormat->ColumnCount(), 1);

    const PDFGruppenformat luecke(QStringLiteral("Standard"), QStringLiteral("GS"));
    // The stored text has no detail row at all, yet the object must exist, because the checks
    // below dereference it. A missing row and an empty element both give the default of 2 columns,
    // while the row with a stored count keeps its 1.
    ASSERT_TRUE(luecke.Detailtabelle);
    EXPECT_EQ(luecke.Vortabelle->ColumnCount(), 1);
    EXPECT_EQ(luecke.Detailtabelle->ColumnCount(), 2);
    EXPECT_EQ(luecke.Nachtabelle->ColumnCount(), 2);
    // Still the two messages from the broken texts: gaps and stray content are read without a
    // report.
    EXPECT_EQ(dialoge->Messages().size(), 2);
}

// A writer with one A4 page open.
struct Seite {
    // Members are built in this order and destroyed in reverse, so the writer exists only while
    // the test database does.
    test::Testdatenbank Datenbank;
    Formularschreiber Schreiber;
    Seite() { Schreiber.Append(); }
};

TEST(Formularmodell, RowEndsAtItsLowestCellAndConditionsReadTheUsersNumbers) {
    Seite seite;
    PDFTabellenformat zeile;
    zeile.SetColumnCount(3);
    const double abstaende[] = {30, 60, 10};
    for (int i = 0; i < 3; ++i) {
        zeile.Column[std::size_t(i)]->OffsetBottom = abstaende[i];
        zeile.Column[std::size_t(i)]->LineWidthLeft = 1;
    }
    // The empty cells take up only their lower offsets: 530 - 30, 530 - 60 and 530 - 10. The row
    // ends at the lowest of these, 470, which is where the next row would start.
    EXPECT_DOUBLE_EQ(zeile.Satz(seite.Schreiber, Werte(), 530), 470);
    // Every frame reaches down to the lowest cell.
    EXPECT_NEAR(seite.Schreiber.Zeichenumfang(1).top(), 470 - 0.5, 1e-9);
    EXPECT_NEAR(seite.Schreiber.Zeichenumfang(1).left(), 56.69291338583 - 0.5, 1e-9);

    // Keeps the default locale, which applies to the whole process, so that it can be put back at
    // the end. Only EXPECT checks stand in between, so a failed case does not skip the restoring.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Fall {
        const char* Variable;
        bool Numerisch;
        const char* Wert;  // nullptr: not in the dictionary
        bool Gezeigt;
    };
    // A numeric condition shows the row if the value reads as a number other than zero, with a
    // currency sign allowed; "abc", an empty value and a missing one hide it. A text condition
    // needs just one character, and a blank is enough. Without a variable the row is shown.
    // Brackets around the name are ignored, but "<ot>" is a different name from "otl" and finds no
    // value.
    const Fall faelle[] = {
        {"otl", true, "0,00", false},   {"otl", true, "0,50", true},
        {"otl", true, "0,50 €", true},  {"<otl>", true, "0,50 €", true},
        {"<otl>", true, "0,00", false}, {"otl", true, "-1", true},
        {"otl", true, "abc", false},    {"otl", true, "", false},
        {"otl", true, nullptr, false},  {"otl", false, " ", true},
        {"otl", false, "", false},      {"otl", false, nullptr, false},
        {"", true, nullptr, true},      {"[otl]", true, "1", true},
        {"<ot>", true, "1", false},
    };
    for (const Fall& fall : faelle) {
        PDFTabellenzeile bedingt;
        bedingt.Bedingungsvariable = QString::fromUtf8(fall.Variable);
        bedingt.BedingungNumerisch = fall.Numerisch;
        // Makes the outcome visible in the returned position: a shown row moves from 400 down to
        // 388, a hidden one leaves 400 as it was.
        bedingt.DasFormat->Column[0]->OffsetBottom = 12;
        Werte werte;
        // A null entry leaves the variable out of the dictionary, which keeps "missing" apart from
        // "present but empty".
        if (fall.Wert) werte.SetValue(QStringLiteral("otl"), QString::fromUtf8(fall.Wert));
        const double unten = bedingt.Satz(seite.Schreiber, werte, 400);
        EXPECT_EQ(unten, fall.Gezeigt ? 388 : 400)
            << fall.Variable << " " << (fall.Wert ? fall.Wert : "(fehlt)");
    }
    QLocale::setDefault(vorher);
}

TEST(Formularmodell, EmptyFormBeginsTheListAtTheTopOfTheListArea) {
    Seite seite;
    test::ScriptedDialogsInstaller dialoge;
    // Nothing was stored under this key. That is no error: the form takes its defaults and no
    // message appears, as the last check confirms.
    PDFFormularformat formular(QStringLiteral("AG"));
    Werte werte;
    const double hoehe = seite.Schreiber.GetPageHeight();
    // With nothing to print before the list, VorSatz returns the same position as Listenstart for
    // a first page. Following pages start higher, as the smaller distance from the top shows.
    EXPECT_DOUBLE_EQ(formular.VorSatz(seite.Schreiber, true, werte), hoehe - 311.81102362205);
    EXPECT_DOUBLE_EQ(formular.Listenstart(seite.Schreiber, true), hoehe - 311.81102362205);
    EXPECT_DOUBLE_EQ(formular.Listenstart(seite.Schreiber, false), hoehe - 56.69291338583);
    EXPECT_TRUE(seite.Schreiber.Zeichenumfang(1).isEmpty());
    EXPECT_TRUE(dialoge->Messages().isEmpty());
}

TEST(Formularmodell, TextBeforeTheListBreaksBetweenParagraphsAndTheTestPageShowsTheBar) {
    Seite seite;
    Formularschreiber& schreiber = seite.Schreiber;
    PDFFormularformat formular{XmlDocument::Null()};
    PDFTextChunk& text = *formular.Vorlistenchunk;
    text.TextFont = QStringLiteral("DejaVuSans");
    text.SetTextSize(10);
    QStringList zeilen;
    for (int i = 1; i <= 30; ++i) zeilen << QStringLiteral("Zeile %1").arg(i);
    // 30 lines of 12 points fit into the first page's 481.9; 45 more do not.
    text.Inhalt = zeilen.join(QLatin1Char('\n')) + QStringLiteral("\r") +
                  QStringList(45, QStringLiteral("x")).join(QLatin1Char('\n')) +
                  QStringLiteral("\r\rSchluss");
    Werte werte;
    const double y = formular.VorSatz(schreiber, true, werte);
    ASSERT_EQ(schreiber.GetPageCount(), 2);
    // The second paragraph begins at the top of the following sheet's list
    // area; the empty one moves the last down by one line.
    EXPECT_DOUBLE_EQ(y, schreiber.Kopfkante(false, 0) - 45 * 12 - 12 - 12);
    // Nothing may be drawn below the thirtieth line of the first page, so no part of the second
    // paragraph was started there. The small tolerance absorbs rounding.
    EXPECT_GE(schreiber.Zeichenumfang(1).top(), schreiber.Kopfkante(true, 0) - 30 * 12 - 1e-6);

    Seite probe;
    PDFFormularformat leer{XmlDocument::Null()};
    leer.BeispielSatz(probe.Schreiber, true, werte);
    const double oben = probe.Schreiber.GetPageHeight() - 311.81102362205;
    // The form is empty, so the extent of the page is the bar alone: 20 high, beginning 5 below
    // the start of the list.
    const QRectF balken = probe.Schreiber.Zeichenumfang(1);
    EXPECT_NEAR(balken.top(), oben - 25, 1e-9);
    EXPECT_NEAR(balken.bottom(), oben - 5, 1e-9);
    EXPECT_NEAR(balken.left(), 56.69291338583, 1e-9);
    EXPECT_NEAR(balken.width(), 510.23622047244, 1e-9);
}

TEST(Formularmodell, GroupsStayOnThePageUntilTheirLowerEdgePassesTheBottom) {
    Seite seite;
    Formularschreiber& schreiber = seite.Schreiber;
    auto vorlage = [&schreiber] {
        const qint64 v =
            schreiber.BeginTemplate(schreiber.GetPageWidth(), schreiber.GetPageHeight());
        // A filled bar as tall as the page gives the template a visible body, so the extent
        // measured at the end shows where it was cut.
        schreiber.Rectangle(100, 0, 100, schreiber.GetPageHeight(), PdfSchreiber::kFuellen);
        schreiber.EndTemplate();
        return v;
    };
    const double unten = 48.25;
    // 512 - 463.75 is exactly 48.25, the lower limit. Touching the limit still counts as fitting,
    // and since these numbers have exact binary forms, the result can be compared without
    // tolerance.
    Dokumentsatz::Platzierung platz =
        Dokumentsatz::GruppePlatzieren(schreiber, vorlage(), 463.75, 512, unten);
    EXPECT_EQ(platz.Y, unten);
    EXPECT_FALSE(platz.Abgeschnitten);
    EXPECT_EQ(schreiber.GetPageCount(), 1);

    // Starting at 511.875, the group would end at 48.125, just below 48.25. It moves to a new page
    // and hangs from the top border there.
    platz = Dokumentsatz::GruppePlatzieren(schreiber, vorlage(), 463.75, 512.125 - 0.25, unten);
    EXPECT_EQ(schreiber.GetPageCount(), 2);
    EXPECT_DOUBLE_EQ(platz.Y, schreiber.TopBorder() - 463.75);

    // Taller than any page: it stays on a page whose list area is still
    // empty and is cut at the bottom.
    schreiber.EndPage();
    schreiber.Append();
    // Starting at the top border means another page would offer no more room. The count therefore
    // stays at the 3 reached by Append, and the returned position is the lower limit rather than
    // the negative y the height would give.
    platz = Dokumentsatz::GruppePlatzieren(schreiber, vorlage(), 900, schreiber.TopBorder(), unten);
    EXPECT_EQ(schreiber.GetPageCount(), 3);
    EXPECT_TRUE(platz.Abgeschnitten);
    EXPECT_EQ(platz.Y, unten);
    EXPECT_DOUBLE_EQ(schreiber.Zeichenumfang(3).top(), unten);
}

TEST(Formularmodell, GroupNumbersCountHiddenPositionsAndTheHeightEndsAtTheFoot) {
    test::Testdatenbank db;
    // Declared before the writer and so destroyed after it; the directory and its file are removed
    // only once the writer is gone.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("gruppe.pdf"));
    PDFGruppenformat format{XmlDocument::Null()};
    for (auto* zeile :
         {format.Vortabelle.get(), format.Detailtabelle.get(), format.Nachtabelle.get()}) {
        zeile->SetColumnCount(1);
        zeile->Column[0]->Inhalt->TextFont = QStringLiteral("DejaVuSans");
        zeile->Column[0]->Inhalt->SetTextSize(10);
    }
    format.Vortabelle->Column[0]->Inhalt->Inhalt = QStringLiteral("Gruppe <gnr>");
    format.Vortabelle->Column[0]->OffsetBottom = 8;
    format.Detailtabelle->Column[0]->Inhalt->Inhalt = QStringLiteral("Nr. <pnr>");
    format.Nachtabelle->Column[0]->OffsetBottom = 10;

    test::Testgruppe gruppe;
    // The middle position is hidden. It must not be printed but still uses up its number, so c is
    // printed as 3 and not as 2.
    gruppe.Positionen = {{QStringLiteral("a"), {}, true},
                         {QStringLiteral("b"), {}, false},
                         {QStringLiteral("c"), {}, true}};
    Formularschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    // Both lists already hold an entry, as they would after an earlier group. Satzblock must
    // append to them, so its own results are at index 1.
    std::vector<qint64> vorlagen{7};
    std::vector<double> hoehen{1.5};
    Werte werte;
    format.Satzblock(schreiber, gruppe, werte, 0, vorlagen, hoehen);
    EXPECT_EQ(gruppe.Nummern, (std::vector<qint64>{1, 1, 3}));
    ASSERT_EQ(vorlagen.size(), 2u);
    ASSERT_EQ(hoehen.size(), 2u);
    // The head row is one line of 12 plus its offset of 8, each of the two visible positions adds
    // 12, and the foot has no text and adds its offset of 10: 54 in all. The hidden position takes
    // no height.
    EXPECT_DOUBLE_EQ(hoehen[1], 20 + 2 * 12 + 10);
    EXPECT_EQ(schreiber.GetPageCount(), 1);
    // Satzblock only fills a template, whose content appears on a page once it is placed. The file
    // must then be closed before its text can be read back.
    schreiber.PlaceTemplate(vorlagen[1], 0, -100, 0, 0);
    schreiber.EndPage();
    ASSERT_TRUE(schreiber.CloseFile());
    const QString text = test::PdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("Gruppe 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nr. 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nr. 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nr. 3")));
}

}  // namespace
}  // namespace merix
