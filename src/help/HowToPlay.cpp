/*
 * Builds the text of How to play as plain data, joining the numbers in from the rules' constants
 * so that the wording follows a changed rule. Each page comes from a function of its own that
 * shares no state with the others; howToPlay puts them in order, and layOutPage turns a page into
 * HTML. The words are escaped there, so a tag typed into them would show as text. Facts told in
 * words alone, such as "half your speed", have to be changed by hand when the game does.
 */
#include "HowToPlay.h"
#include "game/Rules.h"
#include "scores/HighScoreFile.h"
#include "scores/HighScoreTable.h"
#include "toolkit/Gauge.h"
#include "toolkit/Tick.h"
#include <iterator>

namespace tottle::help {

namespace {

std::string n(int number) {
    return std::to_string(number);
}

// "20 points and 10 energy", "50 points", "10 points, 2 energy and 2 balloons".
std::string gives(int points, int energy, int balloons) {
    // The points are always named, even when zero, while zero energy or balloons drop out. The
    // joint depends on the place: for 10, 2 and 2 there are three parts, so the second gets ", "
    // and the third " and "; with two parts the second is already the last and gets " and ".
    std::vector<std::string> parts{n(points) + " points"};
    if (energy) parts.push_back(n(energy) + " energy");
    if (balloons) parts.push_back(n(balloons) + " balloons");
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}

// Leaves the floor flag false, so the picture is drawn from the tile itself.
Picture tile(Tile t) {
    return {t};
}

// For kinds that have a rule only: the result of the lookup is dereferenced at once.
const ItemRule& rule(char kind) {
    return *itemRule(kind);
}

// The cells a mover crosses in a second at one cell a tick.
constexpr int CellsASecond = 1000 / GameTickInterval;

// GaugeFull serves here as the energy at the start, the balloons at the start and the most a gauge
// holds, and LowBalloons as both the mark where the blinking begins and the one where it ends.
// Should the game ever part any of these, the sentences need constants of their own.
Page thePlay() {
    const std::string levels = n(LevelCount), best = n(HighScoreTable::Size);
    return {"The game",
            {{"The goal",
              {{{tile(Tile::b43), tile(Tile::b13)},
                "",
                "You are Wobbo, the blue baby, in a maze full of green babies. Hit every green "
                "baby with your balloons and the maze is cleared; take what lies in it for "
                "points, energy and balloons. There are " +
                    levels + " mazes, one for each level: get as far as you can, for the " +
                    "high-score table keeps the " + best + " best games."}}},
             {"What the screen shows",
              {{{},
                "Energy",
                "The green bar at the bottom left. It starts full, at " + n(GaugeFull) +
                    ", and only a green baby's balloon takes from it: " + n(PlayerHitEnergy) +
                    " for each hit. When it is used up, the game is over. Bottles, your hits "
                    "and a cleared maze fill it again, up to " +
                    n(GaugeFull) + "."},
               {{},
                "Balloons",
                "The blue bar above it: the balloons you have, " + n(GaugeFull) +
                    " at the start, and " + n(ThrowBalloons) +
                    " less for each throw. With fewer than " + n(LowBalloons) +
                    " left it blinks yellow, and at each yellow blink one balloon may come "
                    "back, with a chance of 1 in " +
                    n(LowBalloonsOdds) + ", until you have " + n(LowBalloons) + " again."},
               {{},
                "Points and level",
                "The points of this game and the level you are on, at the bottom right. "
                "Whenever you score, a number floats up from you."},
               {{},
                "The buttons at the left",
                "They do what " + keyCaption(Command::Start) + " to " + keyCaption(Command::Quit) +
                    " do. A right-click on the game opens a menu of the settings, this window "
                    "and About Tottle."}}}}};
}

// Every line here has a picture, so layOutPage sets them all in one table. The walls show two,
// which makes the picture column 2 * (40 + 6) = 92 units wide for the whole page. The floor's
// Picture is written out because tile() cannot set its flag; with the flag set, the tile beside it
// is ignored. The speeds use CellsASecond, a whole-number division that rounds down.
Page theBoard() {
    return {"The maze",
            {{"",
              {{{tile(Tile::b43)},
                "Wobbo",
                "That is you. An arrow turns you its way and walks one cell, up to " +
                    n(CellsASecond) + " cells a second; a balloon goes the way you face."},
               {{tile(Tile::b13)},
                "Green babies",
                "They crawl at half your speed and turn into side openings. One that stands in "
                "your row or column may turn and throw a balloon, often straight at you. "
                "Touching them does no harm: only their balloons hurt."},
               {{tile(Tile::b21), tile(Tile::b29)},
                "Walls",
                "Framed toys and pets, picked at random as a maze begins. Nothing passes a "
                "wall, and nothing breaks one."},
               {{Picture{Tile::b1, true}},
                "Floor",
                "The olive cells are open: you, the green babies and the balloons move there."},
               {{tile(Tile::b82)},
                "Your balloon",
                "It flies straight on, " + n(CellsASecond) +
                    " cells a second, until a wall or an item stops it; another balloon does "
                    "not. It hits a green baby it reaches, or one it flies right beside."},
               {{tile(Tile::b86)},
                "Their balloons",
                "They fly the same way. One that reaches you, or flies right beside you, takes " +
                    n(PlayerHitEnergy) + " energy. They never hurt a green baby."}}}}};
}

// Lines with pictures share a table only while they follow one another. The items are therefore
// added in one run between two plain paragraphs; a plain line among them would split the table.
Page theItems() {
    Section items{"",
                  {{{},
                    "",
                    "Items lie in the maze and block the way as walls do. To take one, stand "
                    "right next to it: above, below, left or right of it. You never walk onto "
                    "an item; once you stand beside it, it is yours, and its points float up "
                    "from you."}}};
    // Only the words are kept here, in the order shown; tile, points, energy and balloons come
    // from each kind's rule. A text in `more` starts with a space, because it is joined straight
    // after the full stop.
    const struct {
        char kind;
        const char* name;
        const char* more;
    } kinds[] = {{ObjectKind::EnergyBottle, "Feeding bottle", ""},
                 {ObjectKind::Balloons, "Balloons", ""},
                 {ObjectKind::Banknotes, "Banknotes", ""},
                 {ObjectKind::FlowerBottle, "Bottle with flowers",
                  " One is left wherever a green baby is hit."}};
    // An item that gives 50 points and nothing else reads "50 points.", with `more` behind it
    // where there is one.
    for (const auto& k : kinds) {
        const ItemRule& r = rule(k.kind);
        items.lines.push_back(
            {{tile(r.tile)}, k.name, gives(r.points, r.energy, r.balloons) + "." + k.more});
    }
    items.lines.push_back(
        {{},
         "",
         "A gauge holds " + n(GaugeFull) +
             " at most: what a full gauge cannot take is lost, the points are not. Items still "
             "lying in the maze when its last green baby is hit are lost with it."});
    return {"Items", {items}};
}

// The flowers' rule is looked up here as well, so this page and the items' page name the same
// worth. The sentence on a hit sets the floating EnemyHitText against the EnemyHitPoints really
// added; its "yet" makes sense only while the two differ.
Page theEnds() {
    const ItemRule& flowers = rule(ObjectKind::FlowerBottle);
    // The level shown once every maze is cleared is one above the last: with 10 levels it would
    // read 11.
    const std::string last = n(LevelCount), beyond = n(LevelCount + 1);
    return {"Hits and levels",
            {{"Hits",
              {{{tile(Tile::b82)},
                "Your hit",
                "A hit on a green baby gives " + gives(EnemyHitPoints, EnemyHitEnergy, 0) +
                    ", and the baby turns into a bottle with flowers, worth " +
                    gives(flowers.points, flowers.energy, flowers.balloons) +
                    " more when you take it. The number that floats up reads " + EnemyHitText +
                    ", yet the hit adds " + n(EnemyHitPoints) + "."},
               {{tile(Tile::b86)},
                "A hit on you",
                "A green baby's balloon takes " + n(PlayerHitEnergy) +
                    " energy. When the energy is used up, the game is over."}}},
             {"The end of a level",
              {{{},
                "",
                "A maze is cleared the moment its last green baby is hit: you get " +
                    n(LevelClearedEnergy) + " energy and " + n(LevelClearedBalloons) +
                    " balloons, and the next level begins with the next maze. A maze without "
                    "green babies is cleared at once."},
               {{},
                "Level " + beyond,
                "After level " + last + " the level reads " + beyond +
                    ": every maze is cleared. The game ends with a bonus of " + n(AllLevelsBonus) +
                    " points, and the high-score table keeps level " + beyond + " for it."}}},
             {"Game over",
              {{{},
                "",
                "The game ends when the energy is used up, or after level " + last +
                    ". The high-score panel opens; " + keyCaption(Command::Start) +
                    " starts a new game."}}}}};
}

// The file's name goes in as the line's place, not its text, so it gets a line of its own in the
// fixed-pitch face.
Page theTable() {
    const std::string best = n(HighScoreTable::Size);
    // One hint supplies both the key and the pad's button. When the command has no pad button, the
    // gamepad's part of the sentence is left out.
    const KeyHint show = keyHint(Command::HighScores);
    return {"High scores",
            {{"",
              {{{},
                "",
                "The table keeps the " + best +
                    " best games, each with its level, its points and a name."},
               {{},
                "",
                "A higher level beats any number of points; on the same level, more points "
                "win. Of two equal games the older one stays above."},
               {{},
                "",
                "When a game ends better than the last of the " + best +
                    ", the panel asks for your name: type it, up to " + n(MaxNameLength) +
                    " letters, and press Enter."},
               {{},
                "",
                show.keys + ", the High-Score button" +
                    (show.pad.empty() ? "" : " or the gamepad's " + show.pad + " button") +
                    " shows the table, and hides it again. A test game of Edit Mazes never "
                    "goes into it."},
               {{},
                "",
                "The table is kept in the game folder, in the file below; About Tottle "
                "shows where that folder is.",
                HighScoreFileName}}}}};
}

// The one page that takes the player's key set, and the one with a key table: allKeyHints fills
// Page::keys, which is laid out below the paragraph.
Page theKeys(const KeySet& keys) {
    std::string wasd;
    // Puts a space before each caption but the first, so four captions get three spaces between
    // them.
    for (int i = 0; i < 4; ++i) wasd += (i ? " " : "") + keyCaption(WasdKeys[i]);
    return {"Keys",
            {{"",
              {{{},
                "",
                "The key set is chosen in the Settings window (" + keyCaption(Command::Settings) +
                    "): the arrows, " + wasd + " or keys of your own; the arrows and " +
                    keyCaption(Command::Throw) +
                    " always work too. A gamepad "
                    "may be plugged in at any time."}}}},
            allKeyHints(keys)};
}

} // namespace

// Empty headings, names and places are kept as empty strings, so each line and each key hint
// always adds three entries. The maze page, with one section of six lines and no keys, gives 1 + 1
// + 18 = 20. Pictures are left out, as they hold no words.
std::vector<std::string> pageTexts(const Page& page) {
    std::vector<std::string> out{page.name};
    for (const Section& s : page.sections) {
        out.push_back(s.heading);
        for (const Line& l : s.lines) out.insert(out.end(), {l.name, l.text, l.place});
    }
    for (const KeyHint& k : page.keys) out.insert(out.end(), {k.what, k.keys, k.pad});
    return out;
}

// The order here is the order of the window's pages, and so of the indexes showPage takes. All six
// are built anew at each call, though only the last is handed the key set.
std::vector<Page> howToPlay(const KeySet& keys) {
    return {thePlay(), theBoard(), theItems(), theEnds(), theTable(), theKeys(keys)};
}

} // namespace tottle::help
