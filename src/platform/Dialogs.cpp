#include "platform/Dialogs.h"

#include <QtGlobal>
#include <utility>

namespace merix {

namespace {

// Stands in while no user can answer (start-up before the widgets exist, tools
// and tests that install nothing): every question is cancelled, but a message
// still reaches the log so that it is not lost.
class StilleDialogs final : public Dialogs {
  public:
    void MsgBox(const QString& text) override { qWarning("%s", qUtf8Printable(text)); }
    QuestionAnswer Ask(const Question&) override { return QuestionAnswer::Cancel; }
    QString OpenFile(const FileTypes&, const DialogCaptions&, const QString&) override {
        return {};
    }
    QString SaveFile(const FileTypes&, const DialogCaptions&, const QString&,
                     const QString&) override {
        return {};
    }
    QString SelectFolder(const DialogCaptions&, const QString&) override { return {}; }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

std::shared_ptr<Dialogs>& Installierte() {
    static std::shared_ptr<Dialogs> installierte;
    return installierte;
}

}  // namespace

Dialogs::~Dialogs() = default;

Dialogs& Dialogs::Current() {
    if (const auto& installierte = Installierte()) return *installierte;
    static StilleDialogs stille;
    return stille;
}

void Dialogs::Install(std::shared_ptr<Dialogs> dialogs) {
    Installierte() = std::move(dialogs);
}

QString MitErweiterung(const QString& path, const FileType& type) {
    for (const QString& erweiterung : type.Extensions)
        if (path.endsWith(erweiterung, Qt::CaseInsensitive)) return path;
    return type.Extensions.isEmpty() ? path : path + type.Extensions.first();
}

}  // namespace merix
