#pragma once
#include "content/chapter1/CH1_Dam_MiniGame.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

// One slot of a circuit in the dam's control box: the picture of the piece it holds (invisible while
// empty). A filled free slot gives its piece back to its stock when clicked; fixed slots take no
// mouse. While a piece is dragged over an empty slot, the slot shows a faint preview of it.
class CH1_Dam_MiniGame::WayPoint : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kLayer = 28;
    static constexpr int kPreviewAlpha = 156;
    static constexpr float kVerticalWidth = 52.0f;
    static constexpr float kVerticalHeight = 80.0f;
    static constexpr float kHorizontalWidth = 88.0f;
    static constexpr float kHorizontalHeight = 32.0f;

    // Queued in the world at the slot's place with the look `image` (the kind-3 piece of its
    // orientation), and emptied at once.
    WayPoint(CH1_Dam_MiniGame* scene, Circuit* circuit, int index, const std::wstring& image);

    // Shows `kind` (0 empties the slot) and sets the slot's two junctions.
    void PlacePiece(int kind, float fade);
    // A dragged piece hovers over the empty slot, or has left it.
    void ShowPreview(AnimSprite* dragPicture);
    void EndPreview(float fade);
    // Whether the slot's box holds the point (right and bottom edges excluded).
    bool Holds(float x, float y) const;

    int GetIndex() const { return m_index; }
    int GetPiece() const;
    int GetFixedPiece() const { return m_fixedPiece; }
    bool IsVertical() const { return m_vertical; }
    bool IsReversed() const { return m_reversed; }
    bool IsFixed() const { return m_fixed; }
    Circuit* GetCircuit() const { return m_circuit; }

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    int m_index;
    int m_fixedPiece;
    bool m_vertical;
    bool m_reversed;
    bool m_fixed;
    CH1_Dam_MiniGame* m_scene;
    Circuit* m_circuit;
};

} // namespace Tide
