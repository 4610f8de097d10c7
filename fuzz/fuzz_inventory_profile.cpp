// Feeds outside bytes to the profile reader as the current player's file, then lets an inventory
// panel's model read its keys from it. Whatever the file holds, the model reads an inventory
// without repeated ids, and what it saves reads back as the same inventory.
#include "core/Profile.h"
#include "fuzz/FuzzTempFile.h"
#include "hud/InventoryModel.h"

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    Profile& profile = *Profile::GetInstance();
    if (!profile.ReadXML(wide(fuzzsupport::writeInput("User_0.xml", data, size)))) return 0;

    InventoryModel first;
    const InventoryModel::Saved place = first.Load();
    const auto& items = first.Items();
    if (std::set<std::wstring>(items.begin(), items.end()).size() != items.size()) std::abort();
    if (place.scrollPos < 0) std::abort();

    InventoryModel::PanelPlace panel;
    panel.open = place.open;
    panel.firstVisible = place.scrollPos;
    panel.closeDelay = place.closeDelay;
    first.Save(panel);
    InventoryModel second;
    second.Load();
    if (second.Items() != first.Items() || second.Counts() != first.Counts()) std::abort();
    profile.Clear();
    return 0;
}
