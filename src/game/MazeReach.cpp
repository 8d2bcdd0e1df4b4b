#include "MazeReach.h"
#include <vector>

namespace tottle {

namespace {

std::size_t ix(CellIndex k) {
    return static_cast<std::size_t>(k.number());
}

} // namespace

MazeReach reachFromStart(const DecodedMaze& m) {
    enum class Slot { Waiting, Hit, Taken };
    MazeReach r;
    std::array<bool, BoardCells + 1> open{};
    for (CellIndex k = FirstCell; k <= LastCell; ++k) open[ix(k)] = !m.cells[ix(k)].visible;
    std::vector<Slot> slots(static_cast<std::size_t>(m.objectCount), Slot::Waiting);
    std::vector<CellIndex> todo;
    auto walk = [&](CellIndex k) {
        if (r.walked[ix(k)]) return;
        r.walked[ix(k)] = true;
        todo.push_back(k);
    };
    // Whether k is next to a cell he stands on; to throw there, an open one.
    auto beside = [&](CellIndex k, bool toThrow) {
        for (Direction dir : AllDirections) {
            const CellIndex n = neighbour(k, dir);
            if (n.onBoard() && r.walked[ix(n)] && (open[ix(n)] || !toThrow)) return true;
        }
        return false;
    };
    walk(m.start);
    for (bool more = true; more;) {
        while (!todo.empty()) {
            const CellIndex k = todo.back();
            todo.pop_back();
            for (Direction dir : AllDirections) {
                const CellIndex n = neighbour(k, dir);
                if (n.onBoard() && open[ix(n)]) walk(n);
            }
        }
        more = false;
        for (int s = 0; s < m.objectCount; ++s) {
            const ObjectSlot& o = m.objects[static_cast<std::size_t>(s)];
            Slot& state = slots[static_cast<std::size_t>(s)];
            if (!o.Cell.onBoard() || state == Slot::Taken) continue;
            // A balloon that flies on passes only cells he could walk to, so
            // an enemy is hit exactly when it stands next to one.
            if (o.Kind == ObjectKind::Enemy && state == Slot::Waiting) {
                if (!beside(o.Cell, true)) continue;
                state = Slot::Hit;
            }
            if (!beside(o.Cell, false)) continue;
            state = Slot::Taken;
            open[ix(o.Cell)] = true;
            walk(o.Cell);
            more = true;
        }
    }
    for (int s = 0; s < m.objectCount; ++s)
        r.done[static_cast<std::size_t>(s)] = slots[static_cast<std::size_t>(s)] != Slot::Waiting;
    return r;
}

} // namespace tottle
