#pragma once

#include <QString>
#include <memory>

namespace merix {

// The client submenu "Mandanten" of the file menu, as the client list needs
// it. The application shell implements it on its menu bar and installs it;
// until then the client list builds no menu. Entry 0 is the designed entry
// that is reused for the first listed client.
class Mandantenmenue {
  public:
    virtual ~Mandantenmenue();

    virtual int EntryCount() const = 0;
    virtual void RemoveEntry(int position) = 0;
    // A new entry at the end (a client entry that switches to the client of
    // its tag when chosen).
    virtual void AppendEntry() = 0;
    virtual void SetEntry(int position, const QString& text, qint64 tag, bool checked) = 0;
    virtual void SetVisible(bool visible) = 0;

    // The installed menu, or nullptr.
    static Mandantenmenue* Current();
    static void Install(std::shared_ptr<Mandantenmenue> menu);
};

}  // namespace merix
