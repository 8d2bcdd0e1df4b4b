/*
 * Writes the panel's state as JSON fields, read through the panel's own getters.
 */
#include "HighPanel.h"
#include "toolkit/Json.h"

// The high-score panel's fields of the script driver's dump.
namespace tottle {

void THighPanel::dumpShown(Json& j) const {
    // isHidden asks for the panel's own flag, so a hidden parent window does not change the answer
    // as it would with isVisible.
    j.field("highPanel", !isHidden()).field("panelOK", panelOKVisible());
}

void THighPanel::dumpNameEntry(Json& j) const {
    j.field("hightext", hightext()).field("hightextEnabled", hightextEnabled());
}

void THighPanel::dumpTable(Json& j) const {
    std::vector<std::string> scores, lines;
    for (const auto& [level, points] : highScores())
        scores.push_back("[" + std::to_string(level) + "," + std::to_string(points) + "]");
    // List lines are free text and need quoting; the score pairs above are already JSON, such as
    // [3,350].
    for (const std::string& l : highList()) lines.push_back(Json::quote(l));
    j.raw("highScores", Json::array(scores)).raw("highList", Json::array(lines));
    j.field("highWhite", highWhite());
}

} // namespace tottle
