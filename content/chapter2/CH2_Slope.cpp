/*
 * Runs a scene with four close-up puzzles: cutting a bush, feeding a bear cub, climbing down ice
 * in boots and setting runes in a statue. Saved flags mark the steps, and one update routine per
 * place turns them into pictures and catchers, in the scene and in the close-up when it is open.
 * OnCloseUpCatcherClick hands the held item to the Click methods; longer steps lock the input with
 * SetGuiLevel(1) and finish in OnVaoFinished or OnEvent. A flag must be saved before its update
 * routine runs, because the routine works from the flags. The rune found in the bush is one of
 * those the statue takes.
 */
#include "content/chapter2/CH2_Slope.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "content/shared/MacheteUse.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// Scene catchers.
constexpr const char* kSlopeBushCatcher = "CATCHER_CLOSEUP_BUSH";
constexpr const char* kSlopeBearCatcher = "CATCHER_CLOSEUP_BEAR_CUB";
constexpr const char* kSlopeGlacierCatcher = "CATCHER_CLOSEUP_GLACIER";
constexpr const char* kSlopeStatueCatcher = "CATCHER_CLOSEUP_STATUE";
constexpr const char* kSlopeShoreTeleport = "CATHCER_TELEPORT_TO_SHORE";

// Close-up catchers.
constexpr const char* kSlopeMacheteCatcher = "CATHCER_CLICK_USE_MACHETE";
// The click handler compares these names letter for letter, so a spelling cannot be changed here
// alone.
constexpr const char* kSlopeTakeRuneCatcher = "CATHCER_CLICK_TAKE_RUNE_1";
constexpr const char* kSlopeHoneycombCatcher = "CATHCER_CLICK_IS_HONEYCOMB";
constexpr const char* kSlopeSymbolCatcher = "CATHCER_CLICK_TAKE_SIMBOL";
constexpr const char* kSlopeIceCatcher = "CATHCER_CLICK_USE_WATER_KNIFE";
constexpr const char* kSlopeRunesCatcher = "CATHCER_CLICK_INS_RUNES";
constexpr const char* kSlopeBallCatcher = "CATHCER_CLICK_TAKE_BALL";

// The bush.
constexpr const char* kSlopeTree1 = "CH2-Slope_tree-1_f";
constexpr const char* kSlopeTree2 = "CH2-Slope_tree-2_f";
constexpr const char* kSlopeRune = "CH2-Slope_rune_f";
constexpr const char* kSlopeBranch2 = "CH2-Slope-BushCU_tree-2_f";
constexpr const char* kSlopeBranch3 = "CH2-Slope-BushCU_tree-3_f";
constexpr const char* kSlopeBranch4 = "CH2-Slope-BushCU_tree-4_f";
constexpr const char* kSlopeMacheteVao = "Machete";

// The bear cub.
constexpr const char* kSlopeHoney = "CH2-Slope_honey_f";
constexpr const char* kSlopeEatingHead = "SceneEatingHead";
constexpr const char* kSlopeEatingPaw = "SceneEatingPaw";
constexpr const char* kSlopeBear = "SceneObject";
constexpr const char* kSlopeSymbol = "CH2-Slope_science-symbol_f";
constexpr const char* kSlopeCalmHead = "CalmHead";
constexpr const char* kSlopeEyes = "EyesIdle";
constexpr const char* kSlopeAngryHead = "AngryHead";
constexpr const char* kSlopeSymbolIdle = "SymbolIdle";
constexpr const char* kSlopeCalmPaw = "CalmPaw";
constexpr const char* kSlopeEatingHeadVao = "EatingHead";
constexpr const char* kSlopeEatingPawVao = "EatingPaw";
constexpr const char* kSlopeSymbolFalls = "SymbolFalls";

// The glacier.
constexpr const char* kSlopeSteps = "CH2-Slope_steps_f";
constexpr const char* kSlopeFoot = "CH2-Slope-GlacierCU_foot_f";

// The statue.
constexpr const char* kSlopeHand1 = "CH2-Slope_hand1_f";
constexpr const char* kSlopeHand2 = "CH2-Slope_hand2_f";
constexpr const char* kSlopeBall = "CH2-Slope_ball_f";
constexpr const char* kSlopeStatueBackground = "CH2-Slope-StatueCU_background_f";
constexpr const char* kSlopeHandUp = "HandUp";

constexpr const wchar_t* kSlopeHoneycomb = L"CH2-HONEYCOMB";
constexpr const wchar_t* kSlopeBoots = L"CH2-CLIMBING-BOOTS";
constexpr const wchar_t* kSlopeBush = L"CH2-BUSH";
constexpr const wchar_t* kSlopeScienceSymbol = L"CH2-SCIENCE-SYMBOL";
constexpr const wchar_t* kSlopeAltarBall = L"CH2-ALTAR-SHPER";
// The id HeldItem is compared with to recognise an empty hand. The take catchers require it, and
// the Click methods answer it with a text about what is needed.
constexpr const wchar_t* kSlopeNothing = L"NOTHING";

constexpr const wchar_t* kSlopeAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

// Needed for HideHandItem and ShowHandItem, which are called on InventoryPanel; AddItem and
// ConsumeHandItem are reached through the base pointer. The result is null when the scene has no
// panel or one of another type, so callers test it.
InventoryPanel* SlopePanel(const KeySceneBase& scene) {
    return dynamic_cast<InventoryPanel*>(scene.GetInventoryPanel());
}

// A close-up's particle effect, started when its data has one (the chips and the steam are
// decoration: a close-up without them plays on).
void StartCloseUpEffect(CloseUpLoaderBase& closeUp, const char* name) {
    if (closeUp.FindParticleEffectExt(name) != nullptr) closeUp.StartParticleEffect(name, 0.0f);
}

// Object names are wide while the constants are narrow, so the name is widened character by
// character, for example "HandUp" to L"HandUp". That is enough for plain ASCII names only. A null
// object matches nothing.
bool IsVao(const VertexAnimObj* obj, const char* name) {
    return obj != nullptr &&
           obj->GetName() == std::wstring(name, name + std::char_traits<char>::length(name));
}

} // namespace

CH2_Slope::CH2_Slope(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_Slope::Create(TideAppBase* app) {
    return new CH2_Slope(app, kBackSceneId);
}

// One saved flag per rune, with n counted from 1: RuneSetKey(2) gives isInsRune2. It records that
// the rune sits in the statue, which is separate from kRuneTakenKey for picking one up in the
// bush.
std::wstring CH2_Slope::RuneSetKey(int n) {
    return L"isInsRune" + std::to_wstring(n);
}

// Builds the inventory id for rune n, so 1 gives CH2-BOREAN-RUNE-1. The bush hands out its rune
// and the statue recognises runes through this same function, which keeps the ids in step.
std::wstring CH2_Slope::RuneItem(int n) {
    return L"CH2-BOREAN-RUNE-" + std::to_wstring(n);
}

// ---- Entering ----

void CH2_Slope::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kSlopeAmbient, true);
    UpdateBearCub(0.0f);
    UpdateBush(0.0f);
    UpdateGlacier(0.0f);
    UpdateStatue(0.0f);
}

// ---- Update routines ----

void CH2_Slope::UpdateBush(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kBushCloseUp);
    // The starting state is set first and the flags override it below. With the bush cut but the
    // rune not taken, this catcher is switched off here and on again a few lines later.
    if (closeUp != nullptr) closeUp->DisableCatcher(kSlopeTakeRuneCatcher);
    if (GetSceneBool(kBushCutKey, false)) {
        HideObject(kSlopeTree1, fadeTime, 0.0f);
        HideObject(kSlopeTree2, fadeTime, 0.0f);
        if (closeUp != nullptr) {
            closeUp->DisableCatcher(kSlopeMacheteCatcher);
            closeUp->EnableCatcher(kSlopeTakeRuneCatcher);
            closeUp->HideObject(kSlopeBranch4, fadeTime);
            closeUp->HideObject(kSlopeBranch3, fadeTime);
            closeUp->HideObject(kSlopeBranch2, fadeTime);
            // A close-up opened after the cut shows the machete animation at its end instead of
            // playing it again.
            closeUp->ShowVaoLastFrame(kSlopeMacheteVao, 0.0f);
        }
    }
    // Comes after the cut block, so a taken rune has the last word: its picture goes, the bush can
    // no longer be opened and an open close-up is closed.
    if (GetSceneBool(kRuneTakenKey, false)) {
        DisableCatcher(kSlopeBushCatcher);
        HideObject(kSlopeRune, fadeTime, 0.0f);
        if (closeUp != nullptr) closeUp->Close();
    }
}

void CH2_Slope::UpdateBearCub(float fadeTime) {
    HideObject(kSlopeHoney, fadeTime, 0.0f);
    HideObject(kSlopeEatingHead, fadeTime, 0.0f);
    HideObject(kSlopeEatingPaw, fadeTime, 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kBearCloseUp);
    if (closeUp != nullptr) closeUp->DisableCatcher(kSlopeSymbolCatcher);
    if (GetSceneBool(kBearFedKey, false)) {
        ShowObject(kSlopeHoney, fadeTime, 0.0f);
        HideObject(kSlopeBear, fadeTime, 0.0f);
        if (closeUp != nullptr) {
            closeUp->DisableCatcher(kSlopeHoneycombCatcher);
            closeUp->EnableCatcher(kSlopeSymbolCatcher);
            // ClickHoneycomb hides the same five objects when feeding starts. Hiding them here as
            // well gives the fed look to a close-up that is opened later, so the two lists must
            // agree.
            for (const char* calm :
                 {kSlopeCalmHead, kSlopeEyes, kSlopeAngryHead, kSlopeSymbolIdle, kSlopeCalmPaw})
                closeUp->HideObject(calm, 0.0f);
            closeUp->ShowVaoLastFrame(kSlopeSymbolFalls, 0.0f);
        }
    }
    // Taking the symbol ends the bear's part: the way into the close-up is switched off and the
    // close-up, if open, is closed.
    if (GetSceneBool(kSymbolTakenKey, false)) {
        DisableCatcher(kSlopeBearCatcher);
        HideObject(kSlopeSymbol, fadeTime, 0.0f);
        if (closeUp != nullptr) closeUp->Close();
    }
}

void CH2_Slope::UpdateGlacier(float fadeTime) {
    // Each refresh hides the foot again, so a caller that wants it visible must show it after this
    // routine, as ClickBoots does.
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kGlacierCloseUp)) closeUp->HideObject(kSlopeFoot, 0.0f);
    if (GetSceneBool(kBootsUsedKey, false)) {
        ShowObject(kSlopeSteps, fadeTime, 0.0f);
        DisableCatcher(kSlopeGlacierCatcher);
        // The teleport and the glacier close-up are alternatives. Because this follows the saved
        // flag, the way down stays open on later visits without the boots.
        EnableCatcher(kSlopeShoreTeleport);
    } else {
        HideObject(kSlopeSteps, fadeTime, 0.0f);
        DisableCatcher(kSlopeShoreTeleport);
    }
}

void CH2_Slope::UpdateStatue(float fadeTime) {
    HideObject(kSlopeHand2, fadeTime, 0.0f);
    HideObject(kSlopeBall, fadeTime, 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kStatueCloseUp);
    if (closeUp != nullptr) closeUp->DisableCatcher(kSlopeBallCatcher);
    // Starts true and is cleared by the first rune that is not in place, so the raised hand and
    // the ball need the full set.
    bool allSet = true;
    for (int n = 1; n <= kRuneCount; ++n) {
        // The two names differ by a dash: for n = 2 the scene picture is CH2-Slope_rune2_f and the
        // close-up picture is CH2-Slope-StatueCU_rune-2_f.
        const std::string sceneRune = "CH2-Slope_rune" + std::to_string(n) + "_f";
        const std::string closeUpRune = "CH2-Slope-StatueCU_rune-" + std::to_string(n) + "_f";
        if (GetSceneBool(RuneSetKey(n), false)) {
            ShowObject(sceneRune, fadeTime, 0.0f);
            if (closeUp != nullptr) closeUp->ShowObject(closeUpRune, fadeTime);
        } else {
            allSet = false;
            HideObject(sceneRune, fadeTime, 0.0f);
            if (closeUp != nullptr) closeUp->HideObject(closeUpRune, fadeTime);
        }
    }
    if (allSet) {
        HideObject(kSlopeHand1, fadeTime, 0.0f);
        ShowObject(kSlopeHand2, fadeTime, 0.0f);
        ShowObject(kSlopeBall, fadeTime, 0.0f);
        if (closeUp != nullptr) {
            closeUp->DisableCatcher(kSlopeRunesCatcher);
            closeUp->EnableCatcher(kSlopeBallCatcher);
            closeUp->ShowVaoLastFrame(kSlopeHandUp, 0.0f);
        }
    }
    // Must stay below the full-set block, which shows the ball again at each refresh. In the other
    // order a ball already taken would reappear in the scene.
    if (GetSceneBool(kBallTakenKey, false)) {
        HideObject(kSlopeBall, fadeTime, 0.0f);
        DisableCatcher(kSlopeStatueCatcher);
        if (closeUp != nullptr) closeUp->Close();
    }
}

// ---- Timed events ----

void CH2_Slope::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // Second half of ClickBoots, which posts this event after saving the boots as used.
    if (id == kEventClimbDown) ChangeScene(kNextScene, 0.35f);
}

// ---- Close-up clicks ----

void CH2_Slope::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Read once after the base handler has run, so the branches below judge the same item.
    const std::wstring held = HeldItem();
    if (name == kSlopeMacheteCatcher) {
        ClickMachete(held);
    } else if (name == kSlopeIceCatcher) {
        ClickBoots(held);
    } else if (name == kSlopeHoneycombCatcher) {
        ClickHoneycomb(held);
    } else if (name == kSlopeRunesCatcher) {
        ClickRunes(held);
    } else if (name == kSlopeSymbolCatcher) {
        // Taking needs an empty hand, and the flag test keeps a repeated click from adding the
        // item twice. The ball and the rune below follow the same rule.
        if (held != kSlopeNothing || GetSceneBool(kSymbolTakenKey, false)) return;
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kSlopeScienceSymbol, 0.0f, 0.0f, 0.0f, 0.0f, false);
        MarkHintDone(kHintSymbol);
        SetSceneBool(kSymbolTakenKey, true);
        UpdateBearCub(0.0f);
    } else if (name == kSlopeBallCatcher) {
        if (held != kSlopeNothing || GetSceneBool(kBallTakenKey, false)) return;
        TakeFromCloseUp(kSlopeAltarBall, kBallTakenKey);
        MarkHintDone(kHintBall);
        UpdateStatue(kStepFade);
    } else if (name == kSlopeTakeRuneCatcher) {
        if (held != kSlopeNothing || GetSceneBool(kRuneTakenKey, false)) return;
        // The temporary string lives until the end of this statement, so TakeFromCloseUp may use
        // the pointer during the call but must not keep it.
        TakeFromCloseUp(RuneItem(1).c_str(), kRuneTakenKey);
        MarkHintDone(kHintTakeRune);
        UpdateBush(kStepFade);
    }
}

// Adds the item, saves the flag and locks the input for the length of one step fade. Marking the
// hint and refreshing the place are left to the caller, and the refresh has to come afterwards
// because it reads the flag saved here.
void CH2_Slope::TakeFromCloseUp(const wchar_t* item, const wchar_t* takenKey) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
    SetSceneBool(takenKey, true);
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kStepFade);
}

void CH2_Slope::ClickMachete(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kBushCloseUp);
    if (closeUp == nullptr) return;
    if (held == kMacheteItem) {
        // The machete is only hidden while the cut plays. FinishCut settles its use, so an
        // interrupted cut leaves no saved step.
        if (InventoryPanel* panel = SlopePanel(*this)) panel->HideHandItem(kStepFade);
        SetGuiLevel(1);
        PlaySound("CH2-Slope/machete_branch");
        if (VertexAnimObj* machete = closeUp->FindVertexAnimObj(kSlopeMacheteVao)) {
            // OnVaoEventBegin recognises these ids and removes one branch for each, so both places
            // must list the same numbers. The markers are added before playback starts.
            for (int event : {-210, -220, -230})
                machete->AddMarker(event, nullptr);
            closeUp->PlayVao(kSlopeMacheteVao, 0.0f);
        } else {
            // Without the animation the cut ends at once rather than holding the input.
            FinishCut();
        }
    } else if (held == kSlopeNothing) {
        HoMsg::ShowWrongItem(L"CH2_SLOPE_BUSH_CU_INS_MACHETE", 0.0f);
        PlaySound("CH2-Slope/click_branch");
    } else {
        SayWrongItem();
    }
}

void CH2_Slope::ClickBoots(const std::wstring& held) {
    if (held == kSlopeBoots) {
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        // The flag is saved before the delayed scene change, so the glacier is already passed even
        // if the event does not arrive.
        SetSceneBool(kBootsUsedKey, true);
        UpdateGlacier(0.0f);
        MarkHintDone(kHintBoots);
        // No unlock follows in this method: the input stays locked until the posted event changes
        // the scene.
        SetGuiLevel(1);
        PostSceneEvent(kEventClimbDown, kClimbDelay);
        // Shown only after UpdateGlacier has run above, because that routine hides the foot.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kGlacierCloseUp))
            closeUp->ShowObject(kSlopeFoot, 1.0f);
        PlaySound("CH2-Slope/footstep_ice");
    } else if (held == kSlopeNothing) {
        HoMsg::ShowWrongItem(L"CH2_SLOPE_GLACIER_CU_NEED_ICE_BOOTS", 0.0f);
        PlaySound("CH2-Slope/click_ice");
    } else {
        SayWrongItem();
    }
}

void CH2_Slope::ClickHoneycomb(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kBearCloseUp);
    if (closeUp == nullptr) return;
    if (held == kSlopeHoneycomb) {
        if (InventoryPanel* panel = SlopePanel(*this)) panel->HideHandItem(kStepFade);
        SetGuiLevel(1);
        // The calm and angry pictures go first so that they are not drawn together with the eating
        // animations.
        for (const char* calm :
             {kSlopeCalmHead, kSlopeEyes, kSlopeAngryHead, kSlopeSymbolIdle, kSlopeCalmPaw})
            closeUp->HideObject(calm, 0.0f);
        closeUp->PlayVao(kSlopeEatingHeadVao, 0.0f);
        closeUp->PlayVao(kSlopeEatingPawVao, 0.0f);
        PlaySound("CH2-Slope/bear_eat");
        // The end of the falling symbol completes the feeding and unlocks the input, so only this
        // animation is tested for. Without it the feeding is finished at once.
        if (closeUp->FindVertexAnimObj(kSlopeSymbolFalls) != nullptr)
            closeUp->PlayVao(kSlopeSymbolFalls, 0.0f);
        else
            FinishFeeding();
    } else if (held == kSlopeNothing) {
        HoMsg::ShowWrongItem(L"CH2_SLOPE_BEAR_CU_INS_HONEYCOMB", 0.0f);
        // The calm head and eyes make room for the angry head. OnVaoFinished brings them back when
        // that animation ends.
        closeUp->HideObject(kSlopeCalmHead, 0.0f);
        closeUp->HideObject(kSlopeEyes, 0.0f);
        closeUp->PlayVao(kSlopeAngryHead, 0.0f);
        PlaySound("CH2-Slope/click_bear");
    } else {
        SayWrongItem();
    }
}

void CH2_Slope::ClickRunes(const std::wstring& held) {
    for (int n = 1; n <= kRuneCount; ++n) {
        // A matching rune is handled and returns from inside the loop, so the replies below the
        // loop are reached only when the held item is no rune of this set.
        if (held != RuneItem(n)) continue;
        SetGuiLevel(1);
        // Relies on the rune hints being numbered consecutively: rune 1 marks kHintFirstRune
        // itself and rune 3 marks kHintFirstRune + 2.
        MarkHintDone(kHintFirstRune + n - 1);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        SetSceneBool(RuneSetKey(n), true);
        UpdateStatue(kStepFade);
        PlaySound("CH2-Slope/insert_medal_in_stone");
        // Counted again from the saved flags, including the one just set, since UpdateStatue does
        // not report whether the set is complete. The runes can therefore go in in whatever order
        // the player finds them.
        bool allSet = true;
        for (int m = 1; m <= kRuneCount; ++m)
            allSet = allSet && GetSceneBool(RuneSetKey(m), false);
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kStatueCloseUp);
        // Playback has to start after UpdateStatue, which puts the hand at its last frame as soon
        // as the set is complete. That refresh has also enabled the ball catcher already, so the
        // lock is what holds off clicks while the hand moves.
        if (allSet && closeUp != nullptr && closeUp->FindVertexAnimObj(kSlopeHandUp) != nullptr) {
            // The input stays locked until the hand is up.
            closeUp->PlayVao(kSlopeHandUp, 0.0f);
            PlaySound("CH2-Slope/statue_move");
        } else {
            // With runes still to come, or without the hand animation, no finish callback would
            // unlock the input, so a delayed unlock does it after the fade.
            SetGuiLevelDelayed(0, kStepFade);
        }
        return;
    }
    if (held == kSlopeNothing) {
        HoMsg::ShowWrongItem(L"CH2_SLOPE_STAUE_CU_NEED_INS_RUNES", 0.0f);
        PlaySound("CH2-Slope/click_stone_rock_statue");
    } else {
        SayWrongItem();
    }
}

// ---- Close-ups opening and closing ----

void CH2_Slope::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kBearCloseUp) {
        HoMsg::ShowText(L"CH2_SLOPE_BEAR_CU_OPEN", 0.0f);
        UpdateBearCub(0.0f);
        // A bear fed on an earlier visit goes straight to the eating loop. This runs after
        // UpdateBearCub has hidden the calm pictures.
        if (GetSceneBool(kBearFedKey, false))
            if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kBearCloseUp))
                for (const char* eating : {kSlopeEatingHeadVao, kSlopeEatingPawVao})
                    if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(eating))
                        vao->PlayAnimation(kEatingLoopFrame);
        // Starts for a hungry and a fed bear alike, as it lies outside the nested condition above.
        // OnCloseUpClosed fades out the same loop.
        LoopSound("CH2-Slope/closeup_bear", 5.0f);
    } else if (closeUpName == kBushCloseUp) {
        HoMsg::ShowWrongItem(L"CH2_SLOPE_BUSH_CU_OPEN", 0.0f);
        UpdateBush(0.0f);
    } else if (closeUpName == kGlacierCloseUp) {
        HoMsg::ShowWrongItem(L"CH2_SLOPE_GLACIER_CU_OPEN", 0.0f);
        UpdateGlacier(0.0f);
    } else if (closeUpName == kStatueCloseUp) {
        HoMsg::ShowText(L"CH2_SLOPE_STAUE_CU_OPEN", 0.0f);
        UpdateStatue(0.0f);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kStatueCloseUp)) {
            BaseGameObj* frame = closeUp->FindObject(kSlopeStatueBackground);
            BaseGameObj* hand = closeUp->FindObject(kSlopeHandUp);
            // Limits the hand's drawing to the background's rectangle, so that the moving hand
            // does not show outside the close-up picture. Skipped if either object is not found.
            if (frame != nullptr && hand != nullptr)
                hand->SetClipRect(frame->GetX(), frame->GetY(), frame->GetWidth(), frame->GetHeight());
        }
    }
}

void CH2_Slope::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kBearCloseUp) FadeOutLoopingSound("CH2-Slope/closeup_bear", 5.0f);
}

// ---- Animations ----

void CH2_Slope::FinishCut() {
    // A visit left during the cut never gets here: the machete went back to the panel uncounted.
    if (GetSceneBool(kBushCutKey, false)) return;
    // The machete goes through the shared helper instead of the plain ConsumeHandItem used for the
    // boots, the honeycomb and the runes.
    FinishMacheteUse(GetInventoryPanel(), kStepFade);
    if (InventoryPanelBase* panel = GetInventoryPanel())
        panel->AddItem(kSlopeBush, 0.0f, 0.0f, 0.0f, 0.0f, false);
    MarkHintDone(kHintMachete);
    SetGuiLevel(0);
    // Must come before UpdateBush, which enables the rune catcher only when it reads this flag as
    // set.
    SetSceneBool(kBushCutKey, true);
    UpdateBush(kStepFade);
}

void CH2_Slope::FinishFeeding() {
    // Makes a second call harmless: once the bear is fed, a replayed symbol animation must not
    // consume another held item.
    if (GetSceneBool(kBearFedKey, false)) return;
    if (InventoryPanel* panel = SlopePanel(*this)) {
        // Reverses the hiding done in ClickHoneycomb, so the honeycomb is back in the hand when it
        // is consumed.
        panel->ShowHandItem(kStepFade);
        panel->ConsumeHandItem();
    }
    MarkHintDone(kHintHoneycomb);
    SetSceneBool(kBearFedKey, true);
    UpdateBearCub(0.0f);
    SetGuiLevel(0);
}

void CH2_Slope::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (IsVao(obj, kSlopeMacheteVao)) {
        FinishCut();
    } else if (IsVao(obj, kSlopeSymbolFalls)) {
        FinishFeeding();
    } else if (IsVao(obj, kSlopeHandUp)) {
        // Releases the lock that ClickRunes leaves in place after the last rune. The rune flags
        // were saved at the click, so nothing else remains to be done.
        SetGuiLevel(0);
    } else if (IsVao(obj, kSlopeAngryHead)) {
        // Ends the bear's angry reaction. The calm head and eyes return and play before the angry
        // head is hidden, so the bear is not left without a head in between.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kBearCloseUp)) {
            for (const char* calm : {kSlopeCalmHead, kSlopeEyes}) {
                closeUp->ShowObject(calm, 0.0f);
                closeUp->PlayVao(calm, 0.0f);
            }
            closeUp->HideObject(kSlopeAngryHead, 0.0f);
        }
    } else if (IsVao(obj, kSlopeEatingHeadVao)) {
        // When the eating head has played through once, head and paw are both restarted from the
        // loop frame. Only the head's end triggers this, which keeps the two together.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kBearCloseUp))
            for (const char* eating : {kSlopeEatingHeadVao, kSlopeEatingPawVao})
                if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(eating))
                    vao->PlayAnimation(kEatingLoopFrame);
    }
}

void CH2_Slope::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (IsVao(obj, kSlopeMacheteVao)) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kBushCloseUp);
        if (closeUp == nullptr) return;
        struct Cut {
            int event;
            const char* chips;
            const char* branch;
        };
        // Pairs each marker from ClickMachete with its chips and its branch. Event -220, for
        // example, starts Schepki_2 and fades out branch 3. These are passing effects; the lasting
        // result is saved in FinishCut.
        for (const Cut& cut : {Cut{-210, "Schepki_1", kSlopeBranch4}, Cut{-220, "Schepki_2", kSlopeBranch3},
                               Cut{-230, "Schepki_3", kSlopeBranch2}}) {
            if (cut.event != eventId) continue;
            StartCloseUpEffect(*closeUp, cut.chips);
            closeUp->HideObject(cut.branch, kStepFade);
        }
    } else if (IsVao(obj, "BreakIce") && eventId == -210) {
        // Nothing in the scene plays the ice breaking; the close-up's own data may.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kGlacierCloseUp)) {
            StartCloseUpEffect(*closeUp, "HotWater");
            StartCloseUpEffect(*closeUp, "Par");
        }
    }
}

} // namespace Tide
