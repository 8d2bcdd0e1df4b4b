#pragma once
#include "art/Backdrop.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/widgets/Scale.h"
#include <QImage>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>
#include <vector>

namespace tottle {

// Imageback: the 800 x 600 background. At the game's own size it is painted
// straight from the pixels baked into the binary; drawn larger, it is painted
// afresh at that scale when a frame needs it (the first frame's painted ahead
// while the game starts: art::paintBackgroundAhead), and only small pieces of
// it are kept: those under the labels that stand on it and repaint (see
// keepUnder).
class BackgroundPicture : public QWidget {
public:
    explicit BackgroundPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Imageback"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        scale::resize(this, layout::Imageback.w, layout::Imageback.h);
    }

    // The places (in the background's units) whose pixels are kept once the
    // picture at a scale is painted: what repaints there is drawn from them,
    // anything else paints the picture afresh.
    void keepUnder(std::vector<QRect> places) {
        places_ = std::move(places);
        pieces_.clear();
    }

    // The pixels kept of the picture at a scale, in bytes (none at scale 1).
    qsizetype keptBytes() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Piece {
        QRect at; // in pixels of the picture at the scale
        QImage pixels;
    };
    std::vector<QRect> places_;
    std::vector<Piece> pieces_;
    scale::Scale piecesAt_;
};

} // namespace tottle
