/*
 * Carries the behaviour the document list windows have in common, from embedding the list to
 * storing the bounds. A subclass calls ListeEinbetten and AddMenuHandlers while it is being
 * constructed; from then on the window's events arrive here first and are passed on through Open
 * and Activate. The bounds are restored on opening and saved on closing under the same Prefsname,
 * and each resize in between runs through InDenRahmen.
 */
#include "lists/gui/ListenWindowBasis.h"

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <algorithm>

#include "controls/PrefsFenster.h"
#include "database/Aenderungsmelder.h"
#include "database/gui/Editorregister.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/Dialogs.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Rahmenfenster.h"
#include "support/LetzteAktion.h"

namespace merix {

namespace {

// How far a list window keeps inside the frame window after a resize.
constexpr int kRandRechts = 10;
constexpr int kRandUnten = 60;
constexpr int kLinksMindestens = 5;
constexpr int kObenMindestens = 55;

}  // namespace

ListenWindowBasis::ListenWindowBasis(const QString& prefsname)
    : Fenster(Rahmenart::Dokument), Prefsname(prefsname) {}

ListenWindowBasis::~ListenWindowBasis() = default;

ccSQLMainliste* ListenWindowBasis::ListeEinbetten(const QString& titel, const QString& name,
                                                  Merixmodul::Dokumentliste art) {
    SetTitle(titel);
    Anfangsgroesse(*this, {600, 400});
    setMinimumSize(600, 400);
    setMaximumSize(32000, 32000);
    auto* liste = new ccSQLMainliste(this);
    liste->SetName(name);
    // In the content of 600 × 400 this leaves 600 - 20 - 560 = 20 pixels at the right and 400 - 14
    // - 366 = 20 at the bottom.
    liste->Platzieren(20, 14, 560, 366);
    liste->SetAnker(true, true, true, true);
    // Every save and delete of the kind reloads the list, also when the
    // window is not the active one, as the user sees it beside the editor.
    Merixmodul::Aenderungsmelder::Beobachten(liste, art, [this, liste] {
        // A report that comes while the window is not open runs no query; Activate loads the list
        // later.
        if (IstOffen(this)) liste->BuildQuery();
    });
    return liste;
}

void ListenWindowBasis::Anfangsgroesse(Fenster& fenster, QSize groesse) {
    // The qualification is needed: unqualified, the name would find this very member and call
    // itself without end.
    merix::Anfangsgroesse(fenster, groesse);
}

void ListenWindowBasis::AddMenuHandlers() {
    MenuHandler(QStringLiteral("DateiSchliessen"), [this] { return DateiSchliessen_Action(); });
}

bool ListenWindowBasis::DateiSchliessen_Action() {
    Schliessen();
    return true;
}

void ListenWindowBasis::Event_Open() {
    // Restored before Open, so a subclass already finds the final bounds there.
    Prefs::PrefRestoreWindowBounds(this, false, true, Prefsname);
    Open();
}

void ListenWindowBasis::Event_Activate() {
    LetzteAktionSetzen(QStringLiteral("Fenster ") + Prefsname + QStringLiteral(" aktiviert"));
    Activate();
}

bool ListenWindowBasis::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    Prefs::PrefSaveWindowBounds(Prefsname, false, true, this);
    return false;
}

void ListenWindowBasis::resizeEvent(QResizeEvent* event) {
    Fenster::resizeEvent(event);
    InDenRahmen();
}

void ListenWindowBasis::InDenRahmen() {
    const Rahmenfenster* rahmen = Rahmenfenster::Instanz();
    // A maximised or minimised sub-window has the size the MDI area gives it.
    if (!rahmen || mKorrigiert || !Rahmen() || Rahmen()->isMaximized() || Rahmen()->isMinimized())
        return;
    // Limits the size first, then the position. In a frame of 1000 × 700 a window gets at most 990
    // × 640, and a left edge of -30 moves to 5. moveLeft and moveTop shift the rectangle and keep
    // the size just limited, which setLeft and setTop would change.
    QRect grenzen = Grenzen();
    grenzen.setWidth(std::min(grenzen.width(), rahmen->width() - kRandRechts));
    grenzen.moveLeft(std::max(grenzen.left(), kLinksMindestens));
    grenzen.setHeight(std::min(grenzen.height(), rahmen->height() - kRandUnten));
    grenzen.moveTop(std::max(grenzen.top(), kObenMindestens));
    if (grenzen == Grenzen()) return;
    // The correction resizes the window again.
    mKorrigiert = true;
    SetGrenzen(grenzen);
    mKorrigiert = false;
}

bool ListenWindowBasis::EditorVorhanden(Merixmodul::Editorart art) {
    return Merixmodul::Editorregister::Klasse(art) != nullptr;
}

bool ListenWindowBasis::LoeschenBestaetigt(const QString& titel, const QString& meldung,
                                           const QString& erklaerung) {
    Question frage;
    frage.Title = titel;
    frage.Message = meldung;
    frage.Explanation = erklaerung;
    frage.ActionButton = QStringLiteral("Behalten");
    frage.AlternateButton = QStringLiteral("Löschen");
    // Only the explicit choice of "Löschen" is consent; any other answer keeps the record.
    return Dialogs::Current().Ask(frage) == QuestionAnswer::Alternate;
}

}  // namespace merix
