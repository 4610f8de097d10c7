#pragma once

// A cursor over a contiguous array of records (the image players walk their 52-byte elements
// with it): rewind, take the next, check for the end.
template <typename Element> class ElementCursor {
public:
    ElementCursor(Element* begin, Element* end) : m_begin(begin), m_end(end), m_current(begin) {}

    void rewind() { m_current = m_begin; }
    // The current element; the cursor moves on by one.
    Element* next() { return m_current++; }
    bool atEnd() const { return m_current == m_end; }

private:
    Element* m_begin;
    Element* m_end;
    Element* m_current;
};
