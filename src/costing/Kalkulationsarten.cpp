/*
 * Maps the root element name of a costing's XML to a function that builds the matching model.
 * KalkulationsmodelleRegistrieren fills the map and has to run before KalkulationAusXml can find
 * one of its models. Each registration goes to this map and to Merixmodul's own registration
 * point, so that both know the same kinds.
 */
#include "costing/Kalkulationsarten.h"

#include <utility>

#include "costing/IndigoKalkulationsklasse.h"
#include "costing/Kalkulationsklasse.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "platform/Dictionary.h"
#include "platform/Xml.h"

namespace merix {

namespace {

// Built on first use, so registering works at any point of program start.
Dictionary<Kalkulationsbauer>& Arten() {
    static Dictionary<Kalkulationsbauer> arten;
    return arten;
}

}  // namespace

void KalkulationsartRegistrieren(const QString& wurzelelement, Kalkulationsbauer bauer) {
    if (!bauer) {
        Arten().Remove(wurzelelement);
        Merixmodul::KalkulationsmodellRegistrieren(wurzelelement, nullptr);
        return;
    }
    Arten().SetValue(wurzelelement, bauer);
    // The lambda holds its own copy of the builder, and its return turns the Kalkulationsbasis
    // pointer into one to Kalkulationsmodell.
    Merixmodul::KalkulationsmodellRegistrieren(
        wurzelelement,
        [bauer](const QString& xml) -> std::unique_ptr<Merixmodul::Kalkulationsmodell> {
            return bauer(xml);
        });
}

std::shared_ptr<Kalkulationsbasis> KalkulationAusXml(const QString& xml) {
    const XmlDocument dokument(xml);
    // An unknown root yields an empty builder, hence the test before the call.
    const Kalkulationsbauer bauer = Arten().Lookup(dokument.DocumentElement().Name());
    if (!bauer) return nullptr;
    return bauer(xml);
}

void KalkulationsmodelleRegistrieren() {
    KalkulationsartRegistrieren(QStringLiteral("DigitaldruckKalkulation"), [](const QString& xml) {
        return std::make_unique<Kalkulationsklasse>(xml);
    });
    KalkulationsartRegistrieren(QStringLiteral("IndigoKalkulation"), [](const QString& xml) {
        return std::make_unique<IndigoKalkulationsklasse>(xml);
    });
    KalkulationsartRegistrieren(QStringLiteral("OffsetKalkulation"), [](const QString& xml) {
        return std::make_unique<OffsetKalkulationsklasse>(xml);
    });
    // The model writes "LfpKalkulation"; the kind is found in any letter case.
    KalkulationsartRegistrieren(QStringLiteral("LFPKalkulation"), [](const QString& xml) {
        return std::make_unique<LfpKalkulationsklasse>(xml);
    });
}

}  // namespace merix
