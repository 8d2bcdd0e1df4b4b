// The main window's background at a scale other than 1: painted in bands on
// as many threads as the processors allow, and painted ahead while start-up
// goes on, for the first frame to take.
#include "Backdrop.h"
#include "BackdropPieces.h"
#include "Drawing.h"
#include "toolkit/WindowLayout.h"
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <mutex>
#include <sched.h>
#include <thread>
#include <utility>
#include <vector>

namespace tottle::art {
namespace {

constexpr int W = layout::Imageback.w, H = layout::Imageback.h;

// The background is painted in bands of whole rows, BandStep units apart:
// band edges fall on whole pixels at every scale in twentieths.
constexpr int BandStep = 20;

// Draws the rows [top, bottom) of the background, in its units, across its
// whole width, on its own view of the picture's pixels (size, bytes a row).
void drawBand(uchar* pixels, QSize size, qsizetype stride, qreal scale, int top, int bottom) {
    QImage view(pixels, size.width(), size.height(), stride, QImage::Format_RGB32);
    view.setDevicePixelRatio(scale);
    QPainter p(&view);
    p.setClipRect(QRect(0, top, W, bottom - top));
    backdrop::drawRows(p, top, bottom);
}

// The processors this process may run on (the ones it is pinned to, if it is).
int processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// The background at scale in the given number of bands, each on a thread of
// Qt's global pool where one is free (painting on one of them, Qt does not
// split a large fill or blend among the others and wake them for it), else
// on a thread of its own; this thread waits, or paints the last band when it
// is itself one of the pool's.
QImage paintInBands(qreal scale, int bands) {
    QImage picture(qRound(W * scale), qRound(H * scale), QImage::Format_RGB32);
    askPagesAtOnce(picture);
    // The bands the whole picture is cut in: the test holds their pixels to
    // the picture painted at once. (A band's clip that meets a shape's edge
    // can shade that edge's pixels apart.)
    constexpr int steps = H / BandStep;
    uchar* const pixels = picture.bits(); // taken once: bits() is no call for threads
    const QSize size = picture.size();
    const qsizetype stride = picture.bytesPerLine();
    QThreadPool* pool = QThreadPool::globalInstance();
    const bool onPool = pool->contains(QThread::currentThread());
    QSemaphore done;
    int pooled = 0;
    std::vector<std::thread> helpers;
    int top = 0;
    for (int b = 0; b < bands; ++b) {
        const int bottom = steps * (b + 1) / bands * BandStep;
        auto band = [=] { drawBand(pixels, size, stride, scale, top, bottom); };
        const bool last = b + 1 == bands;
        if (last && onPool)
            band();
        else if (pool->tryStart([band, &done] {
                     band();
                     done.release();
                 }))
            ++pooled;
        else if (last)
            band();
        else
            helpers.emplace_back(band);
        top = bottom;
    }
    done.acquire(pooled);
    for (std::thread& t : helpers) t.join();
    return picture;
}

// The background being painted ahead, and its scale.
struct Ahead {
    std::mutex lock;
    qreal scale = 0;
    bool begun = false;
    QSemaphore painted;  // released once the picture is there
    std::thread painter; // where the pool had no thread free
    QImage picture;
    void wait() {
        if (painter.joinable())
            painter.join();
        else if (begun)
            painted.acquire();
        begun = false;
    }
    // The picture once painted (null when none was begun), and no more.
    QImage take(qreal& at) {
        const std::lock_guard<std::mutex> held(lock);
        wait();
        at = scale;
        scale = 0;
        return std::exchange(picture, QImage());
    }
    ~Ahead() { wait(); }
};

Ahead& ahead() {
    static Ahead a;
    return a;
}

} // namespace

QImage paintBackgroundImage(qreal scale) {
    if (!(scale >= 1)) return QImage();
    return paintInBands(scale, std::clamp(processors(), 1, 4));
}

void paintBackgroundAhead(qreal scale) {
    if (!(scale >= 1)) return;
    Ahead& a = ahead();
    const std::lock_guard<std::mutex> held(a.lock);
    if (a.begun || a.painter.joinable()) return;
    a.scale = scale;
    // This thread goes on starting the game meanwhile: one processor fewer.
    const int bands = std::clamp(processors() - 1, 1, 4);
    auto paint = [&a, scale, bands] { a.picture = paintInBands(scale, bands); };
    if (QThreadPool::globalInstance()->tryStart([paint, &a] {
            paint();
            a.painted.release();
        }))
        a.begun = true;
    else
        a.painter = std::thread(paint);
}

QImage takeBackgroundImage(qreal scale) {
    qreal at = 0;
    QImage picture = ahead().take(at);
    if (!picture.isNull() && at == scale) return picture;
    picture = QImage(); // of another scale: let go before the new one is painted
    return paintBackgroundImage(scale);
}

void forgetBackgroundAhead() {
    qreal at = 0;
    ahead().take(at);
}

} // namespace tottle::art
