#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/gui/Menueempfaenger.h"
#include "platform/gui/Ziehobjekt.h"

namespace merix {

// The base of every window of the program. A document window lives in the MDI
// area of the frame; modal windows, floating palettes and the start screen are
// windows of their own above the frame. The widget itself is the window's
// content area.
//
// Events, in the order the windows rely on:
//  - Open, once, after the window's constructor has built the controls and
//    given them their initial values: first the controls' (the signal
//    Oeffnet), then Event_Open. Opening shows the window unless it was made
//    invisible.
//  - Activate each time the window becomes the active window, the first time
//    included.
//  - CancelClose, which may refuse the close (and with it a quit or a client
//    switch), then Close: first Event_Close, then the controls' (the signal
//    Schliesst). A closed window is deleted once control returns to the event
//    loop; until then it counts as closed everywhere.
//
//  - MouseDown for a press of the left button on the window's own surface,
//    where no control lies (a press that a control passes on is not one);
//    true claims it.
//  - DropObject for a drop of data under a drag type the window accepts
//    (AcceptRawDataDrop) where no control takes it, read as the controls
//    read theirs.
//
// Menu commands: the window binds its commands with MenuHandler; containers
// embedded in it that are Menueempfaenger answer after the window.
class Fenster : public QWidget, public Menueempfaenger {
    Q_OBJECT

  public:
    enum class Rahmenart {
        Dokument,         // a sub-window of the frame
        Modal,            // a dialog above the frame that blocks the others
        Palette,          // a floating tool window
        Startbildschirm,  // a window without frame
    };

    explicit Fenster(Rahmenart art = Rahmenart::Dokument, const QString& title = {});
    ~Fenster() override;

    // Makes a window and opens it: the usual way to create one.
    template <class T, class... Args>
    static T* Neu(Args&&... args) {
        T* fenster = new T(std::forward<Args>(args)...);
        fenster->Oeffnen();
        return fenster;
    }

    // Runs the Open events once and shows the window unless it was made
    // invisible. Show runs it too for a window that has not been opened.
    void Oeffnen();
    // Makes the window visible and brings it to the front.
    void Show();
    // Shows the window and returns when it has closed (through the installed
    // Modalanzeige, which tests replace).
    void ShowModal();
    void Hide();
    // A close from code; the window may refuse it. True when it closed.
    bool Schliessen();

    bool IstGeoeffnet() const { return mGeoeffnet; }
    bool IstGeschlossen() const { return mGeschlossen; }
    // True for a window that exists and has not been closed: an emptied
    // window reference and a closed window both stand for "no window".
    static bool IstOffen(const Fenster* fenster) { return fenster && !fenster->mGeschlossen; }

    Rahmenart Art() const { return mArt; }
    // The window's visibility as its code sees it (a window in a minimised
    // frame still counts as visible).
    bool Visible() const;
    void SetSichtbarBeimOeffnen(bool sichtbar) { mSichtbarBeimOeffnen = sichtbar; }

    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }

    // The content area (left, top, width, height): in the MDI area's
    // coordinates for a document window, in screen coordinates otherwise.
    QRect Grenzen() const;
    void SetGrenzen(const QRect& grenzen);
    int Left() const { return Grenzen().x(); }
    int Top() const { return Grenzen().y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Minimum and maximum sizes are the content area's (QWidget's own).

    // A fixed window cannot be resized by the user; a window without
    // maximise has no maximise button.
    void SetGroessenaenderbar(bool groessenaenderbar);
    void SetMaximierbar(bool maximierbar);

    // Drops of data under the drag type onto the window itself.
    void AcceptRawDataDrop(const QString& typ);

    // Windows that edit one record keep a larger distance from the top when
    // they are fitted onto the screen.
    virtual bool IstDatensatzeditor() const { return false; }

    // The sub-window that frames a document window, nullptr for the others.
    QMdiSubWindow* Rahmen() const { return mRahmen; }
    static Fenster* VonRahmen(QMdiSubWindow* rahmen);

    // The window and the embedded containers that answer its menu commands,
    // in the order they are asked.
    std::vector<Menueempfaenger*> Menuekette();

    // Called by the frame when the MDI area activates a sub-window.
    void Aktivieren();

  signals:
    void Oeffnet();
    void Aktiviert();
    void Schliesst();

  protected:
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    // True refuses the close. appQuitting tells whether the program is being
    // quit.
    virtual bool Event_CancelClose(bool appQuitting) {
        Q_UNUSED(appQuitting);
        return false;
    }
    virtual void Event_Close() {}
    virtual bool Event_MouseDown(int x, int y) {
        Q_UNUSED(x);
        Q_UNUSED(y);
        return false;
    }
    virtual void Event_DropObject(const Ziehobjekt& objekt) { Q_UNUSED(objekt); }

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter push the default button, Escape the cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    bool SchliessenZulassen();
    bool Annehmbar(const QMimeData& daten) const;

    Rahmenart mArt;
    QPointer<QMdiSubWindow> mRahmen;
    bool mGeoeffnet = false;
    bool mOeffnetGerade = false;
    bool mGeschlossen = false;
    bool mSichtbarBeimOeffnen = true;
    bool mRahmenSchliesstGerade = false;
    QSet<QString> mZiehtypen;

    friend class Dokumentrahmen;
};

}  // namespace merix
