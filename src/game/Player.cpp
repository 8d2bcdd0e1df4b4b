/*
 * Turns arrow keys into steps of the player, at most one cell for each phase. arrowKey only
 * records a direction and a request in the shared state; phasePlayerStep checks the request
 * against the field's edges and the board, moves sprite and cell together, and clears it.
 */
#include "Game.h"

namespace tottle {

void Game::arrowKey(Direction dir) {
    // Compared before PlayerDir is overwritten below, so only a change of direction turns the
    // picture at once.
    if (state.PlayerDir != dir) PlayerSprite().setPicture(playerTile(dir, true));
    state.MoveRequested = 1;
    state.PlayerDir = dir;
}

void Game::phasePlayerStep() {
    const Direction d = state.PlayerDir;
    PictureItem& sprite = PlayerSprite();
    if (isDirection(d) && !w_.Labelpause.isShown()) {
        if (sprite.Visible()) {
            const int left = sprite.Left(), top = sprite.Top();
            bool border = false;
            switch (d) {
            case Direction::Up: border = top < CellPixels; break;
            // At left = width - 2 * CellPixels one whole cell still fits to the right, so only a
            // larger left is refused.
            case Direction::Right: border = left > w_.field.width() - 2 * CellPixels; break;
            case Direction::Down: border = top + CellPixels > w_.field.height() - CellPixels; break;
            case Direction::Left: border = left < CellPixels; break;
            case Direction::None: break;
            }
            if (border || board.blocks(neighbour(state.PlayerCell, d))) state.MoveRequested = 0;
        }
        if (state.MoveRequested == 1) {
            sprite.setPicture(playerTile(d, state.AnimFrame == 1));
            state.PlayerCell = neighbour(state.PlayerCell, d);
            switch (d) {
            case Direction::Up: sprite.setTop(sprite.Top() - CellPixels); break;
            case Direction::Right: sprite.setLeft(sprite.Left() + CellPixels); break;
            case Direction::Down: sprite.setTop(sprite.Top() + CellPixels); break;
            case Direction::Left: sprite.setLeft(sprite.Left() - CellPixels); break;
            case Direction::None: break;
            }
            state.PlayerDir = d;
        }
    }
    // Cleared even when paused or blocked, so a press is never saved up for a later phase.
    state.MoveRequested = 0;
}

} // namespace tottle
