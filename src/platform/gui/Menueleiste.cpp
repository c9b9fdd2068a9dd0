/*
 * Links the item tree to a Qt menu bar and routes questions and choices to the receivers. Two
 * triggers lead to Vorbereiten: a top-level popup about to open, and a key with a modifier seen by
 * the application-wide event filter. It asks who could carry out each item; Ausfuehren later walks
 * the same receivers in the same order and stops at the first that handles the name. Textbefehl
 * serves both paths, as a question and as an execution. Anbringen must have set the display widget
 * before popups can be made.
 */
#include "platform/gui/Menueleiste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <functional>

#include "platform/gui/Anwendungsobjekt.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Textfeld.h"

namespace merix {

namespace {

// The pointer empties itself when the bar is destroyed, so Aktuelle then returns nullptr.
QPointer<Menueleiste>& Zuletzt() {
    static QPointer<Menueleiste> leiste;
    return leiste;
}

// The order is the precedence: the active window's chain first, the application last. The list
// holds raw pointers and is built anew for each use, since windows come and go.
std::vector<Menueempfaenger*> Empfaenger() {
    std::vector<Menueempfaenger*> empfaenger;
    if (Fenster* aktiv = Fensterliste::Aktives()) empfaenger = aktiv->Menuekette();
    if (Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz()) empfaenger.push_back(anwendung);
    return empfaenger;
}

// The standard edit items answer the text input that has the focus, as the
// platform's own edit menu would, when no window takes them over.
bool Textbefehl(const QString& name, bool ausfuehren) {
    enum class Art { Undo, Cut, Copy, Paste, Clear, SelectAll };
    static const std::pair<const char*, Art> kBefehle[] = {
        {"EditUndo", Art::Undo},   {"EditCut", Art::Cut},
        {"EditCopy", Art::Copy},   {"EditPaste", Art::Paste},
        {"EditClear", Art::Clear}, {"BearbeitenAllesmarkieren", Art::SelectAll},
    };
    const auto* befehl = std::find_if(std::begin(kBefehle), std::end(kBefehle), [&](auto& b) {
        return name.compare(QLatin1String(b.first), Qt::CaseInsensitive) == 0;
    });
    if (befehl == std::end(kBefehle)) return false;
    const Art art = befehl->second;

    QWidget* fokus = QApplication::focusWidget();
    // A combo box that cannot be edited has no line edit; the focus becomes null here, every cast
    // below fails and the answer is false.
    if (auto* kombination = qobject_cast<QComboBox*>(fokus)) fokus = kombination->lineEdit();
    if (auto* zeile = qobject_cast<QLineEdit*>(fokus)) {
        const bool schreibbar = !zeile->isReadOnly();
        const bool markiert = zeile->hasSelectedText();
        switch (art) {
            case Art::Undo:
                if (ausfuehren) zeile->undo();
                // With ausfuehren set, this is read after the undo: taking back the only step
                // yields false although it worked. The result therefore answers only the question
                // whether the command is available; Ausfuehren ignores it.
                return schreibbar && zeile->isUndoAvailable();
            case Art::Cut:
                if (ausfuehren) zeile->cut();
                return schreibbar && markiert;
            case Art::Copy:
                if (ausfuehren) zeile->copy();
                return markiert;
            case Art::Paste:
                if (ausfuehren) {
                    // QLineEdit::paste is not virtual, so a Textfeld must be recognised here for
                    // its own Einfuegen to be used.
                    if (auto* feld = qobject_cast<Textfeld*>(zeile))
                        feld->Einfuegen();
                    else
                        zeile->paste();
                }
                return schreibbar;
            case Art::Clear:
                if (ausfuehren) zeile->del();
                return schreibbar && markiert;
            case Art::SelectAll:
                if (ausfuehren) zeile->selectAll();
                return !zeile->text().isEmpty();
        }
    }
    QTextEdit* text = qobject_cast<QTextEdit*>(fokus);
    QPlainTextEdit* klartext = qobject_cast<QPlainTextEdit*>(fokus);
    if (!text && !klartext) return false;
    const bool schreibbar = text ? !text->isReadOnly() : !klartext->isReadOnly();
    QTextCursor cursor = text ? text->textCursor() : klartext->textCursor();
    // Taken before the command runs, because a cut would already have removed the selection.
    const bool markiert = cursor.hasSelection();
    const QTextDocument* dokument = text ? text->document() : klartext->document();
    if (ausfuehren) {
        switch (art) {
            case Art::Undo:
                text ? text->undo() : klartext->undo();
                break;
            case Art::Cut:
                text ? text->cut() : klartext->cut();
                break;
            case Art::Copy:
                text ? text->copy() : klartext->copy();
                break;
            case Art::Paste:
                text ? text->paste() : klartext->paste();
                break;
            case Art::Clear:
                cursor.removeSelectedText();
                break;
            case Art::SelectAll:
                text ? text->selectAll() : klartext->selectAll();
                break;
        }
    }
    switch (art) {
        case Art::Undo:
            return schreibbar && dokument->isUndoAvailable();
        case Art::Copy:
            return markiert;
        case Art::Paste:
            return schreibbar;
        case Art::Cut:
        case Art::Clear:
            return schreibbar && markiert;
        case Art::SelectAll:
            return !dokument->isEmpty();
    }
    return false;
}

}  // namespace

Menueleiste::Menueleiste() = default;

Menueleiste::~Menueleiste() {
    // The bar may outlive the application object, in which case there is no filter left to remove.
    if (qApp) qApp->removeEventFilter(this);
}

Menueleiste* Menueleiste::Aktuelle() {
    return Zuletzt();
}

void Menueleiste::Anbringen(QMenuBar* anzeige) {
    if (mAnzeige == anzeige) return;
    // If the old widget has already been destroyed, mAnzeige is null and the popups, its children,
    // went with it; nothing is left to detach.
    if (mAnzeige) {
        // The popups belong to the old widget; the new one gets its own.
        std::function<void(Menueeintrag*)> loesen = [&](Menueeintrag* item) {
            for (auto* kind : item->mKinder) loesen(kind);
            if (item->mMenu) {
                item->mAktion->setMenu(static_cast<QMenu*>(nullptr));
                item->mMenu->deleteLater();
                // Emptied at once, since deleteLater leaves the popup alive until the event loop
                // runs; KinderEinhaengen below would otherwise put the items back into the old
                // popup.
                item->mMenu.clear();
            }
        };
        for (auto* menu : mKinder) {
            mAnzeige->removeAction(menu->mAktion);
            loesen(menu);
        }
    }
    // Set before KinderEinhaengen, because the bar and its items ask for this widget to find or
    // create their displays.
    mAnzeige = anzeige;
    Zuletzt() = this;
    if (!mAnzeige) return;
    KinderEinhaengen();
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

// The bar's children go straight into the menu bar widget, where the base class would create a
// popup.
QWidget* Menueleiste::Kinderanzeige() {
    return mAnzeige;
}

void Menueleiste::Freischalten(Menueeintrag* item,
                               const std::vector<Menueempfaenger*>& empfaenger) {
    for (auto* kind : item->mKinder) {
        // An item with children is only passed through; Vorbereiten settles its own state at the
        // end.
        if (kind->Count() > 0) {
            Freischalten(kind, empfaenger);
            continue;
        }
        if (!kind->AutoEnable() || kind->IstSeparator()) continue;
        // The focused text input counts like a receiver: with text selected in a line edit,
        // EditCopy is enabled even if no window binds it. Once one source says yes, the remaining
        // receivers are not asked.
        bool befehl = kind->HatEigeneAktion() || Textbefehl(kind->Name(), false);
        for (auto* e : empfaenger) befehl = befehl || e->HatMenuHandler(kind->Name());
        kind->SetEnabled(befehl);
    }
}

void Menueleiste::Vorbereiten() {
    // Enabling by command comes first, so that the events below can overrule it; the window's
    // events run after the application's and have the last word on plain items.
    Freischalten(this, Empfaenger());
    if (Anwendungsobjekt* anwendung = Anwendungsobjekt::Instanz())
        anwendung->Event_EnableMenuItems();
    if (Fenster* aktiv = Fensterliste::Aktives())
        for (auto* e : aktiv->Menuekette()) e->Event_EnableMenuItems();
    // A submenu that the enabling events filled (the window list) opens.
    std::function<void(Menueeintrag*)> halter = [&](Menueeintrag* item) {
        for (auto* kind : item->mKinder) {
            if (kind->Count() == 0) continue;
            if (kind->AutoEnable()) kind->SetEnabled(true);
            halter(kind);
        }
    };
    halter(this);
}

void Menueleiste::Ausfuehren(Menueeintrag* item) {
    if (!item) return;
    // The item's own action may delete the item, so its name is copied beforehand and the pointer
    // tells whether it survived. If it did not, the choice ends there.
    const QPointer<Menueeintrag> gewaehlt(item);
    const QString name = item->Name();
    if (item->Action()) return;
    if (!gewaehlt) return;
    // A receiver that declines passes the choice on; the focused text input gets it only when all
    // have declined.
    for (auto* e : Empfaenger())
        if (e->MenuAction(name)) return;
    Textbefehl(name, true);
}

bool Menueleiste::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the focus whether it wants a key before it looks for a
    // shortcut: the moment to bring the items up to date, so that a shortcut
    // finds its item enabled exactly when a menu would show it so. The event
    // then climbs to the focus's parents; only its first recipient, the focus
    // of its window, counts.
    if (event->type() != QEvent::ShortcutOverride || !mAnzeige) return false;
    const auto* taste = static_cast<QKeyEvent*>(event);
    // Plain and Shift-only keys bring nothing up to date, which spares ordinary typing a round
    // through all receivers.
    if (!(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* fenster = widget->window();
    // A window without a focus widget receives the key itself and then counts as the recipient.
    if (widget == (fenster->focusWidget() ? fenster->focusWidget() : fenster)) Vorbereiten();
    return false;
}

}  // namespace merix
