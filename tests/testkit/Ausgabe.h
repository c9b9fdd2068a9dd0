#pragma once

// Readable failure messages: gtest finds these through argument-dependent
// lookup, so texts and dates print as text instead of raw bytes.

#include <QString>
#include <QStringList>
#include <ostream>

#include "platform/Date.h"

inline void PrintTo(const QString& text, std::ostream* aus) {
    *aus << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texte, std::ostream* aus) {
    *aus << '{';
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (i) *aus << ", ";
        PrintTo(texte[i], aus);
    }
    *aus << '}';
}

namespace merix {
inline void PrintTo(const Date& datum, std::ostream* aus) {
    *aus << datum.SQLDateTime().toStdString();
}
}  // namespace merix
