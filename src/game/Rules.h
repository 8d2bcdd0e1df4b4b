#pragma once
// The numbers the rules play by, each named once beside the topic whose file
// uses it: the rules read them here, and so does what the player is told of
// the rules (How to play), so the two cannot differ.
#include "GameState.h"
#include "toolkit/SoundNumbers.h"
#include "toolkit/Tiles.h"

namespace tottle {

// Items.cpp: what an item gives when the player takes it, by its kind. The
// floating text is the points, as the label shows them.
struct ItemRule {
    char kind;        // ObjectKind, and the maze letter of the same name
    Tile tile;        // how the maze shows it
    const char* text; // what floats up from the player
    int points;
    Sound sound;
    int energy, balloons; // added, in this order, when not 0
};
inline constexpr ItemRule ItemRules[] = {
    {ObjectKind::EnergyBottle, Tile::b1, "20", 20, Sound::EnergyPickedUp, 10, 0},
    {ObjectKind::Balloons, Tile::b10, "15", 15, Sound::BalloonsPickedUp, 0, 25},
    {ObjectKind::Banknotes, Tile::b9, "50", 50, Sound::BanknotesPickedUp, 0, 0},
    {ObjectKind::FlowerBottle, Tile::b5, "10", 10, Sound::SadFall, 2, 2},
};

// The rule of an item's kind; null for a kind that is no item.
constexpr const ItemRule* itemRule(char kind) {
    for (const ItemRule& r : ItemRules)
        if (r.kind == kind) return &r;
    return nullptr;
}

// Items.cpp: a level is cleared when no enemy is left.
inline constexpr int LevelClearedEnergy = 20;
inline constexpr int LevelClearedBalloons = 20;

// Balloons.cpp: a throw, and the hits.
inline constexpr int ThrowBalloons = 1;   // what a throw spends
inline constexpr int PlayerHitEnergy = 5; // what an enemy's balloon takes
inline constexpr int EnemyHitPoints = 10; // what a hit on an enemy gives
inline constexpr int EnemyHitEnergy = 2;
// What floats up at a hit on an enemy: "30", while the score rises by 10.
inline constexpr const char* EnemyHitText = "30";

// Balloons.cpp, the half-tick step: below LowBalloons the balloons' gauge
// blinks, and at each yellow blink gains one with a chance of 1 in
// LowBalloonsOdds.
inline constexpr int LowBalloons = 3;
inline constexpr int LowBalloonsOdds = 5;

// Level.cpp: the levels, and the bonus once the last is cleared. Level
// LevelCount + 1 is the level a game that cleared them all ends on.
inline constexpr int LevelCount = 50;
inline constexpr int AllLevelsBonus = 1000;
inline constexpr const char* AllLevelsText = "1000"; // what floats up then

} // namespace tottle
