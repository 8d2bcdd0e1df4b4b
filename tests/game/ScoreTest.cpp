/*
 * Steps the floating label's timer by hand and compares a snapshot of the label after each tick
 * with the one expected. Giving it a text starts the timer, but the label appears on the next
 * tick, at the height of `f1`. The last test checks how a score is written.
 */
#include "GameRig.h"
#include <gtest/gtest.h>

using namespace tottle;
using namespace tottle::test;

namespace {
struct Label {
    std::string caption;
    int size, top;
    bool visible, timer;
    bool operator==(const Label&) const = default;
};
Label now(GameRig& r) {
    const FloatingLabel& l = r.field.VisaPoint();
    return {l.Caption(), l.FontSize(), l.Top(), l.Visible(), r.timerScore.enabled()};
}
void scoreTick(GameRig& r) {
    r.scheduler.advance(r.clock, r.timerScore.due());
}
} // namespace

TEST(FloatingPoints, RisesShrinksAndComesToRest) {
    GameRig r;
    r.field.f1().setTop(300);
    r.field.f1().setLeft(140);
    r.game.ShowFloatingPoints("50");
    EXPECT_EQ(now(r), (Label{"50", 4, -40, false, true}));
    // Each rising tick takes 2 off the size and 40 off the top, from 20 at 300 to 6 at 20. The
    // next one hides the label, leaves the top alone and cuts the caption; the timer stops one
    // tick later.
    const Label ticks[] = {
        {"50", 20, 300, true, true}, {"50", 18, 260, true, true}, {"50", 16, 220, true, true},
        {"50", 14, 180, true, true}, {"50", 12, 140, true, true}, {"50", 10, 100, true, true},
        {"50", 8, 60, true, true},   {"50", 6, 20, true, true},   {"5", 4, 20, false, true},
        {"5", 4, 20, false, false},
    };
    for (const Label& expect : ticks) {
        scoreTick(r);
        EXPECT_EQ(now(r), expect) << "size " << expect.size;
    }
    EXPECT_EQ(r.field.VisaPoint().Left(), 140);
}

TEST(FloatingPoints, ANewTextRestartsFromThePlayerAndOnlyTheLastOfTwoShows) {
    GameRig r;
    r.field.f1().setTop(400);
    r.game.ShowFloatingPoints("20");
    for (int i = 0; i < 3; ++i) scoreTick(r); // rising, at size 16
    r.field.f1().setTop(200);
    r.game.ShowFloatingPoints("15");
    r.game.ShowFloatingPoints("30"); // before the label's next tick: only this one shows
    scoreTick(r);
    EXPECT_EQ(now(r), (Label{"30", 20, 200, true, true}));
}

TEST(Score, PointShowsPlainDecimals) {
    GameRig r;
    // The first entry spells out std::pair to fix the element type; the braces after it convert to
    // that.
    for (auto [n, text] :
         {std::pair{0, "0"}, {7, "7"}, {1000, "1000"}, {-25, "-25"}, {2147483647, "2147483647"}}) {
        r.game.SetScore(n);
        EXPECT_EQ(r.point.caption(), text);
        EXPECT_EQ(r.s().Score, n);
    }
}
