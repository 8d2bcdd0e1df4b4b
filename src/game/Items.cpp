#include "Game.h"

namespace tottle {

void Game::pickUpItem(ObjectSlot& slot) {
    const CellIndex p = state.PlayerCell;
    if (slot.Cell != p - BoardColumns && slot.Cell != p - 1 && slot.Cell != p + 1 &&
        slot.Cell != p + BoardColumns)
        return;
    struct Item {
        char kind;
        const char* text;
        int points;
        Sound sound;
        int energy, balloons;
    };
    static constexpr Item items[] = {
        {ObjectKind::EnergyBottle, "20", 20, Sound::EnergyPickedUp, 10, 0},
        {ObjectKind::Balloons, "15", 15, Sound::BalloonsPickedUp, 0, 25},
        {ObjectKind::Banknotes, "50", 50, Sound::BanknotesPickedUp, 0, 0},
        {ObjectKind::FlowerBottle, "10", 10, Sound::SadFall, 2, 2},
    };
    for (const Item& k : items) {
        if (k.kind != slot.Kind) continue;
        ShowFloatingPoints(k.text);
        SetScore(state.Score + k.points);
        slot.Dir = Direction::None;
        slot.Kind = ObjectKind::Collected;
        if (slot.Cell.onBoard()) board.image(slot.Cell).setVisible(false);
        slot.Cell = NoCell;
        host_.PlaySound(k.sound);
        if (k.energy) AddEnergy(k.energy);
        if (k.balloons) AddBalloons(k.balloons);
        return;
    }
}

void Game::phaseLevelCleared() {
    if (state.LoadLevel != 1) return;
    host_.PlaySound(Sound::Fanfare);
    state.LevelNo += 1;
    w_.LevelText.setCaption(std::to_string(state.LevelNo));
    AddEnergy(20);
    AddBalloons(20);
}

} // namespace tottle
