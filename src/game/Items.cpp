/*
 * Rewards the player for items and cleared levels: pickUpItem empties a slot and applies its
 * item's rule, while phaseLevelCleared raises LevelNo and leaves LoadLevel at 1, so the next tick
 * loads that level.
 */
#include "Game.h"
#include "Rules.h"

namespace tottle {

void Game::pickUpItem(ObjectSlot& slot) {
    const CellIndex p = state.PlayerCell;
    if (slot.Cell != p - BoardColumns && slot.Cell != p - 1 && slot.Cell != p + 1 &&
        slot.Cell != p + BoardColumns)
        return;
    const ItemRule* item = itemRule(slot.Kind);
    if (!item) return;
    ShowFloatingPoints(item->text);
    SetScore(state.Score + item->points);
    slot.Dir = Direction::None;
    slot.Kind = ObjectKind::Collected;
    // A visible picture blocks, so hiding it opens the cell; this needs slot.Cell before it is
    // reset.
    if (slot.Cell.onBoard()) board.image(slot.Cell).setVisible(false);
    slot.Cell = NoCell;
    host_.PlaySound(item->sound);
    if (item->energy) AddEnergy(item->energy);
    if (item->balloons) AddBalloons(item->balloons);
}

void Game::phaseLevelCleared() {
    if (state.LoadLevel != 1) return;
    host_.PlaySound(Sound::Fanfare);
    state.LevelNo += 1;
    w_.LevelText.setCaption(std::to_string(state.LevelNo));
    AddEnergy(LevelClearedEnergy);
    AddBalloons(LevelClearedBalloons);
}

} // namespace tottle
