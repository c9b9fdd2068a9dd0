#pragma once

#include "platform/UrlOeffner.h"

namespace merix {

// Hands addresses and files to the desktop: the user's browser, the viewer
// registered for a file's type.
class DesktopUrlOeffner : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override;
};

}  // namespace merix
