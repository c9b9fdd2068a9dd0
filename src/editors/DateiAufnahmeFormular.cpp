/*
 * Runs the modal form for the descriptive data of one filed document. Both constructors make the
 * record in MyMetadata first and then lay out the controls, and opening the window copies the
 * record into them. From then on the handlers bound in CreateControls carry each edit back into
 * the record, so closing only has to save MyMetadata. A form whose record was never made has to go
 * through Zeigen, which drops it instead of showing it. After a close, an open editor of the same
 * customer lists its documents again.
 */
#include "editors/DateiAufnahmeFormular.h"

#include <QFont>

#include "controls/ccDatum.h"
#include "controls/efStrukturDouble.h"
#include "database/Wertehilfen.h"
#include "database/gui/Editorregister.h"
#include "editors/Kundeneditor.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Textfeld.h"
#include "records/Kundenklasse.h"

namespace merix {

namespace {

// A missing date gives a dash, so the label is not left blank.
QString DatumText(const DateOrNone& datum) {
    return datum ? Merixmodul::DatumUhrzeitText(*datum) : QStringLiteral("-");
}

// Returns the element with its own type, so that it can be made, placed and stored in a member in
// one expression. Only the left and top edges are anchored: the controls keep their place and size
// when the window grows.
template <class T>
T* Setzen(T* element, const QString& name, int left, int top, int width, int height) {
    element->SetName(name);
    element->Platzieren(left, top, width, height);
    element->SetAnker(true, true, false, false);
    return element;
}

}  // namespace

DateiAufnahmeFormular::DateiAufnahmeFormular(quint64 id)
    : Fenster(Rahmenart::Modal, QStringLiteral("Dokumentenimport")), MyMetadata(id) {
    CreateControls();
}

DateiAufnahmeFormular::DateiAufnahmeFormular(const QString& kunde, const QString& datei)
    : Fenster(Rahmenart::Modal, QStringLiteral("Dokumentenimport")), MyMetadata(kunde, datei) {
    CreateControls();
}

// The customer editor makes the form with new and keeps no pointer to it, so a form that is not
// shown has to dispose of itself here.
void DateiAufnahmeFormular::Zeigen() {
    if (Abgelegt())
        ShowModal();
    else
        deleteLater();
}

void DateiAufnahmeFormular::CreateControls() {
    Anfangsgroesse(*this, QSize(600, 286));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    const auto beschriftung = [this](int index, const char* text, int left, int top, int width) {
        auto* label = lblBeschriftung.Hinzufuegen(
            index, Setzen(new Beschriftung(this), lblBeschriftung.Name(), left, top, width, 20));
        label->SetText(QString::fromUtf8(text));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // The index fixes what the label shows: Felderfuellen writes customer, type, creation date and
    // change date to 0 to 3. The other captions stand beside controls of their own.
    const auto wert = [this](int index, int left, int top, int width) {
        auto* label = lblData.Hinzufuegen(
            index, Setzen(new Beschriftung(this), lblData.Name(), left, top, width, 20));
        QFont fett = label->font();
        fett.setBold(true);
        label->setFont(fett);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    beschriftung(0, "Kunde:", 20, 20, 60);
    beschriftung(1, "Dateityp:", 20, 52, 60);
    beschriftung(2, "Titel:", 20, 84, 60);
    beschriftung(3, "Wert:", 20, 116, 60);
    beschriftung(4, "To Do:", 20, 148, 60);
    beschriftung(5, "Anlagedatum:", 250, 20, 120);
    beschriftung(6, "Änderungsdatum:", 250, 52, 120);
    beschriftung(7, "Wiedervorlage:", 250, 84, 120);
    beschriftung(8, "Bemerkungen:", 250, 116, 120);
    wert(0, 90, 20, 150);
    wert(1, 90, 52, 150);
    wert(2, 380, 20, 200);
    wert(3, 380, 52, 200);

    tfTitel = Setzen(new Textfeld(this), QStringLiteral("tfTitel"), 90, 84, 150, 22);
    efPreis = Setzen(new efStrukturDouble(this), QStringLiteral("efPreis"), 90, 116, 150, 22);
    efPreis->Formatierung = QStringLiteral("###,###,##0.00\\ \\€");
    lbToDo = Setzen(new Listenfeld(this), QStringLiteral("lbToDo"), 90, 148, 150, 118);
    lbToDo->SetColumnCount(1);
    lbToDo->SetHasHeading(false);
    ccdWiedervorlage =
        Setzen(new ccDatum(this), QStringLiteral("ccdWiedervorlage"), 380, 84, 122, 24);
    ccdWiedervorlage->Editable = true;
    taBemerkungen =
        Setzen(new Textbereich(this), QStringLiteral("taBemerkungen"), 380, 116, 200, 150);
    taBemerkungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pbFertig = Setzen(new Druckknopf(this), QStringLiteral("pbFertig"), 260, 246, 80, 20);
    pbFertig->SetCaption(QStringLiteral("OK"));
    pbFertig->SetDefault(true);
    // The tab order is not the order on the screen: the price comes last, after the OK button.
    Steuerelement::Tabreihenfolge(
        {tfTitel, ccdWiedervorlage, taBemerkungen, lbToDo, pbFertig, efPreis});

    tfTitel->TextChange = [this] { MyMetadata.Titel = tfTitel->Text(); };
    taBemerkungen->TextChange = [this] { MyMetadata.Bemerkungen = taBemerkungen->Text(); };
    ccdWiedervorlage->Changed = [this] {
        MyMetadata.Wiedervorlage = Merixmodul::DatumKopie(ccdWiedervorlage->Aktdatum());
    };
    // Unlike the title and the remarks, the price reaches the record only when the field loses the
    // focus. Event_CancelClose relies on this when it takes the focus away before saving.
    efPreis->LostFocus = [this] { MyMetadata.Wert = efPreis->Wert(); };
    // OK only closes. The save sits in Event_CancelClose, so a close by other means stores the
    // record just the same.
    pbFertig->Action = [this] { Schliessen(); };
}

void DateiAufnahmeFormular::Felderfuellen() {
    lblData(0)->SetText(MyMetadata.Kunde);
    lblData(1)->SetText(MyMetadata.Dateityp);
    lblData(2)->SetText(DatumText(MyMetadata.Anlagedatum));
    lblData(3)->SetText(DatumText(MyMetadata.Aenderungsdatum));
    tfTitel->SetText(MyMetadata.Titel);
    ccdWiedervorlage->SetAktdatum(MyMetadata.Wiedervorlage);
    // Emptied first, so that a second fill does not append to the old rows. A to-do text "A\rB"
    // then gives two rows; an empty text is skipped below, because splitting it would still give
    // one blank row.
    lbToDo->DeleteAllRows();
    efPreis->SetWert(MyMetadata.Wert);
    // Only the carriage return separates the lines; a line feed stays text.
    if (!MyMetadata.ToDo.isEmpty())
        for (const QString& zeile : MyMetadata.ToDo.split(u'\r')) lbToDo->AddRow(zeile);
    taBemerkungen->SetText(MyMetadata.Bemerkungen);
}

void DateiAufnahmeFormular::Event_Open() {
    Felderfuellen();
}

// True keeps the window open, hence the negated result of the save. Quitting the application makes
// no difference to this.
bool DateiAufnahmeFormular::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // A value or date still being typed reaches the record first.
    Steuerelement::FokusEntziehen(this);
    // A failed save has been told to the user; the input stays for another
    // try.
    return !MyMetadata.SaveToDatabase();
}

// Only the first matching editor in the window list is refreshed. It reloads the kind of documents
// it shows at that moment, so the filed document appears there if that kind is chosen.
void DateiAufnahmeFormular::Event_Close() {
    for (Fenster* fenster : Fensterliste::Alle()) {
        auto* editor = qobject_cast<Kundeneditor*>(fenster);
        if (editor &&
            Merixmodul::Editorregister::Gleich(editor->Kunde().Nummer, MyMetadata.Kunde)) {
            editor->VorgaengeAnzeigen();
            return;
        }
    }
}

}  // namespace merix
