#pragma once
// The window is designed for a 1024-pixel-wide screen; fixed sizes and fonts scale by the
// screen width : 1024.

namespace tv::ui {

class Scale {
public:
    explicit Scale(int screenWidth = 1024) : screenWidth_(screenWidth) {}
    // Integer arithmetic, the product first: 100 px are 125 px on a 1280-pixel-wide screen.
    int px(int designPixels) const { return designPixels * screenWidth_ / 1024; }
    double pt(double designPoints) const { return designPoints * screenWidth_ / 1024.0; }
    int screenWidth() const { return screenWidth_; }

    // The scale of the primary screen.
    static Scale ofScreen();

private:
    int screenWidth_;
};

} // namespace tv::ui
