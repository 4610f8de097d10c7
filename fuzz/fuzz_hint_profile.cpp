// Feeds outside bytes to the profile reader as the current player's file, then asks the hint service
// what the player's saved state offers: the map's locations from the saved inventory and the hint
// search in a location and one of its close-ups. Whatever the file holds, the map lists each location
// once and keeps no inventory afterwards, a hint found in the scene is one of its available
// objects, and a search in an open close-up never leads out of it.
#include "core/Profile.h"
#include "fuzz/FuzzTempFile.h"
#include "hints/HintObj.h"
#include "hints/HintSystem.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Tide;

namespace {

// The order the registry would keep these scene ids in.
const std::vector<std::wstring> kScenes = {L"CH1-Dam", L"CH1-DamMG", L"CH1-HouseShip", L"CH1-Shore",
                                           L"CH1-SmallIsland"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    Profile& profile = *Profile::GetInstance();
    if (!profile.ReadXML(wide(fuzzsupport::writeInput("User_0.xml", data, size)))) return 0;

    static HintSystem* hints = [] {
        auto* made = new HintSystem();
        made->BuildDatabase();
        made->SetSceneList(&kScenes);
        return made;
    }();

    std::vector<std::wstring> locations;
    hints->CollectMapHintLocations(L"CH1-HouseShip", nullptr, locations);
    if (std::set<std::wstring>(locations.begin(), locations.end()).size() != locations.size()) std::abort();
    if (!HintObj::InventorySnapshot().empty()) std::abort();

    const std::wstring scene = L"CH1-HouseShip";
    FPoint point;
    bool other = false;
    if (hints->FindHint("", nullptr, scene, point, other) && !other) {
        const HintObj* found = hints->Find(hints->GetCurrentHintId());
        if (found == nullptr || found->GetSceneName() != scene || !found->IsAvailable(nullptr)) std::abort();
    }
    other = false;
    if (hints->FindHint("CH1-HouseShip-WindmillCU", nullptr, scene, point, other) && other) std::abort();
    profile.Clear();
    return 0;
}
