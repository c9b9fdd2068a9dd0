#pragma once

#include <QMainWindow>

class QMdiArea;

namespace merix {

// The one frame window: every window of the program is a sub-window of its
// MDI area.
class Rahmenfenster : public QMainWindow {
    Q_OBJECT

  public:
    explicit Rahmenfenster(QWidget* parent = nullptr);
    ~Rahmenfenster() override;

    QMdiArea* MdiBereich() const { return mMdiBereich; }

    // The frame window of the running program, or nullptr before it exists.
    static Rahmenfenster* Instanz();

  protected:
    // Closing the frame quits the program in the orderly way, which the
    // application or a window may refuse.
    void closeEvent(QCloseEvent* event) override;

  private:
    QMdiArea* mMdiBereich;
};

}  // namespace merix
