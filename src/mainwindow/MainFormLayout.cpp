#include "MainForm.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/widgets/Scale.h"

namespace tottle {

// Centres the background and the panels; the field, the menu areas, gauges and
// read-outs keep their places over the drawn background (toolkit/WindowLayout.h).
// All of it in the game's units: a window drawn s times larger is W x H of
// them (its size in pixels over s), and every widget is placed at s times its
// place (toolkit/widgets/Scale.h).
void TMainForm::FormResize() {
    const scale::Scale s = scale::of(this);
    const int W = s.units(width()), H = s.units(height());
    auto half = [](int v) { return v / 2; }; // truncates towards zero
    auto size = [](const QWidget* w) { return scale::geometry(w).size(); };
    scale::move(PanelCredit, half(W) - half(size(PanelCredit).width()),
                half(H) - half(size(PanelCredit).height()) - layout::PanelsAboveMiddle);
    scale::move(HighPanel, half(W) - half(size(HighPanel).width()),
                half(H) - half(size(HighPanel).height()) - layout::PanelsAboveMiddle);
    scale::move(Imageback, half(W) - half(size(Imageback).width()),
                half(H) - half(size(Imageback).height()));
    const int L = scale::pos(Imageback).x(), T = scale::pos(Imageback).y();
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
        {Labelsound, layout::Labelsound.place()}, // once made
    };
    for (const Offset& o : offsets)
        if (o.w) scale::move(o.w, L + o.at.x, T + o.at.y);
}

} // namespace tottle
