/*
 * Turns commands and game ends into changes of the timer, the panels and the pause label, and
 * answers with an Outcome. Whether a game is under way, paused or waiting for a name is read back
 * from those widgets, so the order in which they are written matters. A command comes in through
 * keyDown or handle; a game's end comes from the game itself through GameOver or TestMazeCleared,
 * and goes on to the listener.
 */
#include "PlaySession.h"
#include "scores/HighScoreTable.h"

namespace tottle {

// The game gets *this before testGame_ and replaying_ are initialised, so its constructor must not
// call GameOver or TestMazeCleared.
PlaySession::PlaySession(GameWidgets gameWidgets, PlayWidgets widgets, GameHost& host,
                         ScoreKeeper& scores, PlayListener& listener, SplitMix64& rng)
    : TimerSpel_(gameWidgets.TimerSpel), Labelpause_(gameWidgets.Labelpause), w_(widgets),
      host_(host), scores_(scores), listener_(listener), game_(gameWidgets, host, *this, rng) {}

PlayState PlaySession::state() const {
    // Asked first: GameOver has already set NoGameInterval when a name is awaited, so the next
    // test alone would answer Title.
    if (nameEntryPending()) return PlayState::NameEntry;
    if (!underWay()) return PlayState::Title;
    return paused() ? PlayState::Paused : PlayState::Running;
}

void PlaySession::begin() {
    game_.NewGame();
    TimerSpel_.setEnabled(false);
}

Outcome PlaySession::keyDown(Command c) {
    game_.flipAnimFrame();
    return handle(c);
}

Outcome PlaySession::handle(Command c) {
    switch (c) {
    case Command::None: return Outcome::Ignored;
    case Command::Throw:
        // A throw needs something left in the gauge: at 1 it goes to the game, at 0 the key is
        // ignored.
        if (!ticking() || game_.widgets().GaugeAm.Progress() <= 0) return Outcome::Ignored;
        game_.throwBalloon();
        return Outcome::Played;
    case Command::Start: return start(std::nullopt);
    case Command::HighScores: return Outcome::HighScores;
    case Command::EditMazes: return Outcome::Editor;
    case Command::Credits: return Outcome::Credits;
    // The result would be lost, or the settings changed under the name box.
    case Command::Quit: return nameEntryPending() ? Outcome::Refused : Outcome::Quit;
    case Command::Settings: return nameEntryPending() ? Outcome::Refused : Outcome::Settings;
    case Command::WalkLeft:
    case Command::WalkRight:
    case Command::WalkUp:
    case Command::WalkDown:
        if (!ticking()) return Outcome::Ignored;
        game_.arrowKey(walkDirection(c));
        return Outcome::Played;
    case Command::Pause: return pause();
    case Command::FullScreen: return Outcome::FullScreen;
    case Command::Mute: return Outcome::Mute;
    }
    return Outcome::Ignored;
}

Outcome PlaySession::startTestGame(std::vector<std::string> mazeLines) {
    return start(std::move(mazeLines));
}

// Start begins a new game from any state but a name entry: a game under way,
// paused or not, ends here without a game over.
Outcome PlaySession::start(std::optional<std::vector<std::string>> testMaze) {
    if (nameEntryPending()) return Outcome::Refused;
    // underWay() looks at the interval, not at whether the timer is enabled, so this is what marks
    // a game as begun.
    TimerSpel_.setInterval(game_.state.TickInterval);
    w_.TimerCool.setEnabled(false); // the idle animation ends with the first game
    w_.HighPanel.setShown(false);
    w_.PanelCredit.setShown(false);
    testGame_ = testMaze.has_value();
    if (testMaze)
        game_.NewTestGame(std::move(*testMaze));
    else
        game_.NewGame();
    host_.StopSound(Sound::Music);
    host_.PlaySound(Sound::Fanfare);
    TimerSpel_.setEnabled(true);
    return Outcome::Started;
}

Outcome PlaySession::pause() {
    // One command does both: it stops a running game, resumes a paused one and does nothing
    // without a game.
    if (!paused() && underWay()) {
        stopTick();
        return Outcome::Paused;
    }
    if (!underWay()) return Outcome::Ignored;
    TimerSpel_.setEnabled(true);
    Labelpause_.setShown(false);
    return Outcome::Resumed;
}

// Unlike pause(), never resumes: a second call finds the tick stopped and is ignored.
Outcome PlaySession::pauseIfRunning() {
    if (!ticking()) return Outcome::Ignored;
    stopTick();
    return Outcome::Paused;
}

void PlaySession::stopTick() {
    TimerSpel_.setEnabled(false);
    Labelpause_.setShown(true);
}

void PlaySession::GameOver() {
    // Reads testGame_ itself, not testGame(): a second call after the test game has ended must
    // still turn off here, before the high scores.
    if (testGame_) {
        endTestGame(false);
        return;
    }
    host_.LoopSound(Sound::Music);
    TimerSpel_.setInterval(NoGameInterval); // no game under way
    w_.HighPanel.setShown(true);
    TimerSpel_.setEnabled(false);
    const GameWidgets& gw = game_.widgets();
    const std::int32_t points = captionNumber(gw.Point.caption());
    // The level is taken from its caption and written back before enters() is asked, so both use
    // the same number.
    game_.state.LevelNo = captionNumber(gw.LevelText.caption());
    const bool entry = scores_.enters(game_.state.LevelNo, points);
    if (entry) {
        w_.PanelOK.setShown(false);
        scores_.openNameEntry();
    }
    // Told last, so a listener that asks for state() already gets NameEntry or Title.
    listener_.gameEnded(entry ? Outcome::NameEntry : Outcome::GameOver);
}

// A test game never reaches the high scores, and ends once: the energy may be
// used up twice in its last tick.
void PlaySession::endTestGame(bool cleared) {
    // The first call sets NoGameInterval below, which makes any later one return here.
    if (!underWay()) return;
    host_.LoopSound(Sound::Music);
    TimerSpel_.setInterval(NoGameInterval);
    TimerSpel_.setEnabled(false);
    listener_.gameEnded(cleared ? Outcome::TestGameCleared : Outcome::TestGameLost);
}

Outcome PlaySession::replayEnd() {
    replaying_ = false;
    TimerSpel_.setInterval(NoGameInterval);
    TimerSpel_.setEnabled(false);
    // Closed only if open; otherwise state() would go on answering NameEntry and start() would
    // refuse.
    if (nameEntryPending()) scores_.closeNameEntry();
    w_.HighPanel.setShown(false);
    w_.PanelCredit.setShown(false);
    Labelpause_.setShown(false);
    w_.TimerCool.setEnabled(true); // the title screen's babies again
    return Outcome::Title;
}

} // namespace tottle
