/*
 * Asks for an encoding and delimiters and writes the rows of a list box to a text file. The
 * constructor builds and fills the controls and then attaches the handlers. After that the choices
 * live in the controls themselves, apart from ZielEncoding, which the Open and Change methods of
 * the encoding popup keep. pbOK_Action brings it all together: it asks for the path, collects the
 * options, has the list read its remaining rows and passes a table made from it to Listenexport.
 */
#include "controls/ExportDialog.h"

#include "controls/Listenfeldtabelle.h"
#include "database/Dateitypen.h"
#include "documents/EncodingName.h"
#include "documents/Listenexport.h"
#include "platform/Dateiersatz.h"
#include "platform/Dialogs.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"

namespace merix {

namespace {

const QString kUnbekannt = QStringLiteral("Unknown Encoding");
const QString kStartkodierung = QStringLiteral("windows-1250");
// Index of the {Tab} row in pmFeldtrenner, the fourth one added there. It sets the starting
// delimiter and decides the proposed file name, so it has to follow any change in the order of
// those rows.
constexpr int kTabulator = 3;

Beschriftung* Bezeichnung(QWidget* fenster, int oben, const QString& text) {
    auto* bezeichnung = new Beschriftung(fenster);
    bezeichnung->Platzieren(20, oben, 100, 20);
    bezeichnung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bezeichnung->SetText(text);
    return bezeichnung;
}

}  // namespace

// The ced_ functions return fixed labels and ignore their argument.
QString ExportDialog::ced_Abbruch(const QString&) {
    return QStringLiteral("Cancel");
}
QString ExportDialog::ced_Export(const QString&) {
    return QStringLiteral("Export");
}
QString ExportDialog::ced_Feldtrenner(const QString&) {
    return QStringLiteral("Field Delimiter:");
}
QString ExportDialog::ced_FesteBreite(const QString&) {
    return QStringLiteral("Fixed Column Width");
}
QString ExportDialog::ced_Leer(const QString&) {
    return QStringLiteral("{Space}");
}
QString ExportDialog::ced_Texttrenner(const QString&) {
    return QStringLiteral("Text Delimiter:");
}
QString ExportDialog::ced_Zeichensatz(const QString&) {
    return QStringLiteral("Text Encoding:");
}

ExportDialog::ExportDialog(Listenfeld* box)
    : Fenster(Rahmenart::Modal, QStringLiteral("Ohne Titel")), MyBox(box) {
    resize(352, 182);
    SetMaximierbar(false);

    StaticText1 = Bezeichnung(this, 14, ced_Zeichensatz());
    StaticText2 = Bezeichnung(this, 46, ced_Feldtrenner());
    StaticText3 = Bezeichnung(this, 78, ced_Texttrenner());

    cbFesteBreite = new Kontrollkaestchen(this);
    cbFesteBreite->Platzieren(20, 110, 312, 20);
    cbFesteBreite->SetCaption(ced_FesteBreite());

    pmZeichensatz = new Popupmenue(this);
    pmZeichensatz->Platzieren(132, 14, 200, 20);
    // Filled before Change is attached below, so preselecting a row cannot run
    // pmZeichensatz_Change; this call sets ZielEncoding itself.
    pmZeichensatz_Open();
    pmFeldtrenner = new Popupmenue(this);
    pmFeldtrenner->Platzieren(132, 46, 80, 20);
    pmFeldtrenner_Open();
    pmTexttrenner = new Popupmenue(this);
    pmTexttrenner->Platzieren(132, 78, 80, 20);
    pmTexttrenner->AddRow(QStringLiteral("\""));
    pmTexttrenner->AddRow(QStringLiteral("'"));
    pmTexttrenner->SetListIndex(0);

    pbOK = new Druckknopf(this);
    pbOK->Platzieren(232, 142, 100, 20);
    pbOK->SetCaption(ced_Export());
    pbOK->SetDefault(true);
    pbCancel = new Druckknopf(this);
    pbCancel->Platzieren(20, 142, 100, 20);
    pbCancel->SetCaption(ced_Abbruch());
    pbCancel->SetCancel(true);

    Steuerelement::Tabreihenfolge(
        {cbFesteBreite, pmZeichensatz, pmFeldtrenner, pmTexttrenner, pbOK, pbCancel});

    cbFesteBreite->Action = [this] { cbFesteBreite_Action(); };
    pmZeichensatz->Change = [this] { pmZeichensatz_Change(); };
    pbOK->Action = [this] { pbOK_Action(); };
    pbCancel->Action = [this] { pbCancel_Action(); };
}

void ExportDialog::Event_Open() {
    if (!MyBox) Schliessen();
}

void ExportDialog::pmZeichensatz_Open() {
    // Set whether or not the loop finds a matching row: if the encoding is not offered, no row is
    // preselected here, yet it stays the target. If the name resolves to nothing, pbOK_Action
    // closes without a file unless a row has been chosen.
    ZielEncoding = Textkodierung::NachInternetName(kStartkodierung);
    for (const Textkodierung& kodierung : Textkodierung::Verfuegbare()) {
        const QString name = EncodingName(kodierung);
        if (name == kUnbekannt) continue;
        pmZeichensatz->AddRow(name, QVariant::fromValue(kodierung));
        if (ZielEncoding && kodierung.InternetName().compare(ZielEncoding->InternetName(),
                                                             Qt::CaseInsensitive) == 0)
            pmZeichensatz->SetListIndex(pmZeichensatz->LastIndex());
    }
}

void ExportDialog::pmZeichensatz_Change() {
    // The type test below also guards the cast: a tag of any other type leaves the earlier
    // encoding in force.
    const QVariant tag = pmZeichensatz->RowTag(pmZeichensatz->ListIndex());
    // An encoding has no empty value for QVariant to make, so it is read in place.
    if (tag.metaType() == QMetaType::fromType<Textkodierung>())
        ZielEncoding = *static_cast<const Textkodierung*>(tag.constData());
}

void ExportDialog::pmFeldtrenner_Open() {
    // The first argument is what the popup shows, the second the character handed to the export;
    // they differ for tab and space.
    pmFeldtrenner->AddRow(QStringLiteral(","), QStringLiteral(","));
    pmFeldtrenner->AddRow(QStringLiteral(";"), QStringLiteral(";"));
    pmFeldtrenner->AddRow(QStringLiteral(":"), QStringLiteral(":"));
    pmFeldtrenner->AddRow(QStringLiteral("{Tab}"), QStringLiteral("\t"));
    pmFeldtrenner->AddRow(ced_Leer(), QStringLiteral(" "));
    pmFeldtrenner->SetListIndex(kTabulator);
}

void ExportDialog::cbFesteBreite_Action() {
    // Columns of fixed width need no delimiters, so both popups and their labels are disabled. The
    // chosen rows are not touched and count again once the box is cleared.
    const bool getrennt = !cbFesteBreite->Value();
    pmFeldtrenner->SetEnabled(getrennt);
    pmTexttrenner->SetEnabled(getrennt);
    StaticText2->SetEnabled(getrennt);
    StaticText3->SetEnabled(getrennt);
}

void ExportDialog::pbOK_Action() {
    if (!MyBox || !ZielEncoding) {
        Schliessen();
        return;
    }
    const QString name = pmFeldtrenner->ListIndex() == kTabulator ? QStringLiteral("Export.txt")
                                                                  : QStringLiteral("Export.csv");
    const QString pfad = Dialogs::Current().SaveFile({Dateitypen::DateitypCSVExport()},
                                                     DialogCaptions(), name, QString());
    if (pfad.isEmpty()) {
        Schliessen();
        return;
    }
    // The field delimiter is read from the row's tag, so that {Tab} becomes a real tab character;
    // the text delimiter has no tag and is read as shown.
    Listenexport::Exportoptionen optionen{
        cbFesteBreite->Value(), pmFeldtrenner->RowTag(pmFeldtrenner->ListIndex()).toString(),
        pmTexttrenner->Text(), *ZielEncoding};
    // Every row of the list, also those a source has not read yet.
    MyBox->ZeilenquelleGewachsen(true);
    // Made after the call above, so that the table finds the rows that were still unread.
    const Listenfeldtabelle tabelle(*MyBox);
    // A file that cannot be written is named to the user, and the dialog stays
    // with its choices so that another place can be tried.
    if (const std::optional<QString> fehler = Listenexport::Schreiben(tabelle, pfad, optionen)) {
        Dialogs::Current().MsgBox(*fehler);
        return;
    }
    // Success closes the dialog first and reports the path afterwards.
    Schliessen();
    Dialogs::Current().MsgBox(Gespeichertmeldung(QStringLiteral("Die Liste"), pfad));
}

void ExportDialog::pbCancel_Action() {
    Schliessen();
}

}  // namespace merix
