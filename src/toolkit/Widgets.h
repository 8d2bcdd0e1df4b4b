#pragma once
#include <string>

namespace tottle {

// The small views of widgets that the game rules read and write. The window
// backs them with its real widgets, so the facts stay in the widgets; tests
// back them with the plain versions below.
class Showable {
public:
    virtual ~Showable() = default;
    virtual bool isShown() const = 0;
    virtual void setShown(bool on) = 0;
};

class CaptionHolder {
public:
    virtual ~CaptionHolder() = default;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
};

class PlainShowable : public Showable {
public:
    explicit PlainShowable(bool on = false) : on_(on) {}
    bool isShown() const override { return on_; }
    void setShown(bool on) override { on_ = on; }

private:
    bool on_;
};

class PlainCaption : public CaptionHolder {
public:
    explicit PlainCaption(std::string text = {}) : text_(std::move(text)) {}
    std::string caption() const override { return text_; }
    void setCaption(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

} // namespace tottle
