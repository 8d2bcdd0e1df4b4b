#pragma once
// What the viewer of a recording works out before and while it shows a game:
// where in the run the game it shows starts, and the line that says what plays.
// Plain C++.
#include "toolkit/Clock.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tottle {

// A headless run of a recording notes its games' times into the file this
// variable names (the viewer's first pass); nothing else of it changes.
inline constexpr const char* GameTimesVariable = "TOTTLE_REPLAY_GAMES";
// A window of the viewer's (the list of kept games, its question) carries
// this property: nothing done in it changes the game, so no recording holds it.
inline constexpr const char* OutsideTheGameKey = "tottleOutsideTheGame";
// Where the game that started a viewer had its window: "X Y W H FULL SCALE"
// (the scale in twentieths).
inline constexpr const char* ReplayPlaceVariable = "TOTTLE_REPLAY_PLACE";

// The games a recorded run started, and where it ended, on the game's clock:
// what a headless pass over the recording notes ("start T" a line for each
// game, then "end T").
struct GameTimes {
    std::vector<Millis> starts;
    Millis end = 0;
};
std::string gameTimesText(const GameTimes& t);
// Empty for a text that is not such notes (a pass that did not finish).
std::optional<GameTimes> parseGameTimes(std::string_view text);

// The part a viewer shows: from the start of the run's last game (the run
// before it, the title screen, the editor, games left, plays unseen) to the
// end; the whole run when it started no game.
struct ShownPart {
    Millis from = 0, to = 0;
};
ShownPart shownPart(const GameTimes& t);

// A time as minutes and seconds: "0:07", "12:45", "1:02:03" from an hour on.
std::string clockText(Millis ms);

// The line over the window while a replay plays: that it is a replay, the
// time played of the whole, its pace and the keys; at its end, how to go back.
struct ReplayPace {
    Millis played = 0, length = 0;
    bool paused = false;
    int speed = 1;
    bool over = false;
};
std::string replayLineText(const ReplayPace& p);

// Where that line goes, in the window's pixels: in the black room above the
// game's picture when there is a line's height of it; else, when the room
// beside the picture is at least columnWidth wide, as a column there, level
// with the picture's top; else across the window's top, over the picture.
struct LineBox {
    int x = 0, y = 0, width = 0, height = 0;
};
struct LinePlace {
    LineBox box;
    bool column = false; // a line of the text a row (replayColumnText)
};
LinePlace replayLinePlace(LineBox window, LineBox picture, int lineHeight, int columnWidth);
// The line's text in a column: its parts one under another.
std::string replayColumnText(const std::string& line);

} // namespace tottle
