#include "MainForm.h"

namespace tottle {

// Centres the field, the panels and the background; the menu areas, gauges and
// read-outs keep their places over the drawn background.
void TMainForm::FormResize() {
    const int W = width(), H = height();
    auto half = [](int v) { return v / 2; }; // truncates towards zero
    PanelSpel->move(half(W) - half(PanelSpel->width()), half(H) - half(PanelSpel->height()));
    PanelCredit->move(half(W) - half(PanelCredit->width()),
                      half(H) - half(PanelCredit->height()) - 50);
    HighPanel->move(half(W) - half(HighPanel->width()), half(H) - half(HighPanel->height()) - 50);
    Imageback->move(half(W) - half(Imageback->width()), half(H) - half(Imageback->height()));
    const int L = Imageback->x(), T = Imageback->y();
    struct Offset {
        QWidget* w;
        int dx, dy;
    };
    const Offset offsets[] = {
        {ImageStart, 12, 28}, {ImageHigh, 14, 116},  {ImageMazes, 15, 227}, {ImageCredit, 15, 328},
        {ImageQuit, 14, 416}, {Labelpause, 21, 1},   {GaugeAm, 70, 495},    {Gauge, 70, 535},
        {Point, 669, 459},    {LevelText, 686, 495},
    };
    for (const Offset& o : offsets) o.w->move(L + o.dx, T + o.dy);
}

} // namespace tottle
