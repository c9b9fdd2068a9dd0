#include <gtest/gtest.h>

#include <QGuiApplication>

#include "testkit/TestUmgebung.h"

// GUI-free code that lays out text, measures fonts or writes PDF needs a
// QGuiApplication (no widgets): a QCoreApplication has no font database.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    merix::test::UmgebungEinrichten();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
