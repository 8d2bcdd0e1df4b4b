#pragma once
#include "../Gauge.h"
#include <QColor>
#include <QWidget>

namespace tottle {

QColor toQColor(Colour c);

// A horizontal bar gauge without text; the model holds Progress and colours.
class BarGauge : public QWidget {
public:
    BarGauge(Colour fore, Colour back, QWidget* parent);
    GaugeModel& model() { return model_; }
    const GaugeModel& model() const { return model_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    GaugeModel model_;
};

} // namespace tottle
