#pragma once
#include "art/Backdrop.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/widgets/Scale.h"
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace tottle {

// Imageback: the 800 x 600 background. At the game's own size it is painted
// straight from the pixels baked into the binary; drawn larger, it is painted
// afresh at that scale (see picture()).
class BackgroundPicture : public QWidget {
public:
    // sharpAtOnce (a headless run): a new scale's picture is painted at once.
    BackgroundPicture(QWidget* parent, bool sharpAtOnce)
        : QWidget(parent), sharpAtOnce_(sharpAtOnce) {
        setObjectName(QStringLiteral("Imageback"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        scale::resize(this, layout::Imageback.w, layout::Imageback.h);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.drawImage(e->rect().topLeft(), picture(), e->rect());
    }

private:
    // The picture at the scale in effect. Painting it at 3 or 4 takes tens of
    // milliseconds, so the first frame at a new scale shows the baked one
    // enlarged smoothly, and the one painted at the scale follows at once.
    const QImage& picture();
    QImage scaled_;
    int scaledAt_ = 1;
    bool sharp_ = true;
    bool sharpAtOnce_;
};

} // namespace tottle
