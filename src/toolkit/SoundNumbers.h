#pragma once

// Plain C++ with no other include: the synthesiser (tools/sfxsynth) shares it.
namespace tottle {

// The game's sounds, by their number in the sound library sndfx.sdl. The
// synthesiser makes them in this order, and the script driver reports the
// number.
enum class Sound : int {
    EnemyThrows = 0,       // an enemy throws a balloon
    PlayerHit = 1,         // an enemy's balloon hits the player
    EnemyHit = 2,          // the player's balloon hits an enemy
    SadFall = 3,           // the energy is used up; a bottle with flowers is picked up
    PlayerThrows = 4,      // the player throws a balloon
    BalloonsPickedUp = 5,  // balloons picked up
    EnergyPickedUp = 6,    // an energy bottle picked up
    BanknotesPickedUp = 7, // banknotes picked up
    Fanfare = 8,           // a game starts; a level is cleared
    Music = 9,             // the tune, looped while no game is under way
};
inline constexpr int SoundCount = 10;

constexpr int soundNumber(Sound s) {
    return static_cast<int>(s);
}

} // namespace tottle
