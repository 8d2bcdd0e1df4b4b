#include "PageDocument.h"
#include "art/TilePictures.h"
#include "toolkit/gui/Fonts.h"
#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace tottle {

namespace {

constexpr int PictureSize = 40; // a tile, twice as large as on the board
constexpr int PictureGap = 6;
constexpr const char* Ink = "#2b2366";     // the headings: the frame's deep violet
constexpr const char* KeyRows = "#eceefd"; // every second row of the keys' table

QString html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// A long path breaks at its slashes rather than running off the line.
QString breakable(const std::string& place) {
    return html(place).replace(u'/', QStringLiteral("/\u200b"));
}

QString pictureUrl(const help::Picture& p) {
    return p.floor ? QStringLiteral("tile:floor")
                   : QStringLiteral("tile:") + QString::fromLatin1(tileName(p.tile));
}

QImage pictureImage(const help::Picture& p) {
    if (!p.floor) return art::tile(p.tile).toImage();
    QImage floor(20, 20, QImage::Format_RGB32);
    floor.fill(art::FieldOlive);
    return floor;
}

// The name in bold on a line of its own, the words under it, the place under
// them in the fixed-pitch face.
QString lineHtml(const help::Line& l) {
    QStringList parts;
    if (!l.name.empty()) parts << QStringLiteral("<b>%1</b>").arg(html(l.name));
    if (!l.text.empty()) parts << html(l.text);
    if (!l.place.empty())
        parts << QStringLiteral("<span style=\"font-family:'Courier'; font-size:12px\">%1</span>")
                     .arg(breakable(l.place));
    return parts.join(QStringLiteral("<br>"));
}

// The lines with pictures, one table, the pictures in a column of their own.
QString pictureRows(const std::vector<help::Line>& lines, std::size_t& i, int columnWidth) {
    QString out = QStringLiteral(
        "<table cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" style=\"margin-bottom:6px\">");
    for (; i < lines.size() && !lines[i].pictures.empty(); ++i) {
        QString pictures;
        for (const help::Picture& p : lines[i].pictures)
            pictures += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\">")
                            .arg(pictureUrl(p))
                            .arg(PictureSize);
        out += QStringLiteral("<tr><td width=\"%1\" align=\"center\" valign=\"middle\">%2</td>"
                              "<td valign=\"middle\">%3</td></tr>")
                   .arg(columnWidth)
                   .arg(pictures, lineHtml(lines[i]));
    }
    return out + QStringLiteral("</table>");
}

QString keysTable(const std::vector<KeyHint>& keys) {
    QString out =
        QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                       "<tr><td><b>What</b></td><td><b>Keys</b></td><td><b>Gamepad</b></td></tr>");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QString what = html(keys[i].what);
        if (!what.isEmpty()) what[0] = what[0].toUpper();
        out += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td></tr>")
                   .arg(i % 2 == 0 ? QStringLiteral(" bgcolor=\"%1\"").arg(KeyRows) : QString(),
                        what, html(keys[i].keys), html(keys[i].pad));
    }
    return out + QStringLiteral("</table>");
}

} // namespace

void layOutPage(QTextDocument& doc, const help::Page& page, int width) {
    doc.setDocumentMargin(0);
    doc.setUseDesignMetrics(true); // the same breaks at every scale
    doc.setDefaultFont(pixelFont("MS Sans Serif", 12));
    doc.setTextWidth(width);

    std::size_t most = 0; // the most pictures a line has: the pictures' column
    for (const help::Section& s : page.sections)
        for (const help::Line& l : s.lines) {
            most = std::max(most, l.pictures.size());
            for (const help::Picture& p : l.pictures)
                doc.addResource(QTextDocument::ImageResource, QUrl(pictureUrl(p)), pictureImage(p));
        }
    const int columnWidth = static_cast<int>(most) * (PictureSize + PictureGap);

    QString out;
    for (const help::Section& s : page.sections) {
        if (!s.heading.empty())
            out += QStringLiteral("<p style=\"margin-top:2px; margin-bottom:4px; font-size:14px;"
                                  " font-weight:bold; color:%1\">%2</p>")
                       .arg(QString::fromLatin1(Ink), html(s.heading));
        for (std::size_t i = 0; i < s.lines.size();) {
            if (!s.lines[i].pictures.empty()) {
                out += pictureRows(s.lines, i, columnWidth);
                continue;
            }
            out += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:8px\">%1</p>")
                       .arg(lineHtml(s.lines[i]));
            ++i;
        }
    }
    if (!page.keys.empty()) out += keysTable(page.keys);
    doc.setHtml(out);
}

} // namespace tottle
