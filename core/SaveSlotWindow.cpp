/*
 * Remembers the current slot number, or 0 without a profile, before switching, so that the
 * destructor can switch back.
 */
#include "core/SaveSlotWindow.h"

#include "core/Profile.h"
#include "core/UserAccounts.h"

namespace Tide {

SaveSlotWindow::SaveSlotWindow() {
    Profile* profile = Profile::GetInstance();
    m_previous = profile != nullptr ? profile->GetSaveSlot() : 0;
    SetSaveSlot(kSharedSlot);
}

SaveSlotWindow::~SaveSlotWindow() {
    SetSaveSlot(m_previous);
}

} // namespace Tide
