#pragma once

namespace merix::test {

// What every test program sets up before its first test: test-mode standard
// paths (no real user's files are touched) and German regional settings, for
// which the system's texts are made.
void UmgebungEinrichten();

}  // namespace merix::test
