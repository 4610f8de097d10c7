#pragma once
#include "content/bonus/CE_AncestralHall_DeviceMGBoard.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

class SceneLightMap;

// One cell of the device's board: its index and place on the board, its mark, the light that shows
// it marked and the light that shows it can be jumped to. It takes a single left click only while
// it can be jumped to. Its picture is invisible; the lights show its state.
class CE_AncestralHall_DeviceMG::Board::BoardCell : public AnimSprite, public ObjMouseListener {
public:
    // The tint of the move light.
    static constexpr int kMoveRed = 0, kMoveGreen = 255, kMoveBlue = 192, kMoveAlpha = 255;

    BoardCell(CE_AncestralHall_DeviceMG* owner, int index, int x, int y);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // Takes the place, size, layer and image of its scene node, with alpha 0.
    void TakeNode(const SceneNodeRecord& node);
    // Marked: the move light goes out, the visited light flickers highlighted, no more clicks.
    // Unmarked: both lights go out and the highlight with them.
    void SetVisited(bool visited, float seconds);
    // The move light on or off, and the click with it.
    void SetAvailable(bool on, float seconds);
    // Both lights and the picture fade out; no click.
    void Hide(float seconds);
    // A copy of the scene's template light, tinted, at the cell's centre, dark.
    void CreateMoveLight();

    int GetIndex() const { return m_index; }
    int GetCellX() const { return m_x; }
    int GetCellY() const { return m_y; }
    bool IsVisited() const { return m_visited; }
    bool IsAvailable() const { return m_available; }
    bool HasNode() const { return m_hasNode; }
    SceneLightMap* GetMoveLight() const { return m_moveLight; }
    SceneLightMap* GetVisitedLight() const { return m_visitedLight; }
    void SetVisitedLight(SceneLightMap* light) { m_visitedLight = light; }
    // The scene deletes one of the cell's lights.
    void Forget(BaseGameObj* obj);

private:
    CE_AncestralHall_DeviceMG* m_owner;
    int m_index;
    int m_x;
    int m_y;
    bool m_visited = false;
    bool m_available = false;
    bool m_hasNode = false;
    SceneLightMap* m_moveLight = nullptr;
    SceneLightMap* m_visitedLight = nullptr;
};

} // namespace Tide
