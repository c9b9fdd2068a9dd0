/*
 * Follows a list of groups from the records to the printed page. Templates are saved to a
 * temporary database, and each group names the one it wants through SetAnzeige, so they have to be
 * stored before the document is written. Gruppensaetze and Satzgruppen turn the records into input
 * for Dokumentsatz::Schreiben, which fills placeholders such as <gnr> and writes the PDF. The test
 * then reads the text back and looks for the filled cells in order.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/Dokumentsatz.h"
#include "documents/PDFGruppenformat.h"
#include "records/Belegkette.h"
#include "records/Gruppensatz.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Makes one template column. Placeholders in the text stay as they are here and are replaced when
// the document is written.
std::shared_ptr<PDFTextRect> Zelle(double breite, const QString& text) {
    auto zelle = std::make_shared<PDFTextRect>();
    zelle->Width = breite;
    zelle->Inhalt->Inhalt = text;
    zelle->Inhalt->TextFont = QStringLiteral("DejaVuSans");
    return zelle;
}

// A document's real group list goes through the layout run: each group with
// its number, name and sum, each shown position with its number among all of
// the group's positions and its discounted total.
TEST(Gruppensatz, TheLayoutRunTypesetsADocumentsGroupList) {
    test::Testdatenbank db;
    test::ScriptedDialogsInstaller dialoge;
    PDFFormularformat formular{XmlDocument::Null()};
    formular.Name = QStringLiteral("AG");
    ASSERT_TRUE(formular.SaveToDatabase());
    PDFGruppenformat format(QStringLiteral("Standard"), QStringLiteral("AG"));
    format.Vortabelle->Column = {Zelle(510, QStringLiteral("Gruppe <gnr>: <gnm>"))};
    // The widths add up to 510 in each table (40 + 370 + 100 here, 410 + 100 below), so the sums
    // stand under the amounts.
    format.Detailtabelle->Column = {Zelle(40, QStringLiteral("<pnr>")),
                                    Zelle(370, QStringLiteral("<pbz>")),
                                    Zelle(100, QStringLiteral("<pgp>"))};
    format.Nachtabelle->Column = {Zelle(410, QStringLiteral("Summe <gnm>")),
                                  Zelle(100, QStringLiteral("<ggw>"))};
    ASSERT_TRUE(format.SaveToDatabase());

    test::Belegkette kette;
    const char* namen[] = {"Flyer", "Plakate", "Karten"};
    for (int g = 0; g < 3; ++g) {
        // The chain already holds a group, which serves as the first one. Adding three new ones
        // would leave it in the list unfilled.
        auto gruppe = g == 0 ? kette.gruppe : kette.NeueGruppe();
        gruppe->SetName(QString::fromUtf8(namen[g]));
        gruppe->SetAnzeige(QStringLiteral("Standard"));
        for (int k = 1; k <= 4; ++k) {
            // The amount times k gives the line total: the second group has 20, 40, 60 and 80.
            PositionsKlasse& p = test::Belegkette::Position(*gruppe, 0, 10.0 * (g + 1), k);
            p.SetBezeichnung(QStringLiteral("%1 Posten %2").arg(namen[g]).arg(k));
            p.SetZeigen(true);
        }
    }
    // The second position of the second group is not printed; the numbers
    // keep their places.
    kette.liste.Gruppen[1]->Positionen[1]->SetZeigen(false);

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Angebot.pdf"));
    const std::vector<Gruppensatz> saetze = Gruppensatz::Gruppensaetze(kette.liste);
    Formularschreiber::Werte werte;
    const Dokumentsatz::Ergebnis ergebnis =
        Dokumentsatz::Schreiben(datei, std::make_shared<PDFFormularformat>(QStringLiteral("AG")),
                                werte, Gruppensatz::Satzgruppen(saetze), false);
    ASSERT_TRUE(ergebnis.Geschrieben);
    EXPECT_TRUE(dialoge->Messages().isEmpty());

    // Runs of blanks and line ends become one blank, so the expected pieces can span several
    // printed lines.
    const QString text = test::PdfText(datei).replace(QRegularExpression(QStringLiteral("\\s+")),
                                                      QStringLiteral(" "));
    // The text column and the amount column, each read top to bottom.
    const QStringList folge = {
        "Gruppe 1: Flyer 1 Flyer Posten 1 2 Flyer Posten 2 3 Flyer Posten 3 4 Flyer Posten 4 "
        "Summe Flyer",
        "Gruppe 2: Plakate 1 Plakate Posten 1 3 Plakate Posten 3 4 Plakate Posten 4 Summe Plakate",
        "Gruppe 3: Karten 1 Karten Posten 1",
        "10,00 € 20,00 € 30,00 € 40,00 € 100,00 € 20,00 € 60,00 € 80,00 € 200,00 € 30,00 €",
        "120,00 € 300,00 €"};
    qsizetype stelle = 0;
    // Each search starts behind the previous piece, so the pieces must follow one another without
    // overlap. Text between them is passed over: the third group's 60 and 90 are not checked.
    for (const QString& teil : folge) {
        const qsizetype gefunden = text.indexOf(teil, stelle);
        ASSERT_GE(gefunden, 0) << teil.toStdString() << " in " << text.toStdString();
        stelle = gefunden + teil.size();
    }
    // Needed besides the ordered search, which would not notice the hidden position if it were
    // printed between two pieces.
    EXPECT_FALSE(text.contains(QStringLiteral("Plakate Posten 2")));
}

}  // namespace
}  // namespace merix
