#pragma once
#include "HelpPage.h"
#include "toolkit/widgets/Scale.h"
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QTextDocument;

namespace tottle {

class TButton;

// A help window over the sky: its title, a button for each page down the
// left, the page on a plaque beside them, and Close. A dialog of the window
// that owns it (framed by the desktop, movable, kept above its owner). It
// keeps its layout in the game's units and draws its pages with the painter
// scaled, so a page breaks its lines in the same places at every scale.
// Escape, Close or the desktop's close button hide it; it is kept.
class HelpForm : public QWidget {
public:
    // The window's size in the game's units.
    static constexpr QSize Size{640, 520};

    HelpForm(QWidget* owner, const char* name, const QString& title);
    ~HelpForm() override;

    // The pages to show; the page shown stays, when the new pages have it.
    void setPages(std::vector<help::Page> pages);
    const std::vector<help::Page>& pages() const { return pages_; }
    int page() const { return page_; }
    void showPage(int index);

    // How tall a page's text is, and the room the plaque has for it, in the
    // game's units.
    int textHeight(int index) const;
    static int textRoom();
    // How far the page shown is scrolled down, in the game's units.
    int scrolled() const;

    void setOnClosed(std::function<void()> f) { onClosed_ = std::move(f); }
    // Shows the window above its owner (centred on it the first time) with
    // the keyboard.
    void open();

    // Handlers, named after the widget and the event.
    void ButtonCloseClick();
    // Brings the window to the scale the game is drawn at now.
    void applyScale(scale::Scale s);

    // Widgets, by the names the window gives them.
    QLabel* Image1 = nullptr;          // the sky
    QLabel* Labeltitle = nullptr;      // the window's title
    std::vector<TButton*> Buttonpages; // Buttonpage1 ...: a page each
    QWidget* Panelpage = nullptr;      // the page shown
    TButton* Buttonclose = nullptr;    // Close

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    bool takeKey(const class QKeyEvent* e);
    void showSky();
    scale::Scale skyScale_;
    bool placed_ = false; // centred on its owner once

    std::vector<help::Page> pages_;
    std::vector<std::unique_ptr<QTextDocument>> documents_;
    int page_ = 0;
    std::function<void()> onClosed_;
};

} // namespace tottle
