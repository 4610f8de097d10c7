#pragma once
#include "content/bonus/CE_AncestralHall_DeviceMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The device's sea horse. It stands on a cell of the board and glides from cell to cell; a single
// left click on it lights the cells it can jump to.
class CE_AncestralHall_DeviceMG::GameObj : public AnimSprite, public ObjMouseListener {
public:
    GameObj(CE_AncestralHall_DeviceMG* owner, Board* board);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // Takes the place, size, layer and image of its scene node.
    void TakeNode(const SceneNodeRecord& node);
    // On a cell of the board: the horse's cell becomes x, y, that cell is marked and the horse glides
    // to its centre in `seconds`. Off the board nothing happens.
    void MoveTo(int x, int y, float seconds);
    // Lights every unmarked cell one jump from x, y.
    void ShowMoves(int x, int y, float seconds);
    // Whether an unmarked cell lies one jump from the horse.
    bool HasMoves() const;

    int GetCellX() const { return m_x; }
    int GetCellY() const { return m_y; }
    int GetStartX() const { return m_startX; }
    int GetStartY() const { return m_startY; }
    bool HasNode() const { return m_hasNode; }

private:
    CE_AncestralHall_DeviceMG* m_owner;
    Board* m_board;
    int m_x = 0;
    int m_y = 0;
    int m_startX = 0;
    int m_startY = 0;
    bool m_hasNode = false;
};

} // namespace Tide
