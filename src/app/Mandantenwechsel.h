#pragma once

#include <QtGlobal>

// Leaving a client, at a client switch and at quit: which windows were open is
// recorded for the client's next start, then every window and the client
// database close.
namespace merix::Merixmodul {

// Stores in the open client database which of the five list windows are open
// ("Artikellistewargeoeffnet" and its four siblings) and the machine ids of
// the open costing windows of each kind, front to back, joined by carriage
// returns ("GeoeffneteOffsetKalkulationen" and its three siblings); each value
// is committed as it is stored. Stores nothing without a client database.
void FensterkonstellationSichern();

// Closes every window from the front, then commits and closes the client
// database and makes the client of the index the one to open next (which
// also releases the preferences database and forgets the settings read so
// far and the storage folder). A window that refuses to close (an editor
// whose user keeps editing) stops it there: the windows behind it and the
// database stay open, the client stays current, and the result is false.
bool MandantWechseln(qint64 index);

}  // namespace merix::Merixmodul
