/*
 * Writes the maze window's state as one JSON object, with the same fields whether or not the
 * window has been made. Without a window the values come from the static design texts and empty
 * defaults, so a dump creates no widgets.
 */
#include "FormMaze.h"
#include "toolkit/Json.h"

namespace tottle {

namespace {
// The faults: [line, column, text] each.
std::string faultsJson(const std::vector<MazeFault>& faults) {
    std::vector<std::string> items;
    for (const MazeFault& f : faults)
        items.push_back("[" + std::to_string(f.line) + "," + std::to_string(f.column) + "," +
                        Json::quote(f.text) + "]");
    return Json::array(items);
}
} // namespace

// Not const: faults(), previewCells() and changed() first run a pending refresh, so a dump right
// after an edit doesn't show stale results.
void TFormMaze::dump(Json& j, TFormMaze* maze) {
    // The question goes in raw because it is either a quoted string or a bare null when none is
    // open.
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
}

} // namespace tottle
