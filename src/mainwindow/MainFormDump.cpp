/*
 * Copies the window's present state into a Json object that the caller owns, through three const
 * methods that each add their own fields. Some values come from the session's game state and
 * others from the widgets and the board that show it. Plain values go in through field, while
 * nested objects and arrays are first built as JSON text and then put in with raw.
 */
#include "MainForm.h"
#include "toolkit/Json.h"
#include "toolkit/widgets/Scale.h"

// The main window's fields of the script driver's dump: the game as the
// window shows it, its panels and menu areas, and where its widgets are.
namespace tottle {

namespace {
// Where a widget is, in the game's units (the same as pixels when the game is
// drawn at its own size).
std::string placeOf(const QWidget* w) {
    const QPoint at = scale::pos(w);
    return "[" + std::to_string(at.x()) + "," + std::to_string(at.y()) + "]";
}

// Without withInterval the object has no interval key at all; dumpGame asks for it for TimerSpel
// alone.
std::string timerJson(const Timer& t, bool withInterval) {
    Json j;
    j.field("enabled", t.enabled());
    if (withInterval) j.field("interval", t.interval());
    return j.str();
}
} // namespace

void TMainForm::dumpGame(Json& j) const {
    const GameState& s = session_->game().state;
    // The score is the number in the game state and the point is the text the widget shows, so a
    // dump can tell when the two differ. The level's number and text are paired in the same way.
    j.field("score", s.Score).field("point", Point->text().toStdString());
    j.field("levelNo", s.LevelNo).field("levelText", LevelText->text().toStdString());
    j.field("energy", Gauge->model().Progress());
    j.field("ammo", GaugeAm->model().Progress());
    // Every colour but Yellow is written as "blue".
    j.field("ammoColor", GaugeAm->model().ForeColor() == Colour::Yellow ? "yellow" : "blue");
    j.field("playerCell", s.PlayerCell.number()).field("playerDir", directionNumber(s.PlayerDir));
    j.field("moveRequested", static_cast<int>(s.MoveRequested)).field("animFrame", s.AnimFrame);
    j.field("halfTick", s.HalfTick).field("loadLevel", static_cast<int>(s.LoadLevel));
    j.field("tickInterval", s.TickInterval);
    const PictureItem& p = field_.f1();
    j.raw("player", Json()
                        .field("left", p.Left())
                        .field("top", p.Top())
                        .field("visible", p.Visible())
                        .field("picture", tileName(p.Picture()))
                        .str());
    j.raw("timerSpel", timerJson(TimerSpel, true));
    j.raw("timerScore", timerJson(TimerScore, false));
    j.raw("timerHigh", timerJson(TimerHigh, false));
    j.raw("timerCool", timerJson(TimerCool, false));
    j.field("paused", session_->paused());
    const FloatingLabel& v = field_.VisaPoint();
    j.raw("visaPoint", Json()
                           .field("caption", v.Caption())
                           .field("size", v.FontSize())
                           .field("left", v.Left())
                           .field("top", v.Top())
                           .field("visible", v.Visible())
                           .str());
    // One character for each cell, in cell order. Cells count from 1 and the string from 0, hence
    // k - 1: with only cells 1 and 3 visible it begins "101".
    std::string visible(BoardCells, '0');
    std::vector<std::string> pictures;
    pictures.reserve(BoardCells);
    for (int k = 1; k <= BoardCells; ++k) {
        const PictureItem& c = field_.image(k);
        if (c.Visible()) visible[static_cast<std::size_t>(k - 1)] = '1';
        // Hidden cells give their picture too, so entry k - 1 is cell k in both the string and
        // this list.
        pictures.push_back(Json::quote(tileName(c.Picture())));
    }
    j.field("cellsVisible", visible);
    j.raw("cellsPicture", Json::array(pictures));
    std::vector<std::string> objects, balloons;
    // Kind is one character, made a string so that it can be quoted: kind 'A' in cell 12 with
    // direction number 2 gives ["A",12,2].
    for (const ObjectSlot& o : s.Objects)
        objects.push_back("[" + Json::quote(std::string(1, o.Kind)) + "," +
                          std::to_string(o.Cell.number()) + "," +
                          std::to_string(directionNumber(o.Dir)) + "]");
    // All three entries are bare numbers, FromEnemy included, as it goes through to_string.
    for (const BalloonSlot& b : s.Balloons)
        balloons.push_back("[" + std::to_string(b.Cell.number()) + "," +
                           std::to_string(directionNumber(b.Dir)) + "," +
                           std::to_string(b.FromEnemy) + "]");
    j.raw("objects", Json::array(objects)).raw("balloons", Json::array(balloons));
}

// The high-score panel's fields between the credits' and the menu areas'.
void TMainForm::dumpPanels(Json& j) const {
    HighPanel->dumpShown(j);
    // isHidden looks at the panel's own state, so an open panel counts as shown even while the
    // main window is not on the screen.
    j.field("panelCredit", !PanelCredit->isHidden());
    HighPanel->dumpNameEntry(j);
    j.field("imageHighEnabled", ImageHigh->isEnabled());
    j.field("imageQuitEnabled", ImageQuit->isEnabled());
    HighPanel->dumpTable(j);
}

void TMainForm::dumpLayout(Json& j) const {
    Json layout;
    layout.field("W", scale_.units(width())).field("H", scale_.units(height()));
    // The keys are written by hand and do not follow a renamed member. The loop below passes each
    // pointer on without the null check FormResize has, so a widget made later than the window
    // needs one before it joins this table.
    const std::pair<const char*, QWidget*> placed[] = {
        {"PanelSpel", PanelSpel},   {"PanelCredit", PanelCredit}, {"HighPanel", HighPanel},
        {"Imageback", Imageback},   {"ImageStart", ImageStart},   {"ImageHigh", ImageHigh},
        {"ImageMazes", ImageMazes}, {"ImageCredit", ImageCredit}, {"ImageQuit", ImageQuit},
        {"Labelpause", Labelpause}, {"GaugeAm", GaugeAm},         {"Gauge", Gauge},
        {"Point", Point},           {"LevelText", LevelText},
    };
    for (const auto& [name, w] : placed) layout.raw(name, placeOf(w));
    j.raw("layout", layout.str());
}

} // namespace tottle
