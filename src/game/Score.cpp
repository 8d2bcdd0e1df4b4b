/*
 * Writes score, energy and balloons to their displays, the gauges themselves holding the running
 * amounts, and animates the floating points, whose state is the label's own font size and caption.
 */
#include "Game.h"

namespace tottle {

void Game::SetScore(std::int32_t n) {
    state.Score = n;
    w_.Point.setCaption(std::to_string(n));
}

void Game::AddEnergy(int n) {
    w_.Gauge.setProgress(w_.Gauge.Progress() + n);
}

void Game::AddBalloons(int n) {
    w_.GaugeAm.setProgress(w_.GaugeAm.Progress() + n);
}

void Game::ShowFloatingPoints(const std::string& text) {
    FloatingLabel& label = w_.field.VisaPoint();
    label.setCaption(text);
    // Size 4 is the starting state, so a new text cuts short one still rising.
    label.setFontSize(4);
    w_.TimerScore.setEnabled(true);
}

// A waiting text appears over the player at size 20, shrinks by 2 a tick to 6 while rising 7 * 40
// = 280, then hides; caption "5" at size 4 stops the timer on the next tick.
void Game::TimerScoreTimer() {
    FloatingLabel& label = w_.field.VisaPoint();
    int size = label.FontSize();
    if (label.Caption() != "5" && size == 4) {
        label.setFontSize(20);
        label.setTop(PlayerSprite().Top());
        label.setLeft(PlayerSprite().Left());
        label.setVisible(true);
    } else if (size == 4) {
        w_.TimerScore.setEnabled(false);
    } else if (size == 6) {
        label.setFontSize(4);
        label.setCaption("5");
        label.setVisible(false);
    } else if (size > 6) {
        label.setTop(label.Top() - 40);
        label.setFontSize(size - 2);
    }
}

} // namespace tottle
