/*
 * Loads the maze of the current level early in a tick, or ends the game when no level is left.
 * phaseLevelLoading picks a source, decodes its lines and copies the result to the state, the
 * board and the player's sprite.
 */
#include "Game.h"
#include "Maze.h"
#include "Rules.h"
#include "files/Files.h"

namespace tottle {

MazeRead Game::readLevelFile(int level) const {
    const FilePath file = fileIn(mazeFolder, mazeFileName(level));
    return readMazeFile(file.path, file.shownAs);
}

bool Game::phaseLevelLoading() {
    state.LoadLevel = 0;
    MemoBana.clear();
    if (testMaze_ && state.LevelNo != 1) { // the test game's maze is cleared
        w_.TimerSpel.setEnabled(false);
        end_.TestMazeCleared();
        return false;
    }
    if (state.LevelNo < 1 || state.LevelNo > LevelCount) {
        afterLastLevel();
        return false;
    }
    // A test maze wins over mazeSource, and mazeSource over the file. The test lines are copied,
    // so testMaze_ stays set and still marks the game as a test when level 2 is due.
    MazeRead read = testMaze_    ? MazeRead{true, *testMaze_, {}}
                    : mazeSource ? mazeSource(state.LevelNo)
                                 : readLevelFile(state.LevelNo);
    // Comes before the ok test, so failed reads are told too, and before the lines are moved out
    // of read.
    if (!testMaze_) mazeLoaded.notify(state.LevelNo, read);
    if (!read.ok) {
        w_.TimerSpel.setEnabled(false);
        host_.mazeFileError(read.error);
        return false;
    }
    MemoBana = std::move(read.lines);

    PictureItem& sprite = PlayerSprite();
    state.PlayerCell = DefaultStartCell;
    sprite.setTop(cellTop(DefaultStartCell));
    sprite.setLeft(cellLeft(DefaultStartCell));
    sprite.setVisible(true);
    sprite.setPicture(Tile::b43);
    for (auto& o : state.Objects) o = ObjectSlot{ObjectKind::Empty, NoCell, Direction::None};
    // FromEnemy may keep its old value, as both kinds of throw set it.
    for (auto& b : state.Balloons) {
        b.Cell = NoCell;
        b.Dir = Direction::None;
    }

    DecodedMaze maze = decodeMaze(MemoBana, rng_);
    for (CellIndex k = FirstCell; k <= LastCell; ++k) {
        const MazeCell& c = maze.cells[static_cast<std::size_t>(k.number())];
        PictureItem& img = board.image(k);
        // Open cells bring no picture and keep their old one, hidden.
        if (c.picture) img.setPicture(*c.picture);
        img.setVisible(c.visible);
    }
    state.Objects = maze.objects;
    state.PlayerCell = maze.start;
    sprite.setTop(board.image(maze.start).Top());
    sprite.setLeft(board.image(maze.start).Left());

    w_.TimerSpel.setInterval(state.TickInterval);
    return true;
}

void Game::afterLastLevel() {
    state.LevelNo = LevelCount + 1;
    ShowFloatingPoints(AllLevelsText);
    SetScore(state.Score + AllLevelsBonus);
    w_.TimerSpel.setEnabled(false);
    end_.GameOver();
}

} // namespace tottle
