#pragma once
#include "engine/KObjectListable.h"

// The process-wide list of live objects of one listable class, oldest at the head. Constructors
// add their object, destructors remove it; the window walks its renderer's picture and batch lists
// to release their device resources before the device goes. Main thread only.
template <class T>
class KList {
public:
    static KList& instance() {
        static KList list;
        return list;
    }

    void add(T* object) {
        KObjectListable* node = object;
        node->m_listNext = nullptr;
        node->m_listPrev = m_tail;
        if (m_tail) m_tail->m_listNext = node;
        m_tail = node;
        if (!m_head) m_head = node;
        ++m_count;
    }

    void remove(T* object) {
        KObjectListable* node = object;
        if (node->m_listPrev) node->m_listPrev->m_listNext = node->m_listNext;
        else if (m_head == node) m_head = node->m_listNext;
        else return; // not in this list
        if (node->m_listNext) node->m_listNext->m_listPrev = node->m_listPrev;
        else m_tail = node->m_listPrev;
        node->m_listNext = node->m_listPrev = nullptr;
        --m_count;
    }

    T* head() const { return static_cast<T*>(m_head); }
    T* tail() const { return static_cast<T*>(m_tail); }
    static T* next(T* object) { return static_cast<T*>(static_cast<KObjectListable*>(object)->m_listNext); }
    int count() const { return m_count; }

private:
    KObjectListable* m_head = nullptr;
    KObjectListable* m_tail = nullptr;
    int m_count = 0;
};
