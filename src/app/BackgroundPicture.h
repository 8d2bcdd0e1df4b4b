/*
 * Shows the drawn background at its own pixel size, and repaints just the rectangle that a paint
 * event asks for.
 */
#pragma once
#include "art/Backdrop.h"
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace tottle {

// Imageback: the 800 x 600 background, painted straight from its pixels.
class BackgroundPicture : public QWidget {
public:
    explicit BackgroundPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Imageback"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        resize(art::backgroundImage().size());
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // Widget and image share one origin, so the event's rectangle serves as both target and
        // source.
        p.drawImage(e->rect().topLeft(), art::backgroundImage(), e->rect());
    }
};

} // namespace tottle
