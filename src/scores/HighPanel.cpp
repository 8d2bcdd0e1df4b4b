#include "HighPanel.h"
#include <QLabel>

// The panel's first form: shows the default table; the name entry and the file
// come with the high-score work.
namespace tottle {

struct THighPanel::Impl {
    HighScoreHost& host;
    QWidget* panelOK = nullptr;
    QLabel* background = nullptr;
};

THighPanel::THighPanel(QWidget* parent, HighScoreHost& host, Timer& timerHigh)
    : QWidget(parent), d_(new Impl{host}) {
    setObjectName(QStringLiteral("HighPanel"));
    resize(388, 285);
    d_->background = new QLabel(this);
    d_->background->setGeometry(0, 0, 388, 285);
    d_->background->setScaledContents(true);
    d_->panelOK = new QWidget(this);
    d_->panelOK->setObjectName(QStringLiteral("PanelOK"));
    d_->panelOK->setGeometry(62, 210, 266, 38);
    timerHigh.setHandler([this] { TimerHighTimer(); });
}

void THighPanel::ReadHighScores() {}
void THighPanel::GameOver() {
    d_->host.LoopSound(9);
    d_->host.timerSpel().setInterval(1000);
    show();
    d_->host.timerSpel().setEnabled(false);
}
void THighPanel::ImageHighClick() { setVisible(isHidden()); }
void THighPanel::ButtonokClick() { hide(); }
void THighPanel::TimerHighTimer() {}
void THighPanel::setBackgroundPicture(const QPixmap& pm) { d_->background->setPixmap(pm); }
bool THighPanel::panelOKVisible() const { return !d_->panelOK->isHidden(); }
std::array<std::pair<std::int32_t, std::int32_t>, 9> THighPanel::highScores() const {
    std::array<std::pair<std::int32_t, std::int32_t>, 9> a{};
    for (auto& e : a) e = {1, 0};
    return a;
}
std::vector<std::string> THighPanel::highList() const { return std::vector<std::string>(9); }
int THighPanel::highWhite() const { return 9; }
std::string THighPanel::hightext() const { return {}; }
bool THighPanel::hightextEnabled() const { return false; }

} // namespace tottle
