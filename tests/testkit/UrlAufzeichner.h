#pragma once

#include <QStringList>
#include <QUrl>

#include "platform/UrlOeffner.h"

namespace merix::test {

// The system's browser and viewer in a test: takes every address and only
// records it, as text, so that nothing leaves the machine. With Ablehnen it
// records the address and reports that no program could be started.
class UrlAufzeichner : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override {
        Geoeffnet << url.toString();
        return !Ablehnen;
    }
    QStringList Geoeffnet;
    bool Ablehnen = false;
};

}  // namespace merix::test
