// What How to play says, tried in a game: the numbers read from its words are
// what the rules do.
#include "GameRig.h"
#include "HowToPlayFacts.h"
#include "game/Rules.h"
#include "help/HowToPlay.h"
#include <gtest/gtest.h>
#include <regex>

using namespace tottle;
using namespace tottle::help;
using namespace tottle::test;

namespace {

// The numbers the first match of `pattern` catches in a text.
std::vector<int> caught(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) {
        ADD_FAILURE() << "\"" << pattern << "\" not in: " << text;
        return std::vector<int>(8, -1);
    }
    std::vector<int> out;
    for (std::size_t i = 1; i < m.size(); ++i) out.push_back(std::stoi(m[i].str()));
    return out;
}

const std::vector<Page> Pages = howToPlay({});
const CellIndex P = cellAt(5, 5); // where the player starts in the arena

// A game on a loaded maze: the player at row 5, column 5 of an open maze, an
// enemy boxed in far off; the gauges at half, so that gains show.
struct Arena : GameRig {
    explicit Arena(std::vector<std::string> rows = {}) {
        if (rows.empty()) {
            rows = boxedEnemyMaze();
            rows[4] = "XOOOSOOOOOOOOOOOOOOOOX";
        }
        maze(1, rows);
        start();
        tick();
        for (auto& b : s().Balloons) b = BalloonSlot{};
        gauge.setProgress(50);
        gaugeAm.setProgress(50);
        sounds.clear();
    }
};

} // namespace

TEST(HowToPlayInAGame, EachItemGivesWhatItsLineSays) {
    for (const Section& section : pageNamed(Pages, "Items").sections)
        for (const Line& line : section.lines) {
            if (line.pictures.empty()) continue;
            SCOPED_TRACE(line.name);
            const std::vector<int> points = caught(line.text, "(\\d+) points");
            std::smatch e, b;
            const int energy = std::regex_search(line.text, e, std::regex("(\\d+) energy"))
                                   ? std::stoi(e[1].str())
                                   : 0;
            const int balloons = std::regex_search(line.text, b, std::regex("(\\d+) balloons"))
                                     ? std::stoi(b[1].str())
                                     : 0;
            // The item the picture is, beside the player.
            char kind = 0;
            for (const ItemRule& r : ItemRules)
                if (r.tile == line.pictures[0].tile) kind = r.kind;
            ASSERT_NE(kind, 0);
            Arena g;
            ObjectSlot& slot = g.s().object(2);
            slot = ObjectSlot{kind, P + 1, Direction::None};
            g.cell(P + 1).setVisible(true);
            g.game.phaseObjects();
            EXPECT_EQ(slot.Kind, ObjectKind::Collected);
            EXPECT_EQ(g.s().Score, points[0]);
            EXPECT_EQ(g.gauge.Progress(), 50 + energy);
            EXPECT_EQ(g.gaugeAm.Progress(), 50 + balloons);
        }
}

TEST(HowToPlayInAGame, AHitOnAGreenBabyGivesWhatItSays) {
    const Line& hit = lineNamed(Pages, "Your hit");
    const std::vector<int> gives = caught(hit.text, "gives (\\d+) points and (\\d+) energy");
    const std::vector<int> reads = caught(hit.text, "reads (\\d+)");
    // The enemy right of the player, walled in but for the player's side.
    auto rows = boxedEnemyMaze();
    rows[3].replace(5, 1, "X");
    rows[4] = "XOOOSFXOOOOOOOOOOOOOOX";
    rows[5].replace(5, 1, "X");
    Arena g(rows);
    g.game.arrowKey(Direction::Up);
    g.game.throwBalloon();
    g.game.phaseBalloons();
    EXPECT_EQ(g.s().Score, gives[0]);
    EXPECT_EQ(g.gauge.Progress(), 50 + gives[1]);
    EXPECT_EQ(g.field.VisaPoint().Caption(), std::to_string(reads[0]));
    EXPECT_EQ(g.s().object(1).Kind, ObjectKind::FlowerBottle);
}

TEST(HowToPlayInAGame, AHitOnYouAndAThrowCostWhatTheySay) {
    const int hit = caught(lineNamed(Pages, "A hit on you").text, "takes (\\d+) energy")[0];
    const int energy = caught(lineNamed(Pages, "Energy").text, "takes from it: (\\d+)")[0];
    EXPECT_EQ(hit, energy);
    const int full = caught(lineNamed(Pages, "Energy").text, "starts full, at (\\d+)")[0];
    const std::vector<int> balloons = caught(lineNamed(Pages, "Balloons").text,
                                             "(\\d+) at the start, and (\\d+) less for each throw");
    {
        GameRig fresh;
        fresh.maze(1, boxedEnemyMaze());
        fresh.start();
        EXPECT_EQ(fresh.gauge.Progress(), full);
        EXPECT_EQ(fresh.gaugeAm.Progress(), balloons[0]);
    }
    Arena g;
    g.s().balloon(3) = BalloonSlot{P + 1, Direction::Up, 1}; // a green baby's, beside you
    g.game.phaseBalloons();
    EXPECT_EQ(g.gauge.Progress(), 50 - hit);
    g.game.arrowKey(Direction::Right);
    g.game.throwBalloon();
    EXPECT_EQ(g.gaugeAm.Progress(), 50 - balloons[1]);
}

TEST(HowToPlayInAGame, YouWalkAndTheBalloonsFlyAsFastAsItSays) {
    const int walk = caught(lineNamed(Pages, "Wobbo").text, "up to (\\d+) cells a second")[0];
    const int fly = caught(lineNamed(Pages, "Your balloon").text, "(\\d+) cells a second")[0];
    Arena g;
    const Millis from = g.clock.now();
    while (g.clock.now() < from + 1000) {
        g.game.arrowKey(Direction::Down);
        g.tick();
    }
    EXPECT_EQ(g.s().PlayerCell, P + walk * BoardColumns);
    Arena h;
    h.game.arrowKey(Direction::Right);
    h.game.throwBalloon();
    const Millis at = h.clock.now();
    while (h.clock.now() < at + 1000) h.tick();
    EXPECT_EQ(h.s().balloon(1).Cell, P + fly);
}

TEST(HowToPlayInAGame, ALevelEndsAsItSays) {
    const std::string end = wordsOf(pageNamed(Pages, "Hits and levels"));
    const std::vector<int> gets = caught(end, "you get (\\d+) energy and (\\d+) balloons");
    const std::vector<int> last = caught(end, "After level (\\d+) the level reads (\\d+)");
    const int bonus = caught(end, "a bonus of (\\d+) points")[0];
    // A maze without green babies is cleared as it loads.
    GameRig g;
    g.maze(1, openMaze());
    g.start();
    g.gauge.setProgress(50);
    g.gaugeAm.setProgress(50);
    g.tick();
    EXPECT_EQ(g.s().LevelNo, 2);
    EXPECT_EQ(g.gauge.Progress(), 50 + gets[0]);
    EXPECT_EQ(g.gaugeAm.Progress(), 50 + gets[1]);
    // The last level cleared: the next is the end, with the bonus.
    g.maze(last[0], openMaze());
    g.s().LevelNo = last[0];
    g.s().LoadLevel = 1;
    const int score = g.s().Score;
    g.tick(); // loads the last maze and clears it
    EXPECT_EQ(g.levelText.caption(), std::to_string(last[1]));
    g.tick();
    EXPECT_EQ(g.s().LevelNo, last[1]);
    EXPECT_EQ(g.s().Score, score + bonus);
    EXPECT_EQ(g.gameOvers, 1);
}
