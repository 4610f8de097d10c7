/*
 * Lets the player carry a piece from one stock to an empty slot and shows how many are left. A
 * press starts the drag, moves update the pictures and the slot preview, and a release either
 * fills a slot or sends the piece home. m_atRest is 0 for the length of a drag, and the handlers
 * test it to tell the two states apart. The two shadows belong to the scene and are shared by the
 * stocks, so a release has to hide them again.
 */
#include "content/chapter1/CH1_Dam_MiniGameGamePartDragger.h"

#include "content/chapter1/CH1_Dam_MiniGameWayPoint.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"

namespace Tide {

namespace {

constexpr float kBoardX = 640.0f;
constexpr float kBoardY = 300.0f;
constexpr float kBoardWidth = 1280.0f;
constexpr float kBoardHeight = 645.0f;
constexpr float kTensOffsetX = 96.0f;
constexpr float kTensOffsetY = 4.0f;
constexpr float kUnitsOffsetX = 108.0f;
constexpr float kUnitsOffsetY = 6.0f;

void Fade(BaseGameObj* obj, int alpha, float seconds) {
    if (obj != nullptr) obj->FadeTo(alpha, seconds, Linear);
}

} // namespace

// Takes over layer, place, image and rotation but not alpha, which the constructor sets to 0 for
// its copies.
AnimSprite* CH1_Dam_MiniGame::GamePartDragger::Copy(CH1_Dam_MiniGame* scene, AnimSprite* from) {
    auto* copy = new AnimSprite(scene);
    scene->AddToRender(copy, 0);
    copy->Place(from->GetLayer(), from->GetX(), from->GetY(), from->GetWidth(), from->GetHeight());
    copy->SetImage(from->GetImageId());
    copy->SetRotation(from->GetRotation());
    return copy;
}

CH1_Dam_MiniGame::GamePartDragger::GamePartDragger(CH1_Dam_MiniGame* scene, int index, int kind, int initialStock,
                                                   AnimSprite* horizontal, AnimSprite* vertical)
    : BaseGameObj(scene), m_index(index), m_initialStock(initialStock), m_stock(initialStock), m_scene(scene),
      m_kind(kind) {
    mTypeTag = L"CH1_Dam_MiniGame::GamePartDragger";
    // The horizontal sprite is copied twice, so one copy can stay at the stock while the other
    // follows the pointer.
    m_stockPicture = Copy(scene, horizontal);
    m_horizontalDrag = Copy(scene, horizontal);
    m_verticalDrag = Copy(scene, vertical);
    m_stockPicture->SetAlpha(0);
    m_horizontalDrag->SetAlpha(0);
    m_verticalDrag->SetAlpha(0);
    scene->AddToRender(this, 0);
    Place(m_stockPicture->GetLayer(), m_stockPicture->GetX(), m_stockPicture->GetY(), m_stockPicture->GetWidth(),
          m_stockPicture->GetHeight());
    SetMouseListener(this);
    SetClickable(true);
    for (AnimSprite** digit : {&m_tens, &m_units}) {
        *digit = new AnimSprite(scene);
        scene->AddToRender(*digit, 0);
        (*digit)->SetLayer(kDigitLayer);
        (*digit)->SetAlpha(0);
    }
    m_tens->SetPosition(m_stockPicture->GetX() + kTensOffsetX, m_stockPicture->GetY() + kTensOffsetY);
    m_units->SetPosition(m_stockPicture->GetX() + kUnitsOffsetX, m_stockPicture->GetY() + kUnitsOffsetY);
}

// ---- The count ----

void CH1_Dam_MiniGame::GamePartDragger::ShowDigit(AnimSprite* sprite, int digit) {
    // If the sprite or the scene's digit picture is null, the old image stays.
    AnimSprite* picture = m_scene->GetDigit(digit);
    if (sprite == nullptr || picture == nullptr) return;
    sprite->SetImage(picture->GetImageId());
    sprite->SetSize(picture->GetWidth(), picture->GetHeight());
}

void CH1_Dam_MiniGame::GamePartDragger::UpdateStock(float fade) {
    if (m_stock > 0) {
        SetMouseEnabled(true);
        Fade(m_stockPicture, 255, fade);
    } else {
        SetMouseEnabled(false);
        Fade(m_stockPicture, 0, fade);
    }
    // A count below ten uses the tens sprite alone: 7 shows as 7 there and the units fade out. A
    // negative count shows as 0.
    if (m_stock < 10) {
        ShowDigit(m_tens, m_stock < 0 ? 0 : m_stock);
        Fade(m_tens, 255, fade);
        Fade(m_units, 0, fade);
    } else {
        // 42 gives 4 and 2. The remainder keeps the digit within 0 to 9, so 123 would show as 23.
        ShowDigit(m_tens, (m_stock / 10) % 10);
        ShowDigit(m_units, m_stock % 10);
        Fade(m_tens, 255, fade);
        Fade(m_units, 255, fade);
    }
}

// ---- The drag ----

void CH1_Dam_MiniGame::GamePartDragger::MoveDrag(float x, float y) {
    // Both orientations and both shadows move, including the hidden ones, so a change of
    // orientation appears at the pointer.
    m_horizontalDrag->SetPosition(x, y);
    m_verticalDrag->SetPosition(x, y);
    for (bool vertical : {false, true})
        if (AnimSprite* shadow = m_scene->GetShadow(vertical))
            shadow->SetPosition(x + kShadowOffset, y + kShadowOffset);
}

void CH1_Dam_MiniGame::GamePartDragger::OnMouseDown(BaseGameObj* /*obj*/, float x, float y, int button,
                                                    int clicks) {
    if (button != 0 || clicks != 1 || m_atRest == 0 || m_stock <= 0) return;
    // The last piece is now in the hand, so the stock looks empty, though m_stock still counts it
    // until a drop succeeds.
    if (m_stock <= 1) Fade(m_stockPicture, 0, 0.3f);
    m_stockPicture->SetHighlight(false);
    m_scene->SetOtherStocksEnabled(this, false, 0.0f);
    m_horizontalDrag->SetLayer(kDragLayer);
    m_verticalDrag->SetLayer(kDragLayer);
    for (bool vertical : {false, true})
        if (AnimSprite* shadow = m_scene->GetShadow(vertical)) shadow->SetLayer(kShadowLayer);
    Fade(m_horizontalDrag, 255, 0.4f);
    Fade(m_scene->GetShadow(false), 255, 0.4f);
    MoveDrag(x, y);
    m_verticalDrag->FadeTo(0, 0.0f, Linear);
    m_atRest = 0;
    m_hovered = nullptr;
    // For the drag the dragger itself covers a 1280 by 645 rectangle instead of the stock
    // picture's; ShrinkBack restores it.
    Place(0, kBoardX, kBoardY, kBoardWidth, kBoardHeight);
    PlaySound(kInsertSound);
}

void CH1_Dam_MiniGame::GamePartDragger::OnMouseDrag(BaseGameObj* /*obj*/, float x, float y) {
    if (m_atRest != 0) return;
    MoveDrag(x, y);
    WayPoint* slot = m_scene->EmptySlotAt(x, y);
    // Fades and previews start only when the slot under the pointer changes, not on each move.
    if (slot == m_hovered) return;
    if (m_hovered != nullptr) m_hovered->EndPreview(0.1f);
    m_hovered = slot;
    // Off the slots the piece keeps the orientation of the last slot it was over.
    if (slot == nullptr) return;
    const bool vertical = slot->IsVertical();
    Fade(GetDragPicture(vertical), 255, 0.1f);
    Fade(m_scene->GetShadow(vertical), 255, 0.1f);
    Fade(GetDragPicture(!vertical), 0, 0.1f);
    Fade(m_scene->GetShadow(!vertical), 0, 0.1f);
    slot->ShowPreview(GetDragPicture(vertical));
}

void CH1_Dam_MiniGame::GamePartDragger::OnMouseUp(BaseGameObj* /*obj*/, float x, float y, int button,
                                                  int /*clicks*/) {
    if (button != 0 || m_atRest != 0) return;
    m_scene->SetOtherStocksEnabled(this, true, 0.0f);
    m_scene->SetGuiLevel(1);
    // The delay of 0.45 s outlasts the 0.3 s fades and the flight home started below.
    m_scene->SetGuiLevelDelayed(0, 0.45f);
    Fade(m_horizontalDrag, 0, 0.3f);
    Fade(m_verticalDrag, 0, 0.3f);
    Fade(m_scene->GetShadow(false), 0, 0.1f);
    Fade(m_scene->GetShadow(true), 0, 0.1f);
    m_horizontalDrag->SetLayer(kRestDragLayer);
    m_verticalDrag->SetLayer(kRestDragLayer);
    for (bool vertical : {false, true})
        if (AnimSprite* shadow = m_scene->GetShadow(vertical)) shadow->SetLayer(kRestShadowLayer);
    // Runs before the drop is decided: a miss needs the picture back, while a successful drop of
    // the last piece hides it again through UpdateStock.
    if (m_stock <= 1) Fade(m_stockPicture, 255, 0.3f);
    WayPoint* slot = m_scene->EmptySlotAt(x, y);
    // A preview on the slot that receives the piece is not ended here, as PlacePiece follows on
    // that same slot.
    if (m_hovered != nullptr && m_hovered != slot) m_hovered->EndPreview(0.1f);
    m_hovered = nullptr;
    if (slot != nullptr) {
        // The drop is taken: the input waits for the check that follows the piece.
        m_scene->SetGuiLevel(1);
        // The count falls only here, so a missed drop costs nothing. Going from 1 to 0 also makes
        // UpdateStock switch off this stock's mouse input.
        --m_stock;
        UpdateStock(0.4f);
        slot->PlacePiece(m_kind, 0.3f);
        m_scene->OnPiecePlaced(slot);
    } else {
        // After a miss the pictures glide back to the stock while they fade; after a hit they fade
        // where they were released.
        const float homeX = m_stockPicture->GetX();
        const float homeY = m_stockPicture->GetY();
        m_horizontalDrag->MoveToEased(0, 0.3f, homeX, homeY);
        m_verticalDrag->MoveToEased(0, 0.3f, homeX, homeY);
        for (bool vertical : {false, true})
            if (AnimSprite* shadow = m_scene->GetShadow(vertical)) shadow->MoveToEased(0, 0.3f, homeX, homeY);
    }
    ShrinkBack();
}

// Both outcomes of a release end here. Until m_atRest is 1 again, OnMouseDown refuses a new drag.
void CH1_Dam_MiniGame::GamePartDragger::ShrinkBack() {
    Place(m_stockPicture->GetLayer(), m_stockPicture->GetX(), m_stockPicture->GetY(), m_stockPicture->GetWidth(),
          m_stockPicture->GetHeight());
    m_atRest = 1;
}

void CH1_Dam_MiniGame::GamePartDragger::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (m_atRest != 0) m_stockPicture->SetHighlight(true);
}

void CH1_Dam_MiniGame::GamePartDragger::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (m_atRest != 0) m_stockPicture->SetHighlight(false);
}

} // namespace Tide
