#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Tide {

// The twenty sea inhabitants a player can find: for each index 0..19 the picture and text keys,
// where its picture stands in the reveal window, the collectible node that yields it, and its
// values in the profile. The profile functions read and write the current save slot: callers open
// the shared slot themselves (SaveSlotWindow).

constexpr int kSeaInhabitantCount = 20;

// The index of the inhabitant a collectible node yields (exact, case-sensitive name), or -1 with a
// log line when no inhabitant belongs to that node.
int GetSeaInhabitantIndex(const std::string& nodeName);
// The node that yields the inhabitant, or an empty string outside 0..19.
std::string GetSeaInhabitantNode(int index);

void SetSeaInhabitantTaken(int index);
bool IsSeaInhabitantTaken(int index);
// The order of finding: 0 for the first inhabitant found; -1 while not found.
void SetSeaInhabitantSerial(int index, int serial);
int GetSeaInhabitantSerial(int index);

// The picture and text keys, or empty strings outside 0..19.
std::string GetSeaInhabitantImage(int index);
std::string GetSeaInhabitantTextKey(int index);

// A picture's place in the reveal window (centre, size), for the twenty pictures and the window's
// frame "IMAGE_Morph_found_object_score_window_f"; nothing for any other picture.
struct MorphPlacement {
    float x, y, width, height;
};
std::optional<MorphPlacement> GetMorphPlacement(const std::string& imageId);
std::optional<std::pair<float, float>> GetMorphPosition(const std::string& imageId);
std::optional<std::pair<float, float>> GetMorphSize(const std::string& imageId);

} // namespace Tide
