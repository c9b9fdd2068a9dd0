#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <optional>

#include "platform/gui/Leinwand.h"

namespace merix {

class Menueeintrag;
class Papierklasse;

// The drawn paper chooser of the costing windows: shows the chosen paper in
// two lines and, on a press, pops up the papers by group, name, grammage and
// size. Its value is the paper's key.
class caPapierwaehler : public Leinwand {
    Q_OBJECT
  public:
    explicit caPapierwaehler(QWidget* parent = nullptr);
    ~caPapierwaehler() override;

    qint64 Wert() const;
    // Loads the paper only for another key, but announces every assignment.
    void SetWert(qint64 wert);

    // Rebuilds the menu from the papers table; without MitBogenware only roll
    // papers. The other arguments are kept for the callers and have no effect.
    // A click on a list that came out empty says what is missing and where
    // it is made.
    void LoadList(bool mitBogenware, bool = true, double = 0, double = 0);

    // nullptr until the first LoadList.
    Menueeintrag* Papiermenue() const { return mPapiermenue.get(); }
    // nullptr until Wert is first assigned.
    const Papierklasse* MeinPapier() const { return mMeinPapier.get(); }

    QColor Backcolor = QColor(0xCC, 0xCC, 0xCC);
    QColor Textcolor = Qt::black;
    QString TextFont = QStringLiteral("SmallSystem");
    qint64 TextSize = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    std::function<void()> Changed;

  protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(Zeichnung& g) override;

  private:
    std::unique_ptr<Papierklasse> mMeinPapier;
    std::unique_ptr<Menueeintrag> mPapiermenue;
    // Whether the last read of the papers asked for sheets as well; nothing
    // when it failed (and was told).
    std::optional<bool> mMitBogenware;
};

}  // namespace merix
