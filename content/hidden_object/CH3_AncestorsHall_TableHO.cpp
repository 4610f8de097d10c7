/*
 * Drives a hidden-object scene as a chain of steps held in stored scene flags. InitScene ties the
 * needed objects to the click areas, makes the wheel sprites and calls RestoreState. A click comes
 * in through OnCatcherUsed, which writes the step's flag and starts an animation, a posted event,
 * a plain restore or the number close-up. OnVaoFinished or OnEvent then sets the GUI level back to
 * 0 and calls RestoreState, which makes the next object available. Finding that object reaches
 * OnObjectFound, which writes a second flag and restores again. RestoreState decides from the
 * flags alone, so a flag has to be written before it is called.
 */
#include "content/hidden_object/CH3_AncestorsHall_TableHO.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/hidden_object/CloseUpMiniGame.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DifficultyMode.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

#include <cstdio>

namespace Tide {

namespace {

using TableHO = CH3_AncestorsHall_TableHO;

// Which object each click area takes, and what an empty hand is told there in casual mode.
struct TableNeed {
    const char* catcher;
    // Null means the area needs no object; InitScene then sets no requirement on it.
    const char* object;
    const wchar_t* text;
};

// Read in two ways: InitScene takes the object column, NeedObjectText the text column.
// kCodeCatcher has no row, so it gets no required object and an empty text.
constexpr TableNeed kTableNeeds[] = {
    {TableHO::kCoverCatcher, TableHO::kHandle, L"BB_CH3_AncestorsHall_TableHO_TakeOiler_c"},
    {TableHO::kRustCatcher, TableHO::kOiler, L"BB_CH3_AncestorsHall_TableHO_DeleteRust_c"},
    {TableHO::kTypewriterCatcher, TableHO::kButton, L"BB_CH3_AncestorsHall_TableHO_SeeToCode_c"},
    {TableHO::kCuckooCatcher, TableHO::kScissors, L"BB_CH3_AncestorsHall_TableHO_TakeCuckoo_c"},
    {TableHO::kClockCatcher, TableHO::kCuckoo, L"BB_CH3_AncestorsHall_TableHO_TakeEgg_c"},
    {TableHO::kCasketCatcher, TableHO::kEgg, L"BB_CH3_AncestorsHall_TableHO_TakeConstellation_c"},
    {TableHO::kMapCatcher, TableHO::kConstellation, L"BB_CH3_AncestorsHall_TableHO_TakeBull_c"},
    {TableHO::kWallCatcher, TableHO::kBull, L"BB_CH3_AncestorsHall_TableHO_TakeScrewdriver_c"},
    {TableHO::kSheetCatcher, TableHO::kScrewdriver, L"BB_CH3_AncestorsHall_TableHO_TakeSheet_c"},
    // The book needs no object; its line is kept for a catcher that would ask.
    {TableHO::kBookCatcher, nullptr, L"BB_CH3_AncestorsHall_TableHO_TakeButton_c"},
};

// Each found step object and the flag its finding sets (the sheet completes the scene instead).
struct TableTaken {
    const char* object;
    const wchar_t* flag;
};

// OnObjectFound searches these rows by object name. An object without a row changes no flag and
// causes no restore there.
constexpr TableTaken kTableTaken[] = {
    {TableHO::kHandle, TableHO::kHandleTakenKey},
    {TableHO::kOiler, TableHO::kOilerTakenKey},
    {TableHO::kButton, TableHO::kButtonTakenKey},
    {TableHO::kScissors, TableHO::kScissorsTakenKey},
    {TableHO::kCuckoo, TableHO::kCuckooTakenKey},
    {TableHO::kEgg, TableHO::kEggTakenKey},
    {TableHO::kConstellation, TableHO::kConstellationTakenKey},
    {TableHO::kBull, TableHO::kBullTakenKey},
    {TableHO::kScrewdriver, TableHO::kScrewdriverTakenKey},
};

// Each step animation, the flag its end repeats and the fade of the restore that follows.
struct TableStepEnd {
    const char* vao;
    const wchar_t* flag;
    float fade;
};

// An animation that OnCatcherUsed plays after raising the GUI level to 1 needs a row here, because
// OnVaoFinished lowers the level only for a name it finds. The egg and constellation steps play no
// such animation and are ended by OnEvent. The cuckoo's idle and fall animations have no row, so
// their end does not finish a step.
constexpr TableStepEnd kTableStepEnds[] = {
    {TableHO::kCoverVao, TableHO::kHandleUsedKey, 0.0f},
    {TableHO::kRustVao, TableHO::kOilerUsedKey, 0.0f},
    {TableHO::kCutVao, TableHO::kScissorsUsedKey, 0.0f},
    {TableHO::kEggVao, TableHO::kCuckooUsedKey, 0.0f},
    {TableHO::kPrintVao, TableHO::kButtonUsedKey, 0.25f},
    {TableHO::kWallVao, TableHO::kBullUsedKey, 0.0f},
    {TableHO::kSheetVao, TableHO::kScrewdriverUsedKey, 0.0f},
};

// The two arrays are indexed by wheel - 1: wheel 1 stands at (717, 271), wheel 4 at (773, 244).
// Both need kWheels entries, as InitScene reads that many.
constexpr float kTableWheelX[] = {717.0f, 736.0f, 755.0f, 773.0f};
constexpr float kTableWheelY[] = {271.0f, 262.0f, 253.0f, 244.0f};
constexpr float kTableWheelWidth = 18.0f;
constexpr float kTableWheelHeight = 14.0f;
constexpr int kTableWheelLayer = 12;
constexpr int kTableSolvedWheelLayer = 30;
constexpr int kTableSheetLayer = 16;
constexpr float kTableBookFade = 0.25f;
constexpr float kTableStepFade = 0.5f;

} // namespace

// ---- Construction ----

CH3_AncestorsHall_TableHO::CH3_AncestorsHall_TableHO(TideAppBase* app)
    : DynamicHidenScene(app, kBackSceneId) {}

CH3_AncestorsHall_TableHO::~CH3_AncestorsHall_TableHO() {
    // The objects of the GUI levels are their maker's: the scene's own deletion list takes them.
    if (m_closeUp != nullptr) m_closeUp->Discard();
    // Cleared after Discard, so no pointer to the handed-over close-up is left here.
    m_closeUp = nullptr;
}

QuenScene* CH3_AncestorsHall_TableHO::Create(TideAppBase* app) {
    auto* scene = new CH3_AncestorsHall_TableHO(app);
    // The step list is looked up by kSceneId, and its names have to agree with the object
    // constants of this class, since found objects are matched by name.
    scene->SetObjectList(SceneRegistryTable::DynamicHidenSteps(kSceneId));
    scene->SetRewardItem(kRewardItem);
    return scene;
}

bool CH3_AncestorsHall_TableHO::Flag(const wchar_t* key) {
    // An unwritten flag reads as false, so a fresh scene starts with no step done.
    return GetSceneBool(key, false);
}

void CH3_AncestorsHall_TableHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- The wheels ----

std::wstring CH3_AncestorsHall_TableHO::SlotKey(int wheel) {
    // Wheel 3 gives "PM_Slot3Value". The wheel number is not checked here; GetSlotValue and
    // SetSlotValue check it before they build the key.
    return L"PM_Slot" + std::to_wstring(wheel) + L"Value";
}

std::string CH3_AncestorsHall_TableHO::WheelImage(int value) {
    char id[96];
    // Value 7 gives "IMAGE_CH3-AncestorsHall-TableHO_scene-7_f". The buffer has room for this
    // format with any int, and snprintf would cut a longer result rather than write past the end.
    std::snprintf(id, sizeof id, kWheelImageFormat, value);
    return id;
}

int CH3_AncestorsHall_TableHO::GetSlotValue(int wheel) const {
    // A wheel number outside 1..4 gives 1 without a log line; only a bad stored value is logged.
    if (wheel < 1 || wheel > kWheels) return kFirstValue;
    const int value = GetSceneInt(SlotKey(wheel), kFirstValue);
    if (value < kFirstValue || value > kLastValue) {
        logMessage(
            "CH3_AncestorsHall_TableHO::GetSlotValue : WARNING : wheel %d holds %d, not 1 .. 9; it is read "
            "as 1.",
            wheel, value);
        return kFirstValue;
    }
    return value;
}

void CH3_AncestorsHall_TableHO::SetSlotValue(int wheel, int value) {
    // Wheel and value are checked together before anything is written, so a refused call leaves
    // both the stored value and the picture as they were.
    if (wheel < 1 || wheel > kWheels || value < kFirstValue || value > kLastValue) {
        logMessage("CH3_AncestorsHall_TableHO::SetSlotValue : WARNING : wheel %d cannot take %d.", wheel,
                   value);
        return;
    }
    SetSceneInt(SlotKey(wheel), value);
    // The value is already stored at this point, so a call made before InitScene has created the
    // sprite still counts; InitScene picks the image from the stored value.
    if (AnimSprite* sprite = GetWheelSprite(wheel)) sprite->SetImage(WheelImage(value));
}

AnimSprite* CH3_AncestorsHall_TableHO::GetWheelSprite(int wheel) const {
    // Wheels count from 1 and the array from 0. The result is null for a number out of range and
    // also before InitScene has filled the array.
    return wheel >= 1 && wheel <= kWheels ? m_wheels[size_t(wheel - 1)] : nullptr;
}

bool CH3_AncestorsHall_TableHO::IsSafeUnlocked() {
    return GetSceneBool(kSafeUnlockKey, false);
}

void CH3_AncestorsHall_TableHO::SetSafeUnlocked() {
    SetSceneBool(kSafeUnlockKey, true);
}

// ---- Start ----

void CH3_AncestorsHall_TableHO::InitScene() {
    DynamicHidenScene::InitScene();
    PlayAmbientLoop(kAmbient, true);
    for (const TableNeed& need : kTableNeeds)
        if (need.object != nullptr)
            if (DynamicCatcher* catcher = FindDynamicCatcher(need.catcher))
                catcher->SetRequiredObject(need.object);
    for (int wheel = 1; wheel <= kWheels; ++wheel) {
        // A damaged value is logged once here and stored as the fresh 1.
        const int value = GetSlotValue(wheel);
        // Reads the raw value again to see whether GetSlotValue corrected it. A stored 12 comes
        // back as 1, differs, and is overwritten with 1, so the GetSlotValue call for the image
        // below finds a good value and logs nothing. An absent value reads as 1 both times and is
        // not written.
        if (GetSceneInt(SlotKey(wheel), kFirstValue) != value) SetSceneInt(SlotKey(wheel), value);
        auto* sprite = new AnimSprite(this);
        AddToRender(sprite, 0);
        sprite->Place(kTableWheelLayer, kTableWheelX[wheel - 1], kTableWheelY[wheel - 1], kTableWheelWidth,
                      kTableWheelHeight);
        sprite->SetImage(WheelImage(GetSlotValue(wheel)));
        m_wheels[size_t(wheel - 1)] = sprite;
    }
    // Comes last because it fades the wheel sprites made above and switches catchers. The zero
    // fade makes a returning player see the finished picture at once.
    RestoreState(0.0f);
}

// ---- The picture from the flags ----

void CH3_AncestorsHall_TableHO::RestoreState(float fadeTime) {
    // Used for the closed book, the button patch, the closed box and the wheels; the other changes
    // here are immediate whatever the caller passes.
    const float t = fadeTime;
    DynamicHidenPanel* panel = GetPanel();
    // Keeps an object that was already taken from being activated again by a later restore. Flag
    // is static, so the lambda needs the panel but not this.
    const auto activateUnless = [panel](const wchar_t* taken, const char* step) {
        if (!Flag(taken)) panel->ActivateObject(step);
    };
    // Some objects are drawn as two pictures, named after the step with "_hi" and "_his" added.
    // They are switched together so that neither is left behind alone.
    const auto showPair = [this](const char* step, bool show) {
        const std::string name(step);
        if (show) {
            ShowObject(name + "_hi", 0.0f, 0.0f);
            ShowObject(name + "_his", 0.0f, 0.0f);
        } else {
            HideObject(name + "_hi", 0.0f, 0.0f);
            HideObject(name + "_his", 0.0f, 0.0f);
        }
    };

    panel->ActivateObject(kHandle);

    // The blocks from here on test their own flags and run on each call, so a restore rebuilds all
    // finished steps and not just the latest. For example, a visit left while the rust animation
    // runs has kOilerUsedKey stored; the next InitScene disables the rust area, hides the three
    // patches, shows the last frame and enables the book.
    if (Flag(kHandleUsedKey)) {
        DisableCatcher(kCoverCatcher);
        ShowVaoLastFrame(kCoverVao, 0.0f);
        activateUnless(kOilerTakenKey, kOiler);
    }

    if (Flag(kOilerUsedKey)) {
        DisableCatcher(kRustCatcher);
        // Enabled first and disabled again just below if the book is already open, so the order of
        // these calls matters.
        EnableCatcher(kBookCatcher);
        HideObject(kRustPatch1, 0.0f, 0.0f);
        HideObject(kRustPatch2, 0.0f, 0.0f);
        HideObject(kRustPatch3, 0.0f, 0.0f);
        ShowVaoLastFrame(kRustVao, 0.0f);
        if (Flag(kBookOpenedKey)) {
            DisableCatcher(kBookCatcher);
            HideObject(kClosedBook, t, 0.0f);
            activateUnless(kButtonTakenKey, kButton);
        }
    } else {
        DisableCatcher(kBookCatcher);
    }

    if (Flag(kButtonUsedKey)) {
        DisableCatcher(kTypewriterCatcher);
        ShowVaoLastFrame(kPrintVao, 0.0f);
        HideObject(kButtonPatch, t, 0.0f);
        // The code area works once the code is printed; the block for the solved code below
        // switches it off again and must therefore stay after this one.
        EnableCatcher(kCodeCatcher);
    } else {
        DisableCatcher(kCodeCatcher);
    }

    if (Flag(kCodeSolvedKey)) {
        DisableCatcher(kCodeCatcher);
        HideObject(kClosedBox, t, 0.0f);
        if (!Flag(kScissorsTakenKey)) {
            showPair(kScissors, true);
            panel->ActivateObject(kScissors);
        }
        // The number wheels belong to the closed box, so they fade out over the same time as its
        // patch.
        for (AnimSprite* wheel : m_wheels) {
            if (wheel == nullptr) continue;
            wheel->FadeTo(0, t, Linear);
            wheel->SetLayer(kTableSolvedWheelLayer);
        }
    } else {
        // While the code is unsolved the scissors pictures are hidden. The cuckoo, egg and
        // screwdriver blocks below do the same for their pairs before their steps are done.
        showPair(kScissors, false);
    }

    if (Flag(kScissorsUsedKey)) {
        DisableCatcher(kCuckooCatcher);
        // Both cuckoo animations are removed, since from here on the bird is shown by its own pair
        // of pictures until it is taken.
        HideObject(kCuckooFallVao, 0.0f, 0.0f);
        HideObject(kCuckooIdleVao, 0.0f, 0.0f);
        if (!Flag(kCuckooTakenKey)) {
            showPair(kCuckoo, true);
            panel->ActivateObject(kCuckoo);
        }
    } else {
        showPair(kCuckoo, false);
    }

    if (Flag(kCuckooUsedKey)) {
        DisableCatcher(kClockCatcher);
        if (!Flag(kEggTakenKey)) {
            showPair(kEgg, true);
            panel->ActivateObject(kEgg);
        }
    } else {
        showPair(kEgg, false);
    }

    if (Flag(kEggUsedKey)) {
        DisableCatcher(kCasketCatcher);
        HideObject(kEggPatch, 0.0f, 0.0f);
        HideObject(kClosedCasket, 0.0f, 0.0f);
        activateUnless(kConstellationTakenKey, kConstellation);
    }

    if (Flag(kConstellationUsedKey)) {
        DisableCatcher(kMapCatcher);
        for (const char* name : {kConstellationPatch, kMap1, kMap2, kMap3, kMap4})
            HideObject(name, 0.0f, 0.0f);
        activateUnless(kBullTakenKey, kBull);
    }

    if (Flag(kBullUsedKey)) {
        DisableCatcher(kWallCatcher);
        ShowVaoLastFrame(kWallVao, 0.0f);
        if (!Flag(kScrewdriverTakenKey)) {
            panel->ActivateObject(kScrewdriver);
            showPair(kScrewdriver, true);
        }
    } else {
        showPair(kScrewdriver, false);
    }

    if (Flag(kScrewdriverUsedKey)) {
        DisableCatcher(kSheetCatcher);
        // Unlike the cover, rust, print and wall animations, which stay on their last frame, this
        // one is hidden and the sheet itself becomes the object to find.
        HideObject(kSheetVao, 0.0f, 0.0f);
        panel->ActivateObject(kSheet);
    }
}

// ---- Steps ----

void CH3_AncestorsHall_TableHO::Use() {
    GetPanel()->UseSelected(0.0f);
}

void CH3_AncestorsHall_TableHO::StopParticles(const char* name) {
    // Does nothing when no particle effect of that name is found.
    if (auto* effect = FindObjectAs<MagicParticleEffect>(name)) effect->Stop(false);
}

void CH3_AncestorsHall_TableHO::OnCatcherUsed(const std::string& catcherName) {
    DynamicHidenScene::OnCatcherUsed(catcherName);
    // From the first frame, shown at once.
    const auto play = [this](const char* name) { PlayVao(name, 0.0f); };
    // One marker for each event, however often a visit plays the animation.
    const auto mark = [this](const char* name, int eventId) {
        auto* vao = FindObjectAs<VertexAnimObj>(name);
        if (vao == nullptr) return;
        for (const VertexAnimObj::Marker* marker : vao->GetMarkers())
            if (marker->GetEventId() == eventId) return;
        vao->AddMarker(eventId, nullptr);
    };
    if (catcherName == kCoverCatcher) {
        PlaySound(kCoverSound);
        Use();
        // The flag is stored at the click, not at the end of the animation. The GUI level stays at
        // 1 until OnVaoFinished reports this animation; the other animated steps follow the same
        // pattern.
        SetFlag(kHandleUsedKey);
        SetGuiLevel(1);
        play(kCoverVao);
    } else if (catcherName == kRustCatcher) {
        PlaySound(kOilSound);
        Use();
        SetFlag(kOilerUsedKey);
        SetGuiLevel(1);
        mark(kRustVao, -210);
        mark(kRustVao, -220);
        mark(kRustVao, -230);
        play(kRustVao);
    } else if (catcherName == kBookCatcher) {
        PlaySound(kBookSound);
        SetFlag(kBookOpenedKey);
        // The book has no animation, so its step ends here: the flag is already set, and the
        // restore fades the closed book out over 0.25 and activates the button. The GUI level is
        // left alone.
        RestoreState(kTableBookFade);
    } else if (catcherName == kTypewriterCatcher) {
        PlaySound(kTypewriterSound);
        HideObject(kButtonPatch, 0.0f, 0.0f);
        Use();
        SetFlag(kButtonUsedKey);
        SetGuiLevel(1);
        play(kPrintVao);
    } else if (catcherName == kCodeCatcher) {
        // Looking at the code uses no object and sets no flag, so the area can be clicked again
        // while the code is unsolved.
        HoMsg::ShowText(kCodeText, 0.0f);
        OpenCodeCloseUp();
    } else if (catcherName == kCuckooCatcher) {
        PlaySound(kScissorsSound);
        Use();
        SetFlag(kScissorsUsedKey);
        SetGuiLevel(1);
        mark(kCutVao, -210);
        play(kCutVao);
    } else if (catcherName == kClockCatcher) {
        PlaySound(kClockSound);
        Use();
        SetFlag(kCuckooUsedKey);
        SetGuiLevel(1);
        play(kEggVao);
    } else if (catcherName == kCasketCatcher) {
        PlaySound(kEggSound);
        Use();
        SetFlag(kEggUsedKey);
        SetGuiLevel(1);
        HideObject(kEggPatch, kTableStepFade, 0.0f);
        HideObject(kClosedCasket, kTableStepFade, 1.0f);
        // Timed to the end of the casket's fade: it starts at 1.0 and lasts 0.5, which gives 1.5.
        // A change to the fade or its delay needs the same change here, or the restore will cut
        // the fade short or come late.
        PostSceneEvent(kEggEvent, 1.5f);
    } else if (catcherName == kMapCatcher) {
        PlaySound(kZodiacSound);
        Use();
        SetFlag(kConstellationUsedKey);
        SetGuiLevel(1);
        HideObject(kConstellationPatch, kTableStepFade, 0.0f);
        HideObject(kMap1, kTableStepFade, 0.5f);
        HideObject(kMap2, kTableStepFade, 1.0f);
        HideObject(kMap3, kTableStepFade, 1.5f);
        HideObject(kMap4, kTableStepFade, 2.0f);
        // The five pictures fade one after another, starting at 0, 0.5, 1.0, 1.5 and 2.0. With a
        // fade of 0.5 the last is gone at 2.5, when the event ends the step.
        PostSceneEvent(kConstellationEvent, 2.5f);
    } else if (catcherName == kWallCatcher) {
        PlaySound(kBullSound);
        Use();
        SetFlag(kBullUsedKey);
        SetGuiLevel(1);
        mark(kWallVao, -210);
        play(kWallVao);
    } else if (catcherName == kSheetCatcher) {
        PlaySound(kUnscrewSound);
        Use();
        SetFlag(kScrewdriverUsedKey);
        SetGuiLevel(1);
        if (auto* sheet = FindObjectAs<VertexAnimObj>(kSheetVao)) sheet->SetLayer(kTableSheetLayer);
        play(kSheetVao);
    }
}

void CH3_AncestorsHall_TableHO::OpenCodeCloseUp() {
    // A second click while the close-up is open is ignored. OnCodeCloseUpClosed clears the
    // pointer, and without that call the close-up could not be opened again.
    if (m_closeUp != nullptr) return;
    SetGuiLevel(2);
    // The pointer is stored before Build, so GetCodeCloseUp already returns the new close-up while
    // it is being built.
    m_closeUp = new CloseUpMiniGame(this);
    m_closeUp->Build();
}

// ---- Events and animations ----

void CH3_AncestorsHall_TableHO::OnEvent(int id) {
    DynamicHidenScene::OnEvent(id);
    if (id == kEggEvent) {
        // The click has already set this flag; writing it again changes nothing and keeps it ahead
        // of the restore that reads it.
        SetFlag(kEggUsedKey);
        SetGuiLevel(0);
        RestoreState(0.0f);
    } else if (id == kConstellationEvent) {
        SetFlag(kConstellationUsedKey);
        SetGuiLevel(0);
        RestoreState(0.0f);
    }
}

void CH3_AncestorsHall_TableHO::UpdateScene(double gameClock) {
    DynamicHidenScene::UpdateScene(gameClock);
    // kOnlyOnceKey is stored like the step flags, so this branch does not run again once it has
    // been taken. The condition reads kSafeUnlockKey, while RestoreState opens the box on
    // kCodeSolvedKey; they are separate flags, and setting one here does not set the other.
    if (IsSafeUnlocked() && !Flag(kOnlyOnceKey)) {
        SetFlag(kOnlyOnceKey);
        DisableCatcher(kCodeCatcher);
    }
}

void CH3_AncestorsHall_TableHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                                int frame) {
    DynamicHidenScene::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    // The animation's name must be tested along with the id, because -210 is used by the rust, the
    // scissors and the wall animations with a different meaning in each.
    if (name == kRustVao) {
        // The three ids take the patches away in turn while the animation runs: -220, for example,
        // fades out the second. Another id gives null and is ignored.
        const char* patch = eventId == -210   ? kRustPatch1
                            : eventId == -220 ? kRustPatch2
                            : eventId == -230 ? kRustPatch3
                                              : nullptr;
        if (patch != nullptr) HideObject(patch, 0.25f, 0.0f);
    } else if (name == kCutVao && eventId == -210) {
        // At the cut the hanging bird is swapped for the falling one: the idle animation is
        // stopped and hidden before the fall starts, so the two are not seen together. The restore
        // at the end of kCutVao later hides the fall as well.
        if (auto* idle = FindObjectAs<VertexAnimObj>(kCuckooIdleVao)) idle->StopAnimation(false);
        HideObject(kCuckooIdleVao, 0.0f, 0.0f);
        PlayVao(kCuckooFallVao, 0.0f);
    } else if (name == kWallVao && eventId == -210) {
        if (auto* dust = FindObjectAs<MagicParticleEffect>(kWallDust)) dust->Start();
    }
}

void CH3_AncestorsHall_TableHO::OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                              int frame) {
    DynamicHidenScene::OnVaoEventEnd(obj, marker, eventId, frame);
    // Counterpart of the wall branch in OnVaoEventBegin: the dust runs for the span of the marker
    // and not for the whole animation.
    if (obj != nullptr && eventId == -210 && GetObjectName(obj) == kWallVao) StopParticles(kWallDust);
}

void CH3_AncestorsHall_TableHO::OnVaoFinished(VertexAnimObj* obj) {
    DynamicHidenScene::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    for (const TableStepEnd& end : kTableStepEnds)
        if (name == end.vao) {
            // The order is fixed: flag, then GUI level, then restore. For kEggVao the flag is
            // kCuckooUsedKey, as that animation is the result of using the cuckoo on the clock; it
            // is not the flag of the egg's own use.
            SetFlag(end.flag);
            SetGuiLevel(0);
            RestoreState(end.fade);
            return;
        }
}

void CH3_AncestorsHall_TableHO::OnObjectFound(DynamicObject* object) {
    DynamicHidenScene::OnObjectFound(object);
    if (object == nullptr) return;
    for (const TableTaken& taken : kTableTaken)
        if (object->GetObjectName() == taken.object) {
            // Written before the restore, which would otherwise see the object as not yet taken
            // and activate it again.
            SetFlag(taken.flag);
            RestoreState(0.0f);
            return;
        }
}

// ---- Asking ----

std::wstring CH3_AncestorsHall_TableHO::NeedObjectText(const std::string& catcherName) {
    for (const TableNeed& need : kTableNeeds)
        if (catcherName == need.catcher) return need.text;
    // Reached for names without a row, such as kCodeCatcher; OnObjectNeeded shows no message for
    // an empty text.
    return L"";
}

void CH3_AncestorsHall_TableHO::OnObjectNeeded(const std::string& catcherName) {
    // With a nonzero mode the same general message is shown for whichever area was clicked, so it
    // gives no hint about the object; mode 0 shows the area's own text.
    if (GetHardMode() != 0) {
        HoMsg::ShowWrongItem(kOtherCatcherText, 0.0f);
        return;
    }
    const std::wstring text = NeedObjectText(catcherName);
    if (!text.empty()) HoMsg::ShowText(text, 0.0f);
}

} // namespace Tide
