/*
 * Runs the tests under a QCoreApplication, with the environment set up before the first one.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "testkit/TestUmgebung.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    merix::test::UmgebungEinrichten();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
