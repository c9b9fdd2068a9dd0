#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Shopdaten.h"

namespace merix::bench {

// A copy of the shared shop-data file in a temporary folder, so that the
// fixture is never opened for writing; a program without one cannot measure
// and stops.
struct Shopkopie {
    QTemporaryDir ordner;
    QString pfad;

    Shopkopie() : pfad(ordner.filePath(QStringLiteral("shop.mxb"))) {
        QString fehler;
        const QString shop = test::Shopdatei(&fehler);
        if (shop.isEmpty() || !QFile::copy(shop, pfad)) {
            std::fprintf(stderr, "Shopkopie: %s\n", qPrintable(fehler));
            std::abort();
        }
    }
};

}  // namespace merix::bench
