#include "app/Mandantenseite.h"

#include <QFileInfo>
#include <algorithm>

#include "app/Einstellungsbausteine.h"
#include "controls/Listenknopf.h"
#include "controls/bbFileSelector.h"
#include "database/Dateitypen.h"
#include "database/Datenbankschema.h"
#include "database/Dokumentablage.h"
#include "platform/Dialogs.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsMandantenindex.h"
#include "support/LetzteAktion.h"

namespace merix {

Mandantenseite::Mandantenseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen,
                               std::function<void()> zeigen)
    : mZeigen(std::move(zeigen)) {
    lbMandanten = new Listenfeld(seite);
    lbMandanten->SetName(QStringLiteral("lbMandanten"));
    lbMandanten->Platzieren(208, 30, 264, 150);
    lbMandanten->SetColumnCount(2);
    lbMandanten->SetColumnWidths(QStringLiteral("100%,0%"));
    lbMandanten->SetHasHeading(false);
    pbAddMandant = Listenknopf(seite, "pbAddMandant", 484, 160, "Plus.bmp");

    const auto zeile = [&](int index, const char* text, int top, Steuerelement* feld) {
        Einstellungsbeschriftung(beschriftungen, seite, index, QString::fromLatin1(text), 208, top,
                                 100)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        feld->Platzieren(320, top, 184, 22);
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

void Mandantenseite::lbMandanten_Open() {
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

void Mandantenseite::lbMandanten_Change() {
    const int zeile = lbMandanten->ListIndex();
    const bool gewaehlt = zeile >= 0;
    tfMandantenname->SetEnabled(gewaehlt);
    bbfsDatenbankdatei->SetEnabled(gewaehlt);
    bbfsDokumentenordner->SetEnabled(gewaehlt);
    tfMandantenname->SetText(gewaehlt ? lbMandanten->Cell(zeile, 0) : QString());
    bbfsDatenbankdatei->SetWert(gewaehlt ? lbMandanten->CellTag(zeile, 0).toString() : QString());
    bbfsDokumentenordner->SetWert(gewaehlt ? lbMandanten->CellTag(zeile, 1).toString() : QString());
}

void Mandantenseite::bbfsDatenbankdatei_WertAenderung() {
    const int zeile = lbMandanten->ListIndex();
    if (zeile < 0) return;
    QString datei = bbfsDatenbankdatei->Wert();
    // A file still to be made is a client database: it gets its extension.
    if (!datei.isEmpty() && !QFileInfo::exists(datei))
        datei = MitErweiterung(datei, Dateitypen::DateitypMerixDatenbank());
    lbMandanten->SetCellTag(zeile, 0, datei);
}

void Mandantenseite::pbAddMandant_Action() {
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

bool Mandantenseite::MandantenSichern() {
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

bool Mandantenseite::UnvollstaendigenMandantenVerwerfen(int zeile, bool ohneDatei,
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
    mZeigen();
    lbMandanten->SetListIndex(zeile);
    return false;
}

}  // namespace merix
