#pragma once

#include "preferences/Mandantenmenue.h"

namespace merix {

class Menueeintrag;

// The client list's menu on the main menu bar: the submenu "Mandanten" of the
// menu Datei, whose designed entry is reused for the first client.
class Mandantenuntermenue : public Mandantenmenue {
  public:
    explicit Mandantenuntermenue(Menueeintrag* untermenue);

    int EntryCount() const override;
    void RemoveEntry(int position) override;
    void AppendEntry() override;
    void SetEntry(int position, const QString& text, qint64 tag, bool checked) override;
    void SetVisible(bool visible) override;

  private:
    Menueeintrag* mUntermenue;
};

}  // namespace merix
