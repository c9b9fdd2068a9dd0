#pragma once

#include <QString>

// The shared data set of benchmarks and load tests: the client file of a
// print shop with twenty years of history (about 50,000 offers and 500,000
// positions), so that figures compare across changes.
namespace merix::test {

// The file named by the environment variable MERIX_SHOPDATA; without it, the
// file that the shared tools' shopdata.py made in the build folder, made
// there first when it is missing (about ten seconds, once per build folder;
// several programs asking at once make it once). Empty when there is none;
// `fehler` then says why. Callers that write copy it first.
QString Shopdatei(QString* fehler = nullptr);

}  // namespace merix::test
