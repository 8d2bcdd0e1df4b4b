/*
 * Moves the enemies, hands over items near the player and lets enemies throw, in one pass over the
 * object slots per tick. phaseObjects gives each slot to the other methods, which work on that
 * slot and on the cells' pictures: a visible picture blocks, so moving an enemy's picture also
 * moves what blocks.
 */
#include "Game.h"

namespace tottle {

// The pass over the object slots: enemies move, aim and throw; items next to
// the player are collected. A living enemy tells the level goes on.
void Game::phaseObjects() {
    // Stays 1 only if no slot holds an enemy; phaseLevelCleared reads it next, and the next tick
    // then loads a level. A maze without enemies is thus cleared in its first tick.
    state.LoadLevel = 1;
    for (int s = 1; s <= SlotCount; ++s) {
        ObjectSlot& slot = state.object(s);
        // Drawn for empty slots too, like aim below: leaving out a draw would shift every later
        // number of the seeded generator.
        const int r = static_cast<int>(rng_.Random(3)) + 1;
        switch (slot.Kind) {
        case ObjectKind::Enemy: state.LoadLevel = 0; break;
        case ObjectKind::EnergyBottle:
        case ObjectKind::Balloons:
        case ObjectKind::Banknotes:
        case ObjectKind::FlowerBottle: pickUpItem(slot); break;
        default: break;
        }
        if (slot.Dir != Direction::None && state.HalfTick == 1) moveEnemy(slot, r);
        const bool aim = rng_.Random(2) == 1;
        if (aim && slot.Dir != Direction::None && aimEnemy(slot)) enemyThrow(slot);
    }
}

void Game::moveEnemy(ObjectSlot& slot, int r) {
    const CellIndex k = slot.Cell;
    if (!k.onBoard()) return; // a living enemy always stands on the board
    const PictureItem& here = board.image(k);
    const int fieldW = w_.field.width(), fieldH = w_.field.height();
    auto free = [&](Direction dir) { return !board.blocks(neighbour(k, dir)); };
    using enum Direction;

    // Turning into a side opening: only the two sides are looked at.
    if (slot.Dir == Up || slot.Dir == Down) {
        // In a border column neither side is looked at. Otherwise r == 1 tries right first and
        // falls back to left, while any other r tries left alone: with just the right side open,
        // the enemy then goes straight on.
        if (here.Left() > 0 && here.Left() < fieldW - CellPixels) {
            if (free(Right) && r == 1)
                slot.Dir = Right;
            else if (free(Left))
                slot.Dir = Left;
        }
    } else if (slot.Dir == Right || slot.Dir == Left) {
        if (here.Top() > 0 && here.Top() < fieldH - CellPixels) {
            if (free(Up) && r == 1)
                slot.Dir = Up;
            else if (free(Down))
                slot.Dir = Down;
        }
    }

    bool refused = false;
    switch (slot.Dir) {
    case Up: refused = k.number() <= BoardColumns || !free(Up); break;
    case Right: refused = here.Left() > fieldW - CellPixels || !free(Right); break;
    case Down: refused = here.Top() > fieldH - CellPixels || !free(Down); break;
    case Left: refused = here.Left() < CellPixels || !free(Left); break;
    default: refused = true; break;
    }
    // A refused enemy only takes a new way here; the step waits for its next move.
    if (refused) {
        slot.Dir = nthDirection(static_cast<std::int32_t>(rng_.Random(DirectionCount)));
        return;
    }
    const CellIndex to = neighbour(k, slot.Dir);
    // Visibility is what blocks, so hiding the old picture opens that cell to others, and showing
    // the new one closes the cell entered.
    board.image(k).setVisible(false);
    slot.Cell = to;
    board.image(to).setVisible(true);
    board.image(to).setPicture(enemyTile(slot.Dir, state.AnimFrame == 1));
}

// Turns an enemy in line with the player towards the player; true when it throws.
bool Game::aimEnemy(ObjectSlot& slot) {
    if (!slot.Cell.onBoard() || !state.PlayerCell.onBoard()) return false;
    const PictureItem& me = board.image(slot.Cell);
    const PictureItem& player = board.image(state.PlayerCell);
    if (me.Top() != player.Top() && me.Left() != player.Left()) return false;
    const PictureItem& sprite = PlayerSprite();
    if (rng_.Random(2) == 1)
        slot.Dir = me.Top() < sprite.Top() ? Direction::Down : Direction::Up;
    else
        slot.Dir = me.Left() < sprite.Left() ? Direction::Right : Direction::Left;
    return true;
}

void Game::enemyThrow(ObjectSlot& slot) {
    for (int s = 1; s <= SlotCount - 1; ++s) {
        BalloonSlot& b = state.balloon(s);
        // The first free slot settles the call: if the cell ahead blocks, no balloon is thrown and
        // the slot stays free. A thrown one is not drawn here; phaseBalloons draws it once it
        // flies on.
        if (b.Dir != Direction::None) continue;
        const CellIndex n = neighbour(slot.Cell, slot.Dir);
        if (!board.blocks(n)) {
            b.Dir = slot.Dir;
            b.Cell = n;
            b.FromEnemy = 1;
            host_.PlaySound(Sound::EnemyThrows);
        }
        return;
    }
}

} // namespace tottle
