/*
 * Works out which way the player should leave a scene to get nearer to another one, and where to
 * click for it. BuildTransitions and OpenInitialPassages copy two tables into the profile, one of
 * click points and one of open flags, and the search reads both back through the same key builder.
 * Flag and point are separate entries: opening a passage gives it no point, and writing a point
 * does not open it. The points must be written before a search can give a useful answer, while
 * flags may change between searches, since each search reads them afresh.
 */
#include "hints/HintGraph.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "scenes/SceneManager.h"

#include <cstddef>
#include <set>

namespace Tide {

namespace {

// ---- Tables ----

// Every arrow point of the game, in the order they are written.
const HintGraph::TransitionRow kTransitions[] = {
    {L"CH1-SmallIsland", L"CH1-Shore", 967.53f, 346.0f, false},
    {L"CH1-Shore", L"CH1-HouseShip", 560.0f, 259.0f, true},
    {L"CH1-HouseShip", L"CH1-Dam", 604.24f, 355.0f, true},
    {L"CH1-Dam", L"CH1-DamMG", 605.18f, 528.0f, true},
    {L"CH1-CityEmbankment", L"CH1-CityEmbankment-JukeBoxMG", 714.35f, 466.0f, true},
    {L"CH1-CityEmbankment", L"CH1-CityEmbankment-DoloresDoorMG", 321.88f, 276.0f, true},
    {L"CH1-CityEmbankment", L"CH1-CityOutskirts", 1057.88f, 167.0f, true},
    {L"CH1-CityEmbankment", L"CH1-DoloresHouse", 321.88f, 276.0f, true},
    {L"CH1-CityOutskirts", L"CH1-CityOutscirts-MermaidMG", 660.71f, 306.0f, true},
    {L"CH1-CityOutskirts", L"CH1-FishingVillage", 156.24f, 447.0f, true},
    {L"CH1-CityOutskirts", L"CH1-Museum", 660.71f, 306.0f, true},
    {L"CH1-FishingVillage", L"CH1-FishingVillage-DolphinCageMG", 688.0f, 440.0f, true},
    {L"CH1-FishingVillage", L"CH1-FishermanRoom", 213.65f, 137.0f, true},
    {L"CH1-FishingVillage", L"CH1-EntranceVasco", 704.0f, 186.0f, true},
    {L"CH1-EntranceVasco", L"CH1-VascoResidence", 995.76f, 201.0f, true},
    {L"CH1-VascoResidence", L"CH1-VascoResidence-CrystalMG", 685.18f, 455.0f, true},
    {L"CH1-VascoResidence", L"CH1-VascoRoom", 591.06f, 273.0f, true},
    {L"CH2-Shore", L"CH2-ShipHouse", 558.12f, 262.0f, true},
    {L"CH2-Shore", L"CH2-RazorMG", 980.71f, 287.0f, true},
    {L"CH2-Shore", L"CH2-MountainPath", 980.71f, 287.0f, false},
    {L"CH2-MountainPath", L"CH2-Canyon", 482.662f, 320.5f, true},
    {L"CH2-MountainPath", L"CH2-CryptBoxMG", 773.65f, 306.0f, true},
    {L"CH2-Canyon", L"CH2-ElevatorMG", 381.647f, 153.5f, true},
    {L"CH2-Canyon", L"CH2-Peak", 381.618f, 152.0f, true},
    {L"CH2-Peak", L"CH2-Slope", 350.588f, 337.5f, true},
    {L"CH2-Peak", L"CH2-CrimsonFlowerMG", 384.0f, 602.0f, true},
    {L"CH2-Slope", L"CH2-Shore2", 564.741f, 266.363f, true},
    {L"CH2-Shore2", L"CH2-WhistleMG", 691.802f, 436.139f, true},
    {L"CH2-CrystalIsland", L"CH2-Forest", 1059.294f, 301.0f, true},
    {L"CH2-CrystalIsland", L"CH2-CrystalCave", 272.941f, 287.5f, true},
    {L"CH2-CrystalCave", L"CH2-ForcesofNatureMG", 349.0f, 318.0f, true},
    {L"CH3-Underwater-plateau", L"CH3-UnderwaterJungle", 293.65f, 279.0f, true},
    {L"CH3-Underwater-plateau", L"CH3-AquapolisEntrance", 1002.35f, 199.0f, true},
    {L"CH3-AquapolisEntrance", L"CH3-AquapolisEntranceMG", 636.24f, 205.0f, true},
    {L"CH3-AquapolisEntrance", L"CH3-AquapolisCenter", 636.24f, 205.0f, true},
    {L"CH3-AquapolisCenter", L"CH3-AquapolisCenterMGCube", 579.76f, 426.0f, true},
    {L"CH3-AquapolisCenter", L"CH3-AquapolisCenterMGTablets", 1030.59f, 407.0f, true},
    {L"CH3-AquapolisCenter", L"CH3-AquapolisCenterMGFinal", 460.24f, 237.0f, true},
    {L"CH3-AquapolisCenter", L"CH3-AncestorsHall", 1030.59f, 407.0f, true},
    {L"CH3-AquapolisCenter", L"CH3-Velkor-Room", 188.24f, 278.0f, true},
    {L"CH3-AquapolisCenter", L"CH3-Wharf", 648.47f, 264.0f, true},
    {L"CH3-Wharf", L"CH3-Wharf-MG-Harpoon", 770.82f, 233.0f, true},
    {L"CH3-Wharf", L"CH3-VascosSchooner", 516.71f, 178.0f, true},
    {L"CH3-Wharf", L"CH1-FishingVillage", 212.71f, 274.0f, false},
    {L"CH1-FishingVillage", L"CH3-Wharf", 1085.18f, 236.0f, false},
    {L"CH1-VascoRoom", L"CH1-VaskoRoomMGBilliards", 258.82f, 419.0f, true},
    {L"CH1-VascoRoom", L"CH1-VaskoRoom-FarvaterMG", 881.88f, 277.0f, true},
    {L"CH1-VascoResidence", L"CH3-Vascos-prison", 221.18f, 383.0f, true},
    {L"CH1-Museum", L"CH3-SeaHall", 793.41f, 381.0f, true},
    {L"CE-AquapolisHouse", L"CE-AquapolisCenter", 704.0f, 242.0f, true},
    {L"CE-AquapolisCenter", L"CE-AquapolisCenter-AtlantisMG", 1033.41f, 408.0f, true},
    {L"CE-AquapolisCenter", L"CE-AncestralHall", 1033.41f, 408.0f, true},
    {L"CE-AquapolisCenter", L"CE-UnderwaterPlateau", 647.53f, 265.0f, true},
    {L"CE-AncestralHall", L"CE-AncestralHall-DeviceMG", 449.88f, 324.0f, true},
    {L"CE-UnderwaterPlateau", L"CE-Cleft", 312.47f, 276.0f, true},
    {L"CE-Cleft", L"CE-VascoFortress", 130.82f, 328.0f, true},
    {L"CE-Cleft", L"CE-AncientCity", 469.65f, 193.0f, true},
    {L"CE-Cleft", L"CE-Cleft-PortableRadioMG", 469.65f, 193.0f, true},
    {L"CE-Cleft", L"CE-Submarine", 1062.59f, 188.0f, true},
    {L"CE-VascoFortress", L"CE-VascoPrison", 839.53f, 274.0f, true},
    {L"CE-VascoRoom", L"CE-VascoFortress", 886.59f, 260.0f, false},
    {L"CE-VascoFortress", L"CE-VascoRoom", 585.41f, 90.0f, false},
    {L"CE-VascoRoom", L"CE-VascoRoom-SafeMG", 579.76f, 347.0f, true},
    {L"CE-AncientCity", L"CE-CitySquare", 491.29f, 359.0f, true},
    {L"CE-CitySquare", L"CE-TempleRuins", 998.59f, 379.0f, true},
    {L"CE-TempleRuins", L"CE-TempleRuinsMG", 639.06f, 341.0f, true},
};

// The passages open at the start of a game, in the order they are opened.
const HintGraph::PassageRow kInitialPassages[] = {
    {L"CH1-Shore", L"CH1-HouseShip", true},
    {L"CH1-HouseShip", L"CH1-Dam", true},
    {L"CH1-Dam", L"CH1-DamMG", true},
    {L"CH1-CityEmbankment", L"CH1-CityEmbankment-JukeBoxMG", true},
    {L"CH1-CityEmbankment", L"CH1-CityEmbankment-DoloresDoorMG", true},
    {L"CH1-CityEmbankment", L"CH1-CityOutskirts", true},
    {L"CH1-DoloresHouse", L"CH1-CityEmbankment", false},
    {L"CH1-CityOutskirts", L"CH1-CityOutscirts-MermaidMG", true},
    {L"CH1-CityOutskirts", L"CH1-FishingVillage", true},
    {L"CH1-Museum", L"CH1-CityOutskirts", false},
    {L"CH1-FishingVillage", L"CH1-FishingVillage-DolphinCageMG", true},
    {L"CH1-FishingVillage", L"CH1-FishermanRoom", true},
    {L"CH1-EntranceVasco", L"CH1-FishingVillage", false},
    {L"CH1-EntranceVasco", L"CH1-VascoResidence", true},
    {L"CH1-VascoResidence", L"CH1-VascoResidence-CrystalMG", true},
    {L"CH1-VascoRoom", L"CH1-VascoResidence", false},
    {L"CH2-Shore", L"CH2-ShipHouse", true},
    {L"CH2-Shore", L"CH2-RazorMG", true},
    {L"CH2-MountainPath", L"CH2-Canyon", true},
    {L"CH2-Canyon", L"CH2-ElevatorMG", true},
    {L"CH2-Peak", L"CH2-Canyon", true},
    {L"CH2-Peak", L"CH2-Slope", true},
    {L"CH2-Peak", L"CH2-CrimsonFlowerMG", true},
    {L"CH2-Shore2", L"CH2-Slope", false},
    {L"CH2-Shore2", L"CH2-WhistleMG", true},
    {L"CH2-CrystalIsland", L"CH2-Forest", true},
    {L"CH2-CrystalCave", L"CH2-CrystalIsland", false},
    {L"CH2-CrystalCave", L"CH2-ForcesofNatureMG", true},
    {L"CH2-CryptBoxMG", L"CH2-MountainPath", false},
    {L"CH3-UnderwaterJungle", L"CH3-Underwater-plateau", false},
    {L"CH3-AquapolisEntrance", L"CH3-Underwater-plateau", false},
    {L"CH3-AquapolisEntrance", L"CH3-AquapolisEntranceMG", true},
    {L"CH3-AquapolisCenter", L"CH3-AquapolisEntrance", false},
    {L"CH3-AquapolisCenter", L"CH3-AquapolisCenterMGCube", true},
    {L"CH3-AquapolisCenter", L"CH3-AquapolisCenterMGTablets", true},
    {L"CH3-AncestorsHall", L"CH3-AquapolisCenter", false},
    {L"CH3-AquapolisCenter", L"CH3-Velkor-Room", true},
    {L"CH3-AquapolisCenterMGFinal", L"CH3-AquapolisCenter", false},
    {L"CH3-AquapolisCenter", L"CH3-Wharf", true},
    {L"CH3-Wharf", L"CH3-Wharf-MG-Harpoon", true},
    {L"CH3-VascosSchooner", L"CH3-Wharf", false},
    {L"CH1-VascoRoom", L"CH1-VaskoRoomMGBilliards", true},
    {L"CH1-VascoRoom", L"CH1-VaskoRoom-FarvaterMG", true},
    {L"CH3-Vascos-prison", L"CH1-VascoResidence", false},
    {L"CH3-SeaHall", L"CH1-Museum", false},
    {L"CE-AquapolisCenter", L"CE-AquapolisHouse", false},
    {L"CE-AquapolisCenter", L"CE-AquapolisCenter-AtlantisMG", true},
    {L"CE-AncestralHall", L"CE-AquapolisCenter", false},
    {L"CE-UnderwaterPlateau", L"CE-AquapolisCenter", false},
    {L"CE-AncestralHall", L"CE-AncestralHall-DeviceMG", true},
    {L"CE-Cleft", L"CE-UnderwaterPlateau", false},
    {L"CE-Cleft", L"CE-VascoFortress", true},
    {L"CE-AncientCity", L"CE-Cleft", false},
    {L"CE-Cleft", L"CE-AncientCity", false},
    {L"CE-Cleft-PortableRadioMG", L"CE-Cleft", false},
    {L"CE-Submarine", L"CE-Cleft", false},
    {L"CE-VascoPrison", L"CE-VascoFortress", false},
    {L"CE-VascoRoom", L"CE-VascoFortress", false},
    {L"CE-VascoRoom", L"CE-VascoRoom-SafeMG", true},
    {L"CE-AncientCity", L"CE-CitySquare", true},
    {L"CE-CitySquare", L"CE-TempleRuins", true},
    {L"CE-TempleRuins", L"CE-TempleRuinsMG", true},
};

// ---- Keys ----

std::wstring PassageKey(const wchar_t* prefix, const std::wstring& from, const std::wstring& to) {
    // Joins the parts with L'|', so OpenKey for CH1-Shore and CH1-HouseShip gives
    // HINT_GRAPH|CH1-Shore|CH1-HouseShip. The order of the scenes is part of the key, which makes
    // a passage and its way back two independent entries.
    std::wstring key(prefix);
    // Without the separator, scenes A and BC would share a key with scenes AB and C.
    key += L'|';
    key += from;
    key += L'|';
    key += to;
    return key;
}

// Open, Close and IsOpen share this key. If its form changed, flags already in the profile would
// no longer be found and their passages would read as closed.
std::wstring OpenKey(const std::wstring& from, const std::wstring& to) {
    return PassageKey(L"HINT_GRAPH", from, to);
}

// One step of the search: the scene reached and the scene it was reached from.
struct SearchRecord {
    // The start record names itself as parent, but the walk back stops before it would follow that
    // link.
    std::wstring parent;
    std::wstring scene;
};

} // namespace

// ---- Passages ----

void HintGraph::Open(const std::wstring& from, const std::wstring& to) {
    SetProfileInt(OpenKey(from, to), 1);
}

// Shuts one direction only; a passage opened with OpenBothWays needs a second call with the scenes
// swapped to be shut entirely.
void HintGraph::Close(const std::wstring& from, const std::wstring& to) {
    SetProfileInt(OpenKey(from, to), 0);
}

bool HintGraph::IsOpen(const std::wstring& from, const std::wstring& to) {
    // The default 0 makes a pair that was never opened count as closed, and a misspelt scene id
    // gives the same answer with no error.
    return GetProfileInt(OpenKey(from, to), 0) != 0;
}

void HintGraph::OpenBothWays(const std::wstring& a, const std::wstring& b) {
    Open(a, b);
    Open(b, a);
}

// ---- Arrow points ----

void HintGraph::SetTransitionPoint(const std::wstring& from, const std::wstring& to, float x, float y) {
    // The two halves of a point are separate entries, and GetTransitionPoint must use the same two
    // prefixes. A second call for the same pair replaces the first point.
    SetProfileFloat(PassageKey(L"HINT_GRAPH_TRANSITION_X", from, to), x);
    SetProfileFloat(PassageKey(L"HINT_GRAPH_TRANSITION_Y", from, to), y);
}

// A missing point cannot be told from one stored as (0, 0). FindFirstStep does not check for this
// either: it returns true for an open passage even when its point was never written.
FPoint HintGraph::GetTransitionPoint(const std::wstring& from, const std::wstring& to) {
    FPoint point;
    point.x = GetProfileFloat(PassageKey(L"HINT_GRAPH_TRANSITION_X", from, to), 0.0f);
    point.y = GetProfileFloat(PassageKey(L"HINT_GRAPH_TRANSITION_Y", from, to), 0.0f);
    return point;
}

void HintGraph::AddTransition(const std::wstring& from, const std::wstring& to, float x, float y) {
    SetTransitionPoint(from, to, x, y);
    // The way back gets the shared default point. For CH1-CityEmbankment to CH1-CityOutskirts the
    // row's (1057.88, 167) serves the way out, and (752.94, 654) is stored for the return.
    SetTransitionPoint(to, from, kReturnPointX, kReturnPointY);
}

// ---- Builders ----

void HintGraph::BuildTransitions() {
    // Rows are written in table order, so if a pair came up twice, the later write would win.
    // Running this again stores the same values.
    for (const TransitionRow& row : kTransitions) {
        // A row without a return writes its own direction only. CH3-Wharf and CH1-FishingVillage
        // use two such rows, because each direction has a point of its own that the default return
        // point would overwrite.
        if (row.withReturn)
            AddTransition(row.from, row.to, row.x, row.y);
        else
            SetTransitionPoint(row.from, row.to, row.x, row.y);
    }
}

// Only sets flags and never clears one, so passages opened later in play stay open when this runs
// again. A listed passage that was closed in the meantime is opened again.
void HintGraph::OpenInitialPassages() {
    for (const PassageRow& row : kInitialPassages) {
        // A one-way row leaves the other direction as it was. CH1-DoloresHouse to
        // CH1-CityEmbankment opens the way out of the house, while the way in stays closed until
        // something else calls Open for it.
        if (row.bothWays)
            OpenBothWays(row.a, row.b);
        else
            Open(row.a, row.b);
    }
}

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it and need not free anything.
std::span<const HintGraph::TransitionRow> HintGraph::TransitionRows() {
    return kTransitions;
}

std::span<const HintGraph::PassageRow> HintGraph::InitialPassageRows() {
    return kInitialPassages;
}

// ---- Path finder ----

bool HintGraph::FindFirstStep(const std::wstring& from, const std::wstring& to, FPoint& point) {
    SceneManager* manager = SceneManager::GetInstance();
    if (!manager) return false;
    // The order of this id list settles ties: of two equally long chains, the one whose scenes
    // come up earlier in the search is taken.
    return FindFirstStep(manager->GetAllSceneIds(), from, to, point);
}

// The search runs forward from the start until it meets the target, then goes back along the
// parents to find the first hop. `from` need not be in sceneIds, but `to` must be there in the
// same spelling, since the names are compared exactly.
bool HintGraph::FindFirstStep(const std::vector<std::wstring>& sceneIds, const std::wstring& from,
                              const std::wstring& to, FPoint& point) {
    // Breadth first over a list that only grows: each scene enters once, with the scene it was first
    // reached from; neighbours are tried in the list's order, so among chains of equal length the
    // one found first wins.
    std::vector<SearchRecord> records;
    // Mirrors the scenes in `records` for a quick lookup. Both must be extended together, or a
    // ring of open passages would keep adding scenes and the search would not end.
    std::set<std::wstring> reached;
    records.push_back({from, from});
    reached.insert(from);
    bool arrived = false;
    // `records` is both the queue and the history: the index moves through it while the inner loop
    // appends. Records are never removed, because the walk back needs them.
    for (size_t i = 0; i < records.size() && !arrived; ++i) {
        // A copy, not a reference: push_back below may move the records to new memory and leave a
        // reference dangling.
        const std::wstring current = records[i].scene;
        for (const std::wstring& next : sceneIds) {
            // The set is asked first, which saves a profile lookup for scenes already reached. It
            // also keeps out the start scene, so a search from a scene to itself never arrives.
            if (reached.count(next) || !IsOpen(current, next)) continue;
            records.push_back({current, next});
            reached.insert(next);
            // Stopping right here keeps the target as the last record, which the test after the
            // loop and the walk back both rely on.
            if (next == to) {
                arrived = true;
                break;
            }
        }
    }

    // Any other last record means the reachable scenes ran out before the target was met. A search
    // from a scene to itself also ends here if some open passage leads on to another listed scene.
    if (records.back().scene != to) return false;
    // A single record that passes the test above means `from` equals `to`.
    if (records.size() == 1) {
        // Asked for the way to the scene the player stands in, and no passage leads out of it: the
        // caller should have found its hint here. Play goes on; the hint just has no arrow.
        logMessage("HintGraph: no way from %s to itself; no arrow shown", WStringToString(from).c_str());
        return false;
    }

    // Walk back along the parents to the record reached straight from the start.
    size_t step = records.size() - 1;
    // With only the chain CH1-Shore, CH1-HouseShip, CH1-Dam, CH1-DamMG open, a search from the
    // first to the last makes records 0 to 3. `step` goes 3, 2, 1, and record 1 has the start as
    // its parent, so the answer is the point from CH1-Shore to CH1-HouseShip, (560, 259).
    for (;;) {
        size_t parent = 0;
        // Needs no bounds check: a record's parent was itself a record before the child was added,
        // so the scan finds it.
        while (records[parent].scene != records[step].parent)
            ++parent;
        // Index 0 is the start, so `step` now holds the first scene to enter. Moving on to the
        // parent would lose it and ask for a point from the start to itself.
        if (parent == 0) break;
        step = parent;
    }
    // `point` is written here and nowhere else in the search, so the failing returns leave the
    // caller's value alone.
    point = GetTransitionPoint(from, records[step].scene);
    return true;
}

} // namespace Tide
