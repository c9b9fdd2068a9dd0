#pragma once

#include <QString>

namespace merix {

// The version record of the program, as the application object carries it.
struct Versionsangaben {
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    // 0 development, 1 alpha, 2 beta, 3 final
    int StageCode = 0;
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;
};

}  // namespace merix
