#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and writing the files that carry forms and group formats between
// clients. They come from outside and replace stored layouts, so a file is
// read whole before anything is taken from it, and written so that a failed
// write leaves the old file as it was.
namespace merix::Merixmodul {

// The whole file; nothing, with the reason in fehler, when it cannot be read
// or holds more than grenze bytes (a larger file is refused unread).
std::optional<QByteArray> VorlagendateiLesen(const QString& datei, qint64 grenze, QString& fehler);

// Writes inhalt in place of the file: empty on success, otherwise the reason,
// and the old file is left as it was.
QString VorlagendateiSchreiben(const QString& datei, const QByteArray& inhalt);

}  // namespace merix::Merixmodul
