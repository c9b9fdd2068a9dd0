#pragma once

namespace merix::Merixmodul {

// Lets the event loop run once in the middle of a longer piece of database
// work, so that windows keep painting. Input events wait until the work is
// done: a click must not start another change of the rows being read.
void EreignisseZulassen();

}  // namespace merix::Merixmodul
