/*
 * Provides the frame that the record editors are built from: the window size and button strip, the
 * machine head, the page for time costs and the closing behaviour. A derived editor calls Rahmen
 * first and then, if it needs them, Maschinenkopf and ZeitkostenseiteAnlegen. From then on the
 * page reports its edits through CheckChanged, and SetChangeState switches the save button to
 * match the state it is given.
 */
#include "masterdata_editors/Stammdateneditor.h"

#include <QFontDatabase>
#include <utility>

#include "controls/Helpbutton.h"
#include "controls/efStrukturText.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Steuerelement.h"

// The pictures of the strip's buttons live in the resources of the lists and
// of the help buttons, which a window may be the first to need.
static void StammdateneditorbilderLaden() {
    // Called from a function outside the namespace, as Qt requires for Q_INIT_RESOURCE.
    Q_INIT_RESOURCE(Listenbilder);
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

Stammdateneditor::Stammdateneditor(QString frage) : mFrage(std::move(frage)) {}

Stammdateneditor::~Stammdateneditor() = default;

void Stammdateneditor::Rahmen(int breite, int hoehe, int left, const QString& hilfethema) {
    SetWidth(breite);
    SetHeight(hoehe);
    resize(breite, hoehe);
    SetGroessenaenderbar(false);

    StammdateneditorbilderLaden();
    Rectangle1 = new QWidget(this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    // The strip takes the rest of the width: with breite 600 and left 20 it is 580 wide, and the
    // help button, placed relative to the strip, starts at 510 and ends at its right edge.
    Rectangle1->setGeometry(left, 0, breite - left, 23);
    Rectangle1->setFocusPolicy(Qt::NoFocus);
    const QFont klein = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    bbSichern1 = new Bevelknopf(Rectangle1);
    bbSichern1->SetName(QStringLiteral("bbSichern1"));
    bbSichern1->Platzieren(0, 0, 100, 22);
    bbSichern1->SetCaption(QStringLiteral("Speichern"));
    bbSichern1->SetIcon(QStringLiteral("12-em-check.bmp"));
    bbSichern1->setFont(klein);
    // Without a focus policy a click leaves the focus in the field being edited, so pressing the
    // button does not by itself end that edit.
    bbSichern1->setFocusPolicy(Qt::NoFocus);
    bbSichern1->setEnabled(false);
    // The result is dropped because nothing depends on it here: the window stays open whether or
    // not the save succeeds.
    bbSichern1->Action = [this] { (void)SaveData(); };
    HilfeButton = new Helpbutton(Rectangle1);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    // At the window's right edge: the design's place ends one pixel past it.
    HilfeButton->Platzieren(breite - left - 70, 0, 70, 22);
    HilfeButton->SetAnker(false, true, true, false);
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFont(klein);
    HilfeButton->setFocusPolicy(Qt::NoFocus);
    HilfeButton->URL = hilfethema.isEmpty() ? QString() : Hilfeseite(hilfethema).toString();
}

// Creates the name field and the tab panel and hands them back through the two reference
// parameters; the window is their Qt parent and deletes them. Positions are fixed, so they suit
// only a window large enough for a panel that ends at 580 by 404.
void Stammdateneditor::Maschinenkopf(Steuerelementfeld<Beschriftung>& stBeschriftung,
                                     const QStringList& seiten, efStrukturText*& efMaschinenName,
                                     Registerfeld*& tpGruppen) {
    NeueBeschriftung(stBeschriftung, 0, this, QStringLiteral("Maschine:"), 20, 38, 100, true);
    efMaschinenName = new efStrukturText(this);
    efMaschinenName->SetName(QStringLiteral("efMaschinenName"));
    Platzieren(*efMaschinenName, 132, 38, 376, 20);
    QFont fett = efMaschinenName->font();
    fett.setBold(true);
    efMaschinenName->setFont(fett);
    efMaschinenName->SetMaximumCharacterCount(60);

    tpGruppen = new Registerfeld(this);
    tpGruppen->SetName(QStringLiteral("tpGruppen"));
    Platzieren(*tpGruppen, 20, 70, 560, 334);
    tpGruppen->SetTabs(seiten);
}

void Stammdateneditor::ZeitkostenseiteAnlegen(QWidget* seite,
                                              Steuerelementfeld<Beschriftung>& stBeschriftung,
                                              Stundensatzart art, std::function<QString()> lesen,
                                              std::function<void(const QString&)> schreiben,
                                              std::function<void(double)> stundenpreis) {
    // Bundles everything the page may do to the record and the window, so the page needs no
    // knowledge of the concrete editor. The three record functions are kept for as long as the
    // page exists, so what they capture must live as long.
    Zeitkostenanbindung anbindung;
    anbindung.Art = art;
    anbindung.GrundkalkulationLesen = std::move(lesen);
    anbindung.GrundkalkulationSchreiben = std::move(schreiben);
    anbindung.StundenpreisSetzen = std::move(stundenpreis);
    // The callbacks capture this window, which owns the page through mZeitkosten; they must not be
    // handed on to anything that outlives it.
    anbindung.CheckChanged = [this] { CheckChanged(); };
    anbindung.Platzieren = [this](Steuerelement& element, int left, int top, int width,
                                  int height) { Platzieren(element, left, top, width, height); };
    // Until this has run mZeitkosten is null, and Zeitkosten() must not be called. A second call
    // would replace the page object.
    mZeitkosten = std::make_unique<Zeitkostenseite>(seite, stBeschriftung, std::move(anbindung));
}

bool Stammdateneditor::GetSaveTexts(QString& message, QString& explanation) {
    message = mFrage;
    explanation = QStringLiteral(
        "Wenn Sie die Änderungen verwerfen werden eventuell früher gespeicherte Daten "
        "beibehalten. Ansonsten können Sie die Änderungen speichern oder mit der Bearbeitung des "
        "Datensatzes fortfahren.");
    return true;
}

void Stammdateneditor::SetChangeState(bool changed) {
    // The button exists only after Rahmen; a change reported earlier is ignored.
    if (bbSichern1) bbSichern1->setEnabled(changed);
}

// Only takes the focus away, which lets the field being edited deliver its value; nothing is
// committed here.
void Stammdateneditor::Close() {
    Steuerelement::FokusEntziehen(this);
}

}  // namespace merix
