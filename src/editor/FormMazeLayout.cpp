/*
 * Builds the child widgets of the maze editor window and puts each at a fixed place in game units.
 * createWidgets goes from back to front: the background picture, the headings, the legend, then
 * the maze text, the list, the help and the buttons, and it links the tab order once both ends of
 * a link exist. The small helpers above it make one named label, picture or text area each. The
 * design text loaded into Memo also comes from here, and designMemoText gives that same text as
 * joined memo lines.
 */
#include "EditorWidgets.h"
#include "FormMaze.h"
#include "MemoText.h"
#include "art/TilePictures.h"
#include "toolkit/Grid.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Scale.h"
#include "toolkit/widgets/TextLabel.h"
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

// The widgets of the Edit Mazes window and their places, in the game's units
// (toolkit/widgets/Scale.h).
namespace tottle {

namespace {

const QColor Olive(0x80, 0x80, 0x00); // the empty playing field

// A black label as tall as its text, reaching to the right of the window.
QLabel* label(QWidget* parent, const char* name, int left, int top, const QString& caption,
              const QFont& font) {
    return makeTextLabel(parent, name, caption, {left, top}, scale::geometry(parent).width() - left,
                         font, Qt::black);
}

QLabel* picture(QWidget* parent, const char* name, int left, int top, const QPixmap& pm) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(l, left, top, CellPixels, CellPixels);
    scale::setPixelPicture(l, pm);
    return l;
}

// The wall tile is drawn without transparency: on the field's olive.
QPixmap opaque(const QPixmap& tile) {
    // A new pixmap holds undefined pixels, so the fill has to come before the tile is drawn.
    QPixmap pm(tile.size());
    pm.fill(Olive);
    // The temporary painter ends with this statement, so nothing is painting on pm any more when
    // it is returned.
    QPainter(&pm).drawPixmap(0, 0, tile);
    return pm;
}

const char* const HelpText[] = {
    "You can build your own mazes! ",
    "",
    "Max 40 of this objects in one ",
    "maze (except \"X\" and \"O\"):",
    "S=Start  (Only one \"S\")",
    "X=Wall",
    "O or ' ' (space) =Passage ",
    "F=Enemy",
    "E=Energy",
    "A=Ammunition",
    "K=Extra Score (100 points)",
    "D=Little Energy and Score",
};

// The font must have been set by pixel size, since its pixelSize() is passed on to the scaling; a
// font set in points reports -1 there.
QPlainTextEdit* textArea(QWidget* parent, const char* name, QRect r, const QFont& font) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(t, r);
    scale::setPixelFont(t, font, font.pixelSize());
    // Tab moves to the next widget instead of typing a tab into the maze, which the tab order set
    // in createWidgets relies on.
    t->setTabChangesFocus(true);
    t->setFocusPolicy(Qt::StrongFocus);
    return t;
}

} // namespace

QString TFormMaze::designLabelmaze() {
    return QStringLiteral("...");
}

// Gives 30 lines: 22 capital X on the first, 28 empty ones, and 19 small x on the last, which the
// 29 line feeds set apart.
QString TFormMaze::designText() {
    QString s = QString(22, u'X');
    for (int i = 0; i < 29; ++i) s += u'\n';
    return s + QString(19, u'x');
}

std::string TFormMaze::designMemoText() {
    // U+2029 is the paragraph separator that QTextDocument::toRawText puts between lines, so the
    // memo helper sees the text as it would come from the text area.
    return joinMemoLines(designText().replace(u'\n', QChar(0x2029))).toStdString();
}

void TFormMaze::createWidgets() {
    const QFont heading = pixelFont("MS Sans Serif", 13, true);
    // Made first, so it lies beneath every sibling made later; creating it further down would
    // cover them.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    scale::setGeometry(Image1, 0, 0, layout::FormMaze.w, layout::FormMaze.h);
    Image1->setScaledContents(true);
    // The sky is drawn when the window is first shown (showEvent).
    Labelmaze = label(this, "Labelmaze", 160, 8, designLabelmaze(), heading);
    Label1 = label(this, "Label1", 24, 8, QStringLiteral("Mazes"), heading);
    Label2 = label(this, "Label2", 328, 8, QStringLiteral("Manual"), heading);
    createLegend();

    QFont courier = pixelFont("Courier New", 11);
    // If Courier New is missing, the hint and the fixed pitch ask for another monospaced font, so
    // that letters in the same column stay under each other.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    Memo = textArea(this, "Memo", QRect(151, 30, 162, 426), courier);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // setPlainText also clears the undo history, so the design text is no step that an undo could
    // take back.
    Memo->setPlainText(designText());

    Listm = new MazeList(this);
    Listm->setObjectName(QStringLiteral("Listm"));
    scale::setGeometry(Listm, 16, 32, 129, 424);
    // Row 0 is Maze 1 and row 49 is Maze 50: the number is the row plus one.
    for (int i = 1; i <= 50; ++i) Listm->addItem(QStringLiteral("Maze %1").arg(i));

    // The headings reach to the window's right edge and so pass beneath this button; being made
    // after them, it lies on top and gets the clicks.
    Buttonsave = new EditorButton(QStringLiteral("Buttonsave"), QStringLiteral("Save Maze"), this);
    scale::setGeometry(Buttonsave, 239, 4, 75, 25);
    Buttonsave->setEnabled(false);

    Memo1 = textArea(this, "Memo1", QRect(320, 29, 193, 252), pixelFont("Arial", 13));
    Memo1->setReadOnly(true);
    // The help fits its box; it wraps and never scrolls.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to follow setReadOnly, which sets the interaction flags itself and would overwrite
    // these.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QStringList help;
    for (const char* line : HelpText) help << QString::fromLatin1(line);
    Memo1->setPlainText(help.join(u'\n'));

    Button1 = new EditorButton(QStringLiteral("Button1"), QStringLiteral("Close"), this);
    scale::setGeometry(Button1, 431, 4, 75, 25);

    setTabOrder(Listm, Memo);
    setTabOrder(Memo, Buttonsave);
    setTabOrder(Buttonsave, Memo1);
    setTabOrder(Memo1, Button1);
    followText();
    Listm->setFocus(Qt::OtherFocusReason);
}

// Eight rows, 20 units apart: the fourth picture is at 289 + 3 * 20 = 349. Each caption starts 2
// to 4 units below the top of its picture.
void TFormMaze::createLegend() {
    const QFont caption = pixelFont("Arial", 11, true);
    b42 = picture(this, "b42", 325, 289, art::tile(Tile::b42));
    label(this, "Label3", 348, 292, QStringLiteral("= S = Your Start (Only one \"S\")!"), caption);
    b22 = picture(this, "b22", 325, 309, opaque(art::tile(Tile::b22)));
    label(this, "Label4", 348, 312, QStringLiteral("= X = Wall"), caption);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    scale::setGeometry(Panel1, 325, 329, 20, 20);
    // A plain child widget leaves its background unpainted unless this is on; without it the olive
    // set below would not show.
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, Olive);
    Panel1->setPalette(p);
    label(this, "Label5", 348, 332, QStringLiteral("= O or ' ' (space) = Passage"), caption);
    b12 = picture(this, "b12", 325, 349, art::tile(Tile::b12));
    label(this, "Label6", 348, 352, QStringLiteral("= F = Baby Enemy"), caption);
    Image617 = picture(this, "Image617", 325, 369, art::tile(Tile::b1));
    label(this, "Label7", 348, 372, QStringLiteral("= E = Energy"), caption);
    Image618 = picture(this, "Image618", 325, 389, art::tile(Tile::b10));
    label(this, "Label8", 348, 392, QStringLiteral("= A = Ballons"), caption);
    Image619 = picture(this, "Image619", 325, 409, art::tile(Tile::b9));
    label(this, "Label9", 348, 413, QStringLiteral("= K = Extra Score (100 points)"), caption);
    Image2 = picture(this, "Image2", 326, 429, art::tile(Tile::b5));
    label(this, "Label10", 348, 431, QStringLiteral("= D = Little Energy and Score"), caption);
}

} // namespace tottle
