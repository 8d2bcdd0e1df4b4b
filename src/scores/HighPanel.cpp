#include "HighPanel.h"
#include "HighPanelWidgets.h"
#include "HighScoreFile.h"
#include "HighScoreTable.h"
#include "toolkit/Keys.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Scale.h"
#include "toolkit/widgets/TextLabel.h"
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <stdexcept>

namespace tottle {

namespace {

const QColor clGray(0x80, 0x80, 0x80);
const QColor clWhite(0xFF, 0xFF, 0xFF);

void setColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// A label as tall as its text, reaching to the right of its parent.
QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, QPoint at,
                  const QFont& font, const QColor& colour) {
    return makeTextLabel(parent, name, QString::fromLatin1(caption), at,
                         scale::geometry(parent).width() - at.x(), font, colour);
}

QWidget* blackPanel(QWidget* parent, const char* name, QRect r) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(p, r);
    p->setAutoFillBackground(true);
    setColour(p, QPalette::Window, Qt::black);
    return p;
}

// The list's lines as a list box draws them: 16 pixels high, in the palette's
// text colour although the list is disabled, one pixel from the left so that
// 30 columns of the 9.6-pixel face fit its 289 pixels.
class HighListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        p->save();
        p->setFont(option.font);
        p->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
        p->drawText(option.rect.adjusted(scale::of(option.widget).px(1), 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), scale::of(option.widget).px(16)};
    }
};

} // namespace

struct THighPanel::Impl {
    // PanelOK as the play session sees it; the strip is up until it is made.
    class PanelOKView : public Showable {
    public:
        explicit PanelOKView(THighPanel& panel) : panel_(panel) {}
        bool isShown() const override { return panel_.panelOKVisible(); }
        void setShown(bool on) override {
            panel_.ensureWidgets();
            panel_.d_->PanelOK->setVisible(on);
        }

    private:
        THighPanel& panel_;
    };

    HighScoreHost& host;
    PanelOKView panelOK;
    HighScoreTable table = HighScoreTable::defaults();
    HighScoreSeen seen{};             // the file as this game last read or wrote it
    QLabel* Imagehighscore = nullptr; // Imagehighscore: the panel's background picture
    THightext* Hightext = nullptr;    // Hightext: the name box
    QWidget* PanelOK = nullptr;       // the strip with the OK button, over the name box
    TButton* Buttonok = nullptr;      // Buttonok: the OK button, which hides the panel
    QListWidget* HighList = nullptr;  // the nine lines of the table
    std::array<QLabel*, HighScoreTable::Size> rows{}; // Label13 .. Label21
    // Which row number is white, 1 to 9: kept here, so the highlight walks on
    // while the panel's widgets are not made yet.
    int white = HighScoreTable::Size;
    std::function<QPixmap()> background{};
    Timer* timerHigh = nullptr;
    bool escapeClicksOk = false;
    bool saves = true;       // false: a replay, which never writes the file
    std::string folder = {}; // the game folder, where the table's file is
    int entries = 0;         // the names entered in the run
    std::function<std::optional<HighScoreTable>(int)> savedTables{};
};

THighPanel::THighPanel(QWidget* parent, HighScoreHost& host, Timer& timerHigh, std::string folder)
    : QWidget(parent), d_(new Impl{host, Impl::PanelOKView(*this)}) {
    d_->folder = std::move(folder);
    setObjectName(QStringLiteral("HighPanel"));
    scale::resize(this, layout::HighPanel.w, layout::HighPanel.h);
    timerHigh.setHandler([this] { TimerHighTimer(); });
    // While the panel is hidden its highlight walks on unseen: the timer need
    // not wake the game for it, and makes up its steps when it is seen.
    d_->timerHigh = &timerHigh;
    timerHigh.setWakes(false);
}

// The panel's widgets cost time and fonts at start-up, while the panel is
// hidden: they are made when it is first shown.
void THighPanel::ensureWidgets() {
    if (d_->HighList) return;
    createWidgets();
    showLines();
    showWhite();
    if (d_->background) d_->Imagehighscore->setPixmap(d_->background());
    d_->Buttonok->setClickOnEscape(d_->escapeClicksOk);
}

void THighPanel::setEscapeClicksOk(bool on) {
    d_->escapeClicksOk = on;
    if (d_->Buttonok) d_->Buttonok->setClickOnEscape(on);
}

void THighPanel::applyScale() {
    if (!d_->HighList) return;
    d_->HighList->doItemsLayout(); // the lines' height follows the scale
    if (d_->background) d_->Imagehighscore->setPixmap(d_->background());
}

void THighPanel::setVisible(bool visible) {
    if (visible) ensureWidgets();
    d_->timerHigh->setWakes(visible);       // catches up before the panel shows
    if (visible && isHidden()) showWhite(); // the rows as the walk has left them
    QWidget::setVisible(visible);
}

THighPanel::~THighPanel() = default;

// Creation order is stacking order: a later widget lies over an earlier one,
// so the OK strip covers "Name:" and the name box while it is shown.
void THighPanel::createWidgets() {
    Impl& d = *d_;
    d.Imagehighscore = new QLabel(this);
    d.Imagehighscore->setObjectName(QStringLiteral("Imagehighscore"));
    scale::setGeometry(d.Imagehighscore, 0, 0, layout::HighPanel.w, layout::HighPanel.h);
    d.Imagehighscore->setScaledContents(true);

    // Label12: "Name:", over the name box; Label6: the heading.
    makeLabel(this, "Label12", "Name:", {96, 207}, pixelFont("MS Sans Serif", 13, true), clWhite);
    makeLabel(this, "Label6", "High-Score, Wobbo - the baby", {79, 18},
              pixelFont("MS Sans Serif", 16, true), Qt::black);

    d.Hightext = new THightext(this);
    scale::setGeometry(d.Hightext, 94, 224, 193, 21);
    d.Hightext->setEnabled(false);
    d.Hightext->setOnKeyDown([this](int key) { HightextKeyDown(key); });

    d.PanelOK = blackPanel(this, "PanelOK", {62, 210, 266, 38});
    d.Buttonok = new TButton(QStringLiteral("Buttonok"), QStringLiteral("OK"), d.PanelOK,
                             TButton::Tab::StaysHere);
    scale::setGeometry(d.Buttonok, 71, 7, 123, 25);
    QObject::connect(d.Buttonok, &QPushButton::clicked, this, [this] { ButtonokClick(); });

    // Panel22: the table's black frame; Label13 .. Label21: its row numbers.
    QWidget* panel22 = blackPanel(this, "Panel22", {40, 48, 313, 151});
    static constexpr int tops[HighScoreTable::Size] = {1, 17, 32, 48, 65, 81, 97, 113, 129};
    for (int i = 0; i < HighScoreTable::Size; ++i) {
        const std::string name = "Label" + std::to_string(13 + i);
        const std::string caption = std::to_string(i + 1) + " ";
        QLabel* l = makeLabel(panel22, name.c_str(), caption.c_str(), {4, tops[i]},
                              pixelFont("Brush Script", 16), clGray);
        // Black-backed by the table's own black: the face's text is taller
        // than the rows are apart, so a box filled black would cover the foot
        // of the number above it.
        setColour(l, QPalette::Window, Qt::black);
        d.rows[static_cast<std::size_t>(i)] = l;
    }

    auto* list = new QListWidget(panel22);
    list->setObjectName(QStringLiteral("HighList"));
    scale::setGeometry(list, 16, 2, 289, 148);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::NoFocus);
    QFont courier = pixelFont("Courier", 16);
    courier.setFixedPitch(true);
    courier.setStyleHint(QFont::TypeWriter);
    scale::setPixelFont(list, courier, 16);
    QPalette lp = list->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        lp.setColor(group, QPalette::Base, Qt::black);
        lp.setColor(group, QPalette::Window, Qt::black);
        lp.setColor(group, QPalette::Text, clGray);
    }
    list->setPalette(lp);
    list->setItemDelegate(new HighListDelegate(list));
    for (int i = 0; i < HighScoreTable::Size; ++i) list->addItem(QString());
    list->setEnabled(false); // it only displays
    d.HighList = list;
}

void THighPanel::showLines() {
    if (!d_->HighList) return;
    for (int i = 0; i < HighScoreTable::Size; ++i)
        d_->HighList->item(i)->setText(
            QString::fromStdString(d_->table.lines[static_cast<std::size_t>(i)]));
}

void THighPanel::ReadHighScores() {
    // A missing or broken file gives the defaults and is left alone until the
    // next entry is saved; nothing is reported.
    HighScoreRead read = readHighScoreFile(d_->folder);
    d_->table = std::move(read.table);
    d_->seen = std::move(read.seen);
    showLines();
}

void THighPanel::playFromTable(const HighScoreTable& table) {
    closeNameEntry();
    d_->table = table;
    d_->saves = false;
    d_->entries = 0; // the recorded run's names count from its start
    showLines();
}

void THighPanel::setSavedTables(std::function<std::optional<HighScoreTable>(int)> tables) {
    d_->savedTables = std::move(tables);
}

void THighPanel::playFromFile() {
    closeNameEntry();
    d_->saves = true;
    d_->savedTables = nullptr;
    ReadHighScores();
}

bool THighPanel::enters(std::int32_t level, std::int32_t points) const {
    return d_->table.enters({level, points});
}

void THighPanel::openNameEntry() {
    ensureWidgets();
    d_->Hightext->setEnabled(true);
    d_->Hightext->setFocus(Qt::OtherFocusReason);
    d_->host.setHighAndQuitEnabled(false);
}

void THighPanel::closeNameEntry() {
    if (nameEntryPending()) endNameEntry();
}

Showable& THighPanel::PanelOK() {
    return d_->panelOK;
}

void THighPanel::HightextKeyDown(int key) {
    Impl& d = *d_;
    if (key != VirtualKey::Return || !d.Hightext->isEnabled()) return;
    const std::int32_t levelNo = d.host.LevelNo();
    const std::string point = d.host.PointCaption();
    const std::int32_t points = captionNumber(point);
    const std::string name = cleanName(d.Hightext->text().toStdString());
    const HighScore entry{levelNo, points};
    const std::string line = tableLine(levelNo, points, point, name);
    d.table.insert(entry, line);
    const int nth = ++d.entries;
    showLines();
    repaint(); // the new table shows before the file is written
    if (!d.saves) {
        // The recorded run's save may have found another game's table.
        if (std::optional<HighScoreTable> t = d.savedTables ? d.savedTables(nth) : std::nullopt) {
            d.table = std::move(*t);
            showLines();
        }
        endNameEntry();
        return;
    }
    try {
        // Another game may have saved its own entry since this one read the
        // file: then this entry is sorted into that table, by the same pass.
        HighScoreSaved saved =
            saveHighScoreFile(d.table, d.folder, &d.seen, [&](HighScoreTable onDisk) {
                onDisk.insert(entry, line);
                return onDisk;
            });
        if (saved.merged) {
            d.table = std::move(saved.table);
            showLines();
            tableMerged.notify(nth, d.table);
        }
    } catch (...) {
        // The entry stays in the table and the panel leaves the name entry, so
        // a second Enter cannot enter it twice; the report follows.
        endNameEntry();
        throw;
    }
    endNameEntry();
}

void THighPanel::endNameEntry() {
    Impl& d = *d_;
    d.Hightext->clear();
    d.host.setHighAndQuitEnabled(true);
    d.Hightext->setEnabled(false);
    d.PanelOK->show();
    d.Buttonok->setEnabled(true);
    d.Buttonok->setFocus(Qt::OtherFocusReason);
}

void THighPanel::ImageHighClick() {
    Impl& d = *d_;
    if (nameEntryPending()) {
        // The panel stays while a result waits for its name: back to the box.
        show();
        d.Hightext->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isHidden()) {
        hide();
        return;
    }
    show();
    d.Buttonok->setFocus(Qt::OtherFocusReason);
}

void THighPanel::ButtonokClick() {
    hide();
}

// The white row number walks down from 1 to 9 and starts again at 1; the
// rows' colours follow it while the panel is shown, and are set afresh when it
// is shown again.
void THighPanel::TimerHighTimer() {
    const int before = d_->white;
    d_->white = before % HighScoreTable::Size + 1;
    if (!d_->HighList || isHidden()) return;
    setColour(d_->rows[static_cast<std::size_t>(before - 1)], QPalette::WindowText, clGray);
    setColour(d_->rows[static_cast<std::size_t>(d_->white - 1)], QPalette::WindowText, clWhite);
}

void THighPanel::showWhite() {
    for (std::size_t i = 0; i < d_->rows.size(); ++i)
        setColour(d_->rows[i], QPalette::WindowText,
                  static_cast<int>(i) + 1 == d_->white ? clWhite : clGray);
}

void THighPanel::setBackgroundPicture(std::function<QPixmap()> picture) {
    d_->background = std::move(picture);
    if (d_->Imagehighscore && d_->background) d_->Imagehighscore->setPixmap(d_->background());
}

// Until the panel is first shown there is no name entry: the OK strip is up.
bool THighPanel::panelOKVisible() const {
    return !d_->PanelOK || !d_->PanelOK->isHidden();
}

bool THighPanel::nameEntryPending() const {
    return !panelOKVisible();
}

std::array<std::pair<std::int32_t, std::int32_t>, 9> THighPanel::highScores() const {
    std::array<std::pair<std::int32_t, std::int32_t>, 9> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = {d_->table.HighScores[i].Level, d_->table.HighScores[i].Points};
    return a;
}

// The list shows the table's lines as they are (UTF-8), made or not.
std::vector<std::string> THighPanel::highList() const {
    return {d_->table.lines.begin(), d_->table.lines.end()};
}

const HighScoreTable& THighPanel::table() const {
    return d_->table;
}

int THighPanel::highWhite() const {
    d_->timerHigh->catchUp();
    return d_->white;
}

std::string THighPanel::hightext() const {
    return d_->Hightext ? d_->Hightext->text().toStdString() : std::string();
}

bool THighPanel::hightextEnabled() const {
    return d_->Hightext && d_->Hightext->isEnabled();
}

} // namespace tottle
