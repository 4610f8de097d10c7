/*
 * Runs one step object of the hidden-object panel. The constructor finds its pictures by name
 * suffix, and the panel then calls in to show, fly, hold or return it. Clicks are only passed on
 * to the panel, which decides what follows. StartFly and ReturnToPanel start timed moves whose
 * ends arrive in OnMoveFinished, which reports back to the panel. The state number in the profile
 * decides which pictures ShowInPanel shows, so SetState alone changes nothing on screen.
 */
#include "scenes/DynamicObject.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/EaseType.h"
#include "framework/StringManager.h"
#include "framework/Text.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicHidenScene.h"

#include <cmath>

namespace Tide {

namespace {

constexpr int kDynObjHudLevel = 4;
constexpr float kNoTime = 1.1920929e-7f; // 2 to the power -23
constexpr float kCellSize = 80.0f;
constexpr float kLabelWidth = 200.0f;
constexpr float kLabelHeight = 1.0f;
constexpr float kLabelRise = 40.0f;

// Accepts null, so callers can pass pictures that the scene does not have.
void FadeOrSet(BaseGameObj* obj, int alpha, float fadeTime) {
    if (obj != nullptr) obj->FadeTo(alpha, fadeTime, Linear);
}

} // namespace

DynamicObject::DynamicObject(DynamicHidenScene* scene, DynamicHidenPanel* panel, const std::string& name)
    : AnimSprite(scene), m_dynamicScene(scene), m_panel(panel), m_objectName(name) {
    mTypeTag = L"DynamicObject";
    SetSize(kCellSize, kCellSize);
    SetLayer(0);
    scene->AddToRender(this, kDynObjHudLevel);
    scene->AdoptHudObject(this);
    if (StringManager* strings = AppServices::GetStringManager())
        m_displayText = strings->GetString(StringToWString(name + "_i"));

    // The cast gives null both for a missing object and for one of another type, so the log below
    // covers both cases. The shadow is optional and is not checked.
    m_picture = dynamic_cast<AnimSprite*>(scene->FindObject(name + "_i"));
    m_silhouette = dynamic_cast<AnimSprite*>(scene->FindObject(name + "_is"));
    m_hidden = scene->FindObject(name + "_hi");
    m_shadow = scene->FindObject(name + "_his");
    if (m_picture == nullptr || m_silhouette == nullptr || m_hidden == nullptr)
        logMessage("Tide::DynamicObject : ERROR : step \"%s\" of scene \"%s\" lacks its %s%s%s picture; it "
                   "stays out of play.",
                   name.c_str(), scene->GetSceneName().c_str(), m_picture == nullptr ? "_i " : "",
                   m_silhouette == nullptr ? "_is " : "", m_hidden == nullptr ? "_hi" : "");

    // The panel pictures leave the scene picture for the HUD level and move with the cell.
    for (AnimSprite* part : {m_picture, m_silhouette}) {
        if (part == nullptr) continue;
        scene->MoveIntoHud(part);
        part->AttachTo(this, false, false, false, false, 0.0f, 0.0f);
    }
    // The silhouette, not the picture, is the cell's mouse target. It keeps that role when found,
    // although it is then faded to 0.
    if (m_silhouette != nullptr) m_silhouette->SetMouseListener(this);
    if (m_hidden != nullptr) {
        m_hidden->SetMouseListener(this);
        // Off until ShowInPanel meets the state kFindable.
        m_hidden->SetMouseEnabled(false);
    }

    // Both copies need the lookups above to be done: one starts as the hidden object in the scene,
    // the other as the panel picture.
    m_flySprite = MakeSprite(m_hidden);
    m_dragSprite = MakeSprite(m_picture);

    m_label = new Text(scene);
    m_label->mOrderKey = kLabelOrderKey;
    m_label->SetLayer(0);
    scene->AddToRender(m_label, kDynObjHudLevel);
    scene->AdoptHudObject(m_label);
    m_label->SetSize(kLabelWidth, kLabelHeight);
    m_label->SetAlignment(1);
    m_label->SetFont(std::string("FONT_MINION24"), -1.0f);
    m_label->SetOutlineFont(std::string("FONT_MINION24_OUTLINE"));
    m_label->SetColor(237, 217, 143, 255);
    m_label->SetText(m_displayText);
    m_label->SetVisible(false);
}

// Makes an invisible copy of `from` with this object as its action listener, so that the end of
// its move reaches OnMoveFinished. With a null `from` the sprite still exists, but gets no image,
// position or size here.
AnimSprite* DynamicObject::MakeSprite(BaseGameObj* from) {
    auto* sprite = new AnimSprite(m_dynamicScene);
    sprite->mOrderKey = kSpriteOrderKey;
    sprite->SetLayer(0);
    if (from != nullptr) {
        bool found = false;
        const SceneNodeRecord node = m_dynamicScene->FindNode(m_dynamicScene->GetObjectName(from), found);
        if (found) sprite->SetImage(node.imageId);
        sprite->SetPosition(from->GetX(), from->GetY());
        sprite->SetSize(from->GetWidth(), from->GetHeight());
    }
    sprite->SetAlpha(0);
    sprite->SetActionListener(this);
    m_dynamicScene->AddToRender(sprite, kDynObjHudLevel);
    m_dynamicScene->AdoptHudObject(sprite);
    return sprite;
}

void DynamicObject::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    // The angle is computed afresh from the sprite's time, not added up: 30 degrees at time 0,
    // then between 30 and -30, with a full swing every 2 pi / 15, about 0.42.
    if (m_returning && m_dragSprite != nullptr)
        m_dragSprite->SetRotation(kWobbleDegrees * std::cos(kWobbleSpeed * m_dragSprite->GetTime()));
}

// ---- State ----

int DynamicObject::GetState() const {
    // The object's name is itself the profile key, so two objects with one name would share a
    // state. Nothing is cached here.
    return GetProfileInt(StringToWString(m_objectName), kNotFindable);
}

void DynamicObject::SetState(int state) {
    SetProfileInt(StringToWString(m_objectName), state);
}

// ---- Mouse ----

void DynamicObject::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    if (obj == m_hidden && m_hidden != nullptr) {
        // No state is checked here: SetHiddenClickable decides beforehand whether the hidden
        // object can be clicked.
        m_panel->OnObjectFound(this);
        return;
    }
    // Only a found object can be picked up, not a used one, and only while the panel holds nothing
    // else.
    if (obj == m_silhouette && m_silhouette != nullptr && GetState() == kFound && !m_panel->HasSelection())
        m_panel->Select(this, x, y);
}

void DynamicObject::OnMouseEnter(BaseGameObj* obj) {
    if (obj != m_silhouette || m_panel->HasSelection() || m_label == nullptr) return;
    // The enter event brings no coordinates, so the scene's last pointer position stands in for
    // them.
    const FPoint pointer = m_dynamicScene->GetLastMousePosition();
    m_label->SetPosition(pointer.x, pointer.y - kLabelRise);
    m_label->SetVisible(true);
}

void DynamicObject::OnMouseMove(BaseGameObj* obj, float x, float y) {
    if (obj != m_silhouette || m_label == nullptr) return;
    // An object can be picked up while the pointer is already on a cell, with no new enter event,
    // so the move has to hide the label too.
    if (m_panel->HasSelection()) {
        m_label->SetVisible(false);
        return;
    }
    m_label->SetPosition(x, y - kLabelRise);
    m_label->SetVisible(true);
}

void DynamicObject::OnMouseLeave(BaseGameObj* obj) {
    if (obj == m_silhouette) HideLabel();
}

void DynamicObject::HideLabel() {
    if (m_label != nullptr) m_label->SetVisible(false);
}

// ---- Panel view ----

void DynamicObject::SetHiddenClickable(bool clickable) {
    if (m_hidden != nullptr && m_hidden->IsMouseEnabled() != clickable) m_hidden->SetMouseEnabled(clickable);
}

// Leaves the hidden object's own mouse switch alone; each caller turns that off first through
// SetHiddenClickable.
void DynamicObject::FadeHiddenOut() {
    if (m_hidden != nullptr) m_hidden->FadeTo(0, 0.0f, Linear);
    if (m_shadow != nullptr) {
        m_shadow->FadeTo(0, 0.0f, Linear);
        m_shadow->SetMouseEnabled(false);
    }
}

void DynamicObject::ShowInPanel(float fadeTime) {
    const int state = GetState();
    if (m_silhouette != nullptr) m_silhouette->SetMouseEnabled(true);
    if (state == kNotFindable || state == kFindable) {
        FadeOrSet(m_silhouette, 255, fadeTime);
        FadeOrSet(m_picture, 0, fadeTime);
        SetHiddenClickable(state == kFindable);
        return;
    }
    // Found and used objects look the same in the panel; the difference shows only when the
    // silhouette is clicked.
    FadeOrSet(m_silhouette, 0, fadeTime);
    FadeOrSet(m_picture, 255, fadeTime);
    SetHiddenClickable(false);
    FadeHiddenOut();
}

void DynamicObject::HideFromPanel(float fadeTime) {
    if (m_silhouette != nullptr) m_silhouette->SetMouseEnabled(false);
    SetHiddenClickable(false);
    FadeOrSet(m_silhouette, 0, fadeTime);
    FadeOrSet(m_picture, 0, fadeTime);
    HideLabel();
    // Relies on the order of State: kFound (2) and kUsed (3) both pass. The scene picture of a
    // found object thus goes even if its cell is not in view.
    if (GetState() >= kFound) FadeHiddenOut();
}

void DynamicObject::MoveToCell(int index, float moveTime) {
    const FPoint cell = DynamicHidenPanel::CellPosition(index);
    if (moveTime <= kNoTime)
        SetPosition(cell.x, cell.y);
    else
        MoveToEased(Linear, moveTime, cell.x, cell.y);
}

// ---- Finding, holding, dropping ----

void DynamicObject::StartFly() {
    // The sprite has waited at the hidden object's place since construction. Position and size
    // change over the same half second, so it lands at the size of the panel picture. The state is
    // not touched here; the panel hears of the landing through OnObjectArrived.
    if (m_flySprite != nullptr) {
        m_flySprite->SetAlpha(255);
        m_dynamicScene->BringToFront(m_flySprite);
        const float width = m_picture != nullptr ? m_picture->GetWidth() : GetWidth();
        const float height = m_picture != nullptr ? m_picture->GetHeight() : GetHeight();
        m_flySprite->MoveToEased(Linear, kFlySeconds, GetX(), GetY());
        m_flySprite->SizeTo(kFlySeconds, Linear, width, height);
    }
    SetHiddenClickable(false);
    FadeHiddenOut();
}

void DynamicObject::Pick(float x, float y) {
    HideLabel();
    if (m_dragSprite != nullptr) {
        m_dragSprite->SetPosition(x, y);
        m_dragSprite->SetAlpha(255);
        m_dynamicScene->BringToFront(m_dragSprite);
    }
    // Swaps the cell's pictures without a fade; OnMoveFinished swaps them back after a return.
    if (m_picture != nullptr) m_picture->SetAlpha(0);
    if (m_silhouette != nullptr) m_silhouette->SetAlpha(255);
}

void DynamicObject::FollowPointer(float x, float y) {
    // Pointer moves are ignored on the way home, or they would pull the sprite off its path.
    if (!m_returning && m_dragSprite != nullptr) m_dragSprite->SetPosition(x, y);
}

void DynamicObject::SetDragAlpha(int alpha) {
    if (m_dragSprite != nullptr) m_dragSprite->SetAlpha(alpha);
}

void DynamicObject::ReturnToPanel() {
    // With nothing to animate, the return is reported at once, so the panel still gets its
    // OnReturned.
    if (m_dragSprite == nullptr) {
        m_panel->OnReturned(this);
        return;
    }
    // This flag starts the wobble, stops FollowPointer and lets OnMoveFinished accept the end of
    // the move.
    m_returning = true;
    const float x = m_picture != nullptr ? m_picture->GetX() : GetX();
    const float y = m_picture != nullptr ? m_picture->GetY() : GetY();
    m_dragSprite->MoveToEased(Linear, kReturnSeconds, x, y);
}

void DynamicObject::OnMoveFinished(BaseGameObj* obj) {
    if (obj == m_flySprite && m_flySprite != nullptr) {
        m_panel->OnObjectArrived(this);
        return;
    }
    if (obj != m_dragSprite || m_dragSprite == nullptr || !m_returning) return;
    m_returning = false;
    // The last wobble angle would otherwise remain on the sprite for the next pick.
    m_dragSprite->SetRotation(m_picture != nullptr ? m_picture->GetRotation() : 0.0f);
    m_dragSprite->SetAlpha(0);
    if (m_picture != nullptr) m_picture->SetAlpha(255);
    if (m_silhouette != nullptr) m_silhouette->SetAlpha(0);
    // Comes last, so the panel finds the cell restored and IsReturning() already false.
    m_panel->OnReturned(this);
}

} // namespace Tide
