#include "records/Rechnungsklasse.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Dokumentablage.h"
#include "database/Nummernvorlagen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "records/Auftragsklasse.h"
#include "records/Belegdruck.h"
#include "records/Druckvariable.h"
#include "records/Kundenklasse.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/Steuersaetze.h"

namespace merix {

using Merixmodul::DatumAusSQLText;
using Merixmodul::DatumGleich;
using Merixmodul::DatumKopie;
using Merixmodul::FeldDatum;
using Merixmodul::SQLDatumZeit;
using Merixmodul::TextGleich;
using Merixmodul::XMLKnotenLesen;
using Merixmodul::XMLNameIst;
using Merixmodul::XMLTextwert;
using Merixmodul::XMLWertSetzen;

namespace {

const QString kElementname = QStringLiteral("Rechnungsklasse");
const QString kAuftragselement = QStringLiteral("Auftragsklasse");
const QString kKundenelement = QStringLiteral("Kundenklasse");

// The key columns are matched whole: "%" and "_" in a number are no
// wildcards, and the letter case of A to Z does not count.
const QString kNummerGleich = QStringLiteral(" where RngNummer = ? collate nocase");

// The table keeps no change stamp: what tells one invoice stored under a
// number from another is what its save wrote.
const QString kStand =
    QStringLiteral(
        "Select RngNummer, ifnull(RngTitel, '') || char(1) || ifnull(KnNummer, '') || char(1) "
        "|| ifnull(AufNummer, '') || char(1) || ifnull(RngAuftrag, '') || char(1) || "
        "ifnull(RngArbeiten, '') || char(1) || ifnull(RngDatum, '') || char(1) || "
        "ifnull(RngStornodatum, '') || char(1) || ifnull(RngDruck, '') || char(1) || "
        "ifnull(RngNetto, '') || char(1) || ifnull(RngBrutto, '') || char(1) || "
        "ifnull(RngSteuer, '') || char(1) || ifnull(RngKunde, '') || char(1) || "
        "ifnull(RngVortext, '') || char(1) || ifnull(RngNachtext, '') || char(1) || "
        "ifnull(RngZahlungsziel, '') || char(1) || ifnull(RngAP, '') from Rechnungen") +
    kNummerGleich;

QString Einstellung(const char* schluessel, const char* standard) {
    return Prefs::PrefGetString(QLatin1String(schluessel), QString::fromUtf8(standard), true,
                                false);
}

// The same moment, or both without a date.
bool DatumUnveraendert(const DateOrNone& wert, const DateOrNone& kopie) {
    return wert ? DatumGleich(*wert, kopie) : !kopie;
}

std::unique_ptr<Auftragsklasse> GespeicherterAuftrag(const QString& nummer) {
    return std::make_unique<Auftragsklasse>(nullptr, nummer, 0);
}

// The order's document as the save stores it: under the number and with the
// time stamp of that save, which the order takes over only once the save is
// committed.
QString Auftragsschnappschuss(const Auftragsklasse& auftrag,
                              const Auftragsklasse::Speicherung& speicherung) {
    XmlDocument dokument = auftrag.XML();
    XmlElement wurzel = dokument.DocumentElement();
    SQLDatumZeit(wurzel, QStringLiteral("LetzteAenderung"), speicherung.Zeitpunkt);
    if (auftrag.Nummer() != speicherung.Nummer) {
        const XmlElement alt = wurzel.FirstChildElement(QStringLiteral("Nummer"));
        if (!alt.IsNull()) wurzel.RemoveChild(alt);
        XMLWertSetzen(wurzel, QStringLiteral("Nummer"), speicherung.Nummer, true);
    }
    return dokument.ToString();
}

// The order of a stored snapshot; nothing when the text is no order
// document.
std::unique_ptr<Auftragsklasse> AuftragAusSchnappschuss(const QString& text) {
    try {
        const XmlDocument dokument(text);
        const XmlElement wurzel = dokument.DocumentElement();
        if (wurzel.IsNull() || !XMLNameIst(wurzel, kAuftragselement)) return nullptr;
        return std::make_unique<Auftragsklasse>(nullptr, wurzel);
    } catch (const XmlException&) {
        return nullptr;
    }
}

}  // namespace

Rechnungsklasse::Rechnungsklasse(const Auftragsklasse& auftrag, const QString& nummer) {
    QString rechnungsnummer = nummer;
    if (rechnungsnummer.isEmpty()) rechnungsnummer = Merixmodul::NaechsteRechnungsnummer();
    if (rechnungsnummer.isEmpty()) rechnungsnummer = auftrag.Nummer();
    Arbeiten.clear();
    Auftragsnummer = auftrag.Nummer();
    // The order as stored, with its groups and their sums; unsaved edits of
    // the object handed in stay with it.
    Auftrag = GespeicherterAuftrag(Auftragsnummer);
    Datum = Date::Now();
    DruckString.clear();
    FullTax = Merixmodul::Vollsteuersatz();
    ReducedTax = Merixmodul::ReduzierterSteuersatz();
    SetKundenNummer(Auftrag->Kunde());
    // Also without a customer number: the invoice then holds an empty
    // customer with one empty contact.
    if (!Kunde) Kunde = std::make_shared<Kundenklasse>(mKundennummer);
    Nachtext = Einstellung("TextRgNach", "Nachtext Rechnung");
    Nummer = rechnungsnummer;
    Stornodatum.reset();
    Titel = auftrag.Titel();
    Vortext = Einstellung("TextRgVor", "Vortext Rechnung");
    if (Kunde) Zahlungsziel = Kunde->Zahlungsziel;
    // The placeholder stays in the text; print fills in the due date.
    if (Zahlungsziel.isEmpty())
        Zahlungsziel = Einstellung("StandardZahlungsziel", "Zahlbar bis <Q07> ohne Abzug.");
    AnsprechpartnerID = Auftrag->Ansprechpartner();
    Bruttoberechnung();
}

Rechnungsklasse::Rechnungsklasse(const QString& nummer) {
    Nummer = nummer;
    Laden();
    if (!Datum) Datum = Date::Now();
    Bruttoberechnung();
}

Rechnungsklasse::Rechnungsklasse(const XmlElement& element) {
    ReadXML(element);
}

Rechnungsklasse::~Rechnungsklasse() = default;

void Rechnungsklasse::Laden() {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    auto zeilen =
        datenbank.SQLSelect(QStringLiteral("Select * from Rechnungen") + kNummerGleich, {Nummer});
    if (!zeilen)
        throw std::runtime_error(QStringLiteral("Rechnung %1: %2: %3")
                                     .arg(Nummer)
                                     .arg(datenbank.ErrorCode())
                                     .arg(datenbank.ErrorMessage())
                                     .toStdString());
    if (zeilen->AtEnd()) {
        zeilen->Close();
        return;
    }
    const auto feld = [&zeilen](const char* spalte) {
        return zeilen->Field(QLatin1String(spalte));
    };
    const auto text = [&feld](const char* spalte) { return feld(spalte).StringValue(); };
    mGespeicherteNummer = Nummer;
    Titel = text("RngTitel");
    SetKundenNummer(text("KnNummer"));
    Auftragsnummer = text("AufNummer");
    const QString auftragsschnappschuss = text("RngAuftrag");
    Arbeiten = text("RngArbeiten");
    Datum = FeldDatum(feld("RngDatum"));
    Stornodatum = FeldDatum(feld("RngStornodatum"));
    DruckString = text("RngDruck");
    Nettosumme = feld("RngNetto").DoubleValue();
    ReducedTax = feld("RngRedTax").DoubleValue();
    FullTax = feld("RngFullTax").DoubleValue();
    ReducedTaxAmount = feld("RngRedTaxamount").DoubleValue();
    FullTaxAmount = feld("RngFullTaxamount").DoubleValue();
    const QString kundenschnappschuss = text("RngKunde");
    Vortext = text("RngVortext");
    Nachtext = text("RngNachtext");
    Zahlungsziel = text("RngZahlungsziel");
    const quint64 ansprechpartner = quint64(feld("RngAP").IntegerValue());
    zeilen->Close();
    mGespeichert = Merixmodul::ZeilenstandLesen(datenbank, kStand, {Nummer});
    if (!mGespeichert) Merixmodul::Lesefehler(datenbank, QStringLiteral("Rechnung ") + Nummer);

    // Read after the row is closed: loading the order and the customer runs
    // statements of its own.
    AuftragLaden(auftragsschnappschuss);
    KundeLaden(kundenschnappschuss);
    // The stored contact replaces the first one a customer number brought.
    AnsprechpartnerID = ansprechpartner;
}

void Rechnungsklasse::AuftragLaden(const QString& schnappschuss) {
    // The order as invoiced comes first: the live order may have been
    // edited since, and an issued invoice must show what it billed.
    if (!schnappschuss.isEmpty()) {
        if (auto auftrag = AuftragAusSchnappschuss(schnappschuss)) {
            // The snapshot as read is the order's unchanged state. Its groups
            // and positions are read through their setters and would stay
            // marked, so that a later edit of a position never reached the
            // order and the invoice closed without asking.
            if (auftrag->Gruppen) {
                std::vector<quint64> kennungen;
                for (const auto& gruppe : auftrag->Gruppen->Gruppen)
                    kennungen.push_back(gruppe->Kennung);
                auftrag->Gruppen->Gespeichert(kennungen);
            }
            Auftrag = std::move(auftrag);
            return;
        }
        Dialogs::Current().MsgBox(
            QStringLiteral("Der mit der Rechnung %1 gespeicherte Auftrag ist nicht lesbar. "
                           "Die Rechnung zeigt den Auftrag %2, wie er jetzt gespeichert ist.")
                .arg(Nummer, Auftragsnummer));
    }
    Auftrag = GespeicherterAuftrag(Auftragsnummer);
}

void Rechnungsklasse::KundeLaden(const QString& schnappschuss) {
    if (schnappschuss.isEmpty()) {
        if (!mKundennummer.isEmpty()) Kunde = std::make_shared<Kundenklasse>(mKundennummer);
        return;
    }
    if (!schnappschuss.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) return;
    if (auto kunde = Kundenklasse::AusSchnappschuss(schnappschuss)) {
        // The customer as issued stays, also when the customer has since
        // been renumbered: the row's number is the link to the customer and
        // is what a save writes. Only a row without a link takes the
        // snapshot's number.
        // The snapshot as read is the customer's unchanged state.
        kunde->SetOldValues();
        Kunde = std::move(kunde);
        if (mKundennummer.isEmpty()) mKundennummer = Kunde->Nummer;
        return;
    }
    if (!mKundennummer.isEmpty()) Kunde = std::make_shared<Kundenklasse>(mKundennummer);
}

void Rechnungsklasse::SetKundenNummer(const QString& value) {
    if (Merixmodul::NummernGleich(mKundennummer, value)) return;
    mKundennummer = value;
    if (value.isEmpty()) {
        Kunde.reset();
        AnsprechpartnerID = 0;
        return;
    }
    Kunde = std::make_shared<Kundenklasse>(value);
    AnsprechpartnerID = Kunde->Ansprechpartner.empty() ? 0 : Kunde->Ansprechpartner.front()->ID;
}

Dokumentkopf Rechnungsklasse::Kopf() const {
    Dokumentkopf kopf{Titel, mKundennummer, AnsprechpartnerID, {}, {}, 0};
    if (Auftrag) {
        const Dokumentkopf auftrag = Auftrag->Kopf();
        kopf.Bemerkungen = auftrag.Bemerkungen;
        kopf.Rechnungsadresse = auftrag.Rechnungsadresse;
        kopf.Statistikgruppe = auftrag.Statistikgruppe;
    }
    return kopf;
}

void Rechnungsklasse::SetKopf(const Dokumentkopf& kopf) {
    // A new customer brings its first contact: the contact is compared with
    // the one before.
    const quint64 ansprechpartner = AnsprechpartnerID;
    Titel = kopf.Titel;
    if (kopf.Kunde != mKundennummer) SetKundenNummer(kopf.Kunde);
    if (kopf.Ansprechpartner != ansprechpartner) AnsprechpartnerID = kopf.Ansprechpartner;
    if (!Auftrag) return;
    Dokumentkopf auftrag = Auftrag->Kopf();
    auftrag.Bemerkungen = kopf.Bemerkungen;
    auftrag.Rechnungsadresse = kopf.Rechnungsadresse;
    auftrag.Statistikgruppe = kopf.Statistikgruppe;
    Auftrag->SetKopf(auftrag);
}

void Rechnungsklasse::Bruttoberechnung() {
    if (!Auftrag || !Auftrag->Gruppen) {
        FullTaxAmount = ReducedTaxAmount = FullTaxBetrag = ReducedTaxBetrag = 0;
        Umsatzsteuer = Nettosumme = Bruttosumme = 0;
        return;
    }
    PositionsGruppenListenKlasse& gruppen = *Auftrag->Gruppen;
    // At the invoice's own rates: an invoice keeps the tax it was issued
    // with when the client's rates change.
    gruppen.Summieren(Steuersaetze{FullTax, ReducedTax});
    // One order of rounding for what is printed and what is stored: each tax
    // class to the cent, then the classes summed. Sums of cent amounts in
    // binary carry stray digits that differ with the order of adding, and
    // a stored 0.33000000000000007 is not the printed 0,33 that a list
    // filter for the amount looks for.
    using Merixmodul::AufCentRunden;
    Nettosumme = Umsatzsteuer = 0;
    for (int klasse = 0; klasse < Steuerklassensummen::kSteuerklassen; ++klasse) {
        Nettosumme += AufCentRunden(gruppen.NettoSummen[std::size_t(klasse)]);
        Umsatzsteuer += AufCentRunden(gruppen.Steuersummen[std::size_t(klasse)]);
    }
    FullTaxAmount = AufCentRunden(gruppen.NettoSummen[0]);
    ReducedTaxAmount = AufCentRunden(gruppen.NettoSummen[1]);
    FullTaxBetrag = AufCentRunden(gruppen.Steuersummen[0]);
    ReducedTaxBetrag = AufCentRunden(gruppen.Steuersummen[1]);
    Nettosumme = AufCentRunden(Nettosumme);
    Umsatzsteuer = AufCentRunden(Umsatzsteuer);
    // A class's gross is its net plus its tax, so the classes' gross figures
    // sum to the same cents.
    Bruttosumme = AufCentRunden(Nettosumme + Umsatzsteuer);
}

bool Rechnungsklasse::Changed() const {
    if (AnsprechpartnerID != AltAnsprechpartnerID) return true;
    if (Auftrag && Auftrag->Changed()) return true;
    if (Kunde && Kunde->Changed()) return true;
    if (!DatumUnveraendert(Datum, AltDatum)) return true;
    if (!TextGleich(DruckString, AltDruckstring)) return true;
    if (FullTax != AltFullTax || FullTaxAmount != AltFullTaxAmount) return true;
    if (!TextGleich(Nachtext, AltNachtext)) return true;
    if (Nettosumme != AltNettosumme || Umsatzsteuer != AltUmsatzsteuer ||
        ReducedTax != AltReducedTax || ReducedTaxAmount != AltReducedTaxAmount)
        return true;
    if (!DatumUnveraendert(Stornodatum, AltStornodatum)) return true;
    return !TextGleich(Titel, AltTitel) || !TextGleich(Vortext, AltVortext) ||
           !TextGleich(Zahlungsziel, AltZahlungsziel);
}

void Rechnungsklasse::SetOldValues() {
    AltDatum = DatumKopie(Datum);
    AltStornodatum = DatumKopie(Stornodatum);
    AltAnsprechpartnerID = AnsprechpartnerID;
    AltDruckstring = DruckString;
    AltFullTax = FullTax;
    AltFullTaxAmount = FullTaxAmount;
    AltNachtext = Nachtext;
    AltNettosumme = Nettosumme;
    AltReducedTax = ReducedTax;
    AltReducedTaxAmount = ReducedTaxAmount;
    AltTitel = Titel;
    AltUmsatzsteuer = Umsatzsteuer;
    AltVortext = Vortext;
    AltZahlungsziel = Zahlungsziel;
}

XmlDocument Rechnungsklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    const auto zahl = [&wurzel](const char* name, double wert) {
        // The shortest text that reads back to the same double.
        wurzel.SetAttribute(QLatin1String(name), Str(wert));
    };
    const auto dokumentAnhaengen = [&wurzel](const XmlDocument& teil) {
        if (!teil.IsNull() && !teil.DocumentElement().IsNull())
            wurzel.AppendCopy(teil.DocumentElement());
    };
    wurzel.SetAttribute(QStringLiteral("AnsprechpartnerID"), QString::number(AnsprechpartnerID));
    XMLWertSetzen(wurzel, QStringLiteral("Arbeiten"), Arbeiten, true);
    if (Auftrag) dokumentAnhaengen(Auftrag->XML());
    XMLWertSetzen(wurzel, QStringLiteral("Auftragsnummer"), Auftragsnummer, true);
    SQLDatumZeit(wurzel, QStringLiteral("Datum"), Datum);
    XMLWertSetzen(wurzel, QStringLiteral("DruckString"), DruckString, true);
    zahl("FullTax", FullTax);
    zahl("FullTaxAmount", FullTaxAmount);
    if (Kunde) dokumentAnhaengen(Kunde->XML());
    XMLWertSetzen(wurzel, QStringLiteral("KundenNummer"), mKundennummer, true);
    XMLWertSetzen(wurzel, QStringLiteral("Nachtext"), Nachtext, true);
    zahl("Nettosumme", Nettosumme);
    XMLWertSetzen(wurzel, QStringLiteral("Nummer"), Nummer, true);
    zahl("ReducedTax", ReducedTax);
    zahl("ReducedTaxAmount", ReducedTaxAmount);
    SQLDatumZeit(wurzel, QStringLiteral("Stornodatum"), Stornodatum);
    XMLWertSetzen(wurzel, QStringLiteral("Titel"), Titel, true);
    zahl("Umsatzsteuer", Umsatzsteuer);
    XMLWertSetzen(wurzel, QStringLiteral("Vortext"), Vortext, true);
    XMLWertSetzen(wurzel, QStringLiteral("Zahlungsziel"), Zahlungsziel, true);
    return dokument;
}

void Rechnungsklasse::ReadXML(const XmlElement& element) {
    if (element.IsNull() || !element.IsElement() || !XMLNameIst(element, kElementname)) return;

    static const std::pair<QString, QString Rechnungsklasse::*> kTexte[] = {
        {QStringLiteral("Arbeiten"), &Rechnungsklasse::Arbeiten},
        {QStringLiteral("Auftragsnummer"), &Rechnungsklasse::Auftragsnummer},
        {QStringLiteral("DruckString"), &Rechnungsklasse::DruckString},
        {QStringLiteral("Nachtext"), &Rechnungsklasse::Nachtext},
        {QStringLiteral("Nummer"), &Rechnungsklasse::Nummer},
        {QStringLiteral("Titel"), &Rechnungsklasse::Titel},
        {QStringLiteral("Vortext"), &Rechnungsklasse::Vortext},
        {QStringLiteral("Zahlungsziel"), &Rechnungsklasse::Zahlungsziel},
    };
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        // Text and comments between the values hold none.
        if (!kind.IsElement()) continue;
        if (XMLNameIst(kind, kAuftragselement)) {
            Auftrag = std::make_unique<Auftragsklasse>(nullptr, kind);
            continue;
        }
        if (XMLNameIst(kind, kKundenelement)) {
            Kunde = std::make_shared<Kundenklasse>(kind);
            continue;
        }
        if (XMLNameIst(kind, QStringLiteral("KundenNummer"))) {
            // The customer as issued, read just before, stays: loading it
            // afresh would show today's customer on an issued invoice.
            const QString nummer = XMLTextwert(kind);
            if (Kunde && Merixmodul::NummernGleich(Kunde->Nummer, nummer))
                mKundennummer = nummer;
            else
                SetKundenNummer(nummer);
            continue;
        }
        for (const auto& [name, feld] : kTexte) {
            if (!XMLNameIst(kind, name)) continue;
            this->*feld = XMLTextwert(kind);
            break;
        }
    }

    // After the children: the stored contact replaces the first contact
    // that the customer number brought.
    const Dictionary<QString> attribute = XMLKnotenLesen(element);
    if (const QString* text = attribute.Find(QStringLiteral("AnsprechpartnerID")))
        AnsprechpartnerID = Merixmodul::SchluesselAusText(*text);
    const auto datum = [&attribute](const char* name, DateOrNone& feld) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            feld = DatumAusSQLText(*text);
    };
    const auto zahl = [&attribute](const char* name, double& feld) {
        if (const QString* text = attribute.Find(QLatin1String(name)))
            feld = Merixmodul::ZahlAusText(*text);
    };
    datum("Datum", Datum);
    zahl("FullTax", FullTax);
    zahl("FullTaxAmount", FullTaxAmount);
    zahl("Nettosumme", Nettosumme);
    zahl("ReducedTax", ReducedTax);
    zahl("ReducedTaxAmount", ReducedTaxAmount);
    datum("Stornodatum", Stornodatum);
    zahl("Umsatzsteuer", Umsatzsteuer);
}

void Rechnungsklasse::SetDictionaryValues(Dictionary<QVariant>& werte) {
    using Merixmodul::FormatierteDruckvariable;
    Bruttoberechnung();
    if (Auftrag) Auftrag->SetDictionaryValues(werte);
    std::vector<Druckvariable> variablen{
        {QStringLiteral("rnr"), Nummer},
        {QStringLiteral("rtt"), Titel},
        FormatierteDruckvariable(QStringLiteral("rdt"), QVariant::fromValue(Datum)),
    };
    if (Auftrag) variablen.push_back({QStringLiteral("rad"), Auftrag->Rechnungsadresse()});
    variablen.insert(variablen.end(),
                     {
                         {QStringLiteral("rvt"), Vortext},
                         {QStringLiteral("rnt"), Nachtext},
                         // The due-date placeholder stays for the form's text.
                         {QStringLiteral("rzz"), Zahlungsziel},
                         FormatierteDruckvariable(QStringLiteral("rns"), Nettosumme),
                         FormatierteDruckvariable(QStringLiteral("rus"), Umsatzsteuer),
                         FormatierteDruckvariable(QStringLiteral("rbs"), Bruttosumme),
                         FormatierteDruckvariable(QStringLiteral("rtp"), ReducedTax),
                         FormatierteDruckvariable(QStringLiteral("rta"), ReducedTaxAmount),
                         FormatierteDruckvariable(QStringLiteral("rtb"), ReducedTaxBetrag),
                         FormatierteDruckvariable(QStringLiteral("rfp"), FullTax),
                         FormatierteDruckvariable(QStringLiteral("rfa"), FullTaxAmount),
                         FormatierteDruckvariable(QStringLiteral("rfb"), FullTaxBetrag),
                     });
    Merixmodul::DruckvariablenSetzen(variablen, werte);
}

std::optional<bool> Rechnungsklasse::NummerVergeben() const {
    // The row this invoice was loaded from or saved under is its own.
    if (!mGespeicherteNummer.isEmpty() && Merixmodul::NummernGleich(mGespeicherteNummer, Nummer))
        return false;
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    const QVariant anzahl = datenbank.SelectValue(
        QStringLiteral("Select count(*) from Rechnungen") + kNummerGleich, {Nummer});
    if (datenbank.Error()) {
        Merixmodul::DatenbankFehlerMelden();
        return std::nullopt;
    }
    return anzahl.toLongLong() > 0;
}

bool Rechnungsklasse::SaveToDatabase() {
    Merixmodul::OffeneDatenbank();
    // An invoice bills an order: a row without one would be an invoice of
    // nothing, which the invoice list and the deletes cannot place.
    if (!Auftrag) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Diese Rechnung hat keinen Auftrag und kann nicht gesichert werden."));
        return false;
    }
    Bruttoberechnung();
    // Saving replaces the rows of the number: a new invoice given the number
    // of another would wipe an issued invoice.
    const std::optional<bool> vergeben = NummerVergeben();
    if (!vergeben) return false;
    if (*vergeben) {
        Dialogs::Current().MsgBox(QStringLiteral("Diese Rechnungsnummer ist bereits vergeben!"));
        return false;
    }

    // The order as invoiced is written only with edits of its own or when no
    // order of its number is stored: written unchanged, it would put back the
    // state of the invoice over later edits of the order, as when an old
    // invoice is cancelled.
    std::optional<Auftragsklasse::Speicherung> auftrag;
    if (Auftrag &&
        (Auftrag->Changed() || !Merixmodul::AuftragsnummerVorhanden(Auftrag->Nummer()))) {
        // Asked before the unit of work opens, so that no transaction waits
        // on the user; giving no number ends the save quietly.
        auftrag = Auftrag->SpeichernVorbereiten();
        if (!auftrag) return false;
    }
    const QString auftragsnummer = auftrag ? auftrag->Nummer : Auftragsnummer;
    if (!ZeileFortschreiben(
            [&] { return InDatenbankSchreiben(auftrag ? &*auftrag : nullptr, auftragsnummer); })) {
        if (auftrag) Auftrag->VerweigerungMelden(*auftrag);
        return false;
    }
    if (auftrag) Auftrag->Gespeichert(*auftrag);
    Auftragsnummer = auftragsnummer;
    mGespeicherteNummer = Nummer;
    SetOldValues();
    // The customer is stored as the snapshot just written.
    if (Kunde) Kunde->SetOldValues();
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Auftraege);
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Rechnungen);
    return true;
}

bool Rechnungsklasse::ZeileFortschreiben(const std::function<bool()>& schreiben) {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    const SqlWerte schluessel{Nummer};
    bool veraltet = false;
    std::optional<Merixmodul::Zeilenstand> stand;
    if (!Merixmodul::Arbeitseinheit([&] {
            if (mGespeichert && Merixmodul::NummernGleich(mGespeicherteNummer, Nummer)) {
                const auto unveraendert =
                    Merixmodul::ZeilenstandPruefen(datenbank, kStand, schluessel, *mGespeichert);
                if (!unveraendert) return false;
                veraltet = !*unveraendert;
                if (veraltet) return false;
            }
            if (!schreiben()) return false;
            stand = Merixmodul::ZeilenstandLesen(datenbank, kStand, schluessel);
            return stand.has_value();
        })) {
        if (veraltet) Merixmodul::VeraltetMelden(QStringLiteral("Die Rechnung „%1“").arg(Nummer));
        return false;
    }
    mGespeichert = stand;
    return true;
}

bool Rechnungsklasse::InDatenbankSchreiben(Auftragsklasse::Speicherung* auftrag,
                                           const QString& auftragsnummer) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    if (!datenbank.SQLExecute(QStringLiteral("Delete from Rechnungen") + kNummerGleich, {Nummer}))
        return false;

    DatabaseRecord zeile;
    zeile.Column(QStringLiteral("RngNummer"), Nummer);
    zeile.Column(QStringLiteral("RngTitel"), Titel);
    zeile.Column(QStringLiteral("AufNummer"), auftragsnummer);
    zeile.Column(QStringLiteral("KnNummer"), mKundennummer);
    zeile.Column(QStringLiteral("RngArbeiten"), Arbeiten);
    if (Datum) zeile.DateColumn(QStringLiteral("RngDatum"), Datum);
    if (Stornodatum)
        zeile.DateColumn(QStringLiteral("RngStornodatum"), Stornodatum);
    else
        zeile.Column(QStringLiteral("RngStornodatum"), QStringLiteral("0000-00-00"));
    zeile.Column(QStringLiteral("RngDruck"), DruckString);
    if (auftrag) {
        if (!Auftrag->InDatenbankSchreiben(*auftrag)) return false;
        zeile.Column(QStringLiteral("RngAuftrag"), Auftragsschnappschuss(*Auftrag, *auftrag));
    } else if (Auftrag) {
        zeile.Column(QStringLiteral("RngAuftrag"), Auftrag->XML().ToString());
    }
    zeile.DoubleColumn(QStringLiteral("RngNetto"), Nettosumme);
    zeile.DoubleColumn(QStringLiteral("RngRedTax"), ReducedTax);
    zeile.DoubleColumn(QStringLiteral("RngFullTax"), FullTax);
    zeile.DoubleColumn(QStringLiteral("RngRedTaxamount"), ReducedTaxAmount);
    zeile.DoubleColumn(QStringLiteral("RngFullTaxamount"), FullTaxAmount);
    zeile.DoubleColumn(QStringLiteral("RngSteuer"), Umsatzsteuer);
    zeile.DoubleColumn(QStringLiteral("RngBrutto"), Bruttosumme);
    if (Kunde) zeile.Column(QStringLiteral("RngKunde"), Kunde->XML().ToString());
    zeile.Column(QStringLiteral("RngVortext"), Vortext);
    zeile.Column(QStringLiteral("RngNachtext"), Nachtext);
    zeile.Column(QStringLiteral("RngZahlungsziel"), Zahlungsziel);
    zeile.IntegerColumn(QStringLiteral("RngAP"), qint64(AnsprechpartnerID));
    if (!datenbank.InsertRecord(QStringLiteral("Rechnungen"), zeile)) return false;

    // The invoiced order leaves the current orders.
    return datenbank.SQLExecute(
        QStringLiteral("Update AktAuftraege set AufAktuell=0 where AufNummer = ? collate nocase"),
        {auftragsnummer});
}

bool Rechnungsklasse::Gespeichert() const {
    return mGespeichert && mGespeichert->Vorhanden &&
           Merixmodul::NummernGleich(mGespeicherteNummer, Nummer);
}

QString Rechnungsklasse::CreatePDF(bool mitKopfbogen, bool oeffnen) {
    return Drucken(false, mitKopfbogen, oeffnen);
}

void Rechnungsklasse::CreateGutschrift(bool mitKopfbogen, bool oeffnen) {
    Drucken(true, mitKopfbogen, oeffnen);
}

QString Rechnungsklasse::Drucken(bool gutschrift, bool mitKopfbogen, bool oeffnen) {
    // The folder and the file are named by the number, which every invoice
    // is made with.
    if (Nummer.isEmpty()) return {};
    Dokumentausgabe::Druckauftrag auftrag;
    auftrag.Formularcode = gutschrift ? QStringLiteral("GS") : QStringLiteral("RG");
    auftrag.Praefix = gutschrift ? QStringLiteral("Gutschrift_") : QStringLiteral("Rechnung_");
    auftrag.Nummer = Nummer;
    auftrag.MitKopfbogen = mitKopfbogen;
    auftrag.Oeffnen = oeffnen;
    auftrag.Ordner = [this] { return Merixmodul::RechnungsOrdner(Nummer); };
    auftrag.VariablenSetzen = [this](Dictionary<QVariant>& werte) {
        SetDictionaryValues(werte);
        // Contact and customer as the order has them; the invoice's own
        // customer number and contact are not printed.
        if (Auftrag) Merixmodul::AnsprechpartnerwerteSetzen(Auftrag->Ansprechpartner(), werte);
    };
    if (!gutschrift)
        auftrag.VerweisSetzen = [this](const QString& verweis) { DruckVermerken(verweis); };
    return Merixmodul::BelegDrucken(std::move(auftrag), Auftrag ? Auftrag->Gruppen.get() : nullptr);
}

void Rechnungsklasse::DruckVermerken(const QString& verweis) {
    // An invoice not stored under its number yet keeps the reference for
    // its save.
    if (!Gespeichert()) {
        DruckString = verweis;
        return;
    }
    if (!ZeileFortschreiben([&] {
            return Merixmodul::OffeneDatenbank().SQLExecute(
                QStringLiteral("Update Rechnungen set RngDruck = ?") + kNummerGleich,
                {verweis, Nummer});
        }))
        return;
    // Only the reference counts as saved: other edits still wait for theirs.
    DruckString = verweis;
    AltDruckstring = verweis;
}

}  // namespace merix
