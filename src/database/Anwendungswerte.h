#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace merix {
class EinheitenListenKlasse;
}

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

// The VAT rates of the open client in percent (the settings "Vollsteuersatz"
// and "ReduzierterSteuersatz", read when the client's base data load); 19 and
// 7 until then.
double Vollsteuersatz();
void SetVollsteuersatz(double prozent);
double ReduzierterSteuersatz();
void SetReduzierterSteuersatz(double prozent);

// The unit list of the open client. The records that own units install the
// factory at program start; without it the program keeps no unit list and
// the accessor gives nothing.
using Einheitenlistenfabrik = std::function<std::shared_ptr<EinheitenListenKlasse>()>;
void EinheitenlisteInstallieren(Einheitenlistenfabrik fabrik);
// Makes a fresh list of the open client (the base-data load and a client
// switch); without a factory the list is cleared.
void EinheitenlisteLaden();
std::shared_ptr<EinheitenListenKlasse> Einheitenliste();

// What a save can make stale: the document lists, the machines that the
// machine list and the costing menu show, and the group formats that the
// groups' display popups offer.
//
// This is the one way by which an open window learns of a change: every
// save and delete of such data calls it once for each kind it changed, after
// its unit of work is committed, and never when the unit of work failed. It
// tells the windows through Aenderungsmelder (database/Aenderungsmelder.h),
// to which each window that shows the kind connects itself. The windows
// that edit the records leave the others to it, whichever way the user saved
// (toolbar, key, menu or the closing question).
enum class Dokumentliste {
    Angebote,
    Auftraege,
    Rechnungen,
    Kunden,
    Artikel,
    Maschinen,
    Gruppenformate
};
void ListeAktualisieren(Dokumentliste liste);

// The encoding that every XML document the program writes names in its
// declaration.
inline const QString ZeichensatzUTF8 = QStringLiteral("UTF-8");

}  // namespace merix::Merixmodul
