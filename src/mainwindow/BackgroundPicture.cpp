#include "BackgroundPicture.h"

namespace tottle {

const QImage& BackgroundPicture::picture() {
    const scale::Scale s = scale::of(this);
    if (s.isOne()) {
        scaled_ = QImage(); // kept only while it is shown
        scaledAt_ = s;
        return art::backgroundImage();
    }
    if (scaledAt_ != s || scaled_.isNull()) {
        scaledAt_ = s;
        scaled_ = art::paintBackground(s.value()).toImage();
    }
    return scaled_;
}

} // namespace tottle
