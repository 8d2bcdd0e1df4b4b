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
    explicit BackgroundPicture(QWidget* parent) : QWidget(parent) {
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
    // The picture at the scale in effect, painted at that scale when the
    // first frame at it is drawn: the first frame is the sharp one.
    const QImage& picture();
    QImage scaled_;
    scale::Scale scaledAt_;
};

} // namespace tottle
