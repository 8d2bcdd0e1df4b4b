/*
 * Places the main form's child widgets for the current window size. The two panels and the
 * background are centred in the window; the other widgets then take fixed offsets from the
 * background's top left corner, so the background has to be moved before that corner is read.
 */
#include "MainForm.h"
#include "toolkit/WindowLayout.h"

namespace tottle {

// Centres the background and the panels; the field, the menu areas, gauges and
// read-outs keep their places over the drawn background (toolkit/WindowLayout.h).
void TMainForm::FormResize() {
    const int W = width(), H = height();
    // Each size is halved before the subtraction: a background 800 wide in a window 801 wide lands
    // at 400 - 400 = 0, and in one 600 wide at 300 - 400 = -100, cut off on both sides.
    auto half = [](int v) { return v / 2; }; // truncates towards zero
    PanelCredit->move(half(W) - half(PanelCredit->width()),
                      half(H) - half(PanelCredit->height()) - layout::PanelsAboveMiddle);
    HighPanel->move(half(W) - half(HighPanel->width()),
                    half(H) - half(HighPanel->height()) - layout::PanelsAboveMiddle);
    Imageback->move(half(W) - half(Imageback->width()), half(H) - half(Imageback->height()));
    const int L = Imageback->x(), T = Imageback->y();
    struct Offset {
        QWidget* w;
        layout::Place at;
    };
    const Offset offsets[] = {
        {PanelSpel, layout::PanelSpel.place()},
        {ImageStart, layout::ImageStart.place()},
        {ImageHigh, layout::ImageHigh.place()},
        {ImageMazes, layout::ImageMazes.place()},
        {ImageCredit, layout::ImageCredit.place()},
        {ImageQuit, layout::ImageQuit.place()},
        {Labelpause, layout::Labelpause.place()},
        {GaugeAm, layout::GaugeAmLaidOut},
        {Gauge, layout::Gauge.place()},
        {Point, layout::Point.place()},
        {LevelText, layout::LevelText.place()},
    };
    for (const Offset& o : offsets) o.w->move(L + o.at.x, T + o.at.y);
}

} // namespace tottle
