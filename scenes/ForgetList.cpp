/*
 * Keeps pairs of a member's address and a typed forget function, and offers the given object to
 * every pair.
 */
#include "scenes/ForgetList.h"

namespace Tide {

void ForgetList::Add(void* member, ForgetFn forget) {
    for (const Entry& entry : m_entries)
        if (entry.member == member && entry.forget == forget) return;
    m_entries.push_back(Entry{member, forget});
}

void ForgetList::Forget(BaseGameObj* obj) const {
    if (obj == nullptr) return;
    for (const Entry& entry : m_entries)
        entry.forget(entry.member, obj);
}

} // namespace Tide
