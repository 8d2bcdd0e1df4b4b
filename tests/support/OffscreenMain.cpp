// The main of every test that needs Qt's widgets or pictures: one application
// on the off-screen platform, made before the tests run, and the game's
// headless mode, so that message boxes answer at once.
#include "toolkit/Headless.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tottle::setHeadless(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
