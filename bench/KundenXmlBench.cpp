// An invoice keeps its customer as the text of the customer's XML form: saving
// an invoice writes it, opening one reads it back into a customer. Beside the
// records, pugixml alone builds the same tree node by node and serialises it,
// and parses the same text and turns every value into a QString; the ratios
// show what the records and the XML layer add.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "Rohpruefung.h"
#include "Zeitnehmer.h"
#include "platform/Date.h"
#include "records/Kundenklasse.h"

namespace {

using namespace merix;

// A customer as shops keep them: every field set, two contacts, the first
// with two numbers, the second with one.
std::unique_ptr<Kundenklasse> Kunde() {
    auto kunde = std::make_unique<Kundenklasse>(XmlElement{});
    kunde->Nummer = u"10427"_qs;
    kunde->Anrede = u"Firma"_qs;
    kunde->Firma = u"Müller & Söhne Offsetdruck GmbH"_qs;
    kunde->Zusatz = u"Zweigwerk Süd"_qs;
    kunde->Strasse = u"Industriestraße 14"_qs;
    kunde->PLZ = u"70565"_qs;
    kunde->Ort = u"Stuttgart"_qs;
    kunde->Land = u"Deutschland"_qs;
    kunde->Bemerkungen = u"Lieferung nur werktags\nbis 15 Uhr"_qs;
    kunde->Bank = u"Volksbank"_qs;
    kunde->BankOrt = u"Stuttgart"_qs;
    kunde->BankBLZ = u"600 901 00"_qs;
    kunde->BankKonto = u"DE02 6009 0100 0000 1234 56"_qs;
    kunde->BankInhaber = u"Müller & Söhne GmbH"_qs;
    kunde->BankEinzug = true;
    kunde->Zahlungsziel = u"14 Tage 2 % Skonto, 30 Tage netto"_qs;
    kunde->Rabatt = 2.5;
    kunde->Anlagedatum = Date(2009, 4, 17, 9, 12, 44);
    kunde->Lastchange = Date(2024, 3, 15, 10, 30, 5);
    const auto kontakt = [](quint64 id, const QString& vorname, const QString& zuname) {
        auto k = std::make_shared<Ansprechpartnerklasse>(u"10427"_qs);
        k->ID = id;
        k->Anrede = u"Frau"_qs;
        k->Titel = u"Dr."_qs;
        k->Vorname = vorname;
        k->Zuname = zuname;
        k->Abteilung = u"Einkauf"_qs;
        k->Position = u"Leitung"_qs;
        k->Geburtsdatum = Date(1971, 6, 2);
        return k;
    };
    const auto nummer = [](const QString& typ, const QString& text, quint64 apid) {
        auto n = std::make_shared<Rufnummernklasse>(typ, apid);
        n->Nummer = text;
        return n;
    };
    auto erster = kontakt(5012, u"Erika"_qs, u"Muster"_qs);
    erster->Nummern = {nummer(u"Telefon"_qs, u"0711 123456-0"_qs, 5012),
                       nummer(u"Email"_qs, u"einkauf@mueller-soehne.de"_qs, 5012)};
    auto zweiter = kontakt(5013, u"Hans"_qs, u"Berger"_qs);
    zweiter->Nummern = {nummer(u"Telefax"_qs, u"0711 123456-99"_qs, 5013)};
    kunde->Ansprechpartner = {erster, zweiter};
    return kunde;
}

const Kundenklasse& Muster() {
    static const auto kunde = Kunde();
    return *kunde;
}

const QString& Text() {
    static const QString text = Muster().XML().ToString();
    return text;
}

void Nachbauen(pugi::xml_node ziel, const pugi::xml_node& quelle) {
    for (const pugi::xml_attribute& a : quelle.attributes())
        ziel.append_attribute(a.name()).set_value(a.value());
    for (const pugi::xml_node& kind : quelle.children()) {
        if (kind.type() == pugi::node_pcdata) {
            ziel.append_child(pugi::node_pcdata).set_value(kind.value());
        } else {
            Nachbauen(ziel.append_child(kind.name()), kind);
        }
    }
}

void Einsammeln(const pugi::xml_node& knoten, qsizetype& laenge) {
    for (const pugi::xml_attribute& a : knoten.attributes())
        laenge += QString::fromUtf8(a.value()).size();
    for (const pugi::xml_node& kind : knoten.children()) {
        if (kind.type() == pugi::node_pcdata)
            laenge += QString::fromUtf8(kind.value()).size();
        else
            Einsammeln(kind, laenge);
    }
}

void Schreiben(benchmark::State& state) {
    const Kundenklasse& kunde = Muster();
    for (auto _ : state) benchmark::DoNotOptimize(kunde.XML().ToString());
}

void Lesen(benchmark::State& state) {
    const QString& text = Text();
    for (auto _ : state) {
        const auto kunde = Kundenklasse::AusSchnappschuss(text);
        if (!kunde) state.SkipWithError("no customer");
        benchmark::DoNotOptimize(kunde.get());
    }
}

// The same tree made through pugixml's own calls from UTF-8 values, and its
// compact text as a QString.
void NurPugiSchreiben(benchmark::State& state) {
    pugi::xml_document vorlage;
    const QByteArray utf8 = Text().toUtf8();
    merix::bench::Verlangt(bool(vorlage.load_buffer(utf8.constData(), std::size_t(utf8.size()))),
                           "the customer is no XML");
    const pugi::xml_node wurzel = vorlage.document_element();
    for (auto _ : state) {
        pugi::xml_document dokument;
        pugi::xml_node deklaration = dokument.append_child(pugi::node_declaration);
        deklaration.append_attribute("version").set_value("1.0");
        deklaration.append_attribute("encoding").set_value("UTF-8");
        Nachbauen(dokument.append_child(wurzel.name()), wurzel);
        std::ostringstream aus;
        dokument.save(aus, "", pugi::format_raw);
        benchmark::DoNotOptimize(QString::fromStdString(aus.str()));
    }
}

// The text parsed by pugixml and every value turned into a QString.
void NurPugiLesen(benchmark::State& state) {
    const QString& text = Text();
    for (auto _ : state) {
        const QByteArray utf8 = text.toUtf8();
        pugi::xml_document dokument;
        if (!dokument.load_buffer(utf8.constData(), std::size_t(utf8.size())))
            state.SkipWithError("parse");
        qsizetype laenge = 0;
        Einsammeln(dokument.document_element(), laenge);
        benchmark::DoNotOptimize(laenge);
    }
}

BENCHMARK(NurPugiSchreiben)->Unit(benchmark::kMicrosecond);
BENCHMARK(Schreiben)->Unit(benchmark::kMicrosecond);
BENCHMARK(NurPugiLesen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lesen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto& z = zeitnehmer.cpu;
    for (const char* name : {"Schreiben", "Lesen", "NurPugiSchreiben", "NurPugiLesen"})
        if (!z.count(name)) return merix::bench::NichtGemessen();
    // The times are in the unit of the benchmarks, microseconds.
    std::printf("customer snapshot (%lld characters): write %.1f us, read %.1f us\n",
                static_cast<long long>(Text().size()), z.at("Schreiben"), z.at("Lesen"));
    std::printf("write / pugixml alone: %.2f, read / pugixml alone: %.2f\n",
                z.at("Schreiben") / z.at("NurPugiSchreiben"), z.at("Lesen") / z.at("NurPugiLesen"));
    return 0;
}
