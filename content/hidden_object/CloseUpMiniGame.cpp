/*
 * Runs a four-wheel number lock laid over the table scene. A press on an arrow's sprite reaches
 * its Buttons object, which finds the CellNumber of the same column; that steps its value, saves
 * it in the scene and has the close-up compare the saved values with the solution. The constructor
 * makes only the backdrop and the picture, so Build has to follow it before there are wheels to
 * turn. A win, the close button and a press on the backdrop all go through BeginClose, whose
 * timers fade the sprites and then call Close. Discard takes the same objects down without
 * reporting to the scene.
 */
#include "content/hidden_object/CloseUpMiniGame.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CH3_AncestorsHall_TableHO.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"

#include <cstdio>

namespace Tide {

namespace {

// A null image marks a digit: its picture depends on the wheel's value, so GetElementImage works
// it out instead of reading it here.
struct CodeCloseUpElement {
    float x, y, width, height;
    const char* image;
};

// The element table: centre, size and image of the elements 0..13; 14..17 are images only.
constexpr CodeCloseUpElement kCodeCloseUpElements[] = {
    {738.0f, 277.0f, 396.0f, 406.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_cu-background_f"},
    {862.0f, 139.0f, 92.0f, 90.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_button-close-light_lm2"},
    {673.0f, 235.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-top-normal_f"},
    {716.0f, 235.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-top-normal_f"},
    {758.0f, 235.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-top-normal_f"},
    {800.0f, 235.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-top-normal_f"},
    {673.0f, 323.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-bottom-normal_f"},
    {716.0f, 323.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-bottom-normal_f"},
    {758.0f, 323.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-bottom-normal_f"},
    {801.0f, 323.0f, 28.0f, 26.0f, "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-bottom-normal_f"},
    {672.0f, 277.0f, 20.0f, 30.0f, nullptr},
    {716.0f, 277.0f, 20.0f, 30.0f, nullptr},
    {758.0f, 277.0f, 20.0f, 30.0f, nullptr},
    {800.0f, 277.0f, 20.0f, 30.0f, nullptr},
};
// Counted from the table, 14 at present. The image-only indices below start right after the last
// row, so a row added to the table would take over index 14 and they would have to move up.
constexpr int kCodeCloseUpPlaced = int(sizeof kCodeCloseUpElements / sizeof kCodeCloseUpElements[0]);
// Wheel columns count from 1, so a digit's row is 9 + column: column 1 is row 10 and column 4 is
// row 13.
constexpr int kCodeCloseUpFirstDigit = 10;
constexpr int kCodeCloseUpArrowUpPressed = 14;
constexpr int kCodeCloseUpArrowDownPressed = 15;
constexpr int kCodeCloseUpArrowUpLit = 16;
constexpr int kCodeCloseUpArrowDownLit = 17;
constexpr float kCodeCloseUpLightFade = 0.25f;

// Places a sprite of the close-up by its element.
void PlaceElement(Sprite* sprite, int index) {
    // For an index outside the table both getters return false and write nothing, and the sprite
    // keeps the position and size it had.
    FPoint centre{}, size{};
    if (CloseUpMiniGame::GetElementPos(index, centre)) sprite->SetPosition(centre.x, centre.y);
    if (CloseUpMiniGame::GetElementSize(index, size)) sprite->SetSize(size.x, size.y);
}

} // namespace

// ---- The element table ----

bool CloseUpMiniGame::GetElementPos(int index, FPoint& centre) {
    if (index < 0 || index >= kCodeCloseUpPlaced) return false;
    centre = FPoint{kCodeCloseUpElements[index].x, kCodeCloseUpElements[index].y};
    return true;
}

bool CloseUpMiniGame::GetElementSize(int index, FPoint& size) {
    if (index < 0 || index >= kCodeCloseUpPlaced) return false;
    size = FPoint{kCodeCloseUpElements[index].width, kCodeCloseUpElements[index].height};
    return true;
}

std::string CloseUpMiniGame::GetElementImage(int index, int value) {
    // The digits are handled before the table lookup because their rows hold a null image, and a
    // std::string must not be built from null.
    if (index >= kCodeCloseUpFirstDigit && index < kCodeCloseUpPlaced) {
        if (value < 1 || value > 9) return "";
        char id[64];
        // Value 7 gives "IMAGE_CH3-AncestorsHall-CUinsideHO_7_f", 38 characters. A format longer
        // than the buffer would be cut short by snprintf, not written past its end.
        std::snprintf(id, sizeof id, kDigitImageFormat, value);
        return id;
    }
    if (index >= 0 && index < kCodeCloseUpPlaced) return kCodeCloseUpElements[index].image;
    switch (index) {
    case kCodeCloseUpArrowUpPressed:
        return "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-top-push_f";
    case kCodeCloseUpArrowDownPressed:
        return "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-bottom-push_f";
    case kCodeCloseUpArrowUpLit:
        return "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-top-light_f";
    case kCodeCloseUpArrowDownLit:
        return "IMAGE_CH3-AncestorsHall-CUinsideHO_texture-arrow-bottom-light_f";
    default:
        return "";
    }
}

// ---- The close-up ----

CloseUpMiniGame::CloseUpMiniGame(CH3_AncestorsHall_TableHO* scene) : Sprite(scene), m_scene(scene) {
    mTypeTag = L"CloseUpMiniGame";
    SetName("CodeCloseUp_backdrop");
    scene->AddToRender(this, kGuiLevel);
    SetSize(1280.0f, 768.0f);
    // Positions are centres, so 1280 by 768 around 640, 384 reaches from 0, 0 to 1280, 768.
    SetPosition(640.0f, 384.0f);
    // Starts at alpha 0, like the picture below, so that the FadeTo calls at the end have
    // something to fade in from.
    SetAlpha(0);
    SetImage(kBackdropImage);
    SetMouseListener(this);
    SetClickable(true);

    m_picture = new Sprite(scene);
    m_picture->SetName("CodeCloseUp_picture");
    scene->AddToRender(m_picture, kGuiLevel);
    PlaceElement(m_picture, 0);
    m_picture->SetAlpha(0);
    m_picture->SetImage(GetElementImage(0));
    // Clicks on the picture stay there and do not close the close-up.
    m_picture->SetClickable(true);

    FadeTo(kBackdropAlpha, kFadeTime, Linear);
    m_picture->FadeTo(255, kFadeTime, Linear);
    // CheckSolved later raises this level to 3, and Close sets it back to 0.
    scene->SetGuiLevel(kGuiLevel);
}

// The objects are removed through the scene; the lists only point at them.
CloseUpMiniGame::~CloseUpMiniGame() {
    // Discard sets m_sceneGone, which keeps the destructor from calling into a scene that is being
    // torn down.
    if (!m_sceneGone) m_scene->OnCodeCloseUpClosed(this);
}

void CloseUpMiniGame::Discard() {
    m_sceneGone = true;
    // Makes a later call of Close return at its first line, before it touches the scene.
    m_closed = true;
    m_picture->Remove();
    for (CellNumber* cell : m_cells)
        cell->Remove();
    for (Buttons* button : m_buttons)
        button->Remove();
    m_cells.clear();
    m_buttons.clear();
    Remove();
}

void CloseUpMiniGame::Build() {
    // Columns run from 1 because they double as the slot numbers of the scene and as offsets into
    // the element table. Call this once: a second call would add a second set of wheels and
    // buttons.
    for (int column = 1; column <= kWheels; ++column)
        m_cells.push_back(new CellNumber(this, column));
    for (int column = 1; column <= kWheels; ++column)
        m_buttons.push_back(new Buttons(this, column, kArrowUp));
    for (int column = 1; column <= kWheels; ++column)
        m_buttons.push_back(new Buttons(this, column, kArrowDown));
    m_buttons.push_back(new Buttons(this, 0, kClose));
}

CloseUpMiniGame::CellNumber* CloseUpMiniGame::FindCell(int column) const {
    CellNumber* found = nullptr;
    for (CellNumber* cell : m_cells)
        if (cell->GetColumn() == column) found = cell;
    return found;
}

CloseUpMiniGame::Buttons* CloseUpMiniGame::FindButton(int column, int kind) const {
    Buttons* found = nullptr;
    for (Buttons* button : m_buttons)
        if (button->GetColumn() == column && button->GetKind() == kind) found = button;
    return found;
}

void CloseUpMiniGame::CheckSolved() {
    // Reads the values saved in the scene, not those held by the wheels. Wheels count from 1 and
    // kSolution from 0, so wheel 3 is compared with kSolution[2], which is 7.
    for (int wheel = 1; wheel <= kWheels; ++wheel)
        if (m_scene->GetSlotValue(wheel) != kSolution[wheel - 1]) return;
    // The sprites stay on level 2, so moving the scene to 3 shuts them off during the wait.
    // IsClosing cannot do that yet, because m_closing is set only when the win timer reaches
    // BeginClose.
    m_scene->SetGuiLevel(kWonGuiLevel);
    SetSceneBool(CH3_AncestorsHall_TableHO::kCodeSolvedKey, true);
    SetTimer(kWonWait, kWonTimer);
}

void CloseUpMiniGame::BeginClose() {
    // Lets the first request through; a second press during the fade would otherwise start the
    // timers again.
    if (m_closing) return;
    m_closing = true;
    SetTimer(0.0f, kFadeTimer);
    // Both timers count from the same moment: the fade begins at 0 and takes 0.2 s, and Close
    // comes at 0.2 s, when the sprites are due to reach alpha 0.
    SetTimer(kFadeTime, kCloseTimer);
}

void CloseUpMiniGame::OnTimer(int id) {
    switch (id) {
    case kWonTimer:
        // This only starts the timers, so SetSafeUnlocked still runs ahead of Close, and the
        // RestoreState call there finds the scene already told of the win.
        BeginClose();
        m_scene->SetSafeUnlocked();
        break;
    case kFadeTimer:
        m_picture->FadeTo(0, kFadeTime, Linear);
        // The wheel and button objects are at alpha 0 all along; what has to fade is the sprite
        // each of them holds.
        for (CellNumber* cell : m_cells)
            cell->GetDigit()->FadeTo(0, kFadeTime, Linear);
        for (Buttons* button : m_buttons)
            button->GetSprite()->FadeTo(0, kFadeTime, Linear);
        FadeTo(0, kFadeTime, Linear);
        break;
    case kCloseTimer:
        Close();
        PlaySound(kOpenSound);
        break;
    default:
        break;
    }
}

void CloseUpMiniGame::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                  int /*clicks*/) {
    // Any mouse button and any click count will do here, while Buttons::OnMouseDown takes only a
    // single press of button 0.
    BeginClose();
}

void CloseUpMiniGame::Close() {
    if (m_closed) return;
    m_closed = true;
    // Covers a Close that did not come through BeginClose: a late press then finds the flag set
    // and starts no timers.
    m_closing = true;
    m_scene->SetGuiLevel(0);
    m_picture->Remove();
    // Each wheel and button takes its visible sprite along in its own Remove, so the sprites need
    // no separate calls here.
    for (CellNumber* cell : m_cells)
        cell->Remove();
    for (Buttons* button : m_buttons)
        button->Remove();
    m_cells.clear();
    m_buttons.clear();
    m_scene->OnCodeCloseUpClosed(this);
    m_scene->RestoreState(0.25f);
    Remove();
}

// ---- A wheel ----

CloseUpMiniGame::CellNumber::CellNumber(CloseUpMiniGame* owner, int column)
    : Sprite(owner->GetTableScene()), m_owner(owner), m_column(column) {
    mTypeTag = L"CloseUpMiniGame::CellNumber";
    CH3_AncestorsHall_TableHO* scene = owner->GetTableScene();
    // On the scene's list so that the scene deletes it; it has no picture and draws nothing.
    scene->AddToRender(this, kGuiLevel);
    SetAlpha(0);
    m_digit = new Sprite(scene);
    m_digit->SetName("CodeCloseUp_digit_" + std::to_string(column));
    scene->AddToRender(m_digit, kGuiLevel);
    // Wheel 3, for example, uses row 12 and lands at 758, 277.
    PlaceElement(m_digit, 9 + column);
    m_value = scene->GetSlotValue(column);
    m_digit->SetImage(GetElementImage(9 + column, m_value));
}

CloseUpMiniGame::CellNumber::~CellNumber() = default;

void CloseUpMiniGame::CellNumber::Remove() {
    // Calling this twice does no harm. The digit goes along below because it is a separate object
    // on the scene's list and would otherwise stay on screen.
    if (IsRemoved()) return;
    Sprite::Remove();
    if (m_digit != nullptr) m_digit->Remove();
}

void CloseUpMiniGame::CellNumber::Step(int kind) {
    int value = m_value;
    if (kind == kArrowUp)
        value = value == 9 ? 1 : value + 1;
    else if (kind == kArrowDown)
        value = value == 1 ? 9 : value - 1;
    SetValue(value);
    // Saved before the check because CheckSolved reads the slots. With 6, 2, 7 set and wheel 4
    // going from 4 to 5, the check would still see 4 if these two calls were swapped.
    m_owner->GetTableScene()->SetSlotValue(m_column, m_value);
    m_owner->CheckSolved();
}

void CloseUpMiniGame::CellNumber::SetValue(int value) {
    // Changes the wheel and its picture only; saving the value in the scene is left to Step.
    if (value < 1 || value > 9) return;
    m_value = value;
    m_digit->SetImage(GetElementImage(9 + m_column, value));
}

// ---- A button ----

CloseUpMiniGame::Buttons::Buttons(CloseUpMiniGame* owner, int column, int kind)
    : Sprite(owner->GetTableScene()), m_owner(owner), m_column(column), m_kind(kind) {
    mTypeTag = L"CloseUpMiniGame::Buttons";
    CH3_AncestorsHall_TableHO* scene = owner->GetTableScene();
    scene->AddToRender(this, kGuiLevel);
    SetAlpha(0);
    m_sprite = new Sprite(scene);
    scene->AddToRender(m_sprite, kGuiLevel);
    // Row 1 is the close button and stands unless the kind is an arrow. For column 2 the arrow up
    // is row 3 and the arrow down row 7.
    int element = 1;
    if (kind == kArrowUp) {
        element = ArrowUpElement(column);
        m_sprite->SetName("CodeCloseUp_up_" + std::to_string(column));
    } else if (kind == kArrowDown) {
        element = ArrowDownElement(column);
        m_sprite->SetName("CodeCloseUp_down_" + std::to_string(column));
    } else {
        // A light that shows only under the pointer.
        m_sprite->SetAlpha(0);
        m_sprite->SetName("CodeCloseUp_close");
    }
    PlaceElement(m_sprite, element);
    m_sprite->SetImage(GetElementImage(element));
    m_sprite->SetMouseListener(this);
    m_sprite->SetClickable(true);
}

CloseUpMiniGame::Buttons::~Buttons() = default;

void CloseUpMiniGame::Buttons::Remove() {
    if (IsRemoved()) return;
    Sprite::Remove();
    if (m_sprite != nullptr) m_sprite->Remove();
}

void CloseUpMiniGame::Buttons::OnMouseEnter(BaseGameObj* /*obj*/) {
    // Arrows swap to a lit image shared by all columns; the close button keeps its image and is
    // faded in instead.
    if (m_kind == kArrowUp)
        m_sprite->SetImage(GetElementImage(kCodeCloseUpArrowUpLit));
    else if (m_kind == kArrowDown)
        m_sprite->SetImage(GetElementImage(kCodeCloseUpArrowDownLit));
    else
        m_sprite->FadeTo(255, kCodeCloseUpLightFade, Linear);
}

void CloseUpMiniGame::Buttons::OnMouseLeave(BaseGameObj* /*obj*/) {
    // Also clears the pressed image when the pointer slides off an arrow with the button still
    // held.
    if (m_kind == kArrowUp)
        m_sprite->SetImage(GetElementImage(ArrowUpElement(m_column)));
    else if (m_kind == kArrowDown)
        m_sprite->SetImage(GetElementImage(ArrowDownElement(m_column)));
    else
        m_sprite->FadeTo(0, kCodeCloseUpLightFade, Linear);
}

void CloseUpMiniGame::Buttons::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                           int clicks) {
    // IsClosing drops presses that arrive during the fade, so a wheel cannot change once the
    // close-up has begun to go.
    if (button != 0 || clicks != 1 || m_owner->IsClosing()) return;
    if (m_kind == kClose) {
        m_owner->BeginClose();
        return;
    }
    m_sprite->SetImage(
        GetElementImage(m_kind == kArrowUp ? kCodeCloseUpArrowUpPressed : kCodeCloseUpArrowDownPressed));
    if (CellNumber* cell = m_owner->FindCell(m_column)) cell->Step(m_kind);
}

void CloseUpMiniGame::Buttons::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                         int /*clicks*/) {
    PlaySound(kTurnSound);
    // Goes back to the normal image, not the lit one; the lit image returns with the next
    // OnMouseEnter.
    if (m_kind == kArrowUp)
        m_sprite->SetImage(GetElementImage(ArrowUpElement(m_column)));
    else if (m_kind == kArrowDown)
        m_sprite->SetImage(GetElementImage(ArrowDownElement(m_column)));
}

} // namespace Tide
