/*
 * Connects the two callbacks of an HTTP client to the update engine, which decides whether a reply
 * is followed, refused or read as the feed; both handlers do nothing once the engine holds another
 * socket.
 */
#include "support/UpdateHTTPSocket.h"

#include "support/UpdaterEngine.h"

namespace merix {

UpdateHTTPSocket::UpdateHTTPSocket(QObject* parent) : HttpKlient(parent) {
    PageReceived = [this](const HttpAntwort& antwort) { Event_PageReceived(antwort); };
    Error = [this](int code, const QString& beschreibung) { Event_Error(code, beschreibung); };
}

void UpdateHTTPSocket::Event_PageReceived(const HttpAntwort& antwort) {
    if (UpdaterEngine::FeedSocket() != this) return;
    // Weiterleiten raises RedirectCount through the reference, so the count carries over from one
    // Get of this socket to the next.
    const auto weiter = UpdaterEngine::Weiterleiten(antwort, RedirectCount);
    switch (weiter.Was) {
        case UpdaterEngine::Weiterleitung::Folgen:
            Get(weiter.Ziel);
            return;
        case UpdaterEngine::Weiterleitung::ZuViele:
            UpdaterEngine::ShowUpdateError(QStringLiteral("Too many redirects."));
            return;
        case UpdaterEngine::Weiterleitung::FremdesZiel:
            UpdaterEngine::ShowUpdateError(UpdaterEngine::kFremdesZiel());
            return;
        // A redirect that names no target cannot be followed, so its body is read like that of a
        // final reply.
        case UpdaterEngine::Weiterleitung::OhneZiel:
        case UpdaterEngine::Weiterleitung::Keine:
            UpdaterEngine::HandleAppcast(QString::fromUtf8(antwort.Inhalt));
            return;
    }
}

void UpdateHTTPSocket::Event_Error(int code, const QString& beschreibung) {
    Q_UNUSED(code);
    // An automatic check stays silent; the user who asked hears why nothing
    // came.
    if (UpdaterEngine::FeedSocket() != this || !UpdaterEngine::UserInitiated()) return;
    UpdaterEngine::ShowUpdateError(beschreibung);
}

}  // namespace merix
