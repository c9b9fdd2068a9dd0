/*
 * Fills the ordered groups of one document from rows or XML, adds up their tax class sums and
 * writes them back. While the list is being filled, mIsLoading holds back the summing that each
 * group asks for, and one Summieren at the end does it for all of them. Saving takes two steps:
 * InDatenbankSchreiben writes rows and hands out the new keys without touching the objects, and
 * Gespeichert brings the keys in after the commit. Edits travel upwards through SetGeaendert to
 * the document, new sums through Summieren to the editor in ReportTo.
 */
#include "records/PositionsGruppenListenKlasse.h"

#include <stdexcept>
#include <utility>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Loeschen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "records/Gruppenbeleg.h"
#include "records/Gruppenlistenanzeige.h"
#include "records/PositionsGruppenKlasse.h"

namespace merix {

namespace {

const QString kElementname = QStringLiteral("Positionsgruppenliste");

}  // namespace

PositionsGruppenListenKlasse::PositionsGruppenListenKlasse(Gruppenbeleg* dokument)
    : Parent(dokument) {}

PositionsGruppenListenKlasse::PositionsGruppenListenKlasse(Gruppenbeleg* dokument,
                                                           quint64 statistikgruppe)
    : Parent(dokument) {
    mIsLoading = true;
    if (!dokument) {
        Dialogs::Current().MsgBox(QStringLiteral("Falsche Gruppendefinition"));
    } else {
        const Gruppenbeleg::Schluessel beleg = dokument->Gruppenschluessel();
        SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
        std::unique_ptr<RecordSet> zeilen;
        bool abgefragt = false;
        // The key is compared as a signed number, so 0 and values beyond the signed range count as
        // an offer without id, and no query is run.
        if (beleg.Angebot && qint64(beleg.AngebotsID) > 0) {
            abgefragt = true;
            zeilen = datenbank.SQLSelect(
                QStringLiteral("Select * from PosGruppen where AngID=? order by GrpNummer"),
                {qint64(beleg.AngebotsID)});
        } else if (!beleg.Angebot && !beleg.Auftragsnummer.isEmpty()) {
            abgefragt = true;
            zeilen = datenbank.SQLSelect(QStringLiteral("Select * from PosGruppen where ") +
                                             Merixmodul::kAuftragsgruppen +
                                             QStringLiteral(" order by GrpNummer"),
                                         {beleg.Auftragsnummer});
        }
        // A missing record set is an error only if a query was run; without one it just means that
        // the document has no stored groups.
        if (abgefragt && !zeilen)
            throw std::runtime_error(QStringLiteral("Positionsgruppen: %1: %2")
                                         .arg(datenbank.ErrorCode())
                                         .arg(datenbank.ErrorMessage())
                                         .toStdString());
        for (; zeilen && !zeilen->AtEnd(); zeilen->MoveNext())
            Gruppen.push_back(std::make_shared<PositionsGruppenKlasse>(*this, *zeilen));
        // This comes after the groups are loaded, so that those without a statistics group receive
        // the value, and before the flag is cleared, since a value other than 0 marks the list
        // changed.
        SetStatistikgruppe(statistikgruppe);
        SetGeaendert(false);
    }
    mIsLoading = false;
    Summieren();
}

PositionsGruppenListenKlasse::PositionsGruppenListenKlasse(Gruppenbeleg* dokument,
                                                           const XmlElement& element)
    : Parent(dokument) {
    ReadXML(element);
}

bool PositionsGruppenListenKlasse::InDatenbankSchreiben(const Gruppenbeleg::Schluessel* beleg,
                                                        std::vector<quint64>& kennungen) const {
    if (beleg) {
        const bool geloescht = beleg->Angebot
                                   ? Merixmodul::GruppenDesAngebotsLoeschen(beleg->AngebotsID)
                                   : Merixmodul::GruppenDesAuftragsLoeschen(beleg->Auftragsnummer);
        if (!geloescht) return false;
    }
    // The keys are collected in a local vector and handed over only when every group is written,
    // so a failure halfway leaves the caller's vector as it was.
    std::vector<quint64> neu(Gruppen.size(), 0);
    for (std::size_t i = 0; i < Gruppen.size(); ++i)
        if (!Gruppen[i]->InDatenbankSchreiben(beleg, qint64(i), neu[i])) return false;
    kennungen = std::move(neu);
    return true;
}

void PositionsGruppenListenKlasse::Gespeichert(const std::vector<quint64>& kennungen) {
    // Keys and groups are matched by index, so Gruppen must keep its order and length between
    // writing and this call.
    for (std::size_t i = 0; i < Gruppen.size() && i < kennungen.size(); ++i)
        Gruppen[i]->Gespeichert(kennungen[i]);
    SetGeaendert(false);
}

bool PositionsGruppenListenKlasse::SaveToDatabase() {
    Merixmodul::OffeneDatenbank();
    std::optional<Gruppenbeleg::Schluessel> beleg;
    if (Parent) beleg = Parent->Gruppenschluessel();
    std::vector<quint64> kennungen;
    if (!Merixmodul::Arbeitseinheit(
            [&] { return InDatenbankSchreiben(beleg ? &*beleg : nullptr, kennungen); }))
        return false;
    // The keys are taken over only after the unit of work has succeeded; a failed save returns
    // earlier and leaves flags and keys untouched.
    Gespeichert(kennungen);
    return true;
}

XmlDocument PositionsGruppenListenKlasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    xmlement(dokument.DocumentNode());
    return dokument;
}

XmlElement PositionsGruppenListenKlasse::xmlement(XmlNode eltern) const {
    XmlElement element = eltern.AppendElement(kElementname);
    element.SetAttribute(QStringLiteral("Statistikgruppe"), QString::number(mStatistikgruppe));
    for (const auto& gruppe : Gruppen) gruppe->XMLement(element);
    return element;
}

QString PositionsGruppenListenKlasse::Stringvalue() const {
    return XML().ToString();
}

void PositionsGruppenListenKlasse::ReadXML(const XmlElement& element) {
    mIsLoading = true;
    if (Merixmodul::XMLNameIst(element, kElementname)) {
        const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
        // The list is emptied before the statistics group is set, so the setter finds no group to
        // hand the value to. Groups read below keep a 0 of their own, unlike those loaded from the
        // database.
        Gruppen.clear();
        if (const QString* text = attribute.Find(QStringLiteral("Statistikgruppe")))
            SetStatistikgruppe(Merixmodul::SchluesselAusText(*text));
        // Text or comments between the groups hold no group.
        for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
            if (kind.IsElement())
                Gruppen.push_back(std::make_shared<PositionsGruppenKlasse>(*this, kind));
    }
    mIsLoading = false;
    Summieren();
}

PositionsGruppenListenKlasse::~PositionsGruppenListenKlasse() {
    // The editor is told first, while the groups still point to this list.
    if (ReportTo) ReportTo->Gruppenlisteentfernt();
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
    // SummenHinzufuegen adds to what is there, so without this reset each call would count the
    // groups once more.
    Nullsetzen();
    for (const auto& gruppe : Gruppen) {
        if (saetze)
            SummenHinzufuegen(gruppe->SummenBei(*saetze));
        else
            SummenHinzufuegen(*gruppe);
    }
    // The totals rest on the finished class sums, and the editor is told last so that it reads
    // both complete.
    GesamtsummenBilden();
    if (ReportTo) ReportTo->Gruppenlistenfuellung();
}

QString PositionsGruppenListenKlasse::Rabattstring() const {
    if (Gruppen.empty()) return QStringLiteral("0");
    const QString rabatt = Gruppen.front()->Rabattstring();
    if (rabatt.isEmpty()) return QString();
    // Texts are compared, not numbers: "10" and "10" give "10", while "10" and "5" give an empty
    // text.
    for (const auto& gruppe : Gruppen)
        if (gruppe->Rabattstring() != rabatt) return QString();
    return rabatt;
}

void PositionsGruppenListenKlasse::SetGeaendert(bool value) {
    // Only a turn from false to true reaches the document. If the document's flag is cleared while
    // this one stays set, later edits no longer mark the document, so the two are to be cleared
    // together.
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (value && Parent) Parent->SetGeaendert(true);
}

void PositionsGruppenListenKlasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    // Groups that already have a value keep it, even one received from this list: after a change
    // from 3 to 5, a group that was given 3 still has 3.
    for (const auto& gruppe : Gruppen)
        if (gruppe->Statistikgruppe() == 0) gruppe->SetStatistikgruppe(value);
    SetGeaendert(true);
}

}  // namespace merix
