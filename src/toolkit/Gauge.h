#pragma once
#include <functional>

namespace tottle {

enum class Colour { Blue, Yellow, Navy, Green, Red };

// A gauge's Progress runs from 0 to GaugeFull; a new game fills both.
inline constexpr int GaugeFull = 100;

// A horizontal bar gauge without text. Progress is held to 0..GaugeFull on
// every assignment.
class GaugeModel {
public:
    GaugeModel(Colour fore, Colour back) : fore_(fore), back_(back) {}

    int Progress() const { return progress_; }
    void setProgress(int p) {
        if (p < 0) p = 0;
        if (p > GaugeFull) p = GaugeFull;
        if (p == progress_) return;
        progress_ = p;
        notify();
    }
    Colour ForeColor() const { return fore_; }
    void setForeColor(Colour c) {
        if (c == fore_) return;
        fore_ = c;
        notify();
    }
    Colour BackColor() const { return back_; }
    void setOnChange(std::function<void()> f) { onChange_ = std::move(f); }

private:
    void notify() {
        if (onChange_) onChange_();
    }
    int progress_ = GaugeFull;
    Colour fore_, back_;
    std::function<void()> onChange_;
};

} // namespace tottle
