/*
 * Lets the layout run read a position group through the Satzgruppe interface by passing each call
 * on to the group it points to; nothing is copied, so the print follows the group's present state.
 */
#include "records/Gruppensatz.h"

#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix {

QString Gruppensatz::Anzeige() const {
    return mGruppe->Anzeige();
}

QString Gruppensatz::Name() const {
    return mGruppe->Name();
}

void Gruppensatz::SetDictionaryValues(Werte& werte, qint64 nummer) const {
    mGruppe->SetDictionaryValues(werte, nummer);
}

qint64 Gruppensatz::Positionsanzahl() const {
    return mGruppe->Count();
}

bool Gruppensatz::Zeigen(qint64 position) const {
    // The range is tested before the cast to std::size_t, where a negative position would become a
    // huge index; the slot itself may still be null, hence the second test.
    if (position < 0 || position >= mGruppe->Count()) return false;
    const auto& p = mGruppe->Positionen[std::size_t(position)];
    return p && p->Zeigen();
}

void Gruppensatz::PositionswerteSetzen(Werte& werte, qint64 position, qint64 nummer) const {
    if (position < 0 || position >= mGruppe->Count()) return;
    if (const auto& p = mGruppe->Positionen[std::size_t(position)])
        p->SetDictionaryValues(werte, nummer);
}

std::vector<Gruppensatz> Gruppensatz::Gruppensaetze(const PositionsGruppenListenKlasse& liste) {
    std::vector<Gruppensatz> saetze;
    saetze.reserve(liste.Gruppen.size());
    for (const auto& gruppe : liste.Gruppen) saetze.emplace_back(*gruppe);
    return saetze;
}

std::vector<const Satzgruppe*> Gruppensatz::Satzgruppen(const std::vector<Gruppensatz>& saetze) {
    std::vector<const Satzgruppe*> gruppen;
    gruppen.reserve(saetze.size());
    // Takes the address of an element in saetze, so growing or destroying that vector leaves the
    // result dangling.
    for (const Gruppensatz& satz : saetze) gruppen.push_back(&satz);
    return gruppen;
}

}  // namespace merix
