// What How to play tells the player: every number is the game's own, in the
// words it belongs to, and the keys are those of the key set chosen.
#include "help/HowToPlay.h"
#include "HowToPlayFacts.h"
#include "game/Maze.h"
#include "game/Rules.h"
#include "scores/HighScoreFile.h"
#include "scores/HighScoreTable.h"
#include "toolkit/Gauge.h"
#include "toolkit/Tick.h"
#include <gtest/gtest.h>
#include <set>

using namespace tottle;
using namespace tottle::help;
using namespace tottle::test;

namespace {

// Holds the pages of howToPlay against the constants the game runs on, from two sides: a number in
// the text has to be one of the rules' numbers, and each listed fact has to stand in its own words
// on its own page. pageTexts, wordsOf and numbersIn turn the pages into text and numbers to
// compare. The expected sentences are put together from the constants, so when a rule changes the
// tests ask for the new number by themselves. The keys' page is compared with the bindings for
// several key sets.
std::string n(int number) {
    return std::to_string(number);
}

// Both the walk keys and the throw key differ from the default set's, so both captions have to
// change; Return is shown to the player as Enter.
KeySet ownKeys() {
    KeySet k;
    k.kind = KeySetKind::Own;
    k.own = {'I', 'J', 'K', 'L', VirtualKey::Return};
    return k;
}

const KeySet AllSets[] = {KeySet{}, KeySet{KeySetKind::Wasd}, ownKeys()};

// The numbers the rules play by, each as the page may give it.
std::set<int> gamesNumbers() {
    // A set, so constants of equal value merge into one entry. It can tell that a number belongs
    // to the rules, but not which rule it came from.
    std::set<int> own{LevelCount,
                      LevelCount + 1,
                      HighScoreTable::Size,
                      MaxNameLength,
                      GaugeFull,
                      PlayerHitEnergy,
                      ThrowBalloons,
                      LowBalloons,
                      1, // the low gauge's chance: 1 in LowBalloonsOdds
                      LowBalloonsOdds,
                      1000 / GameTickInterval, // a cell a tick, in cells a second
                      EnemyHitPoints,
                      EnemyHitEnergy,
                      std::stoi(EnemyHitText),
                      LevelClearedEnergy,
                      LevelClearedBalloons,
                      AllLevelsBonus};
    // An item that gives no energy or no balloons puts a 0 among the allowed numbers too.
    for (const ItemRule& r : ItemRules) own.insert({r.points, r.energy, r.balloons});
    return own;
}

} // namespace

// Tests membership only: a number of the rules in the wrong sentence passes here, and is left for
// the next test to catch.
TEST(HowToPlay, EveryNumberItStatesIsTheGamesOwn) {
    const std::set<int> own = gamesNumbers();
    for (const KeySet& set : AllSets)
        for (const Page& page : howToPlay(set))
            for (const std::string& text : pageTexts(page))
                for (int number : numbersIn(text)) {
                    SCOPED_TRACE(page.name + ": " + text);
                    // Reported with EXPECT, so that one run lists each foreign number on the pages
                    // and does not stop at the first.
                    EXPECT_TRUE(own.count(number)) << number << " is no number of the rules";
                }
}

// Each number in the words it belongs to, read from the constant it is.
TEST(HowToPlay, EachNumberStandsWhereItBelongs) {
    const std::string fill = n(GaugeFull), hit = n(PlayerHitEnergy), best = n(HighScoreTable::Size);
    const struct {
        const char* page;
        std::string words;
    } facts[] = {
        {"The game", "There are " + n(LevelCount) + " mazes, one for each level"},
        {"The game", "keeps the " + best + " best games"},
        {"The game", "It starts full, at " + fill},
        {"The game", "takes from it: " + hit + " for each hit"},
        {"The game", "up to " + fill},
        {"The game", fill + " at the start, and " + n(ThrowBalloons) + " less for each throw"},
        {"The game", "With fewer than " + n(LowBalloons) + " left it blinks yellow"},
        {"The game", "a chance of 1 in " + n(LowBalloonsOdds) + ", until you have " +
                         n(LowBalloons) + " again"},
        {"The maze", "walks one cell, up to " + n(1000 / GameTickInterval) + " cells a second"},
        {"The maze", "flies straight on, " + n(1000 / GameTickInterval) + " cells a second"},
        {"The maze", "takes " + hit + " energy"},
        {"Items", "A gauge holds " + fill + " at most"},
        {"Hits and levels",
         "gives " + n(EnemyHitPoints) + " points and " + n(EnemyHitEnergy) + " energy"},
        {"Hits and levels",
         std::string("reads ") + EnemyHitText + ", yet the hit adds " + n(EnemyHitPoints)},
        {"Hits and levels", "balloon takes " + hit + " energy"},
        {"Hits and levels", "you get " + n(LevelClearedEnergy) + " energy and " +
                                n(LevelClearedBalloons) + " balloons"},
        {"Hits and levels",
         "After level " + n(LevelCount) + " the level reads " + n(LevelCount + 1)},
        {"Hits and levels", "a bonus of " + n(AllLevelsBonus) + " points"},
        {"Hits and levels", "keeps level " + n(LevelCount + 1) + " for it"},
        {"Hits and levels", "or after level " + n(LevelCount) + "."},
        {"High scores", "The table keeps the " + best + " best games"},
        {"High scores", "better than the last of the " + best},
        {"High scores", "up to " + n(MaxNameLength) + " letters"},
        {"High scores", HighScoreFileName},
    };
    const std::vector<Page> pages = howToPlay({});
    for (const auto& f : facts) {
        SCOPED_TRACE(std::string(f.page) + ": " + f.words);
        // wordsOf puts a line break after each text of the page, so the words have to stand
        // together within a single text; a sentence split over two would not be found.
        EXPECT_NE(wordsOf(pageNamed(pages, f.page)).find(f.words), std::string::npos);
    }
    // An enemy that is hit turns into this item, so the page on hits states its gains a second
    // time. They are taken from the same rule as the Items page is checked with, so the two pages
    // cannot drift apart.
    const ItemRule& flowers = *itemRule(ObjectKind::FlowerBottle);
    EXPECT_NE(wordsOf(pageNamed(pages, "Hits and levels"))
                  .find("worth " + n(flowers.points) + " points, " + n(flowers.energy) +
                        " energy and " + n(flowers.balloons) + " balloons more"),
              std::string::npos);
}

// Each item is pictured as a maze shows it, with what it gives and nothing else.
TEST(HowToPlay, EachItemWithItsPictureAndWhatItGives) {
    const std::vector<Page> pages = howToPlay({});
    const Page& items = pageNamed(pages, "Items");
    for (const ItemRule& r : ItemRules) {
        SCOPED_TRACE(r.kind);
        // The picture a maze gives the item's letter.
        SplitMix64 rng(1);
        std::vector<std::string> lines(BoardRows + 1, std::string(BoardColumns, 'X'));
        // lines[0] is the maze's title, so the board starts at lines[1]. Index 2 of lines is
        // therefore row 2, while index 2 within the line is column 3, which is the cell read back
        // below as cellAt(2, 3).
        lines[2][2] = r.kind;
        const std::optional<Tile> shown =
            decodeMaze(lines, rng).cells[cellAt(2, 3).number()].picture;
        // Stops here if the cell has no picture, since the next line reads the value out of the
        // optional.
        ASSERT_TRUE(shown);
        EXPECT_EQ(r.tile, *shown);
        const Line* line = nullptr;
        // Finds the item's line by its picture and not by its name. Lines with no picture or with
        // several are passed over, as they do not stand for one item. The pointer goes into pages,
        // which has to outlive its use below.
        for (const Section& s : items.sections)
            for (const Line& l : s.lines)
                if (l.pictures.size() == 1 && l.pictures[0].tile == r.tile) line = &l;
        ASSERT_NE(line, nullptr);
        // Searching backwards from position 0 can only match at the very start, so this asks that
        // the line begins with the points.
        EXPECT_EQ(line->text.rfind(n(r.points) + " points", 0), 0u) << line->text;
        const std::vector<int> said = numbersIn(line->text);
        // The numbers the line may state, in the order points, energy, balloons, with a zero left
        // out: gains of 30, 0 and 5 would give 30 and 5. The lists are compared in order, so a
        // number too many or two swapped ones fail.
        std::vector<int> gives{r.points};
        if (r.energy) gives.push_back(r.energy);
        if (r.balloons) gives.push_back(r.balloons);
        EXPECT_EQ(said, gives);
        // Works both ways: a gain has to be named with its unit, and for a gain of 0 the words "0
        // energy" must not appear. The number list above cannot see the units, so it would miss
        // energy and balloons changing names.
        EXPECT_EQ(line->text.find(n(r.energy) + " energy") != std::string::npos, r.energy != 0);
        EXPECT_EQ(line->text.find(n(r.balloons) + " balloons") != std::string::npos,
                  r.balloons != 0);
    }
}

// The keys' page lists every key and button of the bindings, under the key
// set chosen: its walk and throw keys first, the arrows and SPACE beside them.
TEST(HowToPlay, TheKeysAreThoseOfTheKeySetChosen) {
    const struct {
        KeySet set;
        const char* walk;
        const char* throwing;
    } cases[] = {{KeySet{}, "the arrows", "SPACE"},
                 {KeySet{KeySetKind::Wasd}, "W A S D or the arrows", "SPACE"},
                 {ownKeys(), "I J K L or the arrows", "Enter or SPACE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.walk);
        // The second set of pages is for the default keys, the measure for the pages that must
        // stay the same under each set.
        const std::vector<Page> pages = howToPlay(c.set), arrows = howToPlay({});
        const Page& keys = pageNamed(pages, "Keys");
        const std::vector<KeyHint> all = allKeyHints(c.set);
        // Has to stop the test when the counts differ, because the loop below uses one index for
        // both lists.
        ASSERT_EQ(keys.keys.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(keys.keys[i].what, all[i].what);
            EXPECT_EQ(keys.keys[i].keys, all[i].keys);
            EXPECT_EQ(keys.keys[i].pad, all[i].pad);
        }
        // The page and allKeyHints could agree and still both be wrong, so the first two rows are
        // also held to words written out in this test.
        EXPECT_EQ(keys.keys[0].what, "walk");
        EXPECT_EQ(keys.keys[0].keys, c.walk);
        EXPECT_EQ(keys.keys[0].pad, "the D-pad or the left stick");
        EXPECT_EQ(keys.keys[1].what, "throw");
        EXPECT_EQ(keys.keys[1].keys, c.throwing);
        // Every command of the bindings has its line.
        for (const Binding& b : Bindings) {
            SCOPED_TRACE(b.what);
            EXPECT_TRUE(std::any_of(keys.keys.begin(), keys.keys.end(),
                                    [&](const KeyHint& h) { return h.what == b.what; }));
        }
        // Only the keys' page changes with the set.
        for (std::size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_EQ(pageTexts(pages[p]), pageTexts(arrows[p])) << pages[p].name;
    }
    // The menu's keys are named by the bindings, whatever the set.
    const std::string words = wordsOf(howToPlay(ownKeys()).back());
    for (Command c : {Command::Start, Command::Quit, Command::Settings, Command::Throw})
        EXPECT_NE(words.find(keyCaption(c)), std::string::npos) << keyCaption(c);
}

TEST(HowToPlay, NumbersAreReadAsTheyStand) {
    // The 1 of F1 and the 12 of b12.qwe are dropped because a letter stands right before them. 20
    // has spaces on both sides, and 1000 ends the text, which counts as standing alone.
    EXPECT_EQ(numbersIn("F1 starts, b12.qwe is a maze, 20 points and 1000"),
              (std::vector<int>{20, 1000}));
    // A dot after a number rules it out only when a letter follows the dot, as in a file name.
    // Here the text ends after the dot, so the 3 is kept, and the colon after 51 does no harm.
    EXPECT_EQ(numbersIn("level 51: 3."), (std::vector<int>{51, 3}));
    EXPECT_TRUE(numbersIn("").empty());
}
