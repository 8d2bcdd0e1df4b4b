#include "BackgroundPicture.h"
#include <QTimer>

namespace tottle {

const QImage& BackgroundPicture::picture() {
    const int s = scale::factor();
    if (s == 1) return art::backgroundImage();
    if (scaledAt_ != s) {
        scaledAt_ = s;
        if (sharpAtOnce_) {
            // A picture taken by a script shows the finished background.
            scaled_ = art::paintBackground(s).toImage();
            sharp_ = true;
        } else {
            scaled_ =
                art::backgroundImage().scaled(layout::Imageback.w * s, layout::Imageback.h * s,
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            sharp_ = false;
            QTimer::singleShot(0, this, [this, s] {
                if (scaledAt_ != s || sharp_) return;
                scaled_ = art::paintBackground(s).toImage();
                sharp_ = true;
                update();
            });
        }
    }
    return scaled_;
}

} // namespace tottle
