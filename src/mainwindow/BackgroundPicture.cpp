#include "BackgroundPicture.h"
#include <QPainter>
#include <cmath>

namespace tottle {

namespace {

// A place in the background's units as the pixels it covers at scale s, out
// to whole pixels.
QRect covered(const QRect& r, qreal s) {
    const int left = static_cast<int>(std::floor(r.left() * s));
    const int top = static_cast<int>(std::floor(r.top() * s));
    const int right = static_cast<int>(std::ceil((r.left() + r.width()) * s));
    const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) * s));
    return QRect(left, top, right - left, bottom - top);
}

// A rectangle of the region at a time, each a plain copy on this thread
// (round the field the region is several: through such a clip Qt would blend
// by spans on a pool of new threads). from's pixel (0, 0) lies at at.
void drawRegion(QPainter& p, const QRegion& region, const QImage& from, QPoint at = QPoint()) {
    for (const QRect& r : region) {
        p.setClipRect(r);
        p.drawImage(r.topLeft(), from, r.translated(-at));
    }
}

} // namespace

qsizetype BackgroundPicture::keptBytes() const {
    qsizetype n = 0;
    for (const Piece& p : pieces_) n += p.pixels.sizeInBytes();
    return n;
}

void BackgroundPicture::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const scale::Scale s = scale::of(this);
    if (s.isOne()) {
        pieces_.clear(); // kept only while the scale is shown
        drawRegion(p, e->region(), art::backgroundImage());
        return;
    }
    if (piecesAt_ == s && !pieces_.empty()) {
        QRegion rest = e->region();
        for (const Piece& piece : pieces_) rest -= piece.at;
        if (rest.isEmpty()) { // all of it under the labels: from the pieces
            for (const Piece& piece : pieces_)
                drawRegion(p, e->region() & piece.at, piece.pixels, piece.at.topLeft());
            return;
        }
    }
    // The picture at the scale, painted for this frame and let go after it;
    // the pieces to keep cut from it.
    const QImage picture = art::takeBackgroundImage(s.value());
    drawRegion(p, e->region(), picture);
    if (piecesAt_ != s || pieces_.empty()) {
        pieces_.clear();
        piecesAt_ = s;
        for (const QRect& place : places_) {
            const QRect at = covered(place, s.value()) & picture.rect();
            if (!at.isEmpty()) pieces_.push_back({at, picture.copy(at)});
        }
    }
}

} // namespace tottle
