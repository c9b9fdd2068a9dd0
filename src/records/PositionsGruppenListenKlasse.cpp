#include "records/PositionsGruppenListenKlasse.h"

#include "records/Gruppenbeleg.h"
#include "records/Gruppenlistenanzeige.h"
#include "records/PositionsGruppenKlasse.h"

namespace merix {

PositionsGruppenListenKlasse::PositionsGruppenListenKlasse(Gruppenbeleg* dokument)
    : Parent(dokument) {}

PositionsGruppenListenKlasse::~PositionsGruppenListenKlasse() {
    // A group that someone still holds must not reach a list that is gone.
    for (const auto& gruppe : Gruppen)
        if (gruppe->Parent == this) gruppe->Parent = nullptr;
}

bool PositionsGruppenListenKlasse::AllesDefiniert() const {
    for (const auto& gruppe : Gruppen)
        if (!gruppe->AllesDefiniert()) return false;
    return true;
}

void PositionsGruppenListenKlasse::Summieren(const std::optional<Steuersaetze>& saetze) {
    if (mIsLoading) return;
    Nullsetzen();
    for (const auto& gruppe : Gruppen) {
        if (saetze)
            SummenHinzufuegen(gruppe->SummenBei(*saetze));
        else
            SummenHinzufuegen(*gruppe);
    }
    GesamtsummenBilden();
    if (ReportTo) ReportTo->Gruppenlistenfuellung();
}

QString PositionsGruppenListenKlasse::Rabattstring() const {
    if (Gruppen.empty()) return QStringLiteral("0");
    const QString rabatt = Gruppen.front()->Rabattstring();
    if (rabatt.isEmpty()) return QString();
    for (const auto& gruppe : Gruppen)
        if (gruppe->Rabattstring() != rabatt) return QString();
    return rabatt;
}

void PositionsGruppenListenKlasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (value && Parent) Parent->SetGeaendert(true);
}

void PositionsGruppenListenKlasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    for (const auto& gruppe : Gruppen)
        if (gruppe->Statistikgruppe() == 0) gruppe->SetStatistikgruppe(value);
    SetGeaendert(true);
}

}  // namespace merix
