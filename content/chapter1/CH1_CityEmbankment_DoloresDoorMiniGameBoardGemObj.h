#pragma once
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"
#include "framework/AnimSprite.h"

#include <string>

namespace Tide {

// One pearl of the door's maze, drawn with the pearl template's picture on its cell.
class CH1_CityEmbankment_DoloresDoorMiniGame::BoardGemObj : public AnimSprite {
public:
    static constexpr float kWidth = 22.0f;
    static constexpr float kHeight = 30.0f;
    static constexpr int kLayer = 26;

    // Queued in the owner's world, centred on (x, y), not collected.
    BoardGemObj(CH1_CityEmbankment_DoloresDoorMiniGame* owner, int index, int column, int row,
                const std::wstring& image, float x, float y);

    // Collected fades out, not collected fades in, over `seconds` (at once when not positive).
    void SetCollected(bool collected, float seconds);
    bool IsCollected() const { return m_collected; }
    int GetIndex() const { return m_index; }
    int GetColumn() const { return m_column; }
    int GetRow() const { return m_row; }

private:
    CH1_CityEmbankment_DoloresDoorMiniGame* m_owner;
    int m_index;
    bool m_collected = false;
    int m_column;
    int m_row;
};

} // namespace Tide
