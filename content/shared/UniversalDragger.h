#pragma once
#include "core/FPoint.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

#include <functional>
#include <utility>

namespace Tide {

class QuenScene;

// The drag controller of the mini-games whose pieces are pulled or carried with the mouse. An
// invisible object over the whole view on GUI level 1: while a drag runs the scene is at that level,
// so the controller alone gets the mouse and sees every move of the pointer wherever it goes, and the
// release that ends the drag. It does not block the objects below it.
//
// What a pointer position means for the piece (the move step) belongs to the owner, which hands it
// over with SetMoveStep; the piece hears of it through UniversalDraggerLst. An owner with an aim
// indicator hides it in its end-of-drag look (SetEndLook), which runs before the piece is let go.
class UniversalDragger : public BaseGameObj, public ObjMouseListener {
public:
    using MoveStep = std::function<void(BaseGameObj* piece, float x, float y)>;
    using EndLook = std::function<void()>;

    static constexpr float kX = 640.0f;
    static constexpr float kY = 384.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 768.0f;
    static constexpr int kGuiLevel = 1;

    // Queued on the owner's GUI level 1; the owner deletes it with its other objects.
    explicit UniversalDragger(QuenScene* owner);

    void SetMoveStep(MoveStep step) { m_moveStep = std::move(step); }
    void SetEndLook(EndLook look) { m_endLook = std::move(look); }

    // ---- The drag ----

    // Called by the piece's own press: the scene goes to GUI level 1 (hover and press of its objects
    // ended, a pending delayed change cancelled) and the piece is held.
    void BeginDrag(BaseGameObj* piece);
    // The owner's move step for the pointer at (x, y); nothing while no piece is held.
    void DragTo(float x, float y);
    // Lets the piece go: the owner's end-of-drag look, the scene goes back to GUI level 0, then the piece's
    // OnDrop. Nothing at all while no piece is held.
    void EndDrag();
    BaseGameObj* GetPiece() const { return m_piece; }
    bool IsDragging() const { return m_piece != nullptr; }
    FPoint GetGrabOffset() const { return FPoint{m_grabOffsetX, m_grabOffsetY}; }
    void SetGrabOffset(float x, float y) {
        m_grabOffsetX = x;
        m_grabOffsetY = y;
    }

    // ---- Mouse ----

    // A single left release ends the drag at that point; other buttons and double clicks do not.
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;

private:
    QuenScene* m_owner;
    BaseGameObj* m_piece = nullptr;
    float m_grabOffsetX = 0.0f;
    float m_grabOffsetY = 0.0f;
    MoveStep m_moveStep;
    EndLook m_endLook;
};

} // namespace Tide
