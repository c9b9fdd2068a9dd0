#pragma once

#include <QStringList>
#include <QUrl>

#include "platform/UrlOeffner.h"

namespace merix::test {

// The system's browser and viewer in a test: takes every address and only
// records it, as text, so that nothing leaves the machine.
class UrlAufzeichner : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override {
        Geoeffnet << url.toString();
        return true;
    }
    QStringList Geoeffnet;
};

}  // namespace merix::test
