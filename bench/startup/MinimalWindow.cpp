// The yardstick for the game's start-up: a minimal Qt program that shows one
// window and reports its first drawn frame the same way the game does.
// With --new-window WxH+X+Y, F3 and F6 open a new window there (the first time
// each), the yardstick for the game's Edit Mazes and Settings windows. With
// --text it shows one line of text too: the floor of any window that shows
// words, which pays for finding and loading a font before its first frame.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
class NewWindow : public QWidget {
protected:
    // Light, so that its first pixels differ from the black under it.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::lightGray); }
};

class Window : public QWidget {
public:
    QRect newWindowAt;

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
    void keyPressEvent(QKeyEvent* e) override {
        std::unique_ptr<NewWindow>* w = e->key() == Qt::Key_F3   ? &f3_
                                        : e->key() == Qt::Key_F6 ? &f6_
                                                                 : nullptr;
        if (!w || *w || newWindowAt.isEmpty()) return;
        *w = std::make_unique<NewWindow>();
        (*w)->setGeometry(newWindowAt);
        (*w)->show();
    }

private:
    std::unique_ptr<NewWindow> f3_, f6_;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--new-window"));
    if (at > 0 && at + 1 < args.size()) {
        static const QRegularExpression geometry(
            QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"));
        const QRegularExpressionMatch m = geometry.match(args[at + 1]);
        if (!m.hasMatch()) {
            std::fprintf(stderr, "--new-window takes WxH+X+Y, such as 783x476+693+302\n");
            return 2;
        }
        w.newWindowAt = QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                              m.captured(2).toInt());
    }
    if (args.contains(QStringLiteral("--text"))) {
        auto* text = new QLabel(QStringLiteral("Wobbo - the baby"), &w);
        QPalette p = text->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        text->setPalette(p);
        text->move(20, 20);
    }
    w.setWindowTitle(QStringLiteral("Minimal"));
    // The same size as the game's window, so both draw and keep as many pixels.
    if (QScreen* sc = w.screen()) w.setGeometry(sc->availableGeometry());
    w.showMaximized();
    return QApplication::exec();
}
