#pragma once

#include <QWidget>
#include <memory>

#include "platform/gui/Steuerelement.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class ColSelectRect;
class PDFTextChunk;
class Textfeld;

// Shows and edits the text format of one chunk of a form: font, size, line
// spacing, colour and alignment. Every edit goes at once into the host's
// chunk, which the container shares and never copies; without a chunk it is
// disabled and keeps showing the last one.
class ccTextbasisformate : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit ccTextbasisformate(QWidget* parent = nullptr);
    ~ccTextbasisformate() override;

    const std::shared_ptr<PDFTextChunk>& Meinchunk() const { return mMeinchunk; }
    // Shows the chunk at once, also the same one again.
    void SetMeinchunk(std::shared_ptr<PDFTextChunk> chunk);

    // Shows the chunk's values. A font that is no host font becomes the
    // first host font; without any host font the chunk's font stays.
    void AllesZeigen();

    Beschriftung* StaticText3;
    Textfeld* efSchriftgrad;
    Beschriftung* StaticText4;
    Bevelknopf* bbSchriftart;
    Beschriftung* StaticText2;
    Textfeld* efZeilenabstand;
    Beschriftung* StaticText1;
    ColSelectRect* rcSchriftfarbe;
    Steuerelementfeld<Bevelknopf> bbAusrichtung{QStringLiteral("bbAusrichtung")};

  private:
    bool bbAusrichtung_MouseDown();
    void bbAusrichtung_MouseUp(Bevelknopf& knopf);
    void rcSchriftfarbe_action();
    void efZeilenabstand_GotFocus(Textfeld& feld);
    void efZeilenabstand_LostFocus();
    void efSchriftgrad_LostFocus();
    bool bbSchriftart_MouseDown();

    std::shared_ptr<PDFTextChunk> mMeinchunk;
};

}  // namespace merix
