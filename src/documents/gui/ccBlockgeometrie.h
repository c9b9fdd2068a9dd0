#pragma once

#include <QWidget>
#include <memory>

#include "platform/gui/Steuerelement.h"

namespace merix {

class Leinwand;
class PDFTextBlock;
class Textfeld;

// Position and size of one block of a form in millimetres: left edge and
// width above, top edge and height below, each field behind its icon. Every
// edit goes at once into the shared block (held in points); a field shows
// the rounded display form, and the bare number while it has the focus.
class ccBlockgeometrie : public QWidget, public Steuerelement {
    Q_OBJECT

  public:
    explicit ccBlockgeometrie(QWidget* parent = nullptr);
    ~ccBlockgeometrie() override;

    const std::shared_ptr<PDFTextBlock>& MeinBlock() const { return mMeinblock; }
    // Shows the block at once, also the same one again; nullptr disables.
    void SetMeinBlock(std::shared_ptr<PDFTextBlock> block);
    void AllesZeigen();

    Leinwand* Canvas1;
    Textfeld* efLinks;
    Leinwand* Canvas2;
    Textfeld* efBreite;
    Leinwand* Canvas3;
    Textfeld* efOben;
    Leinwand* Canvas4;
    Textfeld* efHoehe;

  private:
    double* Wert(const Textfeld* feld) const;
    void Feld_GotFocus(Textfeld& feld);
    void Feld_LostFocus(Textfeld& feld);

    std::shared_ptr<PDFTextBlock> mMeinblock;
};

}  // namespace merix
