#include "records/PositionsGruppenKlasse.h"

#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix {

PositionsGruppenKlasse::PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste)
    : Parent(&liste) {
    SetName(QStringLiteral("Neue Gruppe"));
    SetAnzeige(
        Prefs::PrefGetString(QStringLiteral("StandardgruppenAnzeige"), QString(), true, false));
}

PositionsGruppenKlasse::PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste,
                                               const PositionsGruppenKlasse& quelle)
    : Parent(&liste) {
    mIsLoading = true;
    SetName(QStringLiteral("Kopie von ") + quelle.Name());
    SetBeschreibung(quelle.Beschreibung());
    SetAnzeige(quelle.Anzeige());
    SetStatistikgruppe(quelle.Statistikgruppe());
    Positionen.reserve(quelle.Positionen.size());
    for (const auto& position : quelle.Positionen)
        Positionen.push_back(std::make_shared<PositionsKlasse>(*this, *position));
    mIsLoading = false;
    Summieren();
}

PositionsGruppenKlasse::~PositionsGruppenKlasse() {
    // A line that someone still holds must not reach a group that is gone.
    for (const auto& position : Positionen)
        if (position->Parent == this) position->Parent = nullptr;
}

bool PositionsGruppenKlasse::AllesDefiniert() const {
    for (const auto& position : Positionen)
        if (position->Statistikgruppe() == 0) return false;
    return true;
}

template <typename Betraege>
void PositionsGruppenKlasse::Aufaddieren(Steuerklassensummen& summen, Betraege betraege) const {
    summen.Nullsetzen();
    for (const auto& position : Positionen) {
        const Positionsbetraege& b = betraege(*position);
        summen.KlasseHinzufuegen(position->Steuerklasse(), b.GesamtpreisNettoRabattiert,
                                 b.GesamtsteuerRabattiert, b.GesamtpreisBruttoRabattiert);
        summen.Einkaufspreis += b.GesamtEK;
    }
    summen.GesamtsummenBilden();
}

void PositionsGruppenKlasse::Summieren() {
    if (mIsLoading) return;
    Aufaddieren(*this, [](const PositionsKlasse& position) -> const Positionsbetraege& {
        return position;
    });
    if (Parent) Parent->Summieren();
}

Steuerklassensummen PositionsGruppenKlasse::SummenBei(const Steuersaetze& saetze) const {
    Steuerklassensummen summen;
    Aufaddieren(summen, [&saetze](const PositionsKlasse& position) {
        return position.BetraegeBei(saetze);
    });
    return summen;
}

QString PositionsGruppenKlasse::Rabattstring() const {
    if (Positionen.empty()) return QString();
    const double rabatt = Positionen.front()->Rabatt();
    for (const auto& position : Positionen)
        if (position->Rabatt() != rabatt) return QString();
    // The discount dialog reads its field in the regional number form.
    return StrRegional(rabatt);
}

void PositionsGruppenKlasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (value && Parent) Parent->SetGeaendert(true);
}

void PositionsGruppenKlasse::Setzen(QString& feld, const QString& value) {
    if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
    feld = value;
    SetGeaendert(true);
}

void PositionsGruppenKlasse::SetAnmerkung(const QString& value) {
    Setzen(mAnmerkung, value);
}
void PositionsGruppenKlasse::SetAnzeige(const QString& value) {
    Setzen(mAnzeige, value);
}
void PositionsGruppenKlasse::SetBeschreibung(const QString& value) {
    Setzen(mBeschreibung, value);
}
void PositionsGruppenKlasse::SetName(const QString& value) {
    Setzen(mName, value);
}

void PositionsGruppenKlasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    for (const auto& position : Positionen)
        if (position->Statistikgruppe() == 0) position->SetStatistikgruppe(value);
    SetGeaendert(true);
}

}  // namespace merix
