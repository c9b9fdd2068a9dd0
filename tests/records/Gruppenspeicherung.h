/*
 * Builds the standard document for the storage tests and compares two documents value by value.
 * DokumentFuellen fills a fresh Belegkette with groups and passes each new position to
 * PositionFuellen, which derives the values from the group and position numbers, so that two runs
 * give the same document. ErwarteGleich walks two lists in step and hands each pair of positions
 * to ErwarteGleichePosition. Keys are not compared, since a copy read from XML has none.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "Belegkette.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix::test {

// A costing as a costed position keeps it.
inline const QString kKalkulation = QStringLiteral(
    "<?xml version=\"1.0\"?><LFPKalkulation Titel=\"Plakat\"><Papier Name=\"Bilderdruck &amp; "
    "Co\"/></LFPKalkulation>");

// Position p of group g of the standard document: free lines, article lines
// and costed lines in turn, with every value of the record set.
inline void PositionFuellen(PositionsKlasse& p, int g, int k) {
    p.SetBezeichnung(QStringLiteral("Posten %1.%2").arg(g).arg(k));
    p.SetSteuerklasse(quint8(k % 3));
    // Prices here are multiples of a quarter, which a double holds exactly: position 3 of group 2
    // costs 1.25 * 3 + 2 = 5.75.
    p.SetEinzelpreis(1.25 * k + g);
    // Of the numbers in use, 1 to 7, only position 4 gets the quantity 0.
    p.SetMenge(k % 4 == 0 ? 0 : 10 * k);
    p.SetRabatt(k % 2 ? 0 : 12.5);
    p.SetEinkaufspreis(0.5 * k);
    p.SetEinheit(k % 2 + 1);
    p.SetStatistikgruppe(quint64(k % 5));
    p.SetZeigen(k != 2);
    p.SetBerechnen(k != 3);
    p.SetLieferant(k % 3 ? QString() : QStringLiteral("Papier & Co"));
    // An XML parser turns a bare CR and a CR LF into LF, so this text survives only if the writer
    // escapes the CR.
    p.SetAnmerkung(k == 1 ? QStringLiteral("Erste Zeile\rzweite\r\ndritte\nvierte") : QString());
    p.SetBeschreibung(QStringLiteral("Beschreibung <%1>").arg(k));
    // Positions 1, 4 and 7 name an article, 2 and 5 carry a costing, and 3 and 6 are free lines.
    switch (k % 3) {
        case 1:
            p.SetArtikel(quint64(100 + k));
            // Last, so that setting up reads no article.
            p.SetPreisrechner(true);
            break;
        case 2:
            p.SetDruckHist(kKalkulation);
            break;
        default:
            break;
    }
}

// The standard document: three groups of 7, 7 and 6 positions.
inline void DokumentFuellen(Belegkette& kette) {
    const int groessen[] = {7, 7, 6};
    for (int g = 1; g <= 3; ++g) {
        // Group 1 is the one the chain already holds, so only groups 2 and 3 are added.
        auto gruppe = g == 1 ? kette.gruppe : kette.NeueGruppe();
        gruppe->SetName(QStringLiteral("Gruppe %1").arg(g));
        gruppe->SetBeschreibung(g == 2 ? QString() : QStringLiteral("Text\r\nder Gruppe"));
        gruppe->SetAnzeige(QStringLiteral("Format %1").arg(g));
        gruppe->SetAnmerkung(g == 3 ? QStringLiteral("Hinweis") : QString());
        gruppe->SetStatistikgruppe(quint64(g == 2 ? 0 : 4));
        for (int k = 1; k <= groessen[g - 1]; ++k) {
            auto position = std::make_shared<PositionsKlasse>(*gruppe);
            // The position joins its group before it is filled, so the setters run on a line that
            // already belongs to the document.
            gruppe->Positionen.push_back(position);
            PositionFuellen(*position, g, k);
        }
    }
}

inline void ErwarteGleichePosition(const PositionsKlasse& a, const PositionsKlasse& b) {
    EXPECT_EQ(a.Bezeichnung(), b.Bezeichnung());
    EXPECT_EQ(a.Beschreibung(), b.Beschreibung());
    EXPECT_EQ(a.Anmerkung(), b.Anmerkung());
    EXPECT_EQ(a.DruckHist(), b.DruckHist());
    EXPECT_EQ(a.Lieferant(), b.Lieferant());
    EXPECT_EQ(a.Artikel(), b.Artikel());
    EXPECT_EQ(a.Einheit(), b.Einheit());
    EXPECT_EQ(a.Statistikgruppe(), b.Statistikgruppe());
    EXPECT_EQ(a.Steuerklasse(), b.Steuerklasse());
    EXPECT_EQ(a.Zeigen(), b.Zeigen());
    EXPECT_EQ(a.Berechnen(), b.Berechnen());
    EXPECT_EQ(a.Preisrechner(), b.Preisrechner());
    EXPECT_EQ(a.Einzelpreis(), b.Einzelpreis());
    EXPECT_EQ(a.Menge(), b.Menge());
    EXPECT_EQ(a.Rabatt(), b.Rabatt());
    EXPECT_EQ(a.Einkaufspreis(), b.Einkaufspreis());
    // The totals are compared without a tolerance, so a price rounded on the way shows up here.
    EXPECT_EQ(a.GesamtpreisNettoRabattiert, b.GesamtpreisNettoRabattiert);
    EXPECT_EQ(a.GesamtpreisBruttoRabattiert, b.GesamtpreisBruttoRabattiert);
}

inline void ErwarteGleich(const PositionsGruppenListenKlasse& a,
                          const PositionsGruppenListenKlasse& b) {
    // A difference ends the comparison here, because the loop indexes both lists by the count of
    // a.
    ASSERT_EQ(a.Count(), b.Count());
    EXPECT_EQ(a.Gesamtnetto, b.Gesamtnetto);
    EXPECT_EQ(a.Gesamtbrutto, b.Gesamtbrutto);
    EXPECT_EQ(a.Einkaufspreis, b.Einkaufspreis);
    for (qint64 g = 0; g < a.Count(); ++g) {
        // Adds the group index to the failure messages raised inside the loop, also those from
        // ErwarteGleichePosition.
        SCOPED_TRACE(g);
        const PositionsGruppenKlasse& x = *a.Gruppen[std::size_t(g)];
        const PositionsGruppenKlasse& y = *b.Gruppen[std::size_t(g)];
        EXPECT_EQ(x.Name(), y.Name());
        EXPECT_EQ(x.Beschreibung(), y.Beschreibung());
        EXPECT_EQ(x.Anzeige(), y.Anzeige());
        EXPECT_EQ(x.Anmerkung(), y.Anmerkung());
        EXPECT_EQ(x.Statistikgruppe(), y.Statistikgruppe());
        EXPECT_EQ(x.NettoSummen, y.NettoSummen);
        EXPECT_EQ(x.Steuersummen, y.Steuersummen);
        ASSERT_EQ(x.Count(), y.Count());
        for (qint64 p = 0; p < x.Count(); ++p) {
            SCOPED_TRACE(p);
            ErwarteGleichePosition(*x.Positionen[std::size_t(p)], *y.Positionen[std::size_t(p)]);
        }
    }
}

}  // namespace merix::test
