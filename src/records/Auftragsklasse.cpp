#include "records/Auftragsklasse.h"

#include <stdexcept>

#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "preferences/Prefs.h"
#include "records/Angebotsklasse.h"
#include "records/Editorrueckmeldung.h"
#include "records/PositionsGruppenListenKlasse.h"

namespace merix {

using Merixmodul::DatumKopie;
using Merixmodul::FeldDatum;

namespace {

QString Einstellung(const char* schluessel, const char* standard) {
    return Prefs::PrefGetString(QLatin1String(schluessel), QString::fromUtf8(standard), true,
                                false);
}

}  // namespace

Auftragsklasse::Auftragsklasse(Editorrueckmeldung* editor, const QString& nummer, quint64 angebot)
    : MeinEditor(editor) {
    SetNummer(nummer);
    if (!mNummer.isEmpty())
        Laden();
    else
        NeuAnlegen(angebot);
}

Auftragsklasse::~Auftragsklasse() = default;

void Auftragsklasse::Laden() {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // The number is matched whole: "%" and "_" in it are no wildcards.
    auto zeilen = datenbank.SQLSelect(
        QStringLiteral("Select * from AktAuftraege where AufNummer like ? escape '\\'"),
        {LikeLiteral(mNummer)});
    // A query that fails is no missing order: taken for one, the next save
    // would replace the stored order by an empty one.
    if (!zeilen)
        throw std::runtime_error(QStringLiteral("Auftrag %1: %2: %3")
                                     .arg(mNummer)
                                     .arg(datenbank.ErrorCode())
                                     .arg(datenbank.ErrorMessage())
                                     .toStdString());
    if (zeilen->AtEnd()) {
        zeilen->Close();
        // A number without a row still gets a list, so that editing, XML
        // and printing need not test for one.
        Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this);
        SetGeaendert(false);
        return;
    }
    const auto feld = [&zeilen](const char* spalte) {
        return zeilen->Field(QLatin1String(spalte));
    };
    const auto text = [&feld](const char* spalte) { return feld(spalte).StringValue(); };
    const auto zahl = [&feld](const char* spalte) { return quint64(feld(spalte).IntegerValue()); };
    SetABNachtext(text("AufABNach"));
    SetAbschlussdatum(FeldDatum(feld("AufAbschlussdatum")));
    SetABVortext(text("AufABVor"));
    Angebot = text("AufAngebot");
    SetAuftragsdatum(FeldDatum(feld("AufAuftragsdatum")));
    SetBemerkungen(text("AufBemerkungen"));
    SetGeschlossen(feld("AufGeschlossen").BooleanValue());
    SetKunde(text("KnNummer"));
    SetAnsprechpartner(zahl("APID"));
    SetLetzteAenderung(FeldDatum(feld("AufLastChange")));
    SetLieferadresse(text("AufLieferadresse"));
    SetLieferdatum(FeldDatum(feld("AufLieferdatum")));
    SetLiefertermin(FeldDatum(feld("AufLiefertermin")));
    SetLSNachtext(text("AufLSNach"));
    SetLSVortext(text("AufLSVor"));
    SetRechnungsadresse(text("AufRechnungsadresse"));
    SetTitel(text("AufTitel"));
    SetVersandart(text("AufVersandart"));
    SetSachbearbeiter(zahl("MitID"));
    SetStatistikgruppe(zahl("stgID"));
    Angebotsdruck = text("AufAngDruck");
    Angebotsdatum = FeldDatum(feld("AufAngDatum"));
    SetABDruck(text("AufABDruck"));
    SetLSDruck(text("AufLSDruck"));
    zeilen->Close();
    Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this, mStatistikgruppe);
    SetGeaendert(false);
}

void Auftragsklasse::NeuAnlegen(quint64 angebot) {
    SetGeschlossen(false);
    SetABNachtext(Einstellung("TextABNach", "Auftragsbestätigung Nachtext"));
    SetAbschlussdatum(std::nullopt);
    SetABVortext(Einstellung("TextABVor", "Auftragsbestätigung Vortext"));
    SetAuftragsdatum(Date::Now());
    SetLetzteAenderung(Date::Now());
    SetLieferdatum(std::nullopt);
    SetLiefertermin(std::nullopt);
    SetLSNachtext(Einstellung("TextLSNach", "Lieferschein Nachtext"));
    SetLSVortext(Einstellung("TextLSVor", "Lieferschein Vortext"));
    if (qint64(angebot) < 1) {
        SetAnsprechpartner(0);
        SetKunde(QString());
        Gruppen = std::make_unique<PositionsGruppenListenKlasse>(this, quint64(0));
        return;
    }
    Angebotsklasse quelle(nullptr, angebot);
    Angebot = quelle.Nummer();
    SetKunde(quelle.Kunde());
    SetAnsprechpartner(quelle.Ansprechpartner());
    SetBemerkungen(quelle.Bemerkungen());
    SetLieferadresse(quelle.Lieferadresse());
    SetLiefertermin(quelle.Liefertermin());
    SetRechnungsadresse(quelle.Rechnungsadresse());
    SetTitel(quelle.Titel());
    SetGeschlossen(false);
    SetSachbearbeiter(quelle.Sachbearbeiter());
    SetStatistikgruppe(quelle.Statistikgruppe());
    Angebotsdruck = quelle.DruckXMLText();
    Angebotsdatum = DatumKopie(quelle.Abgabe());
    // The offer's groups as stored, read from the offer's rows; the order
    // stores them as its own at its first save.
    Gruppen = std::make_unique<PositionsGruppenListenKlasse>(&quelle, mStatistikgruppe);
    Gruppen->Parent = this;
}

void Auftragsklasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (MeinEditor) MeinEditor->Statusaenderung(value);
}

Gruppenbeleg::Schluessel Auftragsklasse::Gruppenschluessel() const {
    return {false, 0, mNummer};
}

void Auftragsklasse::SetABDruck(const QString& value) {
    TextSetzen(mABDruck, value);
}
void Auftragsklasse::SetABNachtext(const QString& value) {
    TextSetzen(mABNachtext, value);
}
void Auftragsklasse::SetAbschlussdatum(const DateOrNone& value) {
    DatumSetzen(mAbschlussdatum, value);
}
void Auftragsklasse::SetABVortext(const QString& value) {
    TextSetzen(mABVortext, value);
}
void Auftragsklasse::SetAnsprechpartner(quint64 value) {
    WertSetzen(mAnsprechpartner, value);
}
void Auftragsklasse::SetAuftragsdatum(const DateOrNone& value) {
    DatumSetzen(mAuftragsdatum, value);
}
void Auftragsklasse::SetAuftragszettelDruck(const QString& value) {
    TextSetzen(mAuftragszettelDruck, value);
}
void Auftragsklasse::SetBemerkungen(const QString& value) {
    TextSetzen(mBemerkungen, value);
}
void Auftragsklasse::SetGeschlossen(bool value) {
    WertSetzen(mGeschlossen, value);
}
void Auftragsklasse::SetKunde(const QString& value) {
    TextSetzen(mKunde, value);
}
void Auftragsklasse::SetLetzteAenderung(const DateOrNone& value) {
    DatumSetzen(mLetzteAenderung, value);
}
void Auftragsklasse::SetLieferadresse(const QString& value) {
    TextSetzen(mLieferadresse, value);
}
void Auftragsklasse::SetLieferdatum(const DateOrNone& value) {
    DatumSetzen(mLieferdatum, value);
}
void Auftragsklasse::SetLiefertermin(const DateOrNone& value) {
    DatumSetzen(mLiefertermin, value);
}
void Auftragsklasse::SetLSDruck(const QString& value) {
    TextSetzen(mLSDruck, value);
}
void Auftragsklasse::SetLSNachtext(const QString& value) {
    TextSetzen(mLSNachtext, value);
}
void Auftragsklasse::SetLSVortext(const QString& value) {
    TextSetzen(mLSVortext, value);
}
void Auftragsklasse::SetNummer(const QString& value) {
    TextSetzen(mNummer, value);
}
void Auftragsklasse::SetRechnungsadresse(const QString& value) {
    TextSetzen(mRechnungsadresse, value);
}
void Auftragsklasse::SetSachbearbeiter(quint64 value) {
    WertSetzen(mSachbearbeiter, value);
}
void Auftragsklasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    if (Gruppen) Gruppen->SetStatistikgruppe(value);
    SetGeaendert(true);
}
void Auftragsklasse::SetTitel(const QString& value) {
    TextSetzen(mTitel, value);
}
void Auftragsklasse::SetVersandart(const QString& value) {
    TextSetzen(mVersandart, value);
}

}  // namespace merix
