/*
 * Feeds damaged, oversized and out-of-range XML to the readers for articles, customers, invoices
 * and position groups. FeindlicheTexte builds the texts for a given root element, and a small
 * lambda per reader turns a text into a Gelesen with figures or a message. The test runs each
 * reader over each text and accepts a refusal as well as a record. It insists that the figures are
 * finite and that no transaction is open on the test database afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"
#include "records/Artikelklasse.h"
#include "records/Auftragsklasse.h"
#include "records/Kundenklasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"
#include "records/Rechnungsklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// What a reader made of a text: its figures, or the message or error that
// refused the text.
struct Gelesen {
    std::vector<double> Zahlen;
    QString Meldung;
};

using Leser = std::function<Gelesen(const QString& text)>;

// An XmlException from parsing is not caught here; it passes through the reader to the test, which
// turns it into a message.
XmlElement Element(const QString& text) {
    return XmlDocument(text).DocumentElement();
}

// Texts a file, a snapshot or a drop from elsewhere may carry, for a record
// whose element is `wurzel`, with `zahlen` set to the hostile number.
std::vector<std::pair<QString, QString>> FeindlicheTexte(const QString& wurzel,
                                                         const QStringList& zahlen) {
    // For the single name Rabatt and the number 1e999 this gives Rabatt="1e999" with a space in
    // front, so that it can follow the element name directly.
    const auto attribute = [&](const char* zahl) {
        QString text;
        for (const QString& name : zahlen)
            text += QStringLiteral(" %1=\"%2\"").arg(name, QLatin1String(zahl));
        return text;
    };
    // The names a0 to a49999 all differ, because XML forbids the same attribute twice on one
    // element and the text would be refused for that instead.
    QString vieleAttribute;
    for (int i = 0; i < 50000; ++i) vieleAttribute += QStringLiteral(" a%1=\"1\"").arg(i);
    const int tiefe = 100000;
    // Each entity is ten times the one before: a has 10 characters, b 100 and c 1,000, so the
    // title comes to 3,000. The damaged text leaves both of its elements open.
    std::vector<std::pair<QString, QString>> texte = {
        {"damaged", u'<' + wurzel + QStringLiteral("><Titel>")},
        {"wrong root", QStringLiteral("<Fremd/>")},
        {"billion laughs", QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                                          "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
                                          "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><") +
                               wurzel + QStringLiteral("><Titel>&c;&c;&c;</Titel></") + wurzel +
                               u'>'},
        {"100,000 levels", u'<' + wurzel + u'>' + QStringLiteral("<Titel>").repeated(tiefe) +
                               QStringLiteral("</Titel>").repeated(tiefe) + QStringLiteral("</") +
                               wurzel + u'>'},
        {"200,000 children", u'<' + wurzel + u'>' + QStringLiteral("<Titel/>").repeated(200000) +
                                 QStringLiteral("</") + wurzel + u'>'},
        {"50,000 attributes", u'<' + wurzel + vieleAttribute + QStringLiteral("/>")},
        {"a megabyte word", u'<' + wurzel + QStringLiteral("><Titel>") +
                                QString(1024 * 1024, u'W') + QStringLiteral("</Titel></") + wurzel +
                                u'>'},
    };
    // 1e999 is beyond the range of a double. The last number is the largest signed 64-bit integer;
    // as a double it rounds up to 2^63, which no longer fits such an integer.
    for (const char* zahl : {"1e999", "-1e999", "NaN", "-Infinity", "9223372036854775807"})
        texte.emplace_back(QString::fromLatin1(zahl),
                           u'<' + wurzel + attribute(zahl) + QStringLiteral("/>"));
    return texte;
}

// Every reader of records from elsewhere takes every hostile text in one
// pass: a sound record or a message, nothing written, no figure infinite or
// undefined. Reading children or attributes by position from the first one
// made 200,000 children or 50,000 attributes take hours.
TEST(FremddateienTest, HostileTextsGiveASoundRecordOrAMessage) {
    test::Testdatenbank db;
    QTemporaryDir ordner;
    const auto artikeldatei = [&](const QString& text) {
        const QString pfad = ordner.filePath(QStringLiteral("Artikel.xml"));
        QFile datei(pfad);
        // WriteOnly empties the file left by the previous text, so one path serves the whole run.
        if (!datei.open(QIODevice::WriteOnly) || datei.write(text.toUtf8()) < 0) return Gelesen{};
        datei.close();
        const auto inhalt = Artikelklasse::AusDateiLesen(pfad);
        if (!inhalt.Artikel) return Gelesen{{}, inhalt.Meldung};
        const Artikelklasse& a = *inhalt.Artikel;
        return Gelesen{{a.Bestand(), a.Einzelpreis(), a.Mindestbestand(), a.ReservierterBestand(),
                        a.Zeitbedarf(), a.Einkaufspreis(), a.Grundpreis()},
                       {}};
    };
    const auto kunde = [](const QString& text) {
        const Kundenklasse k(Element(text));
        return Gelesen{{k.Rabatt}, {}};
    };
    const auto schnappschuss = [](const QString& text) {
        const auto k = Kundenklasse::AusSchnappschuss(text);
        // The snapshot reader answers a refusal with an empty result and no reason, so a fixed
        // message is used.
        return k ? Gelesen{{k->Rabatt}, {}} : Gelesen{{}, QStringLiteral("kein Kunde")};
    };
    const auto rechnung = [](const QString& text) {
        const Rechnungsklasse r(Element(text));
        return Gelesen{{r.FullTax, r.FullTaxAmount}, {}};
    };
    // A dropped group list whose one group holds the hostile position.
    const auto gruppen = [](const QString& text) {
        // A DOCTYPE may not stand inside an element, so a text starting with one is cut after its
        // "]>" before it is wrapped. The list gets no document, so reading from XML has to work
        // without one.
        const PositionsGruppenListenKlasse liste(
            nullptr, Element(QStringLiteral("<Positionsgruppenliste><Positionsgruppe>") +
                             text.mid(text.startsWith(u"<!") ? text.indexOf(u"]>") + 2 : 0) +
                             QStringLiteral("</Positionsgruppe></Positionsgruppenliste>")));
        return Gelesen{
            {liste.Gesamtnetto, liste.GesamtSteuer, liste.Gesamtbrutto, liste.Einkaufspreis}, {}};
    };
    const struct {
        const char* leser;
        QString wurzel;
        // These attributes get the hostile number all at once. Einheit is among them although
        // artikeldatei returns no figure for it.
        QStringList zahlen;
        Leser lesen;
    } leser[] = {
        {"article file",
         "Artikelklasse",
         {"Bestand", "Einzelpreis", "Mindestbestand", "ReservierterBestand", "Zeitbedarf",
          "Einkaufspreis", "Grundpreis", "Einheit"},
         artikeldatei},
        {"customer", "Kundenklasse", {"Rabatt"}, kunde},
        {"customer snapshot", "Kundenklasse", {"Rabatt"}, schnappschuss},
        {"invoice", "Rechnungsklasse", {"FullTax", "FullTaxAmount"}, rechnung},
        {"group drop", "Position", {"Einzelpreis", "Einkaufspreis", "Menge", "Rabatt"}, gruppen},
    };
    for (const auto& l : leser) {
        for (const auto& [fall, text] : FeindlicheTexte(l.wurzel, l.zahlen)) {
            // Declared outside the try, so that after an exception the checks below still run,
            // with no figures to look at.
            Gelesen gelesen;
            try {
                gelesen = l.lesen(text);
            } catch (const XmlException& fehler) {
                gelesen.Meldung = fehler.Message();
            }
            for (const double zahl : gelesen.Zahlen)
                EXPECT_TRUE(std::isfinite(zahl)) << l.leser << ", " << qPrintable(fall);
            // Looked at after a refusal too, since a reader could write first and fail later.
            EXPECT_FALSE(db.Db().InTransaction())
                << l.leser << ", " << qPrintable(fall) << ": reading wrote";
        }
    }
}

}  // namespace
}  // namespace merix
