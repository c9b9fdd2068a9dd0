#pragma once

#include <QString>

// Values of the application module that the start-up sets for the whole run
// and that the records and documents read.
namespace merix::Merixmodul {

// Money amounts with two to four decimals, and with two decimals; each ends in
// a blank and the euro sign (the backslashes make those literal).
inline const QString kBruchwaehrungVorgabe = QStringLiteral("-###,###,###,##0.00##\\ \\€");
inline const QString kWaehrungsformatVorgabe = QStringLiteral("-###,###,###,##0.00\\ \\€");

// The formats of the open client; the defaults above until a client is opened.
QString Bruchwaehrung();
void SetBruchwaehrung(const QString& format);
QString Waehrungsformat();
void SetWaehrungsformat(const QString& format);

// The encoding that every XML document the program writes names in its
// declaration.
inline const QString ZeichensatzUTF8 = QStringLiteral("UTF-8");

}  // namespace merix::Merixmodul
