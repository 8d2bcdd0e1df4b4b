#pragma once
// How a failed test shows the game's own types: as the numbers a dump prints.
#include "game/GameState.h"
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

} // namespace tottle
