#include "platform/gui/Fenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Steuerelement.h"
#include "platform/gui/Ziehtypen.h"

namespace merix {

namespace {

QIcon LeeresSymbol() {
    QPixmap leer(16, 16);
    leer.fill(Qt::transparent);
    return QIcon(leer);
}

}  // namespace

// The sub-window around a document window. Closing it from its title bar, from
// the MDI area or from code asks the window first.
class Dokumentrahmen : public QMdiSubWindow {
  public:
    explicit Dokumentrahmen(Fenster* fenster) : mFenster(fenster) {
        setAttribute(Qt::WA_DeleteOnClose);
        // Without a program icon the title bar would show the toolkit's logo.
        if (QApplication::windowIcon().isNull()) setWindowIcon(LeeresSymbol());
        // The menu bar's "Schließen" owns Ctrl+W and asks the front window
        // to close; the frame's own close on the same key made the key
        // ambiguous, and Qt then carries out neither.
        if (QMenu* menue = systemMenu())
            for (QAction* aktion : menue->actions()) {
                QList<QKeySequence> tasten = aktion->shortcuts();
                if (tasten.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                    aktion->setShortcuts(tasten);
            }
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        Fenster* fenster = mFenster;
        // Refused until the window agrees: a fault while it decides leaves it
        // open instead of closed without its Close.
        event->ignore();
        if (fenster && !fenster->SchliessenZulassen()) return;
        if (fenster) fenster->mRahmenSchliesstGerade = true;
        QMdiSubWindow::closeEvent(event);
        if (mFenster) mFenster->mRahmenSchliesstGerade = false;
    }

  private:
    QPointer<Fenster> mFenster;
};

namespace {

Qt::WindowFlags Fensterart(Fenster::Rahmenart art) {
    switch (art) {
        case Fenster::Rahmenart::Dokument:
            return Qt::Window;
        case Fenster::Rahmenart::Modal:
            return Qt::Dialog;
        case Fenster::Rahmenart::Palette:
            return Qt::Tool;
        case Fenster::Rahmenart::Startbildschirm:
            return Qt::Dialog | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

}  // namespace

Fenster::Fenster(Rahmenart art, const QString& title) : mArt(art) {
    setWindowTitle(title);
    Rahmenfenster* rahmen = Rahmenfenster::Instanz();
    if (art == Rahmenart::Dokument && rahmen) {
        mRahmen = new Dokumentrahmen(this);
        mRahmen->setWidget(this);
        rahmen->MdiBereich()->addSubWindow(mRahmen);
    } else {
        // Windows above the frame belong to it, so that they stay in front of
        // it and go with it.
        setParent(rahmen, Fensterart(art));
        setAttribute(Qt::WA_DeleteOnClose);
        if (art == Rahmenart::Modal || art == Rahmenart::Startbildschirm)
            setWindowModality(Qt::ApplicationModal);
    }
    Fensterliste::intern::Anmelden(this);
}

Fenster::~Fenster() {
    Fensterliste::intern::Abmelden(this);
}

Fenster* Fenster::VonRahmen(QMdiSubWindow* rahmen) {
    return rahmen ? qobject_cast<Fenster*>(rahmen->widget()) : nullptr;
}

void Fenster::Oeffnen() {
    if (mGeoeffnet || mOeffnetGerade || mGeschlossen) return;
    mOeffnetGerade = true;
    emit Oeffnet();
    Event_Open();
    mOeffnetGerade = false;
    mGeoeffnet = true;
    if (mSichtbarBeimOeffnen && !mGeschlossen) Show();
}

void Fenster::Show() {
    if (mGeschlossen) return;
    if (!mGeoeffnet && !mOeffnetGerade) {
        const bool sichtbar = mSichtbarBeimOeffnen;
        mSichtbarBeimOeffnen = false;
        Oeffnen();
        mSichtbarBeimOeffnen = sichtbar;
        if (mGeschlossen) return;
    }
    if (mRahmen) {
        mRahmen->show();
        mRahmen->raise();
        if (auto* bereich = mRahmen->mdiArea()) bereich->setActiveSubWindow(mRahmen);
    } else {
        show();
        raise();
        activateWindow();
    }
    Fensterliste::intern::NachVorne(this);
}

void Fenster::ShowModal() {
    if (mGeschlossen) return;
    Modalanzeige::Ausfuehren(*this);
}

void Fenster::Hide() {
    if (mRahmen)
        mRahmen->hide();
    else
        hide();
}

bool Fenster::Schliessen() {
    if (mGeschlossen) return true;
    // Qt answers a close of a window whose close is still under way (its
    // CancelClose waits for the user) with success; that close has not gone
    // through, and a quit that believed it would ask the window forever.
    if (mRahmen)
        mRahmen->close();
    else
        close();
    return mGeschlossen;
}

bool Fenster::Visible() const {
    if (mRahmen) return !mRahmen->isHidden();
    return !isHidden();
}

QRect Fenster::Grenzen() const {
    if (!mRahmen) return geometry();
    const QMargins rand = mRahmen->contentsMargins();
    return QRect(mRahmen->pos() + QPoint(rand.left(), rand.top()), mRahmen->size().shrunkBy(rand));
}

void Fenster::SetGrenzen(const QRect& grenzen) {
    if (!mRahmen) {
        setGeometry(grenzen);
        return;
    }
    const QMargins rand = mRahmen->contentsMargins();
    mRahmen->setGeometry(grenzen.marginsAdded(rand));
}

void Fenster::SetLeft(int left) {
    QRect r = Grenzen();
    r.moveLeft(left);
    SetGrenzen(r);
}

void Fenster::SetTop(int top) {
    QRect r = Grenzen();
    r.moveTop(top);
    SetGrenzen(r);
}

void Fenster::SetWidth(int width) {
    QRect r = Grenzen();
    r.setWidth(width);
    SetGrenzen(r);
}

void Fenster::SetHeight(int height) {
    QRect r = Grenzen();
    r.setHeight(height);
    SetGrenzen(r);
}

void Fenster::SetGroessenaenderbar(bool groessenaenderbar) {
    if (groessenaenderbar) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(Grenzen().size());
        SetMaximierbar(false);
    }
}

void Fenster::SetMaximierbar(bool maximierbar) {
    QWidget* rahmen = mRahmen ? static_cast<QWidget*>(mRahmen) : this;
    rahmen->setWindowFlag(Qt::WindowMaximizeButtonHint, maximierbar);
}

void Fenster::AcceptRawDataDrop(const QString& typ) {
    mZiehtypen.insert(typ);
    setAcceptDrops(true);
}

std::vector<Menueempfaenger*> Fenster::Menuekette() {
    std::vector<Menueempfaenger*> kette{this};
    for (QWidget* kind : findChildren<QWidget*>())
        if (auto* empfaenger = dynamic_cast<Menueempfaenger*>(kind)) kette.push_back(empfaenger);
    return kette;
}

void Fenster::Aktivieren() {
    if (mGeschlossen) return;
    Fensterliste::intern::NachVorne(this);
    Event_Activate();
    emit Aktiviert();
}

bool Fenster::SchliessenZulassen() {
    if (mGeschlossen) return true;
    if (Event_CancelClose(Fensterliste::BeendenLaeuft())) return false;
    mGeschlossen = true;
    Fensterliste::intern::Abmelden(this);
    Event_Close();
    emit Schliesst();
    return true;
}

bool Fenster::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !mRahmen && mGeoeffnet) Aktivieren();
    return QWidget::event(event);
}

void Fenster::closeEvent(QCloseEvent* event) {
    if (mGeschlossen || mRahmenSchliesstGerade) {
        event->accept();
        return;
    }
    event->ignore();
    // A close aimed at the content of a document window closes its frame.
    if (mRahmen) {
        mRahmen->close();
        event->setAccepted(mGeschlossen);
        return;
    }
    event->setAccepted(SchliessenZulassen());
}

void Fenster::keyPressEvent(QKeyEvent* event) {
    const int taste = event->key();
    const bool eingabe = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    if ((eingabe || taste == Qt::Key_Escape) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        for (Druckknopf* knopf : findChildren<Druckknopf*>()) {
            if (!(eingabe ? knopf->Default() : knopf->Cancel())) continue;
            if (!knopf->isEnabled() || !knopf->isVisibleTo(this)) continue;
            event->accept();
            knopf->Push();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Fenster::showEvent(QShowEvent* event) {
    if (!mGeoeffnet && !mOeffnetGerade && !mGeschlossen) {
        const bool sichtbar = mSichtbarBeimOeffnen;
        mSichtbarBeimOeffnen = false;
        Oeffnen();
        mSichtbarBeimOeffnen = sichtbar;
    }
    QWidget::showEvent(event);
}

void Fenster::mousePressEvent(QMouseEvent* event) {
    event->ignore();
    if (event->button() != Qt::LeftButton || mGeschlossen) return;
    const QPoint p = event->position().toPoint();
    // A press that a control let through (a label's, say) lands here too; it
    // belongs to the control, not to the surface.
    for (QWidget* w = childAt(p); w && w != this; w = w->parentWidget())
        if (Steuerelement::Von(w)) return;
    if (Event_MouseDown(p.x(), p.y())) event->accept();
}

bool Fenster::Annehmbar(const QMimeData& daten) const {
    for (const QString& typ : mZiehtypen)
        if (daten.hasFormat(Ziehtypen::MimeTyp(typ))) return true;
    return false;
}

void Fenster::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void Fenster::dragMoveEvent(QDragMoveEvent* event) {
    // Judged by the formats only: the data are read once, at the drop.
    if (!mGeschlossen && Annehmbar(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Fenster::dropEvent(QDropEvent* event) {
    event->ignore();
    if (mGeschlossen || !Annehmbar(*event->mimeData())) return;
    auto objekt = Ziehobjekt::AusAblage(*event->mimeData());
    if (!objekt) return;
    objekt->Position = event->position().toPoint();
    event->acceptProposedAction();
    Event_DropObject(*objekt);
}

}  // namespace merix
