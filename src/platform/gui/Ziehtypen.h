#pragma once

#include <QString>
#include <QStringList>

// The drag types between the windows, and the one place that turns them into
// MIME types: "pRAr" travels as "application/x-merix-pRAr".
namespace merix::Ziehtypen {

inline const QString kKalkulation = QStringLiteral("pRAr");      // a costing's XML
inline const QString kArtikel = QStringLiteral("aRTi");          // an article
inline const QString kGruppe = QStringLiteral("aRFg");           // a position group's XML
inline const QString kNeueGruppe = QStringLiteral("aRGr");       // a new group
inline const QString kKunde = QStringLiteral("kUNd");            // a customer
inline const QString kLieferanschrift = QStringLiteral("LiAn");  // a delivery address
inline const QString kImportfeld = QStringLiteral("DaFi");       // an import field

QStringList Alle();
QString MimeTyp(const QString& typ);
// The drag type of one of our MIME types; empty for any other.
QString Typ(const QString& mimeTyp);

}  // namespace merix::Ziehtypen
