// The yardstick for the game's start-up: a minimal Qt program that shows one
// window and reports its first drawn frame the same way the game does.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        static bool reported = false;
        if (reported) return;
        reported = true;
        if (const char* launch = std::getenv("TOTTLE_LAUNCH_NS")) {
            auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
            std::fprintf(stderr, "first-frame-ms %.1f\n", (now - std::atoll(launch)) / 1e6);
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    w.setWindowTitle(QStringLiteral("Minimal"));
    // The same size as the game's window, so both draw and keep as many pixels.
    if (QScreen* sc = w.screen()) w.setGeometry(sc->availableGeometry());
    w.showMaximized();
    return QApplication::exec();
}
