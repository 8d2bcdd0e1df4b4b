#include "Sky.h"
#include "Baked.h"
#include "Drawing.h"
#include "toolkit/Memory.h"
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <sys/mman.h>
#include <vector>

namespace tottle::art {

QPixmap skyPicture(QSize size) {
    QPixmap b = bakedPicture(skyPictureName(size));
    return b.isNull() ? paintSkyPicture(size, 1) : b;
}

qreal skyFrameWidth(QSize size) {
    return std::clamp(std::min(size.width(), size.height()) / 28.0, 5.0, 12.0);
}

namespace {

// The skies handed out at the scale last asked for, by size: every window
// showing the sky at one size takes the one picture (Edit Mazes and Settings
// share a size), and a window holds its sky for as long as it lives, so the
// list holds no picture of its own but the one shown; a new scale lets the
// old one's pictures go.
struct HandedOut {
    QSize size;
    qreal scale;
    QPixmap sky;
};
std::vector<HandedOut>& handedOut() {
    static std::vector<HandedOut> skies;
    static const bool once = [] {
        qAddPostRoutine([] { handedOut().clear(); }); // no picture outlives the toolkit
        return true;
    }();
    (void)once;
    return skies;
}

} // namespace

QPixmap skyPictureAt(QSize size, qreal scale) {
    std::vector<HandedOut>& skies = handedOut();
    std::erase_if(skies, [scale](const HandedOut& h) { return h.scale != scale; });
    for (const HandedOut& h : skies)
        if (h.size == size) return h.sky;
    QPixmap sky = scale == 1 ? skyPicture(size) : paintSkyPicture(size, scale);
    skies.push_back({size, scale, sky});
    return sky;
}

namespace {

// Draws the sky at size on pm, which has scale times its pixels (the pixel
// ratio set).
void drawSky(QImage& pm, QSize size) {
    // The picture's pages asked for at once, not a fault at a time as the
    // drawing reaches them (the pages are drawn on anyway).
    adviseWholePages(pm.bits(), static_cast<std::size_t>(pm.sizeInBytes()), MADV_POPULATE_WRITE);
    const qreal w = size.width(), h = size.height();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // sky
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x86, 0xc6, 0xff));
    sky.setColorAt(0.55, QColor(0xbe, 0xe2, 0xff));
    sky.setColorAt(1, QColor(0xe6, 0xf4, 0xff));
    p.fillRect(QRectF(0, 0, w, h), sky);
    const qreal unit = std::clamp(std::min(w, h) / 18.0, 8.0, 26.0);
    // the sun, peeping in at the top right
    {
        const QPointF c(w - unit * 0.6, unit * 0.6);
        const qreal r = unit * 2.0;
        p.setPen(QPen(QColor(0xff, 0xc8, 0x3a), std::max(2.0, unit * 0.28), Qt::SolidLine,
                      Qt::RoundCap));
        for (int i = 0; i < 7; ++i) {
            const qreal a = (95 + i * 15) * M_PI / 180;
            p.drawLine(QPointF(c.x() + std::cos(a) * r * 1.3, c.y() + std::sin(a) * r * 1.3),
                       QPointF(c.x() + std::cos(a) * r * 1.75, c.y() + std::sin(a) * r * 1.75));
        }
        QRadialGradient sun(c, r);
        sun.setColorAt(0, QColor(0xff, 0xf6, 0xa8));
        sun.setColorAt(1, QColor(0xff, 0xd8, 0x3c));
        p.setPen(QPen(QColor(0xf0, 0xa8, 0x20), 1.5));
        p.setBrush(sun);
        p.drawEllipse(c, r, r);
    }
    // clouds, placed by proportion so that any size looks filled
    struct Puff {
        qreal x, y, s;
    };
    static constexpr Puff clouds[] = {
        {0.15, 0.15, 1.0}, {0.58, 0.1, 0.8}, {0.86, 0.36, 0.9}, {0.36, 0.4, 0.7},
        {0.1, 0.52, 0.8},  {0.66, 0.6, 1.0}, {0.92, 0.74, 0.6},
    };
    for (const Puff& c : clouds)
        cloud(p, QPointF(c.x * w, c.y * h), unit * c.s, QColor(255, 255, 255),
              QColor(0xd2, 0xe6, 0xfb));
    // a green hill, high at the left (white writing reads on it) and only a
    // strip of grass at the right (black writing reads on the sky there)
    {
        QPainterPath hill;
        hill.moveTo(0, h * 0.67);
        hill.cubicTo(w * 0.12, h * 0.6, w * 0.28, h * 0.6, w * 0.4, h * 0.7);
        hill.cubicTo(w * 0.48, h * 0.78, w * 0.53, h * 0.93, w * 0.64, h * 0.955);
        hill.cubicTo(w * 0.75, h * 0.975, w * 0.9, h * 0.965, w, h * 0.96);
        hill.lineTo(w, h);
        hill.lineTo(0, h);
        hill.closeSubpath();
        QLinearGradient gg(0, h * 0.6, 0, h);
        gg.setColorAt(0, QColor(0x3f, 0x9c, 0x4a));
        gg.setColorAt(1, QColor(0x2a, 0x74, 0x35));
        p.setPen(QPen(QColor(0x8e, 0xdc, 0x80), std::max(1.5, unit * 0.2)));
        p.setBrush(gg);
        p.drawPath(hill);
        // a few flowers in the grass, away from any writing
        const QColor petals[] = {QColor(255, 255, 255), QColor(0xff, 0xb0, 0xd0),
                                 QColor(0xff, 0xe0, 0x4a)};
        const qreal fs = std::max(1.5, unit * 0.18);
        int i = 0;
        for (QPointF f : {QPointF(0.04, 0.8), QPointF(0.09, 0.9), QPointF(0.15, 0.84),
                          QPointF(0.05, 0.95), QPointF(0.3, 0.93), QPointF(0.42, 0.97)}) {
            p.setPen(Qt::NoPen);
            p.setBrush(petals[i++ % 3]);
            const QPointF c(f.x() * w, f.y() * h);
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(c + QPointF(k % 2 ? fs : -fs, k / 2 ? fs : -fs) * 0.8, fs, fs);
            p.setBrush(QColor(0xff, 0xa0, 0x20));
            p.drawEllipse(c, fs * 0.7, fs * 0.7);
        }
    }
    // frame
    const qreal fw = skyFrameWidth(size);
    QPainterPath frame;
    frame.addRect(QRectF(0, 0, w, h));
    QPainterPath hole;
    hole.addRoundedRect(QRectF(fw, fw, w - 2 * fw, h - 2 * fw), 4, 4);
    frame = frame.subtracted(hole);
    QLinearGradient fg(0, 0, w, h);
    fg.setColorAt(0, QColor(0xb7, 0xa6, 0xff));
    fg.setColorAt(0.5, QColor(0x8f, 0x9b, 0xf2));
    fg.setColorAt(1, QColor(0xa6, 0x8c, 0xf0));
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(frame);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x4b, 0x3f, 0x9e), 1.5));
    p.drawRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5));
    p.drawRoundedRect(QRectF(fw, fw, w - 2 * fw, h - 2 * fw), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.drawRoundedRect(QRectF(fw - 2.5, fw - 2.5, w - 2 * fw + 5, h - 2 * fw + 5), 5, 5);
    // little stars on the frame's corners
    for (QPointF c : {QPointF(fw / 2, fw / 2), QPointF(w - fw / 2, fw / 2),
                      QPointF(fw / 2, h - fw / 2), QPointF(w - fw / 2, h - fw / 2)})
        star(p, c, fw * 0.55 + 1, QColor(0xff, 0xe0, 0x4a), QColor(0xc9, 0x92, 0x1e));
    p.end();
}

} // namespace

QPixmap paintSkyPicture(QSize size, qreal scale) {
    if (size.width() < 1 || size.height() < 1 || !(scale >= 1)) return QPixmap();
    // Drawn at size on a picture with scale times its pixels (the pixel
    // ratio); handed out as plain pixels. The picture has the pixels a new
    // pixmap has, so that handing it over is no copy and no conversion.
    QImage pm(qRound(size.width() * scale), qRound(size.height() * scale),
              QPixmap(1, 1).toImage().format());
    pm.setDevicePixelRatio(scale);
    // Qt's painting splits a large fill or blend among the threads of its
    // global pool and waits for them, unless it is painting on one of them:
    // waking them costs more than the split saves at this size, so the sky
    // is drawn on one of them, the same drawing in one piece, while this
    // thread waits.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore done;
    if (!pool->contains(QThread::currentThread()) && pool->tryStart([&] {
            drawSky(pm, size);
            done.release();
        }))
        done.acquire();
    else
        drawSky(pm, size);
    pm.setDevicePixelRatio(1);
    return QPixmap::fromImage(std::move(pm), Qt::NoFormatConversion);
}

} // namespace tottle::art
