// A name saved while another game had saved the high-score table meanwhile
// is sorted into that game's table: the recording holds the table written, as
// a "# merged" block after the name's Enter, which a replay's table takes.
#include "MainWindowFixture.h"
#include "replay/InputRecorder.h"
#include "replay/Recording.h"
#include "scores/HighScoreFile.h"
#include "scores/HighScoreTable.h"
#include <QKeyEvent>
#include <fstream>
#include <sstream>

namespace tottle::test {
namespace {

using RecorderTable = MainWindowTest;

TEST_F(RecorderTable, TheTableASaveMergedIntoGoesIn) {
    const std::filesystem::path replays = folder.path() / "replays";
    std::string text;
    {
        InputRecorder recorder(*form, scheduler, 7,
                               std::make_unique<ReplayFolder>(replays.string(), nullptr));
        const auto press = [&](QWidget* to, int key, const QString& typed = {}) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, typed);
            recorder.observe(to, &e, [&] {
                QApplication::sendEvent(to, &e);
                return true;
            });
        };
        form->setFocus();
        press(form.get(), Qt::Key_F1);
        // The game's end asks for a name (as a result that enters the table).
        form->HighPanel->openNameEntry();
        QWidget* name = form->scriptWidget("Hightext");
        ASSERT_TRUE(name && name->hasFocus());
        press(name, Qt::Key_B, QStringLiteral("B"));
        // Meanwhile another game saved its own entry.
        HighScoreTable other = HighScoreTable::defaults();
        other.insert({20, 900}, "other game");
        saveHighScoreFile(other, folder.path().string());
        press(name, Qt::Key_Return);
        ASSERT_NE(form->HighPanel->highList()[0].find("other game"), std::string::npos);
        recorder.finish();
        std::ifstream in(replays / "last.tts");
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const std::size_t enter = text.find("key Enter\n");
    const std::size_t block = text.find("# merged 1 27\n");
    ASSERT_NE(block, std::string::npos) << text;
    EXPECT_GT(block, enter);
    // The block is the table as the file holds it, both entries in it.
    const RecordingRead read = parseRecording(text);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.recording.mergedTables.size(), 1u);
    std::string bytes;
    for (const std::string& l : read.recording.mergedTables[0].second) bytes += l + "\r\n";
    EXPECT_EQ(bytes, formatHighScoreFile(form->HighPanel->table()));
    EXPECT_NE(bytes.find("other game"), std::string::npos);
    EXPECT_NE(bytes.find('B'), std::string::npos);
}

} // namespace
} // namespace tottle::test
