#include "content/shared/MacheteUse.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/InventoryPanelBase.h"

#include <string>

namespace Tide {

int MacheteUseCount() {
    return GetProfileInt(kMacheteCountKey, 0);
}

bool FinishMacheteUse(InventoryPanelBase* panel, float fadeTime) {
    const int count = MacheteUseCount() + 1;
    SetProfileInt(kMacheteCountKey, count);
    const bool wornOut = count == kMacheteUses;
    if (panel == nullptr) return wornOut;

    if (panel->GetHandItem() == kMacheteItem) {
        if (auto* strip = dynamic_cast<InventoryPanel*>(panel)) strip->ShowHandItem(fadeTime);
        if (wornOut)
            panel->ConsumeHandItem();
        else
            panel->CancelHandItem();
    } else if (wornOut) {
        // The cut was started in an earlier session: the machete went back to the panel when the
        // game closed, so it is taken out of there.
        panel->RemoveItem(kMacheteItem);
    }
    return wornOut;
}

} // namespace Tide
