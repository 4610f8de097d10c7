#pragma once
#include "core/FPoint.h"
#include "content/bonus/CE_TempleRuinsMG.h"
#include "content/shared/UniversalDraggerLst.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <utility>
#include <vector>

namespace Tide {

// One of the six blue buttons the player drags: it knows the beams that start or end at it and
// moves their ends with it. While it glides (Skip, Reset) its beams follow it every tick; the
// glide's end stores where it stands.
class CE_TempleRuinsMG::Point : public Sprite, public ObjMouseListener, public UniversalDraggerLst {
public:
    static constexpr const char* kImage = "IMAGE_CE-TempleRuins_blue-button_f";
    static constexpr float kWidth = 68.0f;
    static constexpr float kHeight = 66.0f;
    static constexpr int kLayer = 10;

    // Queued in the owner's world at its start place.
    Point(CE_TempleRuinsMG* owner, int id, float x, float y);

    int GetId() const { return m_id; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    bool IsFollowing() const { return m_following; }
    FPoint GetSolution() const { return m_solution; }
    FPoint GetStart() const { return m_start; }
    void SetSolution(float x, float y) { m_solution = FPoint{x, y}; }
    FPoint GetPlace() const { return FPoint{GetX(), GetY()}; }

    // A beam that starts here (`isEnd` false) or ends here (true).
    void AddConnection(Laser* beam, bool isEnd) { m_connections.emplace_back(beam, isEnd); }
    void ForgetBeam(const Laser* beam);
    void UpdateBeams();

    // "point_x_%d" / "point_y_%d" of its id.
    void SavePosition();
    // Goes to the place read (UpdateBeams follows); the caller has checked it.
    void LoadPosition(const FPoint& place);

    // The drag.
    void SetDragOffset(float x, float y) { m_dragOffset = FPoint{x, y}; }
    // The pointer at (x, y): the button goes to it (kept on the floor) with its grip, its beams
    // follow, and a board with every target lit is solved.
    void DragTo(float x, float y);
    void OnDrop() override;

    // Glides (linear) to its solution or start place.
    void MoveToSolution(float seconds);
    void MoveToStart(float seconds);
    // A glide still running ends at once at its target; its place is stored.
    void FinishGlide();

    void Update(float now) override;
    void OnMoveFinished() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    void GlideTo(const FPoint& target, float seconds);
    void EndGlide();

    CE_TempleRuinsMG* m_owner;
    int m_id;
    std::vector<std::pair<Laser*, bool>> m_connections;
    bool m_shown = false;
    FPoint m_dragOffset{0.0f, 0.0f};
    FPoint m_solution{0.0f, 0.0f};
    FPoint m_start{0.0f, 0.0f};
    FPoint m_glideTarget{0.0f, 0.0f};
    bool m_following = false;
};

} // namespace Tide
