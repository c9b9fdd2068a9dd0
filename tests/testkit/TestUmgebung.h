#pragma once

namespace merix::test {

// What every test program sets up before its first test: a home of its own
// with test-mode standard paths (no real user's files are touched, and no
// other test program's settings are seen) and German regional settings, for
// which the system's texts are made.
void UmgebungEinrichten();

}  // namespace merix::test
