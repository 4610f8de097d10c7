/*
 * Finds room for padded rectangles on the current shelf or the next one. Where only computes the
 * position; Place calls it and then moves the cursor, while Fits discards the result.
 */
#include "platform/particles/AtlasPacker.h"

#include <algorithm>

namespace particles {

// In a 64x64 atlas, 30x10 lands at (1, 1) and 30x20 at (33, 1), which fills the row and makes the
// shelf 22 high; 10x10 then opens a shelf and lands at (1, 23).
bool AtlasPacker::Where(int width, int height, int& x, int& y, bool& newShelf) const {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    if (width <= 0 || height <= 0 || w > m_width || h > m_height) return false;
    if (m_cursorX + w <= m_width && m_shelfY + h <= m_height) {
        x = m_cursorX + kPadding;
        y = m_shelfY + kPadding;
        newShelf = false;
        return true;
    }
    const int nextShelf = m_shelfY + m_shelfHeight;
    if (nextShelf + h > m_height) return false;
    x = kPadding;
    y = nextShelf + kPadding;
    newShelf = true;
    return true;
}

bool AtlasPacker::Fits(int width, int height) const {
    int x = 0, y = 0;
    bool newShelf = false;
    return Where(width, height, x, y, newShelf);
}

bool AtlasPacker::Place(int width, int height, int& x, int& y) {
    bool newShelf = false;
    if (!Where(width, height, x, y, newShelf)) return false;
    if (newShelf) {
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
        m_cursorX = 0;
    }
    m_cursorX += width + 2 * kPadding;
    // The current shelf may still grow, since nothing lies below it yet.
    m_shelfHeight = std::max(m_shelfHeight, height + 2 * kPadding);
    return true;
}

void AtlasPacker::Clear() {
    m_shelfY = m_shelfHeight = m_cursorX = 0;
}

} // namespace particles
