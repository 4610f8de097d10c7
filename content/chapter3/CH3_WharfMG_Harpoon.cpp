/*
 * Plays a shooting game in which a rusted gun is oiled, aimed with three levers and fired at three
 * targets in a fixed order. A lever click runs through OnLever and Aim to a new target angle;
 * firing looks the angle up in ShotAt and sends the dart off, and OnDartArrived decides with
 * TargetHit whether it counts. A timed event then returns dart and gun for the next shot. Hits are
 * saved as profile bools, from which InitScene and Reset rebuild the targets, ropes and girders.
 * The end of the third girder's animation wins the game.
 */
#include "content/chapter3/CH3_WharfMG_Harpoon.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_WharfMG_HarpoonApplyObj.h"
#include "content/chapter3/CH3_WharfMG_HarpoonButton.h"
#include "content/chapter3/CH3_WharfMG_HarpoonDart.h"
#include "content/chapter3/CH3_WharfMG_HarpoonHarpoon.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <cmath>

namespace Tide {

namespace harpoon {

constexpr float kMaxAngle = 30.0f;
// As long as the slowest turn, the 0.7 seconds of lever 1, so level 0 does not come back while the
// gun is still turning.
constexpr float kAimLock = 0.7f;
constexpr float kLeverFade = 0.3f;
constexpr float kDartFade = 0.2f;
constexpr float kNextShotDelay = 1.0f;
// The dart's size and place at rest. Each shot shrinks and moves it, and kEventReady puts these
// back.
constexpr float kDartWidth = 234.0f;
constexpr float kDartHeight = 314.0f;
constexpr float kDartX = 400.0f;
constexpr float kDartY = 332.0f;
constexpr float kTurnBackSeconds = 0.3f;
// Slightly longer than the 0.3 second turn back, so the gun stands at 0 before the level drops.
constexpr float kReadyUnlock = 0.4f;
constexpr float kRustFade = 0.3f;
constexpr float kLeaveAfterWin = 1.5f;
constexpr float kLeaveAtOnce = 0.2f;
constexpr float kResetUnlock = 1.0f;
constexpr float kResetReady = 0.5f;
constexpr float kResetRopeFade = 0.7f;

// Matches anywhere in the name, so numbered nodes are found by their common part. An empty part
// would match every name.
bool HarpoonNameHas(const std::string& name, const std::string& part) {
    return name.find(part) != std::string::npos;
}

} // namespace harpoon

// ---- The rules ----

int CH3_WharfMG_Harpoon::AimStep(int lever) {
    switch (lever) {
    case 1:
        return 15;
    case 2:
        return 5;
    case 3:
        return 10;
    default:
        return 0;
    }
}

float CH3_WharfMG_Harpoon::AimSeconds(int lever) {
    return lever == 1 ? 0.7f : 0.3f;
}

// Works as a switch: the first click adds the lever's step and the second takes it off again. From
// 0, levers 2 and 3 give 5 and then 15, lever 1 makes it 30, and lever 3 once more leaves 20. The
// flag flips even where a limit keeps the angle as it was.
int CH3_WharfMG_Harpoon::Aim(int angle, int lever, bool& on) {
    const int step = AimStep(lever);
    if (step == 0) return angle;
    if (!on) {
        on = true;
        // The big lever adds its step only up to the end of the gun's arc.
        if (lever != 1 || angle <= 15) angle += step;
    } else {
        on = false;
        // Never goes below 0: a step larger than the present angle is not taken off.
        if (angle >= step) angle -= step;
    }
    return angle;
}

// Gives the dart's flight for an angle and the hits so far: sound, end point, seconds and final
// size. A target is hit only when it is the next in order; otherwise the same angle is a miss that
// ends at y -100. At 20, for example, the dart stops at y 65 after the first hit, but flies past
// before it or once the second target is down.
CH3_WharfMG_Harpoon::Shot CH3_WharfMG_Harpoon::ShotAt(int rotation, bool first, bool second, bool third) {
    const char* hit1 = "CH3-Wharf/arrow_01";
    const char* hit2 = "CH3-Wharf/arrow_02";
    const char* hit3 = "CH3-Wharf/arrow_03";
    switch (rotation) {
    case 0:
        return {true, kMissSound, 687.47f, -100.0f, 2.0f, 1.0f / 3.0f};
    case 5:
        return {true, kMissSound, 735.29f, -100.0f, 2.0f, 1.0f / 3.0f};
    case 10:
        if (!first) return {true, hit1, 695.53f, 59.0f, 2.0f, 1.0f / 3.0f};
        return {true, kMissSound, 825.53f, -100.0f, 2.0f, 1.0f / 3.0f};
    case 15:
        // The one angle without a sound, which is why Fire checks for null.
        return {true, nullptr, 846.71f, -40.0f, 2.0f, 1.0f / 4.0f};
    case 20:
        if (first && !second) return {true, hit2, 935.53f, 65.0f, 3.0f, 1.0f / 4.0f};
        return {true, kMissSound, 1225.53f, -100.0f, 2.0f, 1.0f / 3.0f};
    case 25:
        return {true, kMissSound, 1485.88f, -100.0f, 3.0f, 1.0f / 4.0f};
    case 30:
        if (first && second && !third) return {true, hit3, 1130.35f, 99.0f, 3.0f, 1.0f / 4.0f};
        return {true, kMissSound, 1430.35f, -100.0f, 3.0f, 1.0f / 4.0f};
    // Angles outside the table give a default Shot, and Fire goes by its fires flag.
    default:
        return {};
    }
}

// The number of the target hit, or 0. The conditions must stay the same as those for the hits in
// ShotAt, or a dart could stop at a target without counting, or count while flying past.
int CH3_WharfMG_Harpoon::TargetHit(int angle, bool first, bool second, bool third) {
    if (angle == 10 && !first) return 1;
    if (angle == 20 && first && !second) return 2;
    if (angle == 30 && first && second && !third) return 3;
    return 0;
}

// For a shot at a target whose turn has not come. With no hits yet, 30 asks for the first target,
// as that test comes first; after one hit, 30 asks for the second. Plain misses give null and no
// text.
const wchar_t* CH3_WharfMG_Harpoon::TooEarlyText(int angle, bool first, bool second) {
    if ((angle == 20 || angle == 30) && !first) return kFirstTargetText;
    if (angle == 30 && !second) return kSecondTargetText;
    return nullptr;
}

// ---- Flags ----

bool CH3_WharfMG_Harpoon::IsFirstHit() {
    return GetProfileBool(kFirstHitKey, false);
}
bool CH3_WharfMG_Harpoon::IsSecondHit() {
    return GetProfileBool(kSecondHitKey, false);
}
bool CH3_WharfMG_Harpoon::IsThirdHit() {
    return GetProfileBool(kThirdHitKey, false);
}

// ---- Construction ----

CH3_WharfMG_Harpoon::CH3_WharfMG_Harpoon(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_gun);
    ForgetOnDelete(m_dart);
    DropOnDelete(m_levers);
}

CH3_WharfMG_Harpoon::~CH3_WharfMG_Harpoon() = default;

QuenScene* CH3_WharfMG_Harpoon::Create(TideAppBase* app) {
    return new CH3_WharfMG_Harpoon(app);
}

// The nodes with special parts become this game's own classes and are remembered in members; the
// rest go to the base class. A part the scene lacks leaves its pointer null, hence the checks
// elsewhere.
BaseGameObj* CH3_WharfMG_Harpoon::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    if (harpoon::HarpoonNameHas(name, kLeverNode)) {
        auto* lever = new Button(this, node, ParseTrailingIndex(name, 1, 3));
        lever->SetName(name);
        m_levers.push_back(lever);
        return lever;
    }
    if (harpoon::HarpoonNameHas(name, kGunNode)) {
        m_gun = new Harpoon(this, node);
        return m_gun;
    }
    if (harpoon::HarpoonNameHas(name, kDartNode)) {
        m_dart = new Dart(this, node);
        return m_dart;
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

// ---- Set-up ----

void CH3_WharfMG_Harpoon::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    // The marker's event starts and stops the dust while the last girder falls.
    if (VertexAnimObj* girder = FindObjectAs<VertexAnimObj>(kGirders[2]))
        girder->AddMarker(kMarkerEvent, nullptr);
    HideObject(kHarpoonIn, 0.0f, 0.0f);
    HideObject(kLeverPulled, 0.0f, 0.0f);
    // The levers and the dart ride on the gun where they stand, and turn with it.
    if (m_gun != nullptr) {
        auto attach = [this](BaseGameObj* obj) {
            const FPoint local = m_gun->WorldToLocal(obj->GetX(), obj->GetY());
            obj->AttachTo(m_gun, true, true, false, true, local.x, local.y);
        };
        for (Button* lever : m_levers)
            attach(lever);
        if (m_dart != nullptr) attach(m_dart);
    }

    switch (GetGameState()) {
    case kPlaying:
        HideObject(kRust, 0.0f, 0.0f);
        RestoreTargets(0.0f);
        // The third target was hit and the game quit while its girder fell: the gun is won now.
        if (IsFirstHit() && IsSecondHit() && IsThirdHit()) {
            Win();
            MarkHintDone(kHintWon);
        }
        break;
    case kSolved:
        // The won gun shows the whole girder and leaves at once. A skip quit while its girder fell
        // has not marked the gun's action yet.
        HideObject(kRust, 0.0f, 0.0f);
        RestoreTargets(0.0f);
        MarkHintDone(kHintWon);
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, harpoon::kLeaveAtOnce);
        break;
    case kLocked:
        // Only a locked gun gets this object; UseOil removes it again.
        m_applyObj = new ApplyObj(this);
        break;
    default:
        break;
    }
}

// ---- The lock ----

void CH3_WharfMG_Harpoon::UseOil() {
    SetGuiLevel(1);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    // The gun counts as playable before the bottle's animation ends. After a quit in between,
    // InitScene finds it in play and hides the rust at once.
    SetGameState(kPlaying);
    PlayVao(kBottleVao, 0.0f);
    if (VertexAnimObj* bottle = FindObjectAs<VertexAnimObj>(kBottleVao))
        bottle->AddMarker(kMarkerEvent, nullptr);
    MarkHintDone(kHintOil);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
    PlaySound(kOilSound);
}

// ---- The levers and the dart ----

CH3_WharfMG_Harpoon::Button* CH3_WharfMG_Harpoon::FindLever(int index) const {
    Button* found = nullptr;
    for (Button* lever : m_levers) {
        if (lever->GetIndex() != index) continue;
        if (found == nullptr || (lever->IsMouseEnabled() && lever->GetColor().a > 0)) found = lever;
    }
    return found;
}

// Makes the gun turn about the pivot given by Harpoon instead of its own centre.
void CH3_WharfMG_Harpoon::SetGunPivot() {
    if (m_gun == nullptr) return;
    m_gun->mRotationCentreX = Harpoon::kPivotU;
    m_gun->mRotationCentreY = Harpoon::kPivotV;
    m_gun->mRotateAboutCentre = false;
}

void CH3_WharfMG_Harpoon::OnLever(Button* lever) {
    // Levers are dead until the oil has put the game in play, and again once it is solved.
    if (lever == nullptr || m_gun == nullptr || GetGameState() != kPlaying) return;
    const int index = lever->GetIndex();
    if (index == kFireLever) {
        Fire(lever);
        return;
    }
    if (AimStep(index) == 0) return;
    PlaySound(kAimSound);
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, harpoon::kAimLock);
    const int before = m_gun->GetTargetAngle();
    // Starts from the target angle, not the drawn rotation, so the sum stays a whole multiple of
    // 5. Aim flips the lever's flag through the reference that Toggle returns.
    const int after = Aim(before, index, lever->Toggle());
    if (after != before) {
        m_gun->SetTargetAngle(after);
        m_gun->RotateTo(float(after), AimSeconds(index), 1);
    }
}

void CH3_WharfMG_Harpoon::Fire(Button* /*lever*/) {
    SetGuiLevel(1);
    HideObject(kLeverRaised, harpoon::kLeverFade, 0.0f);
    ShowObject(kLeverPulled, harpoon::kLeverFade, 0.0f);
    // Uses the drawn rotation cut to a whole number. A gun caught in mid-turn at 12.4 would give
    // 12, which has no entry in ShotAt, so nothing is fired.
    const Shot shot = ShotAt(int(m_gun->GetRotation()), IsFirstHit(), IsSecondHit(), IsThirdHit());
    if (!shot.fires || m_dart == nullptr) {
        SetGuiLevel(0);
        return;
    }
    if (shot.sound != nullptr) PlaySound(shot.sound);
    m_dart->MoveToEased(1, shot.seconds, shot.x, shot.y);
    // The fraction applies to the present size. From the resting 234 by 314, a third makes the
    // dart 78 wide and about 105 high, as if it flew into the distance.
    m_dart->SizeTo(shot.seconds, 1, m_dart->GetWidth() * shot.sizeFraction,
                   m_dart->GetHeight() * shot.sizeFraction);
}

void CH3_WharfMG_Harpoon::OnDartArrived() {
    if (m_gun == nullptr || m_dart == nullptr) return;
    ShowObject(kLeverRaised, harpoon::kLeverFade, 0.0f);
    HideObject(kLeverPulled, harpoon::kLeverFade, 0.0f);
    const int angle = m_gun->GetTargetAngle();
    // Read once before the switch, so the hit just being saved does not change which text or
    // target this shot is judged by.
    const bool first = IsFirstHit(), second = IsSecondHit(), third = IsThirdHit();
    switch (TargetHit(angle, first, second, third)) {
    case 1:
        SetGuiLevel(1);
        // Each hit is saved before its girder moves, so a quit during the fall does not lose it.
        SetProfileBool(kFirstHitKey, true);
        HideObject(kRopes[0], 0.0f, 0.0f);
        HideObject(kTargets[0], 0.0f, 0.0f);
        PlayVao(kGirders[0], 0.0f);
        m_dart->FadeTo(0, harpoon::kDartFade, 0);
        break;
    case 2:
        SetGuiLevel(1);
        SetProfileBool(kSecondHitKey, true);
        HideObject(kRopes[1], 0.0f, 0.0f);
        HideObject(kTargets[1], 0.0f, 0.0f);
        // Each girder animation takes over from the one before, so the earlier picture has to go
        // first.
        HideObject(kGirders[0], 0.0f, 0.0f);
        PlayVao(kGirders[1], 0.0f);
        m_dart->FadeTo(0, harpoon::kDartFade, 0);
        break;
    case 3:
        SetGuiLevel(1);
        HideObject(kRopes[2], 0.0f, 0.0f);
        HideObject(kTargets[2], 0.0f, 0.0f);
        SetProfileBool(kThirdHitKey, true);
        HideObject(kGirders[1], 0.0f, 0.0f);
        PlayVao(kGirders[2], 0.0f);
        m_dart->FadeTo(0, harpoon::kDartFade, 0);
        break;
    default:
        if (const wchar_t* text = TooEarlyText(angle, first, second)) HoMsg::ShowWrongItem(text, 0.0f);
        break;
    }
    // The levers go off now and the gun returns to 0 with kEventReady. The two belong together: a
    // lever left on at angle 0 would waste its next click on switching off.
    ClearLevers();
    PostSceneEvent(kEventReady, harpoon::kNextShotDelay);
}

void CH3_WharfMG_Harpoon::ClearLevers() {
    for (Button* lever : m_levers)
        lever->SetOn(false);
}

// Rebuilds the picture from the saved hits, leaving only the girder of the latest one. With two
// hits, the first pass shows girder 0, the second hides it and shows girder 1 at its last frame,
// and the third brings back the last rope. The fade applies only to returning ropes.
void CH3_WharfMG_Harpoon::RestoreTargets(float fade) {
    const bool hit[3] = {IsFirstHit(), IsSecondHit(), IsThirdHit()};
    for (int t = 0; t < 3; ++t) {
        if (hit[t]) {
            HideObject(kTargets[t], 0.0f, 0.0f);
            HideObject(kRopes[t], 0.0f, 0.0f);
            if (t > 0) HideObject(kGirders[t - 1], 0.0f, 0.0f);
            ShowVaoLastFrame(kGirders[t], 0.0f);
        } else {
            ShowObject(kRopes[t], fade, 0.0f);
            if (t == 0) ShowVaoFirstFrame(kGirders[0], 0.0f);
        }
    }
}

void CH3_WharfMG_Harpoon::Win() {
    SetGuiLevel(1);
    SetGameState(kSolved);
    PostSceneEvent(kEventLeave, harpoon::kLeaveAfterWin);
}

// ---- Animations ----

void CH3_WharfMG_Harpoon::OnVaoFinished(VertexAnimObj* obj) {
    const std::wstring name = obj != nullptr ? obj->GetName() : std::wstring();
    // Comes before the checks below, because Win raises the level again and must have the last
    // word.
    SetGuiLevel(0);
    if (name == StringToWString(kBottleVao)) {
        HideObject(kRust, harpoon::kRustFade, 0.0f);
        if (MagicParticleEffect* water = FindObjectAs<MagicParticleEffect>(kWater)) water->Stop(false);
    } else if (name == StringToWString(kGirders[2])) {
        Win();
        MarkHintDone(kHintWon);
    }
    MiniGameSceneBase::OnVaoFinished(obj);
}

void CH3_WharfMG_Harpoon::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    const std::wstring name = obj != nullptr ? obj->GetName() : std::wstring();
    if (eventId == kMarkerEvent && name == StringToWString(kBottleVao)) {
        if (MagicParticleEffect* water = FindObjectAs<MagicParticleEffect>(kWater)) {
            water->Start();
            // The water is attached once; a later event finds it with a parent and only starts it.
            if (marker != nullptr && water->GetParent() == nullptr)
                water->AttachTo(marker, false, true, false, true, 0.0f, 0.0f);
        }
        return;
    }
    if (eventId == kMarkerEvent && name == StringToWString(kGirders[2])) {
        if (MagicParticleEffect* dust = FindObjectAs<MagicParticleEffect>(kDust)) dust->Start();
        return;
    }
    MiniGameSceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
}

void CH3_WharfMG_Harpoon::OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    const std::wstring name = obj != nullptr ? obj->GetName() : std::wstring();
    if (eventId == kMarkerEvent && name == StringToWString(kGirders[2])) {
        if (MagicParticleEffect* dust = FindObjectAs<MagicParticleEffect>(kDust)) dust->Stop(true);
        return;
    }
    MiniGameSceneBase::OnVaoEventEnd(obj, marker, eventId, frame);
}

// ---- Events, reset and skip ----

void CH3_WharfMG_Harpoon::OnEvent(int id) {
    switch (id) {
    // Readies the gun both after a shot and after a reset. After a shot it comes 1 second after
    // the dart arrives, and level 0 is asked for 0.4 seconds later.
    case kEventReady:
        if (m_dart != nullptr) {
            m_dart->FadeTo(255, harpoon::kDartFade, 0);
            m_dart->SetSize(harpoon::kDartWidth, harpoon::kDartHeight);
            m_dart->SetPosition(harpoon::kDartX, harpoon::kDartY);
        }
        if (m_gun != nullptr) {
            m_gun->RotateTo(0.0f, harpoon::kTurnBackSeconds, 1);
            m_gun->SetTargetAngle(0);
        }
        SetGuiLevelDelayed(0, harpoon::kReadyUnlock);
        break;
    case kEventLeave:
        ClickBackCatcher();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void CH3_WharfMG_Harpoon::Skip() {
    MiniGameSceneBase::Skip();
    for (const char* target : kTargets)
        HideObject(target, 0.0f, 0.0f);
    HideObject(kGirders[0], 0.0f, 0.0f);
    HideObject(kGirders[1], 0.0f, 0.0f);
    // Winning is left to the end of this animation, where OnVaoFinished calls Win just as after a
    // real third hit.
    PlayVao(kGirders[2], 0.0f);
}

void CH3_WharfMG_Harpoon::Reset() {
    SetGuiLevel(1);
    ClearLevers();
    // The hits must be cleared before RestoreTargets reads them, so that it takes its "not hit"
    // path for all three.
    SetProfileBool(kFirstHitKey, false);
    SetProfileBool(kSecondHitKey, false);
    SetProfileBool(kThirdHitKey, false);
    for (const char* girder : kGirders)
        HideObject(girder, 0.0f, 0.0f);
    for (const char* target : kTargets)
        ShowObject(target, 0.0f, 0.0f);
    SetGuiLevelDelayed(0, harpoon::kResetUnlock);
    // The event comes at 0.5 seconds and asks for level 0 another 0.4 later, at 0.9; the line
    // above asks for it at 1.0. The ropes' 0.7 second fade is over before either.
    PostSceneEvent(kEventReady, harpoon::kResetReady);
    RestoreTargets(harpoon::kResetRopeFade);
}

} // namespace Tide
