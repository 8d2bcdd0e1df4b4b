#pragma once
#include "Grid.h"
#include "Tiles.h"
#include <array>
#include <string>

namespace tottle {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Told about every change so the field repaints only what changed.
class FieldObserver {
public:
    virtual ~FieldObserver() = default;
    virtual void invalidate(const Rect& r) = 0;
    virtual void labelChanged() = 0;
};

// A light picture object of one cell's size on the playing field: a cell or the player.
class PictureItem {
public:
    bool Visible() const { return visible_; }
    Tile Picture() const { return picture_; }
    int Left() const { return left_; }
    int Top() const { return top_; }

    void setVisible(bool v) {
        if (v == visible_) return;
        visible_ = v;
        touch();
    }
    void setPicture(Tile t) {
        if (t == picture_) return;
        picture_ = t;
        if (visible_) touch();
    }
    void setLeft(int x) { move(x, top_); }
    void setTop(int y) { move(left_, y); }
    void setObserver(FieldObserver* o) { observer_ = o; }

private:
    void move(int x, int y) {
        if (x == left_ && y == top_) return;
        if (visible_) touch();
        left_ = x;
        top_ = y;
        if (visible_) touch();
    }
    void touch() {
        if (observer_) observer_->invalidate({left_, top_, CellPixels, CellPixels});
    }
    bool visible_ = false;
    Tile picture_ = Tile::b1;
    int left_ = 0, top_ = 0;
    FieldObserver* observer_ = nullptr;
};

// The floating points label: caption, font size (points), position, visibility.
class FloatingLabel {
public:
    const std::string& Caption() const { return caption_; }
    int FontSize() const { return size_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    bool Visible() const { return visible_; }

    void setCaption(const std::string& c) { set(caption_, c); }
    void setFontSize(int s) { set(size_, s); }
    void setLeft(int x) { set(left_, x); }
    void setTop(int y) { set(top_, y); }
    void setVisible(bool v) { set(visible_, v); }
    void setObserver(FieldObserver* o) { observer_ = o; }

private:
    template <class T> void set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        if (observer_) observer_->labelChanged();
    }
    std::string caption_ = "0";
    int size_ = 18; // 24 pixels at design
    int left_ = 0, top_ = 0;
    bool visible_ = true;
    FieldObserver* observer_ = nullptr;
};

// The playing field's contents: Image1 .. Image616, the player f1 and VisaPoint.
class Field {
public:
    Field() { setObserver(nullptr); }
    // Image k for k from 1 to BoardCells.
    PictureItem& image(int k) { return images_.at(static_cast<std::size_t>(k - 1)); }
    const PictureItem& image(int k) const { return images_.at(static_cast<std::size_t>(k - 1)); }
    // f1: the player's sprite.
    PictureItem& f1() { return sprite_; }
    const PictureItem& f1() const { return sprite_; }
    // VisaPoint: the floating points label (Swedish visa, show).
    FloatingLabel& VisaPoint() { return label_; }
    const FloatingLabel& VisaPoint() const { return label_; }
    int width() const { return FieldWidth; }
    int height() const { return FieldHeight; }

    void setObserver(FieldObserver* o) {
        for (auto& i : images_) i.setObserver(o);
        sprite_.setObserver(o);
        label_.setObserver(o);
    }

private:
    std::array<PictureItem, BoardCells> images_{};
    PictureItem sprite_{};
    FloatingLabel label_{};
};

} // namespace tottle
