/*
 * Gives GoogleTest readable text for the game's types when an expectation on them fails.
 * GoogleTest finds a PrintTo by the namespace of its argument, so these stand in tottle beside the
 * types and not in tottle::test. The functions are inline because several test sources may include
 * them.
 */
#pragma once
// How a failed test shows the game's own types: as the numbers a dump prints.
#include "game/GameState.h"
#include "play/PlaySession.h"
#include <ostream>

namespace tottle {

inline void PrintTo(CellIndex k, std::ostream* os) {
    *os << "cell " << k.number();
}

inline void PrintTo(Direction d, std::ostream* os) {
    *os << "direction " << directionNumber(d);
}

inline void PrintTo(const ObjectSlot& o, std::ostream* os) {
    *os << "[" << o.Kind << "," << o.Cell.number() << "," << directionNumber(o.Dir) << "]";
}

inline void PrintTo(const BalloonSlot& b, std::ostream* os) {
    *os << "[" << b.Cell.number() << "," << directionNumber(b.Dir) << "," << b.FromEnemy << "]";
}

// There is no default case, so a compiler that checks switches over enums can point out an outcome
// added without a name here. A value outside the enum falls through to "?".
inline const char* outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Ignored: return "Ignored";
    case Outcome::Refused: return "Refused";
    case Outcome::Played: return "Played";
    case Outcome::Started: return "Started";
    case Outcome::Paused: return "Paused";
    case Outcome::Resumed: return "Resumed";
    case Outcome::GameOver: return "GameOver";
    case Outcome::NameEntry: return "NameEntry";
    case Outcome::TestGameCleared: return "TestGameCleared";
    case Outcome::TestGameLost: return "TestGameLost";
    case Outcome::Title: return "Title";
    case Outcome::HighScores: return "HighScores";
    case Outcome::Editor: return "Editor";
    case Outcome::Credits: return "Credits";
    case Outcome::Settings: return "Settings";
    case Outcome::Quit: return "Quit";
    case Outcome::FullScreen: return "FullScreen";
    case Outcome::Mute: return "Mute";
    }
    return "?";
}

inline void PrintTo(Outcome o, std::ostream* os) {
    *os << "Outcome::" << outcomeName(o);
}

// Returns from each case and has no default, for the same reason as outcomeName(); a value outside
// the enum prints nothing.
inline void PrintTo(PlayState s, std::ostream* os) {
    switch (s) {
    case PlayState::Title: *os << "PlayState::Title"; return;
    case PlayState::Running: *os << "PlayState::Running"; return;
    case PlayState::Paused: *os << "PlayState::Paused"; return;
    case PlayState::NameEntry: *os << "PlayState::NameEntry"; return;
    }
}

} // namespace tottle
