#pragma once
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"

#include <string>
#include <vector>

namespace Tide {

class Sprite;

// A column of fallen balls beside the table: "LEFT" grows upward at the table's left for balls that
// fell over the top edge, "RIGHT" downward at its right for those over the bottom edge. Each entry
// keeps its sprite and colour; the column is saved and loaded with the board.
class CH1_VaskoRoomBilliards_MG::Cache {
public:
    struct Entry {
        Sprite* sprite;
        int type;
    };

    static constexpr int kLayer = 21;

    Cache(CH1_VaskoRoomBilliards_MG* owner, const std::string& name, float originX, float originY,
          float stepX, float stepY);

    // A ball of colour `type` slides in from three steps beyond its place over `seconds`.
    void Add(int type, float seconds);
    // Every ball fades out over `seconds` and is removed then; the column is empty at once.
    void Clear(float seconds);
    void Save() const;
    void Load();

    const std::string& GetName() const { return m_name; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    FPoint GetOrigin() const { return FPoint{m_originX, m_originY}; }
    FPoint GetStep() const { return FPoint{m_stepX, m_stepY}; }
    // The scene deletes a sprite of the column: the column forgets it.
    void Forget(const BaseGameObj* sprite);

private:
    CH1_VaskoRoomBilliards_MG* m_owner;
    float m_originX, m_originY;
    float m_stepX, m_stepY;
    std::vector<Entry> m_entries;
    std::string m_name;
};

} // namespace Tide
