#pragma once
#include "../Gauge.h"
#include <QColor>
#include <QPainter>
#include <QWidget>

namespace tottle {

QColor toQColor(Colour c);

// A horizontal bar gauge without text; the model holds Progress and colours.
class BarGauge : public QWidget {
public:
    BarGauge(Colour fore, Colour back, QWidget* parent);
    GaugeModel& model() { return model_; }
    const GaugeModel& model() const { return model_; }

    // How dark the edge is: black at this alpha over the bar.
    static constexpr int EdgeAlpha = 120;
    // Paints a gauge of `size` (3 x 3 or more) at `progress` (0 to 100) with
    // plain fills.
    static void paint(QPainter& p, QSize size, int progress, const QColor& fore,
                      const QColor& back);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    GaugeModel model_;
};

} // namespace tottle
