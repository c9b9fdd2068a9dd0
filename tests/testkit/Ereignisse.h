#pragma once

namespace merix::test {

// Lets the event loop deliver what is pending, deferred deletes included, so
// that a closed window is gone and a queued signal has arrived before the test
// looks.
void Abarbeiten();

}  // namespace merix::test
