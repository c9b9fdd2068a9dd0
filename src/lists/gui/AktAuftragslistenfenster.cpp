#include "lists/gui/AktAuftragslistenfenster.h"

#include <QContextMenuEvent>

#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

const QString kShowOnlyActual = QStringLiteral("ShowOnlyActual");

}  // namespace

const QString AktAuftragslistenfenster::kNurAktuelle = QStringLiteral("AufAktuell=1");

AktAuftragslistenfenster::AktAuftragslistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mAuftragsliste(
          ListeEinbetten(QStringLiteral("Auftragsliste"), QStringLiteral("Auftragsliste"))) {
    Listenkonfiguration& k = mAuftragsliste->Konfiguration;
    k.Tabellenliste = QStringLiteral("AktAuftraege|AufNummer");
    k.FromClause = QStringLiteral(
        " from AktAuftraege left join Ansprechpartner on AktAuftraege.APID=Ansprechpartner.APID "
        "left join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
    k.FixFilter = kNurAktuelle;
    k.mPrefskennung = QStringLiteral("AuftragsStdMainlist");
    k.Feldliste = QStringLiteral(
        "AufNummer|AktAuftraege|String|Auftragsnr.;AufTitel|AktAuftraege|String|Titel;AufAngebot|"
        "AktAuftraege|String|Angebotsnr.;AufAngDatum|AktAuftraege|Datetime|Angebotsdatum;"
        "AufAuftragsdatum|AktAuftraege|Datetime|Auftragsdatum;AufLiefertermin|AktAuftraege|"
        "Datetime|Liefertermin;AufLieferdatum|AktAuftraege|Datetime|Lieferdatum;"
        "AufAbschlussdatum|AktAuftraege|Datetime|Abschlussdatum;AufGeschlossen|AktAuftraege|"
        "Boolean|Geschl.?;AufVersandart|AktAuftraege|String|Versandart;KnNummer|AktAuftraege|"
        "String|Kundennr.;KnAnzeige|Kunden|String|Kunde;KnStrasse|Kunden|String|Straße;KnPLZ|"
        "Kunden|String|PLZ;KnOrt|Kunden|String|Ort;APZuname|Ansprechpartner|String|AP Zuname;"
        "APVorname|Ansprechpartner|String|AP Vorname;APAnrede|Ansprechpartner|String|AP Anrede;"
        "APTitel|Ansprechpartner|String|AP Titel;APAbteilung|Ansprechpartner|String|AP "
        "Abteilung;APPosition|Ansprechpartner|String|AP Position");
    k.Filtermoeglichkeiten = QStringLiteral(
        "AufNummer|Auftragsnummer;AufTitel|Auftragstitel;AufAngebot|Angebotsnummer;AufAngDatum|"
        "Angebotsdatum;AufAuftragsdatum|Auftragsdatum;AufLiefertermin|Liefertermin;"
        "AufLieferdatum|Lieferdatum;AufGeschlossen|Abgeschlossen?;AufVersandart|Versandard;"
        "KnNummer|Kundennummer;KnAnzeige|Kunde;KnStrasse|Straße;KnPLZ|PLZ;KnOrt|Ort;APZuname|"
        "Zuname;APVorname|Vorname;APAnrede|Anrede;APTitel|Titel;APAbteilung|Abteilung;"
        "APPosition|Position");
    k.Standardbelegung = QStringLiteral(
        "AufNummer|2*||2;AufTitel|4*||1;AufAuftragsdatum|2*|ShortDateTime|1;AufLiefertermin|2*|"
        "ShortDateTime|1;KnAnzeige|4*||1");
    mAuftragsliste->EditorVorhanden = [] {
        return EditorVorhanden(Merixmodul::Editorart::AktAuftrag);
    };
    mAuftragsliste->EditSelection = [this](const QVariant& s) { Auftragsliste_EditSelection(s); };
    mAuftragsliste->CreateNewElement = [this] { Auftragsliste_CreateNewElement(); };
    mAuftragsliste->DeleteElement = [this](const QVariant& s) { Auftragsliste_DeleteElement(s); };
    mAuftragsliste->DuplicateElement = [this](const QVariant& s) {
        Auftragsliste_DuplicateElement(s);
    };
    mAuftragsliste->Open = [this] { Auftragsliste_Open(); };
    AddMenuHandlers();
}

AktAuftragslistenfenster::~AktAuftragslistenfenster() = default;

void AktAuftragslistenfenster::SetShowOnlyActual(bool nurAktuelle) {
    if (nurAktuelle == mShowOnlyActual) return;
    mShowOnlyActual = nurAktuelle;
    mAuftragsliste->Konfiguration.FixFilter = nurAktuelle ? kNurAktuelle : QString();
    // While the list is still opening it has no columns and loads nothing.
    mAuftragsliste->BuildQuery();
}

void AktAuftragslistenfenster::Activate() {
    mAuftragsliste->BuildQuery();
}

void AktAuftragslistenfenster::Auftragsliste_Open() {
    SetShowOnlyActual(Prefs::PrefGetBoolean(kShowOnlyActual, true, true, true));
}

void AktAuftragslistenfenster::Event_Close() {
    Prefs::PrefSetBoolean(kShowOnlyActual, true, true, mShowOnlyActual);
}

bool AktAuftragslistenfenster::Event_ConstructContextualMenu(Menueeintrag& basis, int, int) {
    basis.Append(new Menueeintrag(
        QString(), mShowOnlyActual ? QStringLiteral("Abgeschlossene Aufträge anzeigen")
                                   : QStringLiteral("Nur aktuelle Aufträge anzeigen")));
    return true;
}

bool AktAuftragslistenfenster::Event_ContextualMenuAction(Menueeintrag&) {
    SetShowOnlyActual(!mShowOnlyActual);
    return false;
}

void AktAuftragslistenfenster::contextMenuEvent(QContextMenuEvent* event) {
    // The list box shows a menu of its own; this one serves the rest of the
    // window.
    Menueeintrag basis;
    const QPoint p = mapFromGlobal(event->globalPos());
    if (!Event_ConstructContextualMenu(basis, p.x(), p.y()) || basis.Count() == 0) return;
    event->accept();
    if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(basis, event->globalPos()))
        Event_ContextualMenuAction(*gewaehlt);
}

void AktAuftragslistenfenster::Auftragsliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::AuftragBearbeiten(schluessel.toString(), false);
}

void AktAuftragslistenfenster::Auftragsliste_CreateNewElement() {
    Merixmodul::AuftragBearbeiten(QString(), false);
}

void AktAuftragslistenfenster::Auftragsliste_DuplicateElement(const QVariant& schluessel) {
    Merixmodul::AuftragBearbeiten(schluessel.toString(), true);
}

void AktAuftragslistenfenster::Auftragsliste_DeleteElement(const QVariant& schluessel) {
    const QString nummer = schluessel.toString();
    if (!LoeschenBestaetigt(
            QStringLiteral("Auftrag löschen"),
            QStringLiteral("Wollen Sie den Auftrag Nr. %1 wirklich löschen?").arg(nummer),
            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. Der Auftrag und "
                           "alle damit verbundenen Informationen werden endgültig aus der "
                           "Datenbank entfernt.")))
        return;
    // An open editor of the order is asked to close first, so that a later
    // save cannot write the deleted order back; "Weiter bearbeiten" keeps it.
    Merixmodul::AuftragMitGruppenLoeschen(nummer);
    mAuftragsliste->BuildQuery();
}

}  // namespace merix
