#pragma once
#include "CellIndex.h"
#include "toolkit/Direction.h"
#include "toolkit/Tick.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tottle {

// How many object slots a level has, and how many balloon slots.
inline constexpr int SlotCount = 40;

// What an object slot holds: its Kind, one of these characters, as a dump
// prints it. The items and the enemy have the letters that stand for them in a
// maze file (MazeLetter, Maze.h).
namespace ObjectKind {
inline constexpr char Empty = 'Q'; // no object: the maze has fewer than SlotCount
inline constexpr char Enemy = 'F';
inline constexpr char EnergyBottle = 'E';
inline constexpr char Balloons = 'A';
inline constexpr char Banknotes = 'K';
inline constexpr char FlowerBottle = 'D'; // a bottle with flowers, where an enemy was hit
inline constexpr char Collected = 'X';    // an item the player has picked up
} // namespace ObjectKind

// One enemy or item. Kind is 0 until the first maze is read.
struct ObjectSlot {
    char Kind = 0;
    CellIndex Cell = NoCell;
    Direction Dir = Direction::None; // an enemy's way; None for an item
    bool operator==(const ObjectSlot&) const = default;
};

// One balloon in flight; the slot is free exactly when Dir is Direction::None.
struct BalloonSlot {
    CellIndex Cell = NoCell;
    Direction Dir = Direction::None;
    std::int32_t FromEnemy = 0;
    bool operator==(const BalloonSlot&) const = default;
};

// The plain state of a game; everything is zero when the program starts.
// Slots are numbered 1 to SlotCount: slot s is Objects[s - 1].
struct GameState {
    CellIndex PlayerCell = NoCell;
    Direction PlayerDir = Direction::None; // the way faced, and asked for by the arrows
    std::uint8_t MoveRequested = 0;
    std::int32_t AnimFrame = 0;
    std::int32_t HalfTick = 0;
    std::uint8_t LoadLevel = 0;
    std::int32_t LevelNo = 0;
    std::int32_t Score = 0;
    std::int32_t TickInterval = 0;
    std::array<ObjectSlot, SlotCount> Objects{};
    std::array<BalloonSlot, SlotCount> Balloons{};
    bool operator==(const GameState&) const = default;

    ObjectSlot& object(int s) { return Objects.at(static_cast<std::size_t>(s - 1)); }
    BalloonSlot& balloon(int s) { return Balloons.at(static_cast<std::size_t>(s - 1)); }
};

} // namespace tottle
