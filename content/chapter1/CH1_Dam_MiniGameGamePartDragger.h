#pragma once
#include "content/chapter1/CH1_Dam_MiniGame.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

class AnimSprite;

// A stock of one piece kind in the dam's control box, with the number of pieces left written beside
// it. A piece is dragged from it onto an empty slot; dropped anywhere else it flies back. While a
// piece is dragged the stock grows over the whole board so that it keeps the pointer, and shrinks
// back over its picture on the release.
class CH1_Dam_MiniGame::GamePartDragger : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr int kDragLayer = 4;
    static constexpr int kShadowLayer = 5;
    static constexpr int kRestDragLayer = 16;
    static constexpr int kRestShadowLayer = 17;
    static constexpr int kDigitLayer = 16;
    static constexpr float kShadowOffset = 10.0f;

    // Placed over a copy of the kind's horizontal picture; `vertical` gives the look of the piece
    // over an upright slot.
    GamePartDragger(CH1_Dam_MiniGame* scene, int index, int kind, int initialStock, AnimSprite* horizontal,
                    AnimSprite* vertical);

    // Shows the count; a stock with pieces takes the mouse, an empty one hides its picture.
    void UpdateStock(float fade);

    int GetIndex() const { return m_index; }
    int GetKind() const { return m_kind; }
    int GetStock() const { return m_stock; }
    void SetStock(int stock) { m_stock = stock; }
    int GetInitialStock() const { return m_initialStock; }
    bool IsAtRest() const { return m_atRest != 0; }
    AnimSprite* GetStockPicture() const { return m_stockPicture; }
    AnimSprite* GetDragPicture(bool vertical) const { return vertical ? m_verticalDrag : m_horizontalDrag; }
    AnimSprite* GetTensDigit() const { return m_tens; }
    AnimSprite* GetUnitsDigit() const { return m_units; }

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    static AnimSprite* Copy(CH1_Dam_MiniGame* scene, AnimSprite* from);
    void MoveDrag(float x, float y);
    void ShowDigit(AnimSprite* sprite, int digit);
    void ShrinkBack();

    int m_index;
    int m_initialStock;
    int m_stock;
    CH1_Dam_MiniGame* m_scene;
    int m_atRest = 1;
    int m_kind;
    WayPoint* m_hovered = nullptr;
    AnimSprite* m_stockPicture;
    AnimSprite* m_horizontalDrag;
    AnimSprite* m_verticalDrag;
    AnimSprite* m_tens = nullptr;
    AnimSprite* m_units = nullptr;
};

} // namespace Tide
