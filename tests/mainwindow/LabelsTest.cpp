// The labels the game places by their top left alone: each stands where the
// game puts it, is as tall as its text and draws its text from its top, at
// every scale; the table's nine row numbers show whole, though each lies a
// little over the one above; and the editor's mode line fits its box, inside
// the sky's frame.
#include "MainWindowFixture.h"
#include "art/Sky.h"
#include "toolkit/WindowLayout.h"
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>
#include <string>

namespace tottle::test {
namespace {

// The label's picture without its text: what its text adds is its ink.
QImage withoutText(QLabel* l) {
    const QString text = l->text();
    l->setText(QString());
    const QImage blank = l->grab().toImage();
    l->setText(text);
    return blank;
}

// The rows the label's text draws in when it is drawn from the top of a
// picture much taller than the label: where the text begins and ends when
// nothing cuts it.
std::pair<int, int> textRowsFromTop(const QLabel* l) {
    const QSize size(l->width(), 3 * l->height());
    QImage img(size, QImage::Format_ARGB32_Premultiplied), blank(size, img.format());
    img.fill(Qt::transparent);
    blank.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(l->font());
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignLeft | Qt::AlignTop, l->text());
    p.end();
    return inkRows(img, blank);
}

class Labels : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form->ImageHighClick();
        form->ImageCreditClick();
        form->editor().show();
        form->editor().selectItem(3);
        QApplication::processEvents();
    }
    QWidget* window(const std::string& name) {
        if (name == "HighPanel") return form->HighPanel;
        if (name == "PanelCredit") return form->PanelCredit;
        if (name == "FormMaze") return form->FormMaze;
        return form->HighPanel->findChild<QWidget*>(QString::fromStdString(name));
    }
    QLabel* label(const std::string& in, const char* name) {
        QWidget* w = window(in);
        return w ? w->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)
                 : nullptr;
    }
};

const struct Placed {
    const char* in; // the panel or window it lies in
    const char* name;
    int left, top; // in its parent, in the game's units
} placed[] = {
    // The high-score panel: "Name:", the title, and in Panel22 the row numbers.
    {"HighPanel", "Label12", 96, 207},
    {"HighPanel", "Label6", 79, 18},
    {"Panel22", "Label13", 4, 1},
    {"Panel22", "Label14", 4, 17},
    {"Panel22", "Label15", 4, 32},
    {"Panel22", "Label16", 4, 48},
    {"Panel22", "Label17", 4, 65},
    {"Panel22", "Label18", 4, 81},
    {"Panel22", "Label19", 4, 97},
    {"Panel22", "Label20", 4, 113},
    {"Panel22", "Label21", 4, 129},
    // The credits' three lines.
    {"PanelCredit", "Label7", 124, 74},
    {"PanelCredit", "Label8", 81, 101},
    {"PanelCredit", "Label9", 89, 124},
    // Edit Mazes: the maze's name, the two headings and the legend's captions.
    {"FormMaze", "Labelmaze", 160, 8},
    {"FormMaze", "Label1", 24, 8},
    {"FormMaze", "Label2", 328, 8},
    {"FormMaze", "Label3", 348, 292},
    {"FormMaze", "Label4", 348, 312},
    {"FormMaze", "Label5", 348, 332},
    {"FormMaze", "Label6", 348, 352},
    {"FormMaze", "Label7", 348, 372},
    {"FormMaze", "Label8", 348, 392},
    {"FormMaze", "Label9", 348, 413},
    {"FormMaze", "Label10", 348, 431},
};

TEST_F(Labels, EachStandsAtItsPlaceAsTallAsItsTextWithTheTextFromItsTop) {
    for (int s = 1; s <= scale::MaxFactor; ++s) {
        drawAt(s);
        for (const Placed& c : placed) {
            SCOPED_TRACE(std::string(c.in) + "." + c.name + " at " + std::to_string(s) + "x");
            QLabel* l = label(c.in, c.name);
            ASSERT_TRUE(l);
            EXPECT_EQ(l->pos(), QPoint(c.left, c.top) * s);
            EXPECT_EQ(l->height(), QFontMetrics(l->font()).height());
            const auto rows = inkRows(l->grab().toImage(), withoutText(l));
            ASSERT_GE(rows.first, 0) << "no text drawn";
            EXPECT_EQ(rows, textRowsFromTop(l));
            EXPECT_LT(rows.second, l->height());
        }
    }
}

// Each row number's black box lies over the bottom of the one above; what
// each digit draws must still show in the table.
TEST_F(Labels, TheTableShowsItsNineRowNumbersWhole) {
    for (int s = 1; s <= scale::MaxFactor; ++s) {
        drawAt(s);
        QWidget* panel22 = window("Panel22");
        ASSERT_TRUE(panel22);
        const QImage table = panel22->grab().toImage();
        for (int row = 13; row <= 21; ++row) {
            const std::string name = "Label" + std::to_string(row);
            SCOPED_TRACE(name + " at " + std::to_string(s) + "x");
            QLabel* l = label("Panel22", name.c_str());
            ASSERT_TRUE(l);
            const QImage own = l->grab().toImage(), blank = withoutText(l);
            int ink = 0, lost = 0;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x) {
                    if (own.pixel(x, y) == blank.pixel(x, y)) continue;
                    ++ink;
                    if (table.pixel(l->x() + x, l->y() + y) != own.pixel(x, y)) ++lost;
                }
            EXPECT_GT(ink, 0);
            EXPECT_EQ(lost, 0) << "of " << ink << " pixels of the digit";
        }
    }
}

// The line under the faults says whether Insert overwrites: at every scale
// both of its texts fit its box whole, and the box lies on the preview's sky,
// inside its frame (the frame's inner edge is a line 1.5 wide) and clear of
// the faults.
TEST_F(Labels, TheEditorsModeLineFitsItsBoxInsideTheFrame) {
    TFormMaze& editor = *form->FormMaze;
    editor.Memo->setFocus(Qt::OtherFocusReason);
    const qreal frame =
        art::skyFrameWidth(QSize(layout::FormMazePreview.w, layout::FormMazePreview.h)) + 0.75;
    for (int s = 1; s <= scale::MaxFactor; ++s) {
        drawAt(s);
        const int in = static_cast<int>(std::ceil(frame * s));
        const QRect sky = editor.PanelPreview->rect().adjusted(in, in, -in, -in);
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(editor.Memo, Qt::Key_Insert);
            QLabel* mode = editor.Labelmode;
            ASSERT_TRUE(mode);
            ASSERT_TRUE(mode->isVisibleTo(&editor));
            SCOPED_TRACE(mode->text().toStdString() + " at " + std::to_string(s) + "x");
            const QFontMetrics fm(mode->font());
            EXPECT_LE(fm.horizontalAdvance(mode->text()), mode->width());
            EXPECT_EQ(mode->height(), fm.height());
            EXPECT_EQ(inkRows(mode->grab().toImage(), withoutText(mode)), textRowsFromTop(mode));
            EXPECT_EQ(mode->parentWidget(), editor.PanelPreview);
            EXPECT_TRUE(sky.contains(mode->geometry()));
            EXPECT_FALSE(mode->geometry().intersects(editor.Listfaults->geometry()));
        }
    }
}

} // namespace
} // namespace tottle::test
