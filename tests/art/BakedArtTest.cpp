#include "art/Backdrop.h"
#include "art/Baked.h"
#include "art/Icon.h"
#include "art/Sky.h"
#include "art/TilePictures.h"
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace tottle;

namespace {

QImage pixels(const QPixmap& pm) {
    return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(BakedArt, EveryBakedPictureIsInTheResourcesAsItsPainterDrawsIt) {
    const std::vector<art::BakedPicture> all = art::bakedPictures();
    QSet<QString> names;
    for (const art::BakedPicture& picture : all) {
        SCOPED_TRACE(picture.name.toStdString());
        EXPECT_FALSE(names.contains(picture.name));
        names.insert(picture.name);
        const QPixmap baked = art::bakedPicture(picture.name);
        ASSERT_FALSE(baked.isNull());
        EXPECT_EQ(pixels(baked), pixels(picture.paint()));
    }
    // The background, the tiles' atlas, the skies and the icon's sizes.
    EXPECT_EQ(all.size(), 2 + std::size(art::BakedSkySizes) + std::size(art::BakedIconSizes));
    EXPECT_TRUE(art::bakedPicture(QStringLiteral("no-such-picture")).isNull());
}

TEST(BakedArt, TheGameLoadsTheBakedPictures) {
    const QImage background = pixels(art::bakedPicture(QStringLiteral("background")));
    EXPECT_EQ(art::backgroundImage().size(), QSize(800, 600));
    EXPECT_EQ(art::backgroundImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              background);
    EXPECT_EQ(pixels(art::background()), background);
    for (QSize s : art::BakedSkySizes)
        EXPECT_EQ(pixels(art::skyPicture(s)), pixels(art::bakedPicture(art::skyPictureName(s))));
    // Each tile as its XPM source draws it.
    for (Tile t : allTiles()) {
        const std::string_view name = tileName(t);
        const QImage source(
            QStringLiteral(":/tiles/%1.xpm")
                .arg(QString::fromLatin1(name.data(), static_cast<int>(name.size()))));
        EXPECT_EQ(pixels(art::tile(t)), source.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << name;
    }
    const QIcon icon = art::windowIcon();
    EXPECT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(std::size(art::BakedIconSizes)));
    for (int n : art::BakedIconSizes)
        EXPECT_EQ(pixels(icon.pixmap(QSize(n, n), 1.0)),
                  pixels(art::bakedPicture(art::iconPictureName(n))));
}

TEST(BakedArt, PlainPixelsComeBackAsTheyWent) {
    QImage img(3, 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(qPremultiply(qRgba(10, 200, 30, 128)));
    img.setPixel(2, 1, qRgba(1, 2, 3, 255));
    const QByteArray bytes = art::bakedPixels(img);
    EXPECT_EQ(bytes.size(), 12 + 3 * 2 * 4);
    EXPECT_EQ(art::imageFromPixels(bytes), img);
    EXPECT_TRUE(art::imageFromPixels(bytes.left(bytes.size() - 1)).isNull());
    EXPECT_TRUE(art::imageFromPixels(QByteArray("TPIX")).isNull());
    // Made over the unpacked bytes themselves: the same pixels, see-through
    // or opaque, and the bytes kept alive by the picture alone.
    QImage opaque = img.copy();
    opaque.fill(qRgb(40, 50, 60));
    opaque.setPixel(0, 1, qRgb(255, 0, 7));
    for (const QImage& in : {img, opaque}) {
        const QImage over = art::imageOverPixels(art::bakedPixels(in));
        EXPECT_EQ(over.convertToFormat(QImage::Format_ARGB32_Premultiplied), in);
    }
    EXPECT_TRUE(art::imageOverPixels(bytes.left(bytes.size() - 1)).isNull());
    EXPECT_TRUE(art::imageOverPixels(QByteArray("TPIX")).isNull());
}

// Letting the baked pictures' pages go changes no picture: the background
// painted from them and every baked picture read again are as before.
TEST(BakedArt, LettingThePagesGoChangesNoPicture) {
    const QImage background = art::backgroundImage().copy();
    std::vector<QImage> before;
    for (const art::BakedPicture& picture : art::bakedPictures())
        before.push_back(pixels(art::bakedPicture(picture.name)));
    art::releaseBakedPages();
    EXPECT_EQ(art::backgroundImage(), background);
    std::size_t i = 0;
    for (const art::BakedPicture& picture : art::bakedPictures())
        EXPECT_EQ(pixels(art::bakedPicture(picture.name)), before[i++])
            << picture.name.toStdString();
    art::releaseBakedPages(); // again, as harmless
    EXPECT_EQ(art::backgroundImage(), background);
}
