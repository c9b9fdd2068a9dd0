#pragma once

namespace merix {
class SQLiteDatabase;
}

namespace merix::Merixmodul {

// Brings the client database on the global connection to the current schema
// version, one step per version above the stored one. Every call also adds
// the default group-display text modules when their group is empty and drops
// two outdated views, so it may run any number of times.
//
// Each step is one unit of work, committed together with the version it
// reaches: a run that is cut off leaves a file at the last finished step, and
// the next run goes on from there. A failure of the disk or the file ends
// the run at the step it met, reported to the user; the result is then
// false, as it is without a database.
bool DatenbankAktualisieren();

}  // namespace merix::Merixmodul
