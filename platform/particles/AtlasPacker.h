#pragma once
#include <vector>

namespace particles {

// Places rectangles into one atlas in shelves: left to right along the current shelf, a new
// shelf below it when a rectangle does not fit. Rectangles keep one pixel of space around them,
// so that filtering never picks up a neighbour. Space is only given back all at once.
class AtlasPacker {
public:
    static constexpr int kPadding = 1;

    AtlasPacker(int width, int height) : m_width(width), m_height(height) {}

    // The top-left corner for a width x height rectangle; false when the atlas has no room.
    bool Place(int width, int height, int& x, int& y);
    // Whether a rectangle of that size would fit, without placing it.
    bool Fits(int width, int height) const;
    void Clear();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    bool Where(int width, int height, int& x, int& y, bool& newShelf) const;

    int m_width;
    int m_height;
    int m_shelfY = 0;      // top of the current shelf
    int m_shelfHeight = 0; // tallest rectangle on it, padding included
    int m_cursorX = 0;     // next free x on it
};

} // namespace particles
