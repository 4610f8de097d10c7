#pragma once

// Second base of the engine classes whose live instances sit in a per-class KList: the links to
// the next (newer) and previous (older) object of the same list.
class KObjectListable {
public:
    KObjectListable* m_listNext = nullptr;
    KObjectListable* m_listPrev = nullptr;
};
