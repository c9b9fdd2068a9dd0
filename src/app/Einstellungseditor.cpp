#include "app/Einstellungseditor.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <memory>

#include "app/Einstellungsbausteine.h"
#include "app/Einstellungsregistrierung.h"
#include "controls/ColSelectRect.h"
#include "controls/Helpbutton.h"
#include "controls/Listenknopf.h"
#include "controls/PrefBooleanCB.h"
#include "controls/PrefDoubleEF.h"
#include "controls/PrefIntegerEF.h"
#include "controls/PrefsFenster.h"
#include "controls/Schriftenmenue.h"
#include "controls/bbFileSelector.h"
#include "database/Aenderungsmelder.h"
#include "database/Anwendungswerte.h"
#include "database/Dateitypen.h"
#include "database/Datenbankschema.h"
#include "database/Dokumentablage.h"
#include "database/Grunddaten.h"
#include "database/Kundengruppen.h"
#include "database/Nummernvorlagen.h"
#include "documents/Bausteine.h"
#include "documents/Masseinheiten.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "documents/gui/PDFXMLEditor.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/PdfPruefung.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Pfeiltasten.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Seitenfeld.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsMandantenindex.h"
#include "records/EinheitenListenKlasse.h"
#include "support/LetzteAktion.h"

static void EinstellungsbilderLaden() {
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

const QString kFensterschluessel = QStringLiteral("Einstellungseditor");

// The rows of the page list; row k shows page k + 1.
const std::array<const char*, 9> kSeitenzeilen{
    "Nummernkreise",        "Druckvorgaben",       "Formularsatzspiegel",
    "Gruppendarstellungen", "Kopf- und Fußzeilen", "Listen-Ausgabeformate",
    "Allgemeines",          "Mandanten",           "Kundengruppen"};

}  // namespace

Einstellungseditor::Einstellungseditor()
    : Fenster(Rahmenart::Modal, QStringLiteral("Merix Voreinstellungen")) {
    EinstellungsbilderLaden();
    setFixedSize(540, 400);
    SetMaximierbar(false);
    // No close box: "Fertig" is the one way out, and closing stores.
    setWindowFlag(Qt::CustomizeWindowHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    SeitenlisteAnlegen();
    Nummern.emplace(ppMainSelection->Seite(kNummernkreise), stBeschriftung);
    Druckvorgaben.emplace(ppMainSelection->Seite(kDruckvorgaben), stBeschriftung);
    Listenbereich.emplace(ppMainSelection->Seite(kFormularsatzspiegel), stBeschriftung);
    Gruppen.emplace(ppMainSelection->Seite(kGruppendarstellungen));
    // A group display stored or deleted, here or in its editor above this
    // window, shows in the list and in the page "Allgemeines" at once.
    Merixmodul::Aenderungsmelder::Beobachten(this, Merixmodul::Dokumentliste::Gruppenformate,
                                             [this] { GruppendarstellungenAuffrischen(); });
    KopfFuss.emplace(ppMainSelection->Seite(kKopfUndFusszeilen), stBeschriftung, *this);
    Listenformate.emplace(ppMainSelection->Seite(kListenAusgabeformate), stBeschriftung);
    Allgemeines.emplace(ppMainSelection->Seite(kAllgemeines), stBeschriftung, *Gruppen);
    MandantenseiteAnlegen(ppMainSelection->Seite(kMandanten));
    KundengruppenseiteAnlegen(ppMainSelection->Seite(kKundengruppen));
}

void Einstellungseditor::SeitenlisteAnlegen() {
    lbMainSelection = new Listenfeld(this);
    lbMainSelection->SetName(QStringLiteral("lbMainSelection"));
    lbMainSelection->Platzieren(0, 0, 150, 400);
    lbMainSelection->SetColumnCount(1);
    lbMainSelection->SetHasHeading(false);
    for (const char* zeile : kSeitenzeilen) lbMainSelection->AddRow(QString::fromUtf8(zeile));

    ppMainSelection = new Seitenfeld(this);
    ppMainSelection->SetName(QStringLiteral("ppMainSelection"));
    ppMainSelection->Platzieren(150, 0, 390, 360);
    ppMainSelection->SetPanelCount(kSeitenzahl);

    HilfeButton = new Helpbutton(this);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    HilfeButton->Platzieren(160, 368, 70, 22);
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    HilfeButton->URL = Hilfeseite(Hilfethema(kLeer)).toString();

    pbFertig = new Druckknopf(this);
    pbFertig->SetName(QStringLiteral("pbFertig"));
    pbFertig->Platzieren(450, 366, 80, 24);
    pbFertig->SetCaption(QStringLiteral("Fertig"));

    lbMainSelection->Open = [this] { lbMainSelection->SetListIndex(0); };
    lbMainSelection->Change = [this] { lbMainSelection_Change(); };
    ppMainSelection->Change = [this] { ppMainSelection_Change(); };
    pbFertig->Action = [this] { Schliessen(); };
}

Beschriftung* Einstellungseditor::Beschriftungsfeld(QWidget* seite, int index, const QString& text,
                                                    int left, int top, int width) {
    auto* beschriftung = new Beschriftung(seite);
    beschriftung->Platzieren(left, top, width, 20);
    beschriftung->SetText(text);
    return stBeschriftung.Hinzufuegen(index, beschriftung);
}

QString Einstellungseditor::Hilfethema(int seite) {
    switch (seite) {
        case kNummernkreise:
            return QStringLiteral("nummernkreise");
        case kDruckvorgaben:
            return QStringLiteral("druckvorgaben");
        case kFormularsatzspiegel:
            return QStringLiteral("formularsatzspiegel");
        case kGruppendarstellungen:
            return QStringLiteral("gruppendarstellungen");
        case kKopfUndFusszeilen:
            return QStringLiteral("kopf--und-fusszeilen");
        case kListenAusgabeformate:
            return QStringLiteral("allgemeines");
        default:
            return QStringLiteral("einstellungen");
    }
}

void Einstellungseditor::Event_Open() {
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Open"));
    Prefs::PrefRestoreWindowBounds(this, false, true, kFensterschluessel);
    Nummern->UserEdits = true;
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Open fertig"));
}

bool Einstellungseditor::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    return !KundengruppenSichern() || !MandantenSichern();
}

void Einstellungseditor::Event_Close() {
    Prefs::PrefSaveWindowBounds(kFensterschluessel, false, true, this);
    // The palette outlives the settings.
    KopfFuss->PaletteZurueckgeben();
}

void Einstellungseditor::lbMainSelection_Change() {
    ppMainSelection->SetValue(lbMainSelection->ListIndex() + 1);
}

void Einstellungseditor::ppMainSelection_Change() {
    const int seite = ppMainSelection->Value();
    if (seite == kNummernkreise) Nummern->Zeigen();
    HilfeButton->URL = Hilfeseite(Hilfethema(seite)).toString();
}

void Einstellungseditor::MandantenseiteAnlegen(QWidget* seite) {
    lbMandanten = new Listenfeld(seite);
    lbMandanten->SetName(QStringLiteral("lbMandanten"));
    lbMandanten->Platzieren(208, 30, 264, 150);
    lbMandanten->SetColumnCount(2);
    lbMandanten->SetColumnWidths(QStringLiteral("100%,0%"));
    lbMandanten->SetHasHeading(false);
    pbAddMandant = Listenknopf(seite, "pbAddMandant", 484, 160, "Plus.bmp");

    const auto zeile = [&](int index, const char* text, int top, QWidget* feld) {
        Beschriftungsfeld(seite, index, QString::fromLatin1(text), 208, top, 100);
        stBeschriftung(index)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dynamic_cast<Steuerelement*>(feld)->Platzieren(320, top, 184, 22);
    };
    tfMandantenname = new Textfeld(seite);
    tfMandantenname->SetName(QStringLiteral("tfMandantenname"));
    zeile(36, "Bezeichnung:", 192, tfMandantenname);
    bbfsDatenbankdatei = new bbFileSelector(seite);
    bbfsDatenbankdatei->SetName(QStringLiteral("bbfsDatenbankdatei"));
    zeile(37, "Datenbank:", 225, bbfsDatenbankdatei);
    bbfsDokumentenordner = new bbFileSelector(seite);
    bbfsDokumentenordner->SetName(QStringLiteral("bbfsDokumentenordner"));
    bbfsDokumentenordner->SelectDirectory = true;
    zeile(38, "Dokumente:", 257, bbfsDokumentenordner);

    lbMandanten->Open = [this] { lbMandanten_Open(); };
    lbMandanten->Change = [this] { lbMandanten_Change(); };
    tfMandantenname->TextChange = [this] {
        const QString name = tfMandantenname->Text();
        const int zeile = lbMandanten->ListIndex();
        if (zeile >= 0) lbMandanten->SetCell(zeile, 0, name);
        // A new client's database is named as the client is.
        bbfsDatenbankdatei->Dateivorschlag =
            name.isEmpty() ? QStringLiteral("Neu") : Merixmodul::Dateinamensteil(name);
    };
    bbfsDatenbankdatei->WertAenderung = [this] { bbfsDatenbankdatei_WertAenderung(); };
    bbfsDokumentenordner->WertAenderung = [this] {
        const int zeile = lbMandanten->ListIndex();
        if (zeile >= 0) lbMandanten->SetCellTag(zeile, 1, bbfsDokumentenordner->Wert());
    };
    pbAddMandant->Action = [this] { pbAddMandant_Action(); };
}

void Einstellungseditor::lbMandanten_Open() {
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Mandantenliste"));
    lbMandanten->DeleteAllRows();
    mGespeicherteMandanten.clear();
    QStringList namen, dateien, ordner;
    QList<qint64> indizes;
    const qsizetype letzte = Prefs::PrefFillClientList(namen, dateien, ordner, indizes);
    mGeladeneMandanten = {namen, dateien, ordner};
    mGeladeneIndizes = indizes;
    for (qsizetype i = 0; i <= letzte; ++i) {
        lbMandanten->AddRow(namen[i]);
        const int zeile = lbMandanten->LastIndex();
        lbMandanten->SetRowTag(zeile, indizes[i]);
        lbMandanten->SetCellTag(zeile, 0, dateien[i]);
        lbMandanten->SetCellTag(zeile, 1, ordner[i]);
        mGespeicherteMandanten.insert(indizes[i]);
    }
}

void Einstellungseditor::lbMandanten_Change() {
    const int zeile = lbMandanten->ListIndex();
    const bool gewaehlt = zeile >= 0;
    tfMandantenname->SetEnabled(gewaehlt);
    bbfsDatenbankdatei->SetEnabled(gewaehlt);
    bbfsDokumentenordner->SetEnabled(gewaehlt);
    tfMandantenname->SetText(gewaehlt ? lbMandanten->Cell(zeile, 0) : QString());
    bbfsDatenbankdatei->SetWert(gewaehlt ? lbMandanten->CellTag(zeile, 0).toString() : QString());
    bbfsDokumentenordner->SetWert(gewaehlt ? lbMandanten->CellTag(zeile, 1).toString() : QString());
}

void Einstellungseditor::bbfsDatenbankdatei_WertAenderung() {
    const int zeile = lbMandanten->ListIndex();
    if (zeile < 0) return;
    QString datei = bbfsDatenbankdatei->Wert();
    // A file still to be made is a client database: it gets its extension.
    if (!datei.isEmpty() && !QFileInfo::exists(datei))
        datei = MitErweiterung(datei, Dateitypen::DateitypMerixDatenbank());
    lbMandanten->SetCellTag(zeile, 0, datei);
}

void Einstellungseditor::pbAddMandant_Action() {
    // Above every index in use, listed or not: a client whose database file
    // was cleared keeps its local preferences under its index, and a new
    // client must not take them over.
    qint64 index = 0;
    for (int zeile = 0; zeile < lbMandanten->ListCount(); ++zeile)
        index = std::max(index, lbMandanten->RowTag(zeile).toLongLong() + 1);
    const qint64 hoechster = Prefs::HoechsterMandantenIndex();
    if (hoechster > 0 || index > 0) index = std::max(index, hoechster + 1);
    lbMandanten->AddRow(QStringLiteral("Neu"));
    const int zeile = lbMandanten->LastIndex();
    lbMandanten->SetRowTag(zeile, index);
    lbMandanten->SetListIndex(zeile);
}

bool Einstellungseditor::MandantenSichern() {
    QStringList namen, dateien, ordner;
    QList<qint64> indizes;
    // A row discarded on the way moves the next one up into its place, so
    // the row number steps on only past a row that stays.
    for (int zeile = 0; zeile < lbMandanten->ListCount();) {
        const QString datei = lbMandanten->CellTag(zeile, 0).toString();
        const QString ablage = lbMandanten->CellTag(zeile, 1).toString();
        // The store lists no client without a database file, and a new
        // client without a document folder could file nothing: such a row
        // would be half a client. A stored client keeps what it has.
        const bool neu = !mGespeicherteMandanten.contains(lbMandanten->RowTag(zeile).toLongLong());
        if (datei.isEmpty() || (neu && ablage.isEmpty())) {
            if (!UnvollstaendigenMandantenVerwerfen(zeile, datei.isEmpty(),
                                                    neu && ablage.isEmpty()))
                return false;
            continue;
        }
        namen << lbMandanten->Cell(zeile, 0);
        dateien << datei;
        ordner << ablage;
        indizes << lbMandanten->RowTag(zeile).toLongLong();
        ++zeile;
    }
    // A list as loaded has nothing to store, and the client menu stays.
    if (mGeladeneMandanten == QList<QStringList>{namen, dateien, ordner} &&
        mGeladeneIndizes == indizes)
        return true;
    if (!Merixmodul::MandantenlisteSichern(namen, dateien, ordner, indizes)) return false;
    // What was stored is the list as loaded from now on: a close refused
    // later stores it only once.
    mGeladeneMandanten = {namen, dateien, ordner};
    mGeladeneIndizes = indizes;
    for (const qint64 index : indizes) mGespeicherteMandanten.insert(index);
    return true;
}

bool Einstellungseditor::UnvollstaendigenMandantenVerwerfen(int zeile, bool ohneDatei,
                                                            bool ohneOrdner) {
    QString fehlt = QStringLiteral("fehlt ein Dokumentenordner");
    if (ohneDatei)
        fehlt = ohneOrdner ? QStringLiteral("fehlen eine Datenbankdatei und ein Dokumentenordner")
                           : QStringLiteral("fehlt eine Datenbankdatei");
    Question frage;
    frage.Title = QStringLiteral("Mandant unvollständig");
    frage.Message =
        QStringLiteral("Dem Mandanten „%1“ %2.").arg(lbMandanten->Cell(zeile, 0), fehlt);
    frage.Explanation = QStringLiteral(
        "Ein Mandant wird erst mit Datenbankdatei und Dokumentenordner gespeichert. Ergänzen Sie "
        "die Angaben, oder verwerfen Sie den Mandanten.");
    // "Verwerfen" is no cancel button, so that Escape keeps the entry.
    frage.ActionButton = QStringLiteral("Ergänzen");
    frage.AlternateButton = QStringLiteral("Verwerfen");
    if (Dialogs::Current().Ask(frage) == QuestionAnswer::Alternate) {
        lbMandanten->RemoveRow(zeile);
        lbMandanten->SetListIndex(-1);
        return true;
    }
    // The entry stays as the user left it, shown with what it lacks.
    lbMainSelection->SetListIndex(kMandanten - 1);
    lbMandanten->SetListIndex(zeile);
    return false;
}

void Einstellungseditor::KundengruppenseiteAnlegen(QWidget* seite) {
    lbKundengruppen = new Listenfeld(seite);
    lbKundengruppen->SetName(QStringLiteral("lbKundengruppen"));
    lbKundengruppen->Platzieren(208, 30, 264, 300);
    lbKundengruppen->SetColumnCount(2);
    lbKundengruppen->SetColumnWidths(QStringLiteral("100%,0%"));
    lbKundengruppen->SetHasHeading(false);
    bbAddKundengruppe = Listenknopf(seite, "bbAddKundengruppe", 484, 30, "Plus.bmp");
    bbDelKundengruppe = Listenknopf(seite, "bbDelKundengruppe", 484, 310, "Minus.bmp");
    bbDelKundengruppe->SetEnabled(false);

    lbKundengruppen->Open = [this] { lbKundengruppen_Open(); };
    lbKundengruppen->Change = [this] {
        bbDelKundengruppe->SetEnabled(lbKundengruppen->ListIndex() >= 0);
    };
    lbKundengruppen->DoubleClick = [this] {
        if (lbKundengruppen->ListIndex() >= 0)
            lbKundengruppen->EditCell(lbKundengruppen->ListIndex(), 0);
    };
    bbAddKundengruppe->Action = [this] { bbAddKundengruppe_Action(); };
    bbDelKundengruppe->Action = [this] { bbDelKundengruppe_Action(); };
}

void Einstellungseditor::lbKundengruppen_Open() {
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Kundengruppenliste"));
    lbKundengruppen->DeleteAllRows();
    if (!Merixmodul::Datenbank()) return;
    // A failed read has been reported; the list stays empty.
    const auto gruppen = Merixmodul::KundengruppenLesen();
    if (!gruppen) return;
    for (const auto& [id, titel] : *gruppen) {
        lbKundengruppen->AddRow(titel);
        lbKundengruppen->SetRowTag(lbKundengruppen->LastIndex(), id);
    }
}

void Einstellungseditor::bbAddKundengruppe_Action() {
    const auto id = Merixmodul::KundengruppeAnlegen(QStringLiteral("NEU"));
    if (!id) return;
    lbKundengruppen->AddRow(QStringLiteral("NEU"));
    const int zeile = lbKundengruppen->LastIndex();
    lbKundengruppen->SetRowTag(zeile, *id);
    lbKundengruppen->EditCell(zeile, 0);
}

void Einstellungseditor::bbDelKundengruppe_Action() {
    const int zeile = lbKundengruppen->ListIndex();
    if (zeile < 0) return;
    Question frage;
    frage.Title = QStringLiteral("Kundengruppe löschen");
    frage.Message = QStringLiteral("Wollen Sie die Kundengruppe wirklich löschen?");
    frage.Explanation = QStringLiteral(
        "Dieser Vorgang kann nicht rückgängig gemacht werden. Die Kundengruppe wird endgültig "
        "aus der Datenbank entfernt.");
    // "Löschen" is no cancel button here, so that Escape keeps the group.
    frage.ActionButton = QStringLiteral("Behalten");
    frage.AlternateButton = QStringLiteral("Löschen");
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Alternate) return;
    lbKundengruppen->EditierenBeenden();
    if (!Merixmodul::KundengruppeLoeschen(lbKundengruppen->RowTag(zeile).toLongLong())) return;
    lbKundengruppen->RemoveRow(zeile);
    lbKundengruppen->SetListIndex(-1);
}

bool Einstellungseditor::KundengruppenSichern() {
    // A title still being typed belongs to the list first.
    lbKundengruppen->EditierenBeenden();
    if (!Merixmodul::Datenbank()) return true;
    std::vector<std::pair<qint64, QString>> titel;
    for (int zeile = 0; zeile < lbKundengruppen->ListCount(); ++zeile)
        titel.emplace_back(lbKundengruppen->RowTag(zeile).toLongLong(),
                           lbKundengruppen->Cell(zeile, 0));
    return Merixmodul::KundengruppentitelSichern(titel);
}

void Einstellungseditor::GruppendarstellungenAuffrischen() {
    // A choice made on the page "Allgemeines" and not yet stored stays chosen.
    Popupmenue* anzeige = Allgemeines->pmGruppenanzeige1;
    const QString gewaehlt = anzeige->ListIndex() >= 0
                                 ? anzeige->Text()
                                 : Allgemeinesseite::GespeicherteGruppenanzeige();
    Gruppen->Gruppendarstellungslistefuellen();
    Allgemeines->GruppenanzeigeFuellen(gewaehlt);
}

void EinstellungenRegistrieren() {
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kEinstellungseditor),
        [](const QString&) -> Fenster* { return new Einstellungseditor(); });
}

}  // namespace merix
