#pragma once

// Readable failure messages: gtest finds these through argument-dependent
// lookup, so texts and dates print as text instead of raw bytes.

#include <QRect>
#include <QSize>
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

inline void PrintTo(const QRect& r, std::ostream* aus) {
    *aus << r.x() << ',' << r.y() << ' ' << r.width() << "×" << r.height();
}

inline void PrintTo(const QSize& s, std::ostream* aus) {
    *aus << s.width() << "×" << s.height();
}

namespace merix {
inline void PrintTo(const Date& datum, std::ostream* aus) {
    *aus << datum.SQLDateTime().toStdString();
}
}  // namespace merix
