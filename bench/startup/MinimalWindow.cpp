// The yardstick for the game's start-up: a minimal Qt program that shows one
// window and reports its first drawn frame the same way the game does.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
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
        // Reported as the game reports it: once the frame has gone out. Its
        // first pixels are its whole frame at the size of the screen.
        QTimer::singleShot(0, [] {
            if (const char* launch = std::getenv("TOTTLE_LAUNCH_NS")) {
                auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
                const double ms = (now - std::atoll(launch)) / 1e6;
                std::fprintf(stderr, "first-pixels-ms %.1f\nwhole-frame-ms %.1f\n", ms, ms);
            }
        });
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
