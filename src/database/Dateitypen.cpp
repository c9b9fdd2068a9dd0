#include "database/Dateitypen.h"

namespace merix::Dateitypen {

FileType MerixDatabase() {
    return FileType{QStringLiteral("MerixDatabase"), {QStringLiteral(".mxb")}};
}

}  // namespace merix::Dateitypen
