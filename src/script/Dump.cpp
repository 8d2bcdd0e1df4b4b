#include "Dump.h"
#include "mainwindow/MainForm.h"
#include "settings/Settings.h"
#include "toolkit/Json.h"
#include "toolkit/SoundNumbers.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <cmath>

namespace tottle {

namespace {
std::string array(const std::vector<std::string>& items) {
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
    return s + "]";
}

// Where a widget is, in the game's units (the same as pixels when the game is
// drawn at its own size).
std::string pos(const QWidget* w) {
    const QPoint at = scale::pos(w);
    return "[" + std::to_string(at.x()) + "," + std::to_string(at.y()) + "]";
}

std::string timerJson(const Timer& t, bool withInterval) {
    Json j;
    j.field("enabled", t.enabled());
    if (withInterval) j.field("interval", t.interval());
    return j.str();
}
} // namespace

// The editor's faults: [line, column, text] each.
std::string faultsJson(const std::vector<MazeFault>& faults) {
    std::vector<std::string> items;
    for (const MazeFault& f : faults)
        items.push_back("[" + std::to_string(f.line) + "," + std::to_string(f.column) + "," +
                        Json::quote(f.text) + "]");
    return array(items);
}

std::string scriptWidgetName(const TMainForm& form, const QWidget* w) {
    const std::string name = w->objectName().toStdString();
    const QWidget* window = w->window();
    if (form.FormMaze && window == form.FormMaze) return "FormMaze." + name;
    if (form.FormSettings && window == form.FormSettings) return "FormSettings." + name;
    return window == &form ? name : std::string();
}

std::string focusName(TMainForm& form, TFormMaze* maze) {
    QWidget* f = QApplication::focusWidget();
    if (!f || f == &form) return "MainForm";
    if (maze && f == maze) return "FormMaze";
    if (form.FormSettings && f == form.FormSettings) return "FormSettings";
    const std::string name = scriptWidgetName(form, f);
    return name.empty() ? f->objectName().toStdString() : name;
}

std::string dumpState(TMainForm& form, Millis t) {
    TFormMaze* maze = form.FormMaze; // null until the editor is first needed
    Game& g = form.game();
    const GameState& s = g.state;
    const Field& field = form.field();
    Json j;
    j.field("event", "dump").field("t", static_cast<long long>(t));
    j.field("score", s.Score).field("point", form.Point->text().toStdString());
    j.field("levelNo", s.LevelNo).field("levelText", form.LevelText->text().toStdString());
    j.field("energy", form.Gauge->model().Progress());
    j.field("ammo", form.GaugeAm->model().Progress());
    j.field("ammoColor", form.GaugeAm->model().ForeColor() == Colour::Yellow ? "yellow" : "blue");
    j.field("playerCell", s.PlayerCell.number()).field("playerDir", directionNumber(s.PlayerDir));
    j.field("moveRequested", static_cast<int>(s.MoveRequested)).field("animFrame", s.AnimFrame);
    j.field("halfTick", s.HalfTick).field("loadLevel", static_cast<int>(s.LoadLevel));
    j.field("tickInterval", s.TickInterval);
    const PictureItem& p = field.f1();
    j.raw("player", Json()
                        .field("left", p.Left())
                        .field("top", p.Top())
                        .field("visible", p.Visible())
                        .field("picture", tileName(p.Picture()))
                        .str());
    j.raw("timerSpel", timerJson(form.TimerSpel, true));
    j.raw("timerScore", timerJson(form.TimerScore, false));
    j.raw("timerHigh", timerJson(form.TimerHigh, false));
    j.raw("timerCool", timerJson(form.TimerCool, false));
    j.field("paused", form.session().paused());
    const FloatingLabel& v = field.VisaPoint();
    j.raw("visaPoint", Json()
                           .field("caption", v.Caption())
                           .field("size", v.FontSize())
                           .field("left", v.Left())
                           .field("top", v.Top())
                           .field("visible", v.Visible())
                           .str());
    std::string visible(BoardCells, '0');
    std::vector<std::string> pictures;
    pictures.reserve(BoardCells);
    for (int k = 1; k <= BoardCells; ++k) {
        const PictureItem& c = field.image(k);
        if (c.Visible()) visible[static_cast<std::size_t>(k - 1)] = '1';
        pictures.push_back(Json::quote(tileName(c.Picture())));
    }
    j.field("cellsVisible", visible);
    j.raw("cellsPicture", array(pictures));
    std::vector<std::string> objects, balloons;
    for (const ObjectSlot& o : s.Objects)
        objects.push_back("[" + Json::quote(std::string(1, o.Kind)) + "," +
                          std::to_string(o.Cell.number()) + "," +
                          std::to_string(directionNumber(o.Dir)) + "]");
    for (const BalloonSlot& b : s.Balloons)
        balloons.push_back("[" + std::to_string(b.Cell.number()) + "," +
                           std::to_string(directionNumber(b.Dir)) + "," +
                           std::to_string(b.FromEnemy) + "]");
    j.raw("objects", array(objects)).raw("balloons", array(balloons));

    THighPanel& hp = *form.HighPanel;
    j.field("highPanel", !hp.isHidden()).field("panelOK", hp.panelOKVisible());
    j.field("panelCredit", !form.PanelCredit->isHidden());
    j.field("hightext", hp.hightext()).field("hightextEnabled", hp.hightextEnabled());
    j.field("imageHighEnabled", form.ImageHigh->isEnabled());
    j.field("imageQuitEnabled", form.ImageQuit->isEnabled());
    std::vector<std::string> scores, lines;
    for (const auto& [level, points] : hp.highScores())
        scores.push_back("[" + std::to_string(level) + "," + std::to_string(points) + "]");
    for (const std::string& l : hp.highList()) lines.push_back(Json::quote(l));
    j.raw("highScores", array(scores)).raw("highList", array(lines));
    j.field("highWhite", hp.highWhite());
    j.field("focus", focusName(form, maze));

    Json layout;
    layout.field("W", scale::units(form.width())).field("H", scale::units(form.height()));
    const std::pair<const char*, QWidget*> placed[] = {
        {"PanelSpel", form.PanelSpel},   {"PanelCredit", form.PanelCredit},
        {"HighPanel", form.HighPanel},   {"Imageback", form.Imageback},
        {"ImageStart", form.ImageStart}, {"ImageHigh", form.ImageHigh},
        {"ImageMazes", form.ImageMazes}, {"ImageCredit", form.ImageCredit},
        {"ImageQuit", form.ImageQuit},   {"Labelpause", form.Labelpause},
        {"GaugeAm", form.GaugeAm},       {"Gauge", form.Gauge},
        {"Point", form.Point},           {"LevelText", form.LevelText},
    };
    for (const auto& [name, w] : placed) layout.raw(name, pos(w));
    j.raw("layout", layout.str());
    // An editor not made yet shows what it would show when made.
    j.raw("formMaze",
          Json()
              .field("visible", maze && !maze->isHidden())
              .field("labelmaze",
                     maze ? maze->labelmaze() : TFormMaze::designLabelmaze().toStdString())
              .field("memo", maze ? maze->memoText() : TFormMaze::designMemoText())
              .field("mazeFileName", maze ? maze->mazeFileName() : std::string())
              .field("buttonsaveEnabled", maze && maze->buttonsaveEnabled())
              .raw("faults", faultsJson(maze ? maze->faults() : std::vector<MazeFault>()))
              .field("preview", maze ? maze->previewCells() : TFormMaze::designPreviewCells())
              .raw("question", maze && !maze->question().empty() ? Json::quote(maze->question())
                                                                 : std::string("null"))
              .field("unsaved", maze && maze->changed())
              .field("canUndo", maze && maze->canUndo())
              .field("canRedo", maze && maze->canRedo())
              .str());
    j.field("testGame", form.session().testGame());
    j.raw("settings", settingsJson(form.settings()));
    j.field("scaleInEffect", form.scaleInEffect());
    // How loud each of the game's sounds is heard now, in percent.
    std::string gains = "[";
    for (int n = 0; n < SoundCount; ++n)
        gains += (n ? "," : "") +
                 std::to_string(static_cast<int>(std::lround(form.DGCAudio1.gain(n) * 100)));
    j.raw("gains", gains + "]");
    return j.str();
}

} // namespace tottle
