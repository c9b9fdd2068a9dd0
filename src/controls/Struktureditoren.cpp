#include "controls/Struktureditoren.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>
#include <utility>

#include "controls/PrefsFenster.h"
#include "controls/efStrukturTextArea.h"
#include "platform/Dialogs.h"
#include "platform/gui/Leinwand.h"
#include "platform/gui/Steuerelement.h"
#include "support/LetzteAktion.h"

namespace merix {

namespace {

// Takes the key press that follows a save key the window claimed, before the
// focused control sees it: a number field would swallow the letter. Any other
// key passes, and the catch is gone with the next key.
class Speichertastenfang : public QObject {
  public:
    Speichertastenfang(QWidget* fokus, std::function<bool(const QKeyEvent&)> taste)
        : QObject(fokus), mTaste(std::move(taste)) {
        fokus->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        Q_UNUSED(watched);
        if (event->type() != QEvent::KeyPress || !mTaste) return false;
        const auto taste = std::exchange(mTaste, nullptr);
        deleteLater();
        return taste(*static_cast<QKeyEvent*>(event));
    }

  private:
    std::function<bool(const QKeyEvent&)> mTaste;
};

}  // namespace

Struktureditoren::Struktureditoren() : Fenster(Rahmenart::Dokument) {
    MenuHandler(QStringLiteral("DateiSpeichern"), [this] { DateiSpeichern_Action(); });
    MenuHandler(QStringLiteral("DateiSchliessen"), [this] { Schliessen(); });
    MenuHandler(QStringLiteral("DateiFensterzurücksetzen"),
                [this] { DateiFensterzuruecksetzen_Action(); });
}

Struktureditoren::~Struktureditoren() {
    if (mMeinEditorLoesen) mMeinEditorLoesen();
}

void Struktureditoren::Constructor() {
    BeingConstructed();
    TitelZeigen();
}

void Struktureditoren::TitelZeigen() {
    if (const QString titel = GespeicherterTitel(); !titel.isEmpty()) SetTitle(titel);
}

void Struktureditoren::CheckChanged() {
    ZustandZeigen(ObjectToEdit && ObjectToEdit->Changed());
}

void Struktureditoren::Statusaenderung(bool changed) {
    ZustandZeigen(changed);
}

void Struktureditoren::ZustandZeigen(bool changed) {
    // A record reports its state while it is made, before the editor holds it.
    if (!changed && ObjectToEdit) TitelZeigen();
    SetChangeState(changed);
}

bool Struktureditoren::SaveData() {
    if (!ObjectToEdit) return false;
    // A field that takes its value on losing the focus would otherwise be
    // saved without the edit the user sees in it.
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    Steuerelement::FokusEntziehen(this);
    // The record reports a failure itself and keeps the input; a cancelled
    // number prompt leaves it changed without a report.
    const bool gesichert = ObjectToEdit->SaveToDatabase();
    if (gesichert) DataSaved();
    CheckChanged();
    (void)FokusZurueckgeben(fokus);
    return gesichert && !ObjectToEdit->Changed();
}

bool Struktureditoren::DruckVorbereiten(bool gespeichert) {
    // The print menu takes no focus: a cell being typed in would print
    // without what it shows.
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    Steuerelement::FokusEntziehen(this);
    const bool bereit = (gespeichert && ObjectToEdit && !ObjectToEdit->Changed()) || SaveData();
    (void)FokusZurueckgeben(fokus);
    return bereit;
}

bool Struktureditoren::FokusZurueckgeben(QWidget* fokus) {
    if (!fokus || !fokus->isVisible() || !isAncestorOf(fokus)) return false;
    fokus->setFocus(Qt::OtherFocusReason);
    return true;
}

void Struktureditoren::LeisteEinrichten(QWidget& leiste, int breite, int hoehe) {
    mLeiste = &leiste;
    mLeistenhoehe = leiste.sizeHint().height();
    leiste.setGeometry(0, 0, breite, mLeistenhoehe);
    setMinimumSize(breite, hoehe + mLeistenhoehe);
    setMaximumSize(32000, 32000);
    SetWidth(breite);
    SetHeight(hoehe + mLeistenhoehe);
    // The controls take their distances to the edges from the window's size
    // as they are placed, before the frame lays the window out.
    resize(breite, hoehe + mLeistenhoehe);
    SetMaximierbar(false);
}

void Struktureditoren::Platzieren(Steuerelement& element, int left, int top, int width,
                                  int height) {
    element.Platzieren(left, top + mLeistenhoehe, width, height);
}

Beschriftung* Struktureditoren::NeueBeschriftung(Steuerelementfeld<Beschriftung>& feld, int index,
                                                 QWidget* seite, const QString& text, int left,
                                                 int top, int width, bool rechts) {
    auto* label = feld.Hinzufuegen(index, new Beschriftung(seite));
    Platzieren(*label, left, top, width, 20);
    label->SetText(text);
    if (rechts) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void Struktureditoren::resizeEvent(QResizeEvent* event) {
    Fenster::resizeEvent(event);
    if (mLeiste) mLeiste->setGeometry(0, 0, width(), mLeistenhoehe);
}

QString Struktureditoren::PrintSnippet(const QString& key) {
    return GetPrintSnippet(key);
}

QRect Struktureditoren::Zurueckgesetzt(QSize verfuegbar, QSize minimum) {
    const auto mitte = [](int frei) { return int(std::trunc(double(frei) / 2.0)); };
    return QRect(mitte(verfuegbar.width() - minimum.width()),
                 mitte(verfuegbar.height() - minimum.height()), minimum.width(), minimum.height());
}

void Struktureditoren::Event_Open() {
    Prefs::PrefRestoreWindowBounds(this, false, true, PreferenceName);
    Open();
    CheckChanged();
}

void Struktureditoren::Event_Activate() {
    LetzteAktionSetzen(QStringLiteral("Fenster ") + PreferenceName + QStringLiteral(" aktiviert"));
    Activate();
}

bool Struktureditoren::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    using Merixmodul::Schliessantwort;
    // A field being edited finishes its edit first and may change the record.
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    Steuerelement::FokusEntziehen(this);
    mSchliessantwort = Schliessantwort::Geschlossen;
    if (!ObjectToEdit || !ObjectToEdit->Changed()) return false;

    Question frage;
    if (!GetSaveTexts(frage.Message, frage.Explanation)) {
        mSchliessantwort = Schliessantwort::Verworfen;
        LeavingWithoutChanges();
        return false;
    }
    frage.ActionButton = QStringLiteral("Sichern");
    frage.AlternateButton = QStringLiteral("Änderungen verwerfen");
    frage.CancelButton = QStringLiteral("Weiter bearbeiten");
    switch (Dialogs::Current().Ask(frage)) {
        case QuestionAnswer::Action: {
            // A save that failed has been reported and leaves the record
            // changed: closing now would lose what the user typed.
            if (!SaveData()) {
                mSchliessantwort = Schliessantwort::WeiterBearbeiten;
                WeiterBearbeiten(fokus);
                return true;
            }
            mSchliessantwort = Schliessantwort::Gesichert;
            return false;
        }
        case QuestionAnswer::Alternate:
            mSchliessantwort = Schliessantwort::Verworfen;
            LeavingWithoutChanges();
            return false;
        case QuestionAnswer::Cancel:
            break;
    }
    mSchliessantwort = Schliessantwort::WeiterBearbeiten;
    WeiterBearbeiten(fokus);
    return true;
}

void Struktureditoren::WeiterBearbeiten(QWidget* fokus) {
    // The windows in front may have closed meanwhile (a quit, a client
    // switch), and the question took the keyboard: the user goes on here,
    // where the save key and "Schließen" must reach.
    Show();
    if (!FokusZurueckgeben(fokus)) setFocus(Qt::OtherFocusReason);
}

void Struktureditoren::Event_Close() {
    Prefs::PrefSaveWindowBounds(PreferenceName, false, true, this);
    Close();
    if (mMeinEditorLoesen) mMeinEditorLoesen();
    mMeinEditorLoesen = nullptr;
}

bool Struktureditoren::Event_KeyDown(const QString& key, bool command) {
    if (!command || key.compare(QLatin1String("s"), Qt::CaseInsensitive) != 0) return false;
    (void)SaveData();
    return true;
}

bool Struktureditoren::IstSpeichertaste(const QKeyEvent& taste) {
    const Qt::KeyboardModifiers andere = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    return taste.key() == Qt::Key_S && (taste.modifiers() & Qt::ControlModifier) &&
           !(taste.modifiers() & andere);
}

// The menu bar's shortcut would take the save key before any window saw it.
// The window claims the key while the focus is in it, so that the key saves
// the window the user types in; the menu item chosen with the mouse saves
// the front window, by the same SaveData.
bool Struktureditoren::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IstSpeichertaste(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        QWidget* fokus = QApplication::focusWidget();
        if (fokus && fokus != this && isAncestorOf(fokus)) {
            const QPointer<Struktureditoren> fenster(this);
            new Speichertastenfang(fokus, [fenster](const QKeyEvent& taste) {
                return fenster && IstSpeichertaste(taste) &&
                       fenster->Event_KeyDown(QStringLiteral("s"), true);
            });
        }
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        if (IstSpeichertaste(*taste) && Event_KeyDown(QStringLiteral("s"), true)) return true;
    }
    return Fenster::event(event);
}

void Struktureditoren::DateiSpeichern_Action() {
    (void)SaveData();
}

void Struktureditoren::DateiFensterzuruecksetzen_Action() {
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm) return;
    SetGrenzen(Zurueckgesetzt(bildschirm->availableGeometry().size(), minimumSize()));
}

Leinwand* Struktureditoren::NeueAbdeckung(QWidget& feld, const QString& name) {
    auto* abdeckung = new Leinwand(&feld);
    abdeckung->SetName(name);
    abdeckung->setGeometry(feld.rect());
    abdeckung->SetAnker(true, true, true, true);
    abdeckung->setFocusPolicy(Qt::NoFocus);
    abdeckung->MouseDown = [](int, int) { return true; };
    abdeckung->MouseUp = [](int, int) {};
    return abdeckung;
}

efStrukturTextArea* Struktureditoren::NeuerNotizbereich(QWidget* seite, const QString& name,
                                                        int left, int top, int width, int height) {
    auto* bereich = new efStrukturTextArea(seite);
    bereich->SetName(name);
    Platzieren(*bereich, left, top, width, height);
    bereich->SetAnker(true, true, true, true);
    bereich->setTabChangesFocus(true);
    bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return bereich;
}

}  // namespace merix
