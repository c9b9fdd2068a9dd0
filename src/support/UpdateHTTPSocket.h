#pragma once

#include "platform/HttpKlient.h"

namespace merix {

// The socket of one update check: it fetches the feed, follows the
// redirects that the check allows and hands the final reply's body to the
// feed reader. Only the engine's latest socket acts; a reply that reaches a
// replaced one is dropped.
class UpdateHTTPSocket : public HttpKlient {
    Q_OBJECT

  public:
    explicit UpdateHTTPSocket(QObject* parent = nullptr);

    // The redirect replies this socket has received.
    qint64 RedirectCount = 0;

  private:
    void Event_PageReceived(const HttpAntwort& antwort);
    void Event_Error(int code, const QString& beschreibung);
};

}  // namespace merix
