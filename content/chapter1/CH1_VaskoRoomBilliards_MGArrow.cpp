/*
 * Draws the aim with two sprites, the shaft itself and a separate head, which Show and Hide fade
 * together and Aim turns and places without touching their opacity.
 */
#include "content/chapter1/CH1_VaskoRoomBilliards_MGArrow.h"

#include "content/shared/MiniGamePieces.h"

#include <cmath>
#include <numbers>

namespace Tide {

CH1_VaskoRoomBilliards_MG::Arrow::Arrow(CH1_VaskoRoomBilliards_MG* scene) : Sprite(scene) {
    mTypeTag = L"CH1_VaskoRoomBilliards_MG::Arrow";
    scene->AddToRender(this, 1);
    SetImage(std::string(kShaftImage));
    SetSize(kShaftWidth, kShaftHeight);
    SetAlpha(0);
    m_head = new Sprite(scene);
    scene->AddToRender(m_head, 1);
    m_head->SetImage(std::string(kHeadImage));
    m_head->SetSize(kHeadWidth, kHeadHeight);
    m_head->SetAlpha(0);
}

void CH1_VaskoRoomBilliards_MG::Arrow::Show(float seconds) {
    FadeTo(255, seconds, 0);
    m_head->FadeTo(255, seconds, 0);
}

void CH1_VaskoRoomBilliards_MG::Arrow::Hide(float seconds) {
    FadeTo(0, seconds, 0);
    m_head->FadeTo(0, seconds, 0);
}

float CH1_VaskoRoomBilliards_MG::Arrow::Aim(const FPoint& start, const FPoint& end) {
    const FPoint d = NormalizeVector2(end.x - start.x, end.y - start.y);
    float length = std::sqrt((end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y));
    FPoint tip = end;
    if (length > kShaftHeight) {
        tip = FPoint{start.x + kShaftHeight * d.x, start.y + kShaftHeight * d.y};
        length = kShaftHeight;
    }
    const float shown = length / kShaftHeight;
    CropToBottom(shown);
    // Half the shown length plus this shift comes to 66 for every pull, so the shaft's position
    // stays 66 from the start along the aim: a pull of 66 gives 33 + 33.
    const float shift = (1.0f - shown) * (kShaftHeight / 2.0f);
    SetPosition((start.x + tip.x) / 2.0f + shift * d.x, (start.y + tip.y) / 2.0f + shift * d.y);
    float radians = std::acos(d.x);
    // acos covers only 0 to 180 degrees, so an aim with negative y needs the other half circle:
    // (0, -1) gives 90, becomes 270 and ends as 360 with the quarter turn.
    if (d.y < 0.0f) radians = 2.0f * std::numbers::pi_v<float> - radians;
    const float degrees = radians * 180.0f / std::numbers::pi_v<float> + 90.0f;
    SetRotation(degrees);
    m_head->SetRotation(degrees);
    m_head->SetPosition(tip.x, tip.y);
    return shown;
}

} // namespace Tide
