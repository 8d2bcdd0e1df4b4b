// The floor of the game's running costs: the same kind of work and no more. A
// window of the screen's size; an SDL sound device in the game's format and
// buffer size that mixes a tone all the while (the title screen's music); a
// timer at the game's idle interval, and, from the first key on, at its game
// tick, each tick and each key repainting one cell of the window.
#define SDL_MAIN_HANDLED
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <SDL.h>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kCell = 32;

class Window : public QWidget {
public:
    Window() {
        connect(&tick_, &QTimer::timeout, this, &Window::step);
        tick_.start(1000); // the game's timer while no game runs
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.fillRect(cell(), Qt::yellow);
        if (reported_) return;
        reported_ = true;
        // Reported as the game reports it, for the benchmark to wait for.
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
    void keyPressEvent(QKeyEvent*) override {
        if (tick_.interval() != 100) tick_.start(100); // a game tick
        step();
    }

private:
    QRect cell() const { return {(n_ % 20) * kCell, (n_ / 20 % 15) * kCell, kCell, kCell}; }
    void step() {
        update(cell());
        ++n_;
        update(cell());
    }
    QTimer tick_;
    int n_ = 0;
    bool reported_ = false;
};

// A 440 Hz tone from a table at 22050 Hz, stepped at the device's rate.
struct Tone {
    std::array<std::int16_t, 22050> table{};
    double pos = 0, step = 0.5;
    Tone() {
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * 440.0 * i / 22050));
    }
};

void mix(void* userdata, Uint8* stream, int len) {
    Tone& t = *static_cast<Tone*>(userdata);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    for (int i = 0; i + 1 < len / 2; i += 2) {
        out[i] = out[i + 1] = t.table[static_cast<std::size_t>(t.pos)];
        t.pos += t.step;
        if (t.pos >= t.table.size()) t.pos -= t.table.size();
    }
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    w.setWindowTitle(QStringLiteral("Floor"));
    if (QScreen* sc = w.screen()) w.setGeometry(sc->availableGeometry());
    w.showMaximized();

    Tone tone;
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;
    want.callback = mix;
    want.userdata = &tone;
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        std::fprintf(stderr, "no sound device: %s\n", SDL_GetError());
        return 1;
    }
    tone.step = 22050.0 / have.freq;
    SDL_PauseAudioDevice(dev, 0);
    const int status = QApplication::exec();
    SDL_CloseAudioDevice(dev);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return status;
}
