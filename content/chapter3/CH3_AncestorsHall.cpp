/*
 * Runs a hall with four close-ups (water, scrolls, column, storage), each a step that takes or
 * gives an item. A click on a close-up catcher checks the held item; progress is kept in scene
 * flags, and the Restore methods rebuild the hall and an open close-up from them, so a flag must
 * be set before its Restore call. The lens and lever steps come in two halves: the click hides the
 * held item and starts an animation, and LensFilled or LeverTurned then spends the item and sets
 * the flag. The column's chip presses are saved apart from the flags, as a list in pressed order.
 */
#include "content/chapter3/CH3_AncestorsHall.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AncestorsHallChip.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "extras/Lily.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>

namespace Tide {

namespace ancestorshall {

// ---- The hall ----
constexpr const char* kWaterCatcher = "WATER_CU";
constexpr const char* kScrollsCatcher = "SCROLLS_CU";
constexpr const char* kColumnCatcher = "COLUMN_CU";
constexpr const char* kStorageCatcher = "MEMORY_STORAGE_CU";
constexpr const char* kSearchCatcher = "CH3_ANCESTORS_HALL_HO";

constexpr const char* kSceneDecoder = "CH3-Ancestors-hall_decoder_f";
constexpr const char* kColumnLock = "CH3-Ancestors-hall_zapcolumn_f";
constexpr const char* kSceneCap = "CH3-Ancestors-hall_kolpak_f";
constexpr const char* kHandle = "CH3-Ancestors-hall_lhandle_f";
constexpr const char* kSphere = "CH3-Ancestors-hall_patchsphere_f";
constexpr const char* kSphere1 = "CH3-Ancestors-hall_patchsphere1_f";
constexpr const char* kWaterEffects[] = {"Water", "Water1", "Water2", "Water3"};
constexpr const char* kBubbles = "Bubbles";
constexpr const char* kWaterCloseUpEffect = "WaterCU";

// ---- The water ----
constexpr const char* kLensCatcher = "CATHCER_LINZ";
constexpr const char* kLensVao = "LENS_VAO";

// ---- The scrolls ----
constexpr const char* kDecoderCatcher = "CATHCER_USE_DECODER";
constexpr const char* kDecoderVao = "DECODER_VAO";
constexpr const char* kScrollDecoders[] = {
    "CH3-Ancestors-hall-CU-scrolls_decoder1_f", "CH3-Ancestors-hall-CU-scrolls_decoder2_f",
    "CH3-Ancestors-hall-CU-scrolls_decoder3_f", "CH3-Ancestors-hall-CU-scrolls_decoder4_f"};
// The lights in the order they come on.
constexpr const char* kScrollLights[] = {
    "CH3-Ancestors-hall-CU-scrolls_light4_f", "CH3-Ancestors-hall-CU-scrolls_light3_f",
    "CH3-Ancestors-hall-CU-scrolls_light2_f", "CH3-Ancestors-hall-CU-scrolls_light1_f"};

// ---- The column ----
constexpr const char* kLockCatcher = "CATHCER_BBT";
constexpr const char* kTakeCapCatcher = "CATHCER_TAKE_SOURCE";
constexpr const char* kColumnClosed = "CH3-Ancestors-hall-CU-column_closed_f";

// ---- The storage ----
constexpr const char* kLeverCatcher = "CATHCER_USE_CRUTILKU";
constexpr const char* kTakeCardCatcher = "CATHCER_TAKE_MEMORU";
constexpr const char* kLever = "lever_rotate";
// This is also the order in which the flaps fade when the lever turns, since the click handler
// walks the array with a growing delay.
constexpr const char* kFlaps[] = {
    "CH3-Ancestors-hall-CU-Memory-storage_flap1-1_f", "CH3-Ancestors-hall-CU-Memory-storage_flap1-2_f",
    "CH3-Ancestors-hall-CU-Memory-storage_flap1-3_f", "CH3-Ancestors-hall-CU-Memory-storage_flap2-1_f",
    "CH3-Ancestors-hall-CU-Memory-storage_flap2-2_f", "CH3-Ancestors-hall-CU-Memory-storage_flap2-3_f"};
constexpr const char* kCardPicture = "inv_MEMORY-CARD_o";

constexpr const wchar_t* kNothing = L"NOTHING";
constexpr const wchar_t* kOtherItemLine = L"bb_you_must_try_something_else";
constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
constexpr float kHeldFade = 0.25f;
constexpr float kStepFade = 0.3f;

// A flag that was never saved reads as false, so a first visit needs no setup.
bool Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Flags are only ever raised here, so the progress they record goes one way and the Restore
// methods need not bring back a disabled hall catcher.
void SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

void WrongItemLine(const wchar_t* key) {
    HoMsg::ShowWrongItem(key, 0.0f);
}

std::wstring Key(const char* format, int index) {
    return StringToWString(StrFormat(format, index));
}

} // namespace ancestorshall

using namespace ancestorshall;

CH3_AncestorsHall::CH3_AncestorsHall(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_AncestorsHall::Create(TideAppBase* app) {
    return new CH3_AncestorsHall(app, kBackSceneId);
}

// Hides the hand item without spending it. ShowHeld must follow before the item is consumed. Both
// need an InventoryPanel and do nothing with another panel, while ConsumeHeld and Give manage with
// the base class.
void CH3_AncestorsHall::HideHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHeldFade);
}

void CH3_AncestorsHall::ShowHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kHeldFade);
}

void CH3_AncestorsHall::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void CH3_AncestorsHall::Give(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CH3_AncestorsHall::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    SetProfileInt(L"IS_WE_IN_CH3", 1);
    // Chips belong to the column close-up and are collected anew when it is built, so an entry
    // starts with both lists empty.
    m_chips.clear();
    m_clicks.clear();

    if (auto* bubbles = FindObjectAs<MagicParticleEffect_ext>(kBubbles)) {
        bubbles->Start();
        bubbles->SetLayer(25);
    }
    for (const char* name : kWaterEffects)
        if (auto* water = FindObjectAs<MagicParticleEffect_ext>(name)) water->Start();

    RestoreMainView();

    if (!IsHidenSceneComplete(kSearchId)) {
        EnableCatcher(kSearchCatcher);
    } else {
        // The search's hint is marked from its saved completion, so this repeats at every entry
        // once the search is complete.
        MarkHintDone(kHintSearch);
        DisableCatcher(kSearchCatcher);
    }
}

// ---- Restore routines ----

void CH3_AncestorsHall::RestoreMainView() {
    if (Flag(kLensKey)) DisableCatcher(kWaterCatcher);
    if (Flag(kDecoderKey)) {
        ShowObject(kSceneDecoder, 0.0f, 0.0f);
        DisableCatcher(kScrollsCatcher);
    } else {
        HideObject(kSceneDecoder, 0.0f, 0.0f);
    }
    if (Flag(kCapTakenKey)) DisableCatcher(kColumnCatcher);
    if (Flag(kWinKey)) HideObject(kColumnLock, 0.0f, 0.0f);
    if (Flag(kCapTakenKey)) HideObject(kSceneCap, 0.0f, 0.0f);
    // The lever flag alone decides these three: the handle and both spheres appear together once
    // the lever has turned.
    for (const char* name : {kHandle, kSphere, kSphere1}) {
        if (Flag(kLeverKey))
            ShowObject(name, 0.0f, 0.0f);
        else
            HideObject(name, 0.0f, 0.0f);
    }
    // The storage stays open to clicks until both the card and the pearl are gone, in whichever
    // order they are taken. This has to come after the loop above, which shows kSphere1 again
    // whenever the lever flag is set.
    if (Flag(kCardTakenKey) && Flag(kPearlTakenKey)) {
        DisableCatcher(kStorageCatcher);
        HideObject(kSphere1, 0.0f, 0.0f);
    }
}

// Changes nothing when the scrolls are not the open close-up. The fade applies only to showing the
// decoders and lights; hiding them is immediate.
void CH3_AncestorsHall::RestoreScrollsCloseUp(float fade) {
    CloseUpLoaderBase* scrolls = OpenedCloseUp(kScrollsCloseUp);
    if (scrolls == nullptr) return;
    if (Flag(kDecoderKey)) {
        for (const char* name : kScrollDecoders)
            scrolls->ShowObject(name, fade);
        for (const char* name : kScrollLights)
            scrolls->ShowObject(name, fade);
        scrolls->DisableCatcher(kDecoderCatcher);
    } else {
        for (const char* name : kScrollDecoders)
            scrolls->HideObject(name, 0.0f);
        for (const char* name : kScrollLights)
            scrolls->HideObject(name, 0.0f);
    }
}

void CH3_AncestorsHall::RestoreColumnCloseUp(float fade) {
    CloseUpLoaderBase* column = OpenedCloseUp(kColumnCloseUp);
    if (column == nullptr) return;
    // The lock's catcher only gives a spoken line about the lock, so it goes once the decoder is
    // in. Until then the player is told so each time the column is restored.
    if (Flag(kDecoderKey))
        column->DisableCatcher(kLockCatcher);
    else
        WrongItemLine(L"BB_CH3_ANCESTORS_HALL_OPEN_CU_COLUMN");
    if (Flag(kWinKey)) {
        // After the win all chips go, pressed or not, and stop taking the mouse, which leaves the
        // cap's catcher as the thing to click.
        for (Chip* chip : m_chips) {
            chip->SetMouseEnabled(false);
            chip->FadeTo(0, fade, 0);
        }
        column->DisableCatcher(kLockCatcher);
        column->HideObject(kColumnClosed, fade);
        column->EnableCatcher(kTakeCapCatcher);
    } else {
        column->DisableCatcher(kTakeCapCatcher);
    }
}

void CH3_AncestorsHall::RestoreStorageCloseUp(float fade) {
    CloseUpLoaderBase* storage = OpenedCloseUp(kStorageCloseUp);
    if (storage == nullptr) return;
    if (Flag(kLeverKey)) {
        storage->DisableCatcher(kLeverCatcher);
        storage->EnableCatcher(kTakeCardCatcher);
        for (const char* name : kFlaps)
            storage->HideObject(name, fade);
        storage->ShowObject(kLever, 0.0f);
    } else {
        storage->DisableCatcher(kTakeCardCatcher);
        storage->HideObject(kLever, 0.0f);
    }
    // Has to follow the lever block, which enables the card's catcher: with both flags set, the
    // catcher is switched on and then off again.
    if (Flag(kCardTakenKey)) {
        storage->DisableCatcher(kTakeCardCatcher);
        storage->HideObject(kCardPicture, 0.0f);
    }
}

// ---- Close-ups opened and closed ----

BaseGameObj* CH3_AncestorsHall::CreateObjectEx(const std::string& objectName, const SceneNodeRecord& node) {
    // Null is returned for every node that is not a chip, including one with the chip name but no
    // valid number.
    if (objectName.find(kChipNode) == std::string::npos) return nullptr;
    if (Chip::NumberOf(objectName) < 0) return nullptr;
    auto* chip = new Chip(this, node);
    // The position in m_chips is the index used in the saved chip keys, so the saved presses fit
    // only while the chips are created in the same order each time.
    m_chips.push_back(chip);
    return chip;
}

void CH3_AncestorsHall::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kScrollsCloseUp) {
        WrongItemLine(L"BB_CH3_ANCESTORS_HALL_OPEN_CU_SCROLLS");
        JournalSystem::AddNote(true, kScrollsNote, this);
        if (CloseUpLoaderBase* scrolls = OpenedCloseUp(kScrollsCloseUp))
            for (const char* name : kScrollLights)
                scrolls->HideObject(name, 0.0f);
        RestoreScrollsCloseUp(0.0f);
    } else if (closeUpName == kColumnCloseUp) {
        // The chips are loaded first because loading leaves unpressed ones visible and clickable;
        // after a win, the restore then hides and disables them all.
        LoadChipState();
        RestoreColumnCloseUp(0.0f);
    } else if (closeUpName == kStorageCloseUp) {
        WrongItemLine(L"BB_CH3_ANCESTORS_HALL_OPEN_CU_STORAGE");
        RestoreStorageCloseUp(0.0f);
    } else if (closeUpName == kWaterCloseUp) {
        if (auto* water = FindObjectAs<MagicParticleEffect_ext>(kWaterCloseUpEffect)) {
            water->Start();
            water->SetLayer(1);
        }
        WrongItemLine(L"BB_CH3_ANCESTORS_HALL_OPEN_CU_WATER");
    }
}

void CH3_AncestorsHall::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kColumnCloseUp) {
        // Both lists are emptied with the close-up, so no chip pointer is kept after it closes.
        // The presses come back from the saved values at the next opening.
        m_chips.clear();
        m_clicks.clear();
    } else if (closeUpId == kWaterCloseUp) {
        if (auto* water = FindObjectAs<MagicParticleEffect_ext>(kWaterCloseUpEffect)) water->Stop(false);
    }
}

// ---- Close-up clicks ----

void CH3_AncestorsHall::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kLockCatcher) {
        if (held == kNothing) WrongItemLine(L"BB_CH3_ANCESTORS_HALL_CU_COLON_ZAMOK_BBT");
    } else if (name == kLensCatcher) {
        if (held == kEmptyLens) {
            // The empty lens is only hidden here. It is spent, and the filled one given, in
            // LensFilled, which also sets the level back to 0; each way out of this branch must
            // therefore lead there.
            SetGuiLevel(1);
            HideHeld();
            PlaySound("CH3-AncestorsHall/lens_fill");
            CloseUpLoaderBase* water = OpenedCloseUp(kWaterCloseUp);
            VertexAnimObj* lens = water != nullptr ? water->FindVertexAnimObj(kLensVao) : nullptr;
            if (lens == nullptr) {
                // Without the animation the lens fills at once rather than holding the input.
                LensFilled();
                return;
            }
            water->PlayVao(kLensVao, 0.0f);
            lens->SetClipRect(431.0f, 336.0f, 494.0f, 492.0f);
        } else if (held == kNothing) {
            WrongItemLine(L"BB_CH3_ANCESTORS_HALL_USE_EMPTY_PROJECTOR_LENS");
            PlaySound("CH3-AncestorsHall/click_water");
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    } else if (name == kDecoderCatcher) {
        auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
        // The decoder must be held and also complete. An incomplete one gets its own line below
        // and stays in the hand.
        if (held == kDecoder && panel != nullptr && panel->HasFullItem(kDecoder)) {
            ConsumeHeld();
            SetFlag(kDecoderKey);
            MarkHintDone(kHintDecoder);
            RestoreScrollsCloseUp(kStepFade);
            RestoreMainView();
            JournalSystem::AddNote(true, kDecoderNote, this);
            PlaySound("CH3-AncestorsHall/insert_decoders");
        } else if (held == kDecoder) {
            WrongItemLine(L"BB_CH3_ANCESTORS_HALL_PART_TIME_DECODER");
        } else if (held == kNothing) {
            WrongItemLine(L"BB_CH3_ANCESTORS_HALL_USE_DECODER");
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    } else if (name == kTakeCapCatcher) {
        // The cap is taken with an empty hand only, and the flag check keeps a second click, for
        // example while the close-up is closing, from giving another cap.
        if (held != kNothing || Flag(kCapTakenKey)) return;
        MarkHintDone(kHintCap);
        Give(kSourceCap);
        SetFlag(kCapTakenKey);
        RestoreMainView();
        RestoreColumnCloseUp(kStepFade);
        if (CloseUpLoaderBase* column = OpenedCloseUp(kColumnCloseUp)) column->Close();
    } else if (name == kLeverCatcher) {
        if (held == kPlate) {
            PlaySound("CH3-AncestorsHall/insert_lever");
            // As with the lens, the plate is only hidden until the animation ends; LeverTurned
            // spends it and releases the input.
            HideHeld();
            SetGuiLevel(1);
            CloseUpLoaderBase* storage = OpenedCloseUp(kStorageCloseUp);
            ImagePlayer* lever = storage != nullptr ? storage->FindImagePlayer(kLever) : nullptr;
            if (lever == nullptr) {
                // Without the lever's frames it turns at once rather than holding the input.
                LeverTurned();
                return;
            }
            storage->PlayImagePlayer(kLever, 0.0f);
            // The six flaps start to fade one after another, at delays 0.25, 0.5, 0.75, 1.0, 1.25
            // and 1.5. LeverTurned later hides them all without a fade, so they are gone even if
            // the lever's frames end sooner.
            float delay = 0.25f;
            for (const char* flap : kFlaps) {
                if (BaseGameObj* obj = storage->FindObject(flap)) obj->FadeToDelayed(delay, 0, 0.25f);
                delay += 0.25f;
            }
        } else if (held == kNothing) {
            WrongItemLine(L"BB_CH3_ANCESTORS_HALL_USE_PLATE");
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    } else if (name == kTakeCardCatcher) {
        if (held != kNothing || Flag(kCardTakenKey)) return;
        // The close-up closes only if the pearl is already taken; otherwise it stays open so that
        // the pearl can still be picked up. OnCollectibleTaken handles the opposite order.
        if (Flag(kPearlTakenKey))
            if (CloseUpLoaderBase* storage = OpenedCloseUp(kStorageCloseUp)) storage->Close();
        Give(kMemoryCard);
        SetFlag(kCardTakenKey);
        MarkHintDone(kHintCard);
        RestoreMainView();
        RestoreStorageCloseUp(0.0f);
    }
}

// ---- The ends of the animations ----

void CH3_AncestorsHall::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    // The lens is recognised by looking it up again in the open close-up and comparing pointers,
    // so the end of any other animation there does not fill it.
    if (CloseUpLoaderBase* water = OpenedCloseUp(kWaterCloseUp)) {
        if (obj == water->FindVertexAnimObj(kLensVao)) LensFilled();
    } else if (CloseUpLoaderBase* scrolls = OpenedCloseUp(kScrollsCloseUp)) {
        if (obj != scrolls->FindVertexAnimObj(kDecoderVao)) return;
        SetGuiLevel(0);
        ShowHeld();
        ConsumeHeld();
        scrolls->Close();
        SetFlag(kDecoderKey);
        RestoreMainView();
    }
}

void CH3_AncestorsHall::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    CloseUpLoaderBase* scrolls = OpenedCloseUp(kScrollsCloseUp);
    if (obj == nullptr || scrolls == nullptr || obj != scrolls->FindVertexAnimObj(kDecoderVao)) return;
    // The ids step down by 10 per light: -210 shows light4, -220 light3, -230 light2 and -240
    // light1, which matches the order of kScrollLights.
    if (eventId == -240) scrolls->ShowObject("CH3-Ancestors-hall-CU-scrolls_light1_f", 0.0f);
    if (eventId == -230) scrolls->ShowObject("CH3-Ancestors-hall-CU-scrolls_light2_f", 0.0f);
    if (eventId == -220) scrolls->ShowObject("CH3-Ancestors-hall-CU-scrolls_light3_f", 0.0f);
    if (eventId == -210) scrolls->ShowObject("CH3-Ancestors-hall-CU-scrolls_light4_f", 0.0f);
}

void CH3_AncestorsHall::OnImagePlayerFinished(ImagePlayer* player) {
    KeySceneBase::OnImagePlayerFinished(player);
    CloseUpLoaderBase* storage = OpenedCloseUp(kStorageCloseUp);
    // Other image players may finish in this scene too; only the storage's own lever, with the
    // close-up still open, completes the step.
    if (player == nullptr || storage == nullptr || player != storage->FindImagePlayer(kLever)) return;
    LeverTurned();
}

// Reached from the end of the lens animation, or straight from the click when there is none. The
// held item is shown again before it is consumed, which undoes the earlier HideHeld, and the flag
// is set before RestoreMainView, which reads it to disable the water's catcher.
void CH3_AncestorsHall::LensFilled() {
    SetGuiLevel(0);
    ShowHeld();
    ConsumeHeld();
    Give(kLens);
    if (CloseUpLoaderBase* water = OpenedCloseUp(kWaterCloseUp)) water->Close();
    SetFlag(kLensKey);
    MarkHintDone(kHintLens);
    RestoreMainView();
}

// The counterpart of LensFilled for the plate, except that the close-up stays open, because the
// card behind the flaps is now there to be taken.
void CH3_AncestorsHall::LeverTurned() {
    SetGuiLevel(0);
    MarkHintDone(kHintPlate);
    ShowHeld();
    ConsumeHeld();
    SetFlag(kLeverKey);
    RestoreStorageCloseUp(0.0f);
    RestoreMainView();
}

// ---- The pearl ----

void CH3_AncestorsHall::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    auto* lily = dynamic_cast<Lily*>(obj);
    if (lily == nullptr || lily->GetKind() != kLilyMoneyShell) return;
    // The pearl is recorded even while the card is still there; the storage closes and leaves the
    // hall's clickable places only when both are taken.
    SetFlag(kPearlTakenKey);
    if (!Flag(kCardTakenKey)) return;
    if (CloseUpLoaderBase* storage = OpenedCloseUp(kStorageCloseUp)) storage->Close();
    RestoreMainView();
}

// ---- The column ----

void CH3_AncestorsHall::LoadChipState() {
    std::vector<bool> clicked(m_chips.size());
    // The fallback is the chip's own state, so a save without these keys leaves the chips as they
    // were created.
    for (size_t i = 0; i < m_chips.size(); ++i)
        clicked[i] = GetSceneBool(Key(kChipClickedFormat, static_cast<int>(i)), m_chips[i]->IsClicked());
    // The pressed order must name each pressed chip once and nothing else; a damaged save (a count
    // out of range, a number no chip carries, a chip pressed but not in the order) would leave a
    // column that can never take the code, so the column starts again unpressed instead.
    const int count = GetSceneInt(kClickCountKey, static_cast<int>(m_clicks.size()));
    std::vector<int> clicks;
    // The count must stay below the code's length: a full list is either a win, which is not
    // saved, or a mistake, which is cleared before saving.
    bool plausible = count >= 0 && count < static_cast<int>(std::size(kCode));
    // A missing entry reads as -1, and no chip is created for a negative number, so it fails the
    // comparison below.
    for (int j = 0; plausible && j < count; ++j)
        clicks.push_back(GetSceneInt(Key(kClickFormat, j), -1));
    if (plausible) {
        // Both lists are sorted because only their content is compared here. With chips numbered
        // 2, 5 and 7, the first and third pressed and the saved order 7, 2, both sort to 2, 7 and
        // the order 7, 2 is kept. An order of 7, 7 would not match and resets the column. The
        // adjacent_find test also refuses a number that appears twice in both lists.
        std::vector<int> pressed;
        for (size_t i = 0; i < m_chips.size(); ++i)
            if (clicked[i]) pressed.push_back(m_chips[i]->GetNumber());
        std::vector<int> order = clicks;
        std::sort(pressed.begin(), pressed.end());
        std::sort(order.begin(), order.end());
        plausible = pressed == order && std::adjacent_find(order.begin(), order.end()) == order.end();
    }
    if (!plausible) {
        logMessage("CH3_AncestorsHall::LoadChipState : WARNING : the column's saved presses are damaged "
                   "(%d pressed); the column starts again.",
                   count);
        clicks.clear();
        std::fill(clicked.begin(), clicked.end(), false);
    }
    for (size_t i = 0; i < m_chips.size(); ++i) {
        Chip* chip = m_chips[i];
        chip->SetClicked(clicked[i]);
        // An unpressed chip keeps the look it was created with; a pressed one is made transparent
        // and deaf to the mouse at once, without the fade of a live click.
        if (!chip->IsClicked()) continue;
        chip->SetHighlight(true);
        chip->SetAlpha(0);
        chip->SetMouseEnabled(false);
    }
    m_clicks = clicks;
    // Writes the cleared state back, so the same damage is not found again at the next opening.
    if (!plausible) SaveChipState();
}

void CH3_AncestorsHall::SaveChipState() {
    for (size_t i = 0; i < m_chips.size(); ++i)
        SetSceneBool(Key(kChipClickedFormat, static_cast<int>(i)), m_chips[i]->IsClicked());
    for (size_t j = 0; j < m_clicks.size(); ++j)
        SetSceneInt(Key(kClickFormat, static_cast<int>(j)), m_clicks[j]);
    // The count decides how many order entries are read back. After a mistake it is 0, and older
    // entries left in the store are ignored.
    SetSceneInt(kClickCountKey, static_cast<int>(m_clicks.size()));
}

void CH3_AncestorsHall::OnChipClicked(Chip* chip) {
    if (chip == nullptr) return;
    PlaySound("CE-AncestralHall/insert_put_stone_on_rock");
    // A chip goes into the order once only; LoadChipState refuses a list with repeats.
    if (!chip->IsClicked()) {
        chip->SetClicked(true);
        chip->FadeTo(0, 0.1f, 0);
        chip->SetMouseEnabled(false);
        m_clicks.push_back(chip->GetNumber());
    }
    // The code is judged only at full length, so an early wrong press shows nothing until the last
    // one. The order counts: the right chips in another order also fail.
    if (m_clicks.size() == std::size(kCode)) {
        if (std::equal(m_clicks.begin(), m_clicks.end(), std::begin(kCode))) {
            MarkHintDone(kHintColumn);
            SetFlag(kWinKey);
            RestoreColumnCloseUp(kStepFade);
            RestoreMainView();
            // Leaves without saving, so the stored list stays one press short of the code.
            // LoadChipState accepts that, and the win flag settles how the column looks from then
            // on.
            return;
        }
        // After a wrong code every chip becomes visible and clickable again, and the save below
        // then stores an empty column.
        for (Chip* each : m_chips) {
            each->FadeTo(255, 0.2f, 0);
            each->SetClicked(false);
            each->SetMouseEnabled(true);
        }
        m_clicks.clear();
        HoMsg::ShowText(L"CH3_ANCESTORSHALL_TRY_AGAIN_BB", 0.0f);
    }
    SaveChipState();
}

} // namespace Tide
