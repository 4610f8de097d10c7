#pragma once
#include "framework/BaseGameObj.h"

#include <algorithm>
#include <vector>

namespace Tide {

// The members of a scene that point at its objects, registered once, so that the scene forgets an
// object wherever it holds it when the object is deleted: a pointer goes null, a slot of a fixed row
// goes null (the row keeps its length, as the games index it), an entry of a list leaves the list.
// A member registered twice the same way is kept once. The registered members must outlive the
// list, or the list must be cleared first.
class ForgetList {
public:
    template <class T>
    void Pointer(T*& member) {
        Add(&member, &ForgetPointer<T>);
    }
    // A std::vector or std::array of pointers.
    template <class Row>
    void Slots(Row& slots) {
        Add(&slots, &ForgetSlots<Row>);
    }
    template <class T>
    void List(std::vector<T*>& list) {
        Add(&list, &ForgetInList<T>);
    }

    // Nulls or drops every registered hold on `obj`; a null object changes nothing.
    void Forget(BaseGameObj* obj) const;
    void Clear() { m_entries.clear(); }
    size_t Size() const { return m_entries.size(); }

private:
    using ForgetFn = void (*)(void* member, BaseGameObj* obj);
    struct Entry {
        void* member;
        ForgetFn forget;
    };

    void Add(void* member, ForgetFn forget);

    template <class T>
    static void ForgetPointer(void* member, BaseGameObj* obj) {
        T*& held = *static_cast<T**>(member);
        if (held != nullptr && obj == static_cast<BaseGameObj*>(held)) held = nullptr;
    }
    template <class Row>
    static void ForgetSlots(void* member, BaseGameObj* obj) {
        for (auto& held : *static_cast<Row*>(member))
            if (held != nullptr && obj == static_cast<BaseGameObj*>(held)) held = nullptr;
    }
    template <class T>
    static void ForgetInList(void* member, BaseGameObj* obj) {
        std::erase_if(*static_cast<std::vector<T*>*>(member),
                      [obj](T* held) { return held != nullptr && obj == static_cast<BaseGameObj*>(held); });
    }

    std::vector<Entry> m_entries;
};

} // namespace Tide
