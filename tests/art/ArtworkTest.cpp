#include "art/Backdrop.h"
#include "art/Icon.h"
#include "art/Sky.h"
#include "art/TilePictures.h"
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace tottle;

namespace {

bool isWall(Tile t) {
    return static_cast<int>(t) >= static_cast<int>(Tile::b21) &&
           static_cast<int>(t) <= static_cast<int>(Tile::b29);
}

// Mean brightness (0 .. 1) of an area.
double brightness(const QImage& img, const QRect& r) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            sum += (0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()) / 255.0;
        }
    return sum / (r.width() * r.height());
}

} // namespace

TEST(Artwork, EveryTileIsACompiledIn20By20Picture) {
    for (Tile t : allTiles()) {
        const std::string name(tileName(t));
        SCOPED_TRACE(name);
        EXPECT_TRUE(
            QFile::exists(QStringLiteral(":/tiles/%1.xpm").arg(QString::fromStdString(name))));
        const QPixmap& pm = art::tile(t);
        ASSERT_EQ(pm.size(), QSize(20, 20));
        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        int clear = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) clear += qAlpha(img.pixel(x, y)) == 0;
        if (isWall(t))
            EXPECT_EQ(clear, 0) << "a wall is a full square";
        else
            EXPECT_GT(clear, 40) << "the field shows around babies, items and balloons";
        EXPECT_LT(clear, 360);
    }
}

TEST(Artwork, BackgroundKeepsTheFieldBlackAndTheReadOutsReadable) {
    const QImage bg = art::background().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bg.size(), QSize(800, 600));
    for (int y = 20; y < 580; ++y)
        for (int x = 180; x < 620; ++x) ASSERT_EQ(bg.pixel(x, y) & 0xffffff, 0u) << x << "," << y;
    EXPECT_LT(brightness(bg, QRect(21, 1, 103, 24)), 0.35)
        << "white \"Pause (P)\" needs a dark ground";
    EXPECT_GT(brightness(bg, QRect(672, 462, 102, 25)), 0.85) << "navy points need a light plaque";
    EXPECT_GT(brightness(bg, QRect(689, 498, 69, 22)), 0.85) << "navy level needs a light plaque";
}

TEST(Artwork, SkyPictureFitsEachPanel) {
    for (QSize s : {QSize(400, 281), QSize(388, 285), QSize(533, 476)})
        EXPECT_EQ(art::skyPicture(s).size(), s);
    const QImage credits = art::skyPicture(QSize(400, 281)).toImage();
    EXPECT_GT(brightness(credits, QRect(81, 74, 220, 66)), 0.6) << "black credits lines";
    const QImage high = art::skyPicture(QSize(388, 285)).toImage();
    EXPECT_LT(brightness(high, QRect(96, 207, 40, 14)), 0.55) << "white \"Name:\"";
    EXPECT_FALSE(art::windowIcon().isNull());
}

namespace {

// Mean difference (0 .. 255) of two pictures of one size, over the colour channels.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// The background painted in bands on several threads has the very pixels of
// the one painted at once.
TEST(Artwork, BackgroundPaintedInBandsIsThePictureItself) {
    for (qreal scale : {1.0, 1.25, 1.5, 1.8, 2.0, 2.25, 2.5, 3.0}) {
        SCOPED_TRACE(scale);
        const QImage whole =
            art::paintBackground(scale).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage banded = art::paintBackgroundImage(scale);
        ASSERT_EQ(banded.size(), whole.size());
        ASSERT_EQ(banded.format(), QImage::Format_RGB32);
        for (int y = 0; y < banded.height(); ++y)
            ASSERT_EQ(std::memcmp(banded.constScanLine(y), whole.constScanLine(y),
                                  static_cast<std::size_t>(banded.width()) * 4),
                      0)
                << "row " << y;
    }
    EXPECT_TRUE(art::paintBackgroundImage(0.5).isNull());
}

// The background painted ahead is taken by the frame at its scale, once; a
// frame at another scale gets the picture at its own.
TEST(Artwork, BackgroundPaintedAheadIsTakenAtItsScaleOnly) {
    const auto same = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size() || a.format() != b.format()) return false;
        for (int y = 0; y < a.height(); ++y)
            if (std::memcmp(a.constScanLine(y), b.constScanLine(y),
                            static_cast<std::size_t>(a.width()) * 4) != 0)
                return false;
        return true;
    };
    const QImage at3 = art::paintBackgroundImage(3.0), at2 = art::paintBackgroundImage(2.25);
    art::paintBackgroundAhead(3.0);
    art::paintBackgroundAhead(2.25); // one at a time: this one is not begun
    EXPECT_TRUE(same(art::takeBackgroundImage(3.0), at3));
    EXPECT_TRUE(same(art::takeBackgroundImage(3.0), at3)); // painted anew
    art::paintBackgroundAhead(3.0);
    EXPECT_TRUE(same(art::takeBackgroundImage(2.25), at2));
    art::paintBackgroundAhead(2.25);
    art::forgetBackgroundAhead();
    EXPECT_TRUE(same(art::takeBackgroundImage(2.25), at2));
}

TEST(Artwork, BackgroundAndSkyPaintLargerAsTheSameDrawing) {
    const QImage bg = art::paintBackground(1).toImage();
    ASSERT_EQ(bg.size(), QSize(800, 600));
    for (int s : {2, 3}) {
        SCOPED_TRACE(s);
        const QImage big = art::paintBackground(s).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(big.size(), QSize(800 * s, 600 * s));
        EXPECT_EQ(big.devicePixelRatio(), 1.0);
        const QRect field(180 * s, 20 * s, 440 * s, 560 * s);
        for (int y = field.top(); y <= field.bottom(); y += s)
            for (int x = field.left(); x <= field.right(); x += s)
                ASSERT_EQ(big.pixel(x, y) & 0xffffff, 0u) << x << "," << y;
        EXPECT_NE(big.pixel(field.left() - 1, field.top()) & 0xffffff, 0u) << "the frame";
        EXPECT_GT(brightness(big, QRect(672 * s, 462 * s, 102 * s, 25 * s)), 0.85);
        EXPECT_LT(brightness(big, QRect(21 * s, 1 * s, 103 * s, 24 * s)), 0.35);
        const QImage down = big.scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(down, bg), 2.0);
    }
    const QImage sky = art::paintSkyPicture(QSize(400, 281), 1).toImage();
    const QImage bigSky = art::paintSkyPicture(QSize(400, 281), 2).toImage();
    ASSERT_EQ(bigSky.size(), QSize(800, 562));
    EXPECT_LT(meanDifference(
                  bigSky.scaled(400, 281, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), sky),
              2.0);
    EXPECT_TRUE(art::paintBackground(0).isNull());
    EXPECT_TRUE(art::paintSkyPicture(QSize(400, 281), 0).isNull());
}
