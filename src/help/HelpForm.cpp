#include "HelpForm.h"
#include "PageDocument.h"
#include "art/Sky.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Button.h"
#include "toolkit/widgets/Scale.h"
#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tottle {

namespace {

constexpr const char* HelpWindowKey = "tottle.help"; // set on a help window

// The layout, in the game's units: the page buttons down the left, Close
// under them, the page beside them.
constexpr int Left = 24, Top = 56, ButtonsWidth = 128, ButtonHeight = 30, ButtonGap = 8;
constexpr int CloseHeight = 34;
constexpr QRect PageBox(Left + ButtonsWidth + 12, Top,
                        HelpForm::Size.width() - Left - (Left + ButtonsWidth + 12),
                        HelpForm::Size.height() - Left - Top);
constexpr int Padding = 12; // between the plaque's edge and the text

const QColor Ink(0x2b, 0x23, 0x66); // the title: the frame's deep violet

QFont msSans(int pixels, bool bold = false) {
    return pixelFont("MS Sans Serif", pixels, bold);
}

// The page shown: a rounded, nearly white plaque over the sky, as the
// Settings window's boxes are, with the page's text drawn on it s times
// larger. A page taller than its room (a very long place, say) scrolls, with
// the wheel or Up and Down, and shows a bar at its right edge.
class PagePanel : public QWidget {
public:
    static constexpr int Room = PageBox.height() - 2 * Padding; // for the text
    static constexpr int Step = 16;                             // a line, about

    explicit PagePanel(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Panelpage"));
        scale::setGeometry(this, PageBox);
    }
    void showDocument(const QTextDocument* doc, const QString& words) {
        doc_ = doc;
        offset_ = 0;
        setAccessibleDescription(words);
        update();
    }
    int offset() const { return offset_; }
    void scrollBy(int units) {
        const int to = std::clamp(offset_ + units, 0, beyond());
        if (to == offset_) return;
        offset_ = to;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        scale::paintRoundedBox(p, this, QSizeF(PageBox.size()), QPen(QColor(0x8f, 0x9b, 0xf2), 1.5),
                               QColor(255, 255, 255, 225));
        if (!doc_) return;
        if (const int more = beyond()) {
            const qreal whole = Room + more;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x8f, 0x9b, 0xf2));
            p.drawRoundedRect(QRectF(PageBox.width() - 7, Padding + Room * offset_ / whole, 3,
                                     Room * Room / whole),
                              1.5, 1.5);
        }
        const QRectF room(0, 0, PageBox.width() - 2 * Padding, Room);
        p.translate(Padding, Padding);
        p.setClipRect(room);
        p.translate(0, -offset_);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = room.translated(0, offset_);
        doc_->documentLayout()->draw(&p, context);
    }
    void wheelEvent(QWheelEvent* e) override {
        scrollBy(-e->angleDelta().y() * 3 * Step / 120);
        e->accept();
    }

private:
    // How far the text reaches below its room.
    int beyond() const {
        return doc_ ? std::max(0, static_cast<int>(std::ceil(doc_->size().height())) - Room) : 0;
    }
    const QTextDocument* doc_ = nullptr;
    int offset_ = 0;
};

QString wordsOf(const help::Page& page) {
    QStringList words;
    for (const std::string& t : help::pageTexts(page))
        if (!t.empty()) words << QString::fromStdString(t);
    return words.join(u'\n');
}

} // namespace

bool inHelpWindow(const QObject* receiver) {
    const auto* w = qobject_cast<const QWidget*>(receiver);
    return w && w->window()->property(HelpWindowKey).toBool();
}

HelpForm::HelpForm(QWidget* owner, const char* name, const QString& title)
    : QWidget(owner, Qt::Dialog) {
    setObjectName(QString::fromLatin1(name));
    setProperty(HelpWindowKey, true);
    setWindowTitle(title + QStringLiteral(" - Wobbo the baby"));
    scale::setPixelFont(this, msSans(12), 12);
    scale::setFixedSize(this, Size.width(), Size.height());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    scale::setGeometry(Image1, QRect(QPoint(0, 0), Size));
    // The sky is set when the window is first polished (event).

    Labeltitle = new QLabel(title, this);
    Labeltitle->setObjectName(QStringLiteral("Labeltitle"));
    scale::setPixelFont(Labeltitle, msSans(18, true), 18);
    QPalette ink = Labeltitle->palette();
    ink.setColor(QPalette::WindowText, Ink);
    Labeltitle->setPalette(ink);
    scale::setGeometry(Labeltitle, 26, 17, Size.width() - 52, 26);

    Panelpage = new PagePanel(this);
    Buttonclose = new TButton(QStringLiteral("Buttonclose"), QStringLiteral("Close"), this);
    scale::setPixelFont(Buttonclose, msSans(13, true), 13);
    scale::setGeometry(Buttonclose, Left, PageBox.bottom() + 1 - CloseHeight, ButtonsWidth,
                       CloseHeight);
    connect(Buttonclose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    Buttonclose->installEventFilter(this);
}

HelpForm::~HelpForm() = default;

int HelpForm::scrolled() const {
    return static_cast<const PagePanel*>(Panelpage)->offset();
}

int HelpForm::textRoom() {
    return PagePanel::Room;
}

void HelpForm::setPages(std::vector<help::Page> pages) {
    pages_ = std::move(pages);
    documents_.clear();
    for (const help::Page& p : pages_) {
        auto doc = std::make_unique<QTextDocument>();
        layOutPage(*doc, p, PageBox.width() - 2 * Padding);
        documents_.push_back(std::move(doc));
    }
    // A button for each page, made as the pages first need them.
    while (Buttonpages.size() < pages_.size()) {
        const int i = static_cast<int>(Buttonpages.size());
        auto* b = new TButton(QStringLiteral("Buttonpage%1").arg(i + 1), QString(), this);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        scale::setPixelFont(b, msSans(12, true), 12);
        scale::setGeometry(b, Left, Top + i * (ButtonHeight + ButtonGap), ButtonsWidth,
                           ButtonHeight);
        connect(b, &QPushButton::clicked, this, [this, i] { showPage(i); });
        b->installEventFilter(this);
        if (i > 0) setTabOrder(Buttonpages.back(), b);
        Buttonpages.push_back(b);
    }
    for (std::size_t i = 0; i < Buttonpages.size(); ++i) {
        Buttonpages[i]->setVisible(i < pages_.size());
        if (i < pages_.size()) Buttonpages[i]->setText(QString::fromStdString(pages_[i].name));
    }
    if (!pages_.empty()) setTabOrder(Buttonpages[pages_.size() - 1], Buttonclose);
    showPage(std::clamp(page_, 0, std::max(0, static_cast<int>(pages_.size()) - 1)));
}

void HelpForm::showPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    page_ = index;
    // The page shown has its button pressed, its caption in the title's ink.
    for (std::size_t i = 0; i < Buttonpages.size(); ++i) {
        QPalette caption = Buttonpages[i]->palette();
        caption.setColor(QPalette::ButtonText, i == std::size_t(index) ? Ink : QColor(Qt::black));
        Buttonpages[i]->setPalette(caption);
    }
    Buttonpages[static_cast<std::size_t>(index)]->setChecked(true);
    static_cast<PagePanel*>(Panelpage)->showDocument(
        documents_[static_cast<std::size_t>(index)].get(),
        wordsOf(pages_[static_cast<std::size_t>(index)]));
}

int HelpForm::textHeight(int index) const {
    return static_cast<int>(
        std::ceil(documents_.at(static_cast<std::size_t>(index))->size().height()));
}

void HelpForm::open() {
    if (!placed_ && parentWidget()) {
        // Centred on the owner, within the owner's screen.
        placed_ = true;
        QRect r(QPoint(0, 0), size());
        r.moveCenter(parentWidget()->frameGeometry().center());
        if (const QScreen* sc = parentWidget()->screen()) {
            const QRect room = sc->availableGeometry();
            r.moveLeft(
                std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width())));
            r.moveTop(
                std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height())));
        }
        move(r.topLeft());
    }
    show();
    raise();
    activateWindow();
    if (!Buttonpages.empty())
        Buttonpages[static_cast<std::size_t>(page_)]->setFocus(Qt::OtherFocusReason);
}

void HelpForm::ButtonCloseClick() {
    hide();
    if (onClosed_) onClosed_();
}

// Escape closes the window from every control; Page Down and Page Up, and the
// right and left arrows, turn the pages; Up and Down scroll a long one.
bool HelpForm::takeKey(const QKeyEvent* e) {
    const int pages = static_cast<int>(pages_.size());
    switch (e->key()) {
    case Qt::Key_Escape: ButtonCloseClick(); return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        if (pages) showPage((page_ + 1) % pages);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        if (pages) showPage((page_ + pages - 1) % pages);
        return true;
    case Qt::Key_Down: static_cast<PagePanel*>(Panelpage)->scrollBy(PagePanel::Step); return true;
    case Qt::Key_Up: static_cast<PagePanel*>(Panelpage)->scrollBy(-PagePanel::Step); return true;
    default: return false;
    }
}

bool HelpForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && takeKey(static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}

void HelpForm::keyPressEvent(QKeyEvent* e) {
    if (!takeKey(e)) QWidget::keyPressEvent(e);
}

void HelpForm::closeEvent(QCloseEvent* e) {
    // Closed by the desktop: the same as Close, never destroyed.
    e->ignore();
    ButtonCloseClick();
}

// The sky, painted at the scale the game is drawn at rather than enlarged.
void HelpForm::showSky() {
    skyScale_ = scale::of(this);
    Image1->setPixmap(art::skyPictureAt(Size, skyScale_.value()));
}

void HelpForm::applyScale(scale::Scale s) {
    scale::apply(this, s);
    if (!Image1->pixmap().isNull() && skyScale_ != s) showSky();
}

// The sky costs memory and time: painted when the window is first polished.
bool HelpForm::event(QEvent* e) {
    if (e->type() == QEvent::Polish && Image1 && Image1->pixmap().isNull()) showSky();
    return QWidget::event(e);
}

} // namespace tottle
