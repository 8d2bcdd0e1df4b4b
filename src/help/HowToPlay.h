#pragma once
#include "HelpPage.h"
#include "bindings/KeySet.h"
#include <vector>

namespace tottle::help {

// The pages of How to play: the goal and what the screen shows, the board's
// tiles, the items, the hits and the levels' end, the high scores, and the
// keys under the player's key set. Every number is the one the rules use
// (game/Rules.h, the gauges, the tick, the high-score table).
std::vector<Page> howToPlay(const KeySet& keys);

} // namespace tottle::help
