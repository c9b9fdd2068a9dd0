#include "records/PositionsKlasse.h"

#include <cmath>
#include <limits>
#include <memory>

#include "costing/Kalkulationsbasis.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "database/Kalkulationsmodelle.h"
#include "database/Wertehilfen.h"
#include "platform/Xml.h"
#include "preferences/Prefs.h"
#include "records/Artikelklasse.h"
#include "records/EinheitenListenKlasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/Rechteck.h"

namespace merix {

namespace {

// The costing model that the text's root element names, built without a
// window; none for a root of no known costing. Throws XmlException for text
// that is not well-formed.
std::unique_ptr<Kalkulationsbasis> Kalkulation(const QString& text) {
    const XmlDocument dokument(text);
    const Merixmodul::Kalkulationsfabrik fabrik =
        Merixmodul::KalkulationsmodellFabrik(dokument.DocumentElement().Name());
    if (!fabrik) return nullptr;
    std::unique_ptr<Merixmodul::Kalkulationsmodell> modell = fabrik(text);
    auto* kalkulation = dynamic_cast<Kalkulationsbasis*>(modell.get());
    if (!kalkulation) return nullptr;
    modell.release();
    return std::unique_ptr<Kalkulationsbasis>(kalkulation);
}

// The whole pieces of a quantity, cut toward zero; a quantity beyond the
// range asks for the nearest end of it, one that is no number for none.
qint64 Stueckzahl(double menge) {
    constexpr double kGrenze = 9.2e18;
    if (std::isnan(menge)) return 0;
    if (menge >= kGrenze) return std::numeric_limits<qint64>::max();
    if (menge <= -kGrenze) return std::numeric_limits<qint64>::min();
    return qint64(menge);
}

}  // namespace

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe) : Parent(&gruppe) {
    SetBezeichnung(QStringLiteral("Neue Position"));
}

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe, const PositionsKlasse& quelle)
    : Parent(&gruppe) {
    SetAnmerkung(quelle.Anmerkung());
    SetArtikel(quelle.Artikel());
    SetBerechnen(quelle.Berechnen());
    SetBeschreibung(quelle.Beschreibung());
    SetBezeichnung(quelle.Bezeichnung());
    SetDruckHist(quelle.DruckHist());
    SetEinheit(quelle.Einheit());
    SetEinzelpreis(quelle.Einzelpreis());
    SetMenge(quelle.Menge());
    SetZeigen(quelle.Zeigen());
    SetStatistikgruppe(quelle.Statistikgruppe());
    SetSteuerklasse(quelle.Steuerklasse());
    SetRabatt(quelle.Rabatt());
    SetEinkaufspreis(quelle.Einkaufspreis());
    SetLieferant(quelle.Lieferant());
    SetPreisrechner(quelle.Preisrechner());
}

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe, const QString& kalkulation,
                                 double rabatt, quint64 statistikgruppe)
    : Parent(&gruppe) {
    const std::unique_ptr<Kalkulationsbasis> modell = Kalkulation(kalkulation);
    if (!modell) return;
    SetArtikel(0);
    SetBerechnen(true);
    SetBeschreibung(modell->Beschreibung());
    SetBezeichnung(modell->Bezeichnung);
    if (qint64(statistikgruppe) > 0)
        SetBezeichnung(Merixmodul::Statistikgruppenname(statistikgruppe));
    SetDruckHist(kalkulation);
    SetEinzelpreis(modell->Einzelpreis(false));
    SetEinkaufspreis(modell->Einzelpreis(true));
    SetLieferant(QString());
    SetEinheit(Prefs::PrefGetInteger(QStringLiteral("StandardEinheitenID"), 0, true, false));
    if (mEinheit == 0) {
        const auto einheiten = Merixmodul::Einheitenliste();
        if (einheiten) SetEinheit(einheiten->GetIDForWord(QStringLiteral("Exemplar")));
    }
    SetMenge(double(modell->Auflage()));
    SetZeigen(true);
    SetSteuerklasse(0);
    SetRabatt(rabatt);
    SetStatistikgruppe(statistikgruppe);
}

void PositionsKlasse::Preisberechnung() {
    // The article is read afresh each time, so that a changed price table
    // reaches the next change of the line. Its price goes straight into the
    // field: it is no edit of the user's and starts no second pricing.
    if (mPreisrechner && qint64(mArtikel) > 0)
        mEinzelpreis = Artikelklasse(mArtikel, nullptr).Stueckpreis(Stueckzahl(mMenge));
    static_cast<Positionsbetraege&>(*this) = BetraegeBei(Steuersaetze::Aktuell());
    if (Parent) Parent->Summieren();
}

Positionsbetraege PositionsKlasse::BetraegeBei(const Steuersaetze& saetze) const {
    Positionsbetraege b;
    b.Steuersatz = Steuersatz;
    switch (mSteuerklasse) {
        case 0:
            b.Steuersatz = saetze.Vollsteuersatz;
            break;
        case 1:
            b.Steuersatz = saetze.ReduzierterSteuersatz;
            break;
        case 2:
            b.Steuersatz = 0;
            break;
        default:
            break;
    }
    const double m = mMenge;
    if (mBerechnen) {
        const double p = mEinzelpreis;
        const double s = b.Steuersatz;
        b.EinzelpreisNettoRabattiert = p - (p * mRabatt) / 100;
        b.EinzelSteuer = (p * s) / 100;
        b.EinzelsteuerRabattiert = (b.EinzelpreisNettoRabattiert * s) / 100;
        b.Einzelbrutto = p + b.EinzelSteuer;
        b.EinzelBruttoRabattiert = b.EinzelpreisNettoRabattiert + b.EinzelsteuerRabattiert;
        // The tax is taken per unit and multiplied out, not from the net
        // total; gross is the rounded net plus the rounded tax.
        b.GesamtpreisNetto = Merixmodul::AufCentRunden(m * p);
        b.GesamtpreisNettoRabattiert = Merixmodul::AufCentRunden(m * b.EinzelpreisNettoRabattiert);
        b.GesamtSteuer = Merixmodul::AufCentRunden(m * b.EinzelSteuer);
        b.GesamtsteuerRabattiert = Merixmodul::AufCentRunden(m * b.EinzelsteuerRabattiert);
        b.GesamtpreisBrutto = b.GesamtpreisNetto + b.GesamtSteuer;
        b.GesamtpreisBruttoRabattiert = b.GesamtpreisNettoRabattiert + b.GesamtsteuerRabattiert;
    }
    b.GesamtEK = Merixmodul::AufCentRunden(mEinkaufspreis * m);
    return b;
}

QString PositionsKlasse::Maschinenbezeichnung() const {
    if (mDruckHist.isEmpty()) return QString();
    QString name;
    try {
        if (const auto modell = Kalkulation(mDruckHist)) name = modell->Maschinenname();
    } catch (const XmlException&) {
        // A damaged stored costing prints without its machine.
    }
    return name.isEmpty() ? QString() : QStringLiteral(" - (") + name + QStringLiteral(")");
}

QString PositionsKlasse::Bogenformat() const {
    Rechteck format;
    if (!mDruckHist.isEmpty()) {
        const auto modell = Kalkulation(mDruckHist);
        if (modell && modell->Papier && modell->Papier->Format) format = *modell->Papier->Format;
    }
    return format.Bezeichnung();
}

QString PositionsKlasse::Einheitsstring() const {
    const auto einheiten = Merixmodul::Einheitenliste();
    if (!einheiten) return QString();
    return einheiten->SelectedUnit(mMenge, mEinheit);
}

void PositionsKlasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (value && Parent) Parent->SetGeaendert(true);
}

void PositionsKlasse::Setzen(QString& feld, const QString& value) {
    if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
    feld = value;
    SetGeaendert(true);
}

template <typename T>
void PositionsKlasse::Setzen(T& feld, T value) {
    if (feld == value) return;
    feld = value;
    SetGeaendert(true);
}

template <typename T>
void PositionsKlasse::PreisSetzen(T& feld, T value) {
    if (feld == value) return;
    feld = value;
    Preisberechnung();
    SetGeaendert(true);
}

void PositionsKlasse::SetAnmerkung(const QString& value) {
    Setzen(mAnmerkung, value);
}
void PositionsKlasse::SetArtikel(quint64 value) {
    Setzen(mArtikel, value);
}
void PositionsKlasse::SetBerechnen(bool value) {
    PreisSetzen(mBerechnen, value);
}
void PositionsKlasse::SetBeschreibung(const QString& value) {
    Setzen(mBeschreibung, value);
}
void PositionsKlasse::SetBezeichnung(const QString& value) {
    Setzen(mBezeichnung, value);
}
void PositionsKlasse::SetDruckHist(const QString& value) {
    Setzen(mDruckHist, value);
}
void PositionsKlasse::SetEinheit(qint64 value) {
    Setzen(mEinheit, value);
}
void PositionsKlasse::SetEinkaufspreis(double value) {
    PreisSetzen(mEinkaufspreis, value);
}
void PositionsKlasse::SetEinzelpreis(double value) {
    PreisSetzen(mEinzelpreis, value);
}
void PositionsKlasse::SetLieferant(const QString& value) {
    Setzen(mLieferant, value);
}
void PositionsKlasse::SetMenge(double value) {
    PreisSetzen(mMenge, value);
}
void PositionsKlasse::SetPreisrechner(bool value) {
    Setzen(mPreisrechner, value);
}
void PositionsKlasse::SetRabatt(double value) {
    PreisSetzen(mRabatt, value);
}
void PositionsKlasse::SetStatistikgruppe(quint64 value) {
    Setzen(mStatistikgruppe, value);
}
void PositionsKlasse::SetSteuerklasse(quint8 value) {
    PreisSetzen(mSteuerklasse, value);
}
void PositionsKlasse::SetZeigen(bool value) {
    Setzen(mZeigen, value);
}

}  // namespace merix
