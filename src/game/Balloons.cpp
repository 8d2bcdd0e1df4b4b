#include "Game.h"
#include "Rules.h"

namespace tottle {

namespace {
bool isNextTo(CellIndex a, CellIndex b) {
    return a == b || a == b - 1 || a == b + 1 || a == b + BoardColumns || a == b - BoardColumns;
}
} // namespace

// A balloon leaving its cell hides it. A balloon is not drawn until its first
// flight, so an enemy may have stepped into its cell meanwhile, or a hit may
// have left a bottle there: what stands in the cell stays drawn.
void Game::hideBalloonCell(CellIndex b) {
    if (!b.onBoard()) return;
    for (const ObjectSlot& o : state.Objects)
        if (o.Cell == b && o.Kind != ObjectKind::Empty && o.Kind != ObjectKind::Collected) return;
    board.image(b).setVisible(false);
}

// SPACE, once the key handler has seen a game running, not paused, with balloons.
void Game::throwBalloon() {
    state.MoveRequested = 0;
    if (board.blocks(state.PlayerCell)) return;
    for (int s = 1; s <= SlotCount - 1; ++s) {
        BalloonSlot& b = state.balloon(s);
        if (b.Dir != Direction::None) continue;
        if (isDirection(state.PlayerDir)) b.Dir = state.PlayerDir;
        b.Cell = state.PlayerCell;
        b.FromEnemy = 0;
        host_.PlaySound(Sound::PlayerThrows);
        AddBalloons(-ThrowBalloons);
        return;
    }
}

void Game::phaseBalloons() {
    for (int s = 1; s <= SlotCount; ++s) {
        BalloonSlot& b = state.balloon(s);
        auto clear = [&] {
            b.FromEnemy = 0;
            b.Dir = Direction::None;
            hideBalloonCell(b.Cell);
            b.Cell = NoCell;
        };
        // The player is hit.
        if (isNextTo(b.Cell, state.PlayerCell) && b.Dir != Direction::None && b.FromEnemy == 1) {
            host_.PlaySound(Sound::PlayerHit);
            AddEnergy(-PlayerHitEnergy);
            clear();
            if (w_.Gauge.Progress() <= 0) {
                host_.PlaySound(Sound::SadFall);
                w_.TimerSpel.setEnabled(false);
                end_.GameOver();
            }
        }
        // An enemy is hit.
        if (b.Dir != Direction::None && b.Cell != NoCell) {
            for (int o = 1; o <= SlotCount; ++o) {
                ObjectSlot& obj = state.object(o);
                if (obj.Kind != ObjectKind::Enemy || b.FromEnemy != 0 || b.Dir == Direction::None ||
                    !isNextTo(obj.Cell, b.Cell))
                    continue;
                host_.PlaySound(Sound::EnemyHit);
                SetScore(state.Score + EnemyHitPoints);
                AddEnergy(EnemyHitEnergy);
                ShowFloatingPoints(EnemyHitText);
                if (obj.Cell.onBoard()) {
                    board.image(obj.Cell).setPicture(Tile::b5);
                    board.image(obj.Cell).setVisible(true);
                }
                obj.Dir = Direction::None;
                obj.Kind = ObjectKind::FlowerBottle;
                clear();
            }
        }
        // The flight.
        if (isDirection(b.Dir)) {
            CellIndex n = neighbour(b.Cell, b.Dir);
            if (!n.onBoard()) {
                clear(); // only a balloon thrown off the board could get here
            } else if (board.image(n).Visible()) {
                int shared = 0;
                for (int t = 1; t <= SlotCount && !shared; ++t)
                    if (state.balloon(t).Cell == n) shared = t;
                if (shared) {
                    hideBalloonCell(b.Cell);
                    b.Cell = n;
                } else {
                    clear();
                }
            } else {
                hideBalloonCell(b.Cell);
                board.image(n).setPicture(balloonTile(b.Dir, b.FromEnemy != 0));
                board.image(n).setVisible(true);
                b.Cell = n;
            }
        }
    }
}

void Game::phaseHalfTick() {
    if (state.HalfTick == 1) {
        state.HalfTick = 0;
        if (w_.GaugeAm.Progress() < LowBalloons) {
            w_.GaugeAm.setForeColor(w_.GaugeAm.ForeColor() == Colour::Blue ? Colour::Yellow
                                                                           : Colour::Blue);
            if (rng_.Random(LowBalloonsOdds) == 1) AddBalloons(1);
        }
    } else {
        state.HalfTick = 1;
        w_.GaugeAm.setForeColor(Colour::Blue);
    }
}

} // namespace tottle
