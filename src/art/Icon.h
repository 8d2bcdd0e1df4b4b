#pragma once
#include <QIcon>

namespace tottle::art {

// The window icon's sizes that the game has baked.
inline constexpr int BakedIconSizes[] = {16, 32, 48, 64, 128};

// The game's baby, for the window icon: the baked sizes from the game's
// resources, else painted afresh.
QIcon windowIcon();

// Paints the icon afresh at all its sizes (the baker's work, tools/bakeart).
QIcon paintWindowIcon();

} // namespace tottle::art
