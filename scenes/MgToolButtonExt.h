#pragma once
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <string>

namespace Tide {

class MgToolButtonListener;
struct SceneNodeRecord;

// The press-animated tool button some mini-games build from their scene nodes. A click runs the
// press effect (turn, move, resize or fade towards the pressed values over half the press duration,
// then back over the other half) and tells the game after the action delay; while the effect runs
// the button is busy and ignores the pointer. Hovering shows the work cursor and tells the game.
//
// A pressed value the game never set leaves its effect out: a button asked to move without a
// pressed position stays where it is rather than flying to the corner (likewise for size and angle).
class MgToolButtonExt : public Sprite, public ObjMouseListener {
public:
    // Effect flags, combined.
    enum Effect { kRotate = 1, kMove = 2, kResize = 4, kFade = 8 };
    // Timer ids: the effect turns back, the button is free again, the game acts.
    enum Timer { kTimerTurnBack = 0, kTimerFree = 1, kTimerAction = 2 };
    static constexpr float kDefaultDuration = 1.0f;
    static constexpr const wchar_t* kWorkCursor = L"ANIM_CURSOR_WORK";
    static constexpr const wchar_t* kArrowCursor = L"ANIM_CURSOR_ARROW";

    // Layer, picture, place and size come from `node`; the scene's loader queues the button. With
    // `idDigits` of at least 1 the id is the number the last that many characters of `name` make
    // (-1 when they make none), else -1.
    MgToolButtonExt(const std::string& name, ObjScene* scene, MgToolButtonListener* listener, int effects,
                    const SceneNodeRecord& node, int idDigits);

    void OnTimer(int id) override;

    // ---- Mouse ----

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // ---- Set-up by the game ----

    void SetId(int id) { m_id = id; }
    // The whole press, in seconds: half to the pressed values, half back.
    void SetDuration(float seconds) { m_duration = seconds; }
    // When the game is told of the click, in seconds after it.
    void SetActionDelay(float seconds) { m_actionDelay = seconds; }
    // Faded in while the button fades out (the fade effect); none by default.
    void SetPartner(BaseGameObj* partner) { m_partner = partner; }
    void SetPressedPosition(float x, float y);
    void SetPressedSize(float width, float height);
    void SetPressedAngle(float degrees);

    // ---- State ----

    int GetId() const { return m_id; }
    int GetEffects() const { return m_effects; }
    bool IsBusy() const { return m_busy; }
    float GetDuration() const { return m_duration; }
    float GetActionDelay() const { return m_actionDelay; }
    BaseGameObj* GetPartner() const { return m_partner; }
    float GetRestX() const { return m_restX; }
    float GetRestY() const { return m_restY; }
    float GetRestWidth() const { return m_restWidth; }
    float GetRestHeight() const { return m_restHeight; }
    float GetRestAngle() const { return m_restAngle; }

    // The number the last `digits` characters of `name` make, or -1 (also for `digits` below 1).
    static int TrailingId(const std::string& name, int digits);

private:
    // Runs the effects towards the pressed values, or back to the rest values, over half the press.
    void RunEffects(bool pressed);
    void SetCursor(const wchar_t* name);

    MgToolButtonListener* m_listener;
    int m_effects;
    float m_restX, m_restY, m_pressedX = 0.0f, m_pressedY = 0.0f;
    float m_restWidth, m_restHeight, m_pressedWidth = 0.0f, m_pressedHeight = 0.0f;
    float m_restAngle, m_pressedAngle = 0.0f;
    bool m_pressedPositionSet = false;
    bool m_pressedSizeSet = false;
    bool m_pressedAngleSet = false;
    BaseGameObj* m_partner = nullptr;
    float m_duration = kDefaultDuration;
    float m_actionDelay = 0.0f;
    int m_id;
    bool m_busy = false;
};

} // namespace Tide
