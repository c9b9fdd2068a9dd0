#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The field assignments of the customer import and the mapping file that
// keeps them (".IMS"): a signed 16-bit count, little-endian, of the rows
// less one, then per row the column heading and the assigned field, each as
// one length byte and that many bytes of UTF-8.
namespace merix::Kundenimport {

// The fields an import column can be assigned to, in the order the window
// offers them. Only these ever reach the import: a mapping file that names
// another is refused.
const QStringList& Zielfelder();
// The list's spelling of the name (letter case ignored); nothing for a name
// that is not in the list.
std::optional<QString> Zielfeld(const QString& name);

struct Feldzuordnung {
    // The column's heading.
    QString Import;
    // The assigned field, empty for a column that is not imported.
    QString Datenbank;

    friend bool operator==(const Feldzuordnung&, const Feldzuordnung&) = default;
};

// Nothing, with the reason in `fehler`, when a text is longer than the 255
// bytes a length byte counts or the rows more than the count holds.
std::optional<QByteArray> ZuordnungenKodieren(const std::vector<Feldzuordnung>& zuordnungen,
                                              QString* fehler);
// Nothing, with the reason in `fehler`, unless the bytes are exactly a
// mapping file whose fields are all empty or in Zielfelder; the fields come
// back in the list's spelling.
std::optional<std::vector<Feldzuordnung>> ZuordnungenLesen(QByteArrayView bytes, QString* fehler);

// Through QSaveFile: a failed write keeps the file that was there. False with
// the reason in `fehler`.
bool ZuordnungenSpeichern(const QString& pfad, const std::vector<Feldzuordnung>& zuordnungen,
                          QString* fehler);
std::optional<std::vector<Feldzuordnung>> ZuordnungenLaden(const QString& pfad, QString* fehler);

}  // namespace merix::Kundenimport
