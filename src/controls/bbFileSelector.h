#pragma once

#include <QString>
#include <functional>

#include "platform/Dialogs.h"
#include "platform/gui/Bevelknopf.h"

namespace merix {

// A bevel button that holds one file or folder: a click lets the user choose
// a folder, or a file to open and, after a cancel there, a new file to save.
// The caption shows the name and the tooltip the location as a file URL.
// WertAenderung tells the host of a change the user made; a value the host
// assigns raises nothing, and neither does a cancel, which keeps the value.
class bbFileSelector : public Bevelknopf {
    Q_OBJECT
  public:
    explicit bbFileSelector(QWidget* parent = nullptr);

    // A path; empty for none.
    QString Wert() const { return mWert; }
    // Paths that name the same file (their absolute cleaned forms are equal)
    // change nothing.
    void SetWert(const QString& wert);

    bool SelectDirectory = false;
    // The file types the open and the save dialog offer; none offers all.
    FileTypes Dateityp;
    // The name the save dialog proposes for a new file.
    QString Dateivorschlag = QStringLiteral("Neu");

    // Shows the value in caption and tooltip.
    virtual void ShowContent();

    std::function<void()> WertAenderung;

  protected:
    void Event_Action() override;

  private:
    QString mWert;
    bool mSelectionActive = false;
};

}  // namespace merix
