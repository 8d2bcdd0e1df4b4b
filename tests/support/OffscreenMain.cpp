// The main of every test that needs Qt's widgets or pictures: one application
// on the off-screen platform, made before the tests run: the game's own
// application, headless, so that message boxes answer at once.
#include "toolkit/widgets/ErrorReport.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures the tests compare are the game's own, at its own scale.
    for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(v);
    tottle::TottleApplication app(argc, argv, true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
