#pragma once
// List helpers shared by the scene's own files; nothing else includes this.
#include <algorithm>
#include <iterator>
#include <vector>

namespace Tide::quenscene {

template <class List, class T> inline bool ListHas(const List& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes every occurrence; answers whether there was one.
template <class List, class T> inline bool EraseAll(List& list, const T& value) {
    const auto before = list.size();
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
    return list.size() != before;
}

template <class List, class T> inline bool EraseFirst(List& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Inserts before `reference`, or after it when `after` is set; appends without one or when the
// reference is not in the list.
template <class List, class T>
inline void InsertNear(List& list, const T& value, const T& reference, bool after) {
    auto it = reference != nullptr ? std::find(list.begin(), list.end(), reference) : list.end();
    if (it == list.end()) {
        list.push_back(value);
        return;
    }
    if (after) ++it;
    list.insert(it, value);
}

// A copy to walk while the walked objects may change the list itself.
template <class List> inline auto Snapshot(const List& list) {
    return std::vector<typename List::value_type>(list.begin(), list.end());
}

} // namespace Tide::quenscene
