#pragma once
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One field of the fairway chart. It is never placed in the scene: it keeps the field's colour and
// listens to the field's picture, which it tints; a field with a piece of the route shows that piece
// while its colour is right.
class CH1_VaskoRoom_FarvaterMG::Frame : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kRouteFade = 0.25f;

    Frame(CH1_VaskoRoom_FarvaterMG* scene, int number, int targetColor, int savedColor, bool hasRoute);

    void SetColor(int code);
    void SetMouseEnabled(bool enabled) override;
    bool IsRight() const { return m_color == m_targetColor; }

    int GetNumber() const { return m_number; }
    int GetColor() const { return m_color; }
    int GetTargetColor() const { return m_targetColor; }
    bool HasRoute() const { return m_hasRoute; }
    BaseGameObj* GetPicture() const { return m_picture; }
    BaseGameObj* GetRoute() const { return m_route; }

    // Any press on the picture paints it.
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

private:
    CH1_VaskoRoom_FarvaterMG* m_owner;
    bool m_hasRoute;
    int m_color = 0;
    int m_targetColor;
    int m_number;
    BaseGameObj* m_picture = nullptr;
    BaseGameObj* m_route = nullptr;
};

} // namespace Tide
