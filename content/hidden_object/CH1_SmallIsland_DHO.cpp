/*
 * Runs a chain of item puzzles on one picture. A use on a click area usually starts an animation,
 * whose markers and end come back as callbacks; the closing callback uses the held object, sets
 * the step's flag and redraws the picture from the flags. Making the rod and baiting the hook play
 * no animation and finish inside OnCatcherUsed. RestoreState reads the flags, so a flag must be
 * set before the call, and a picture it hides must be shown after it. The gui level rises to 1
 * when a use begins, so every path needs an end that brings it back to 0.
 */
#include "content/hidden_object/CH1_SmallIsland_DHO.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/hidden_object/CH1_SmallIsland_DHOTutorialListener.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/DifficultyMode.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// Set when the player turned the whole tutorial off (the island's question answered no, or the
// hardest difficulty).
constexpr const wchar_t* kTutorialSkippedKey = L"TUTORIAL_SKIPED";
// Fade times passed to the show and hide calls. kRevealFade also times the gui level's return to 0
// in the two steps without an animation, so changing it moves both together.
constexpr float kFoundFade = 0.25f;
constexpr float kRevealFade = 0.2f;
constexpr float kFishFade = 0.5f;
constexpr float kSeagullFade = 0.1f;
constexpr float kPatchFade = 0.1f;
constexpr float kPourFade = 1.0f;

// Which object each click area takes.
struct IslandNeed {
    const char* catcher;
    const char* object;
};

// InitScene hands these pairs to the catchers by name. A catcher missing from the scene is
// skipped, and its row then has no effect.
constexpr IslandNeed kIslandNeeds[] = {
    {CH1_SmallIsland_DHO::kCutRopeCatcher, CH1_SmallIsland_DHO::kKnife},
    {CH1_SmallIsland_DHO::kTakeWaterCatcher, CH1_SmallIsland_DHO::kWateringCan},
    {CH1_SmallIsland_DHO::kWormCatcher, CH1_SmallIsland_DHO::kCanWithWater},
    {CH1_SmallIsland_DHO::kRodCatcher, CH1_SmallIsland_DHO::kRope},
    {CH1_SmallIsland_DHO::kHookCatcher, CH1_SmallIsland_DHO::kFishRod},
    {CH1_SmallIsland_DHO::kFishCatcher, CH1_SmallIsland_DHO::kRodWithWorm},
    {CH1_SmallIsland_DHO::kSeagullCatcher, CH1_SmallIsland_DHO::kFish},
    {CH1_SmallIsland_DHO::kCrabCatcher, CH1_SmallIsland_DHO::kMussel},
};

// Flags are only ever raised here, never cleared, so a finished step stays finished for
// RestoreState.
void SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

} // namespace

// ---- Construction ----

CH1_SmallIsland_DHO::CH1_SmallIsland_DHO(TideAppBase* app) : DynamicHidenScene(app, kBackSceneId) {
    m_tutorialListener = new TutorialListener(this);
}

QuenScene* CH1_SmallIsland_DHO::Create(TideAppBase* app) {
    auto* scene = new CH1_SmallIsland_DHO(app);
    // The step list and the reward are set before the scene is handed over, so they are in place
    // by the time InitScene runs.
    scene->SetObjectList(SceneRegistryTable::DynamicHidenSteps(kSceneId));
    scene->SetRewardItem(kRewardItem);
    return scene;
}

bool CH1_SmallIsland_DHO::Flag(const wchar_t* key) {
    // A flag that was never set reads as false, which makes a first entry show the untouched
    // picture.
    return GetSceneBool(key, false);
}

// ---- Start ----

void CH1_SmallIsland_DHO::InitScene() {
    DynamicHidenScene::InitScene();
    PlayAmbientLoop(StringToWString(kAmbient), true);
    LoopSound(kWaterLoop, kWaterLoopFadeIn);
    for (const IslandNeed& need : kIslandNeeds)
        if (DynamicCatcher* catcher = FindDynamicCatcher(need.catcher))
            catcher->SetRequiredObject(need.object);
    // A fade of zero makes an entry show the reached state at once instead of playing the changes
    // again.
    RestoreState(0.0f);
    // The first visit teaches taking and using, even to a player who closed single steps before; a
    // player who turned the whole tutorial off sees neither lesson.
    if (!Flag(kFirstOpenKey)) {
        // Set before the skip test, so the lessons are switched on at the first entry or not at
        // all; a later change of the skip setting does not bring them back through this path.
        SetFlag(kFirstOpenKey);
        if (GetProfileInt(kTutorialSkippedKey, 0) == 0) {
            Tutorial::EnableStep(kTakeStep);
            Tutorial::EnableStep(kUseStep);
        }
    }
    // Runs at every entry, so a lesson left open on an earlier visit starts again.
    ContinueTutorial();
}

// The take lesson goes first. Step 9 starts only when step 8 is disabled and the knife's flag is
// set, because the use lesson needs an object in hand to teach with.
void CH1_SmallIsland_DHO::ContinueTutorial() {
    if (!Tutorial::IsStepDisabled(kTakeStep))
        Tutorial::StartStep(kTakeStep, "");
    else if (!Tutorial::IsStepDisabled(kUseStep) && Flag(kKnifeTakenKey))
        Tutorial::StartStep(kUseStep, "");
}

void CH1_SmallIsland_DHO::OnEvent(int id) {
    DynamicHidenScene::OnEvent(id);
}

// ---- The picture from the flags ----

void CH1_SmallIsland_DHO::Activate(const std::string& step) {
    GetPanel()->ActivateObject(step);
}

// Can be called repeatedly: the result depends on the flags, not on what was shown before. The
// blocks run in step order, and later ones may overrule earlier ones.
void CH1_SmallIsland_DHO::RestoreState(float fadeTime) {
    const float t = fadeTime;
    // The rope.
    Activate(kKnife);
    if (Flag(kRopeCutKey)) {
        ShowVaoLastFrame(kCutRopeVao, 0.0f);
        DisableCatcher(kCutRopeCatcher);
        HideObject(kRopePatch1, t, 0.0f);
        HideObject(kRopePatch2, t, 0.0f);
    }
    // The watering can.
    Activate(kWateringCan);
    // Hidden whatever the flag says. When the filling ends, OnVaoFinished shows this picture again
    // after its own call to RestoreState.
    HideObject(std::string(kCanWithWater) + "_hi", 0.0f, 0.0f);
    if (Flag(kCanFilledKey)) {
        ShowVaoLastFrame(kFillCanVao, 0.0f);
        DisableCatcher(kTakeWaterCatcher);
    }
    // The worm.
    HideObject(kWormIdle, t, 0.0f);
    // All three worm pictures go first, so only the resting worm can come back, and only once it
    // is out of the soil.
    HideObject(kWormStartVao, t, 0.0f);
    HideObject(kWormSequence, t, 0.0f);
    if (Flag(kWormOutKey)) {
        ShowObject(kWormIdle, t, 0.0f);
        HideObject(kWetSoilPatch, 0.0f, 0.0f);
        DisableCatcher(kWormCatcher);
        EnableCatcher(kHookCatcher);
    } else {
        // Until the worm is out, the hook's area stays off and the rod cannot be baited.
        DisableCatcher(kHookCatcher);
    }
    // The fishing rod and the worm on its hook.
    if (Flag(kRodMadeKey)) {
        DisableCatcher(kRodCatcher);
        HideObject(kWithoutRope, t, 0.0f);
    }
    HideObject(kHookWorm, t, 0.0f);
    // Must follow the worm block. With both isGetOutWorm and isWormInTheHook set, that block shows
    // the resting worm and enables the hook's area, and these lines take both back.
    if (Flag(kWormOnHookKey)) {
        DisableCatcher(kHookCatcher);
        HideObject(kWormIdle, t, 0.0f);
    } else {
        HideObject(std::string(kRodWithWorm) + "_hi", 0.0f, 0.0f);
    }
    // The fish.
    HideObject(std::string(kFish) + "_hi", t, 0.0f);
    if (Flag(kFishCaughtKey)) HideObject(kFishSequence, t, 0.0f);
    // The seagull and its mussel.
    if (Flag(kMusselGivenKey)) {
        // The two seagull animations exclude each other: one bird holds the fish, the other still
        // has the mussel. Both branches set both, so neither is left over from an earlier state.
        ShowObject(kSeagullFishVao, t, 0.0f);
        HideObject(kSeagullMusselVao, t, 0.0f);
    } else {
        HideObject(std::string(kMussel) + "_hi", t, 0.0f);
        HideObject(std::string(kMussel) + "_his", t, 0.0f);
        HideObject(kSeagullFishVao, t, 0.0f);
        ShowObject(kSeagullMusselVao, t, 0.0f);
    }
    // The crab and the whistle under it.
    if (Flag(kWhistleLeftKey)) {
        HideObject(kCrabIdleVao, t, 0.0f);
        ShowObject(kCrabIdle2Vao, t, 0.0f);
        HideObject(kCrabRunVao, t, 0.0f);
    } else {
        ShowObject(kCrabIdleVao, t, 0.0f);
        HideObject(kCrabIdle2Vao, t, 0.0f);
        HideObject(kCrabRunVao, t, 0.0f);
    }
}

// ---- Steps ----

void CH1_SmallIsland_DHO::Use() {
    // Acts on the panel's current selection, so it must run while the object of this step is still
    // the selected one.
    GetPanel()->UseSelected(0.0f);
}

void CH1_SmallIsland_DHO::PlayStepVao(const char* name) {
    PlayVao(name, 0.0f);
}

// Markers must be added before the animation plays, since their ids come back through
// OnVaoEventBegin as it runs. A missing animation is passed over without an error.
void CH1_SmallIsland_DHO::AddMarkers(const char* vaoName, std::initializer_list<int> events) {
    auto* vao = FindObjectAs<VertexAnimObj>(vaoName);
    if (vao == nullptr) return;
    for (int id : events)
        vao->AddMarker(id, nullptr);
}

// For the animated steps this only begins the step. The flag stays unset until OnVaoFinished or
// the worm sequence's end, so until then RestoreState still treats the step as not done.
void CH1_SmallIsland_DHO::OnCatcherUsed(const std::string& catcherName) {
    DynamicHidenScene::OnCatcherUsed(catcherName);
    DynamicHidenPanel* panel = GetPanel();
    if (catcherName == kCutRopeCatcher) {
        PlaySound(kCutRopeSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        AddMarkers(kCutRopeVao, {-210, -220});
        PlayStepVao(kCutRopeVao);
        Tutorial::EndStep(kUseStep);
    } else if (catcherName == kTakeWaterCatcher) {
        PlaySound(kTakeWaterSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayStepVao(kFillCanVao);
    } else if (catcherName == kWormCatcher) {
        PlaySound(kPourSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        AddMarkers(kPourVao, {-210});
        PlayStepVao(kPourVao);
        // The worm comes out unseen until the water reaches it.
        PlayStepVao(kWormStartVao);
        // Started together with the pouring but hidden; the pour's marker -210 fades it in while
        // it is already running.
        HideObject(kWormStartVao, 0.0f, 0.0f);
    } else if (catcherName == kRodCatcher) {
        Use();
        PlaySound(kRodSound);
        SetFlag(kRodMadeKey);
        // The order matters: the flag first, so the rod's area goes off and the ropeless picture
        // disappears, then the new rod is shown and activated. The gui level returns to 0 after
        // 0.2, just as the reveal fade ends.
        RestoreState(0.0f);
        ShowObject(std::string(kFishRod) + "_hi", kRevealFade, 0.0f);
        Activate(kFishRod);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kRevealFade);
    } else if (catcherName == kHookCatcher) {
        Use();
        SetFlag(kWormOnHookKey);
        RestoreState(0.0f);
        ShowObject(std::string(kRodWithWorm) + "_hi", kRevealFade, 0.0f);
        Activate(kRodWithWorm);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kRevealFade);
    } else if (catcherName == kFishCatcher) {
        SetGuiLevel(1);
        PlaySound(kFishSound);
        HideObject(kFishSequence, kFishFade, 0.0f);
        PlayStepVao(kFishingVao);
        // Hidden at once and then faded in, so the fade starts from nothing. Over the same 0.5 the
        // fish sequence fades out, which makes a cross-fade.
        HideObject(kFishingVao, 0.0f, 0.0f);
        ShowObject(kFishingVao, kFishFade, 0.0f);
        panel->HideSelectedObject();
    } else if (catcherName == kSeagullCatcher) {
        PlaySound(kSeagullSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayStepVao(kSeagullFlightVao);
        ShowObject(kSeagullFishVao, kSeagullFade, 0.0f);
        HideObject(kSeagullMusselVao, kSeagullFade, 0.0f);
    } else if (catcherName == kCrabCatcher) {
        PlaySound(kCrabSound);
        // Both idle crabs go at once, so the running crab is not drawn beside a resting one.
        // RestoreState later brings back the second idle.
        HideObject(kCrabIdleVao, 0.0f, 0.0f);
        HideObject(kCrabIdle2Vao, 0.0f, 0.0f);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayStepVao(kCrabRunVao);
    }
}

void CH1_SmallIsland_DHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    DynamicHidenScene::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    // The ids must match those given to AddMarkers in OnCatcherUsed. Each marker removes one rope
    // patch, so the two disappear at separate moments of the cut.
    if (name == kCutRopeVao && eventId == -210) {
        HideObject(kRopePatch1, kPatchFade, 0.0f);
    } else if (name == kCutRopeVao && eventId == -220) {
        HideObject(kRopePatch2, kPatchFade, 0.0f);
    } else if (name == kPourVao && eventId == -210) {
        StartParticleEffect(kWaterParticles, -1.0f);
        HideObject(kWetSoilPatch, kPourFade, 0.0f);
        HideObject(kWormStartVao, 0.0f, 0.0f);
        ShowObject(kWormStartVao, kPourFade, 0.0f);
    }
}

// Ends the animated steps by object name. Animations outside this chain match no branch and change
// nothing here.
void CH1_SmallIsland_DHO::OnVaoFinished(VertexAnimObj* obj) {
    DynamicHidenScene::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    if (name == kCutRopeVao) {
        Use();
        SetFlag(kRopeCutKey);
        RestoreState(0.0f);
        Activate(kRope);
        SetGuiLevel(0);
    } else if (name == kFillCanVao) {
        Use();
        SetFlag(kCanFilledKey);
        RestoreState(0.0f);
        ShowObject(std::string(kCanWithWater) + "_hi", 0.0f, 0.0f);
        Activate(kCanWithWater);
        // The filled can is collected by code, not by a click on the picture.
        GetPanel()->CollectObject(kCanWithWater);
        SetGuiLevel(0);
    } else if (name == kPourVao) {
        // The worm's own animation ends the step.
    } else if (name == kWormStartVao) {
        HideObject(kWormStartVao, 0.0f, 0.0f);
        ShowObject(kWormSequence, 0.0f, 0.0f);
        if (FindAnimSpriteExt(kWormSequence) == nullptr) {
            // Without its sequence the worm would never come out and the picture would stay locked.
            logMessage("Tide::CH1_SmallIsland_DHO : the worm sequence \"%s\" is no animated sprite; the worm "
                       "step ends without it.",
                       kWormSequence);
            HideObject(kWormSequence, 0.0f, 0.0f);
            EndWormStep();
            return;
        }
        // The step stays open here; OnAnimationFinished closes it when the sequence has played.
        ShowAnimSpriteExt(kWormSequence, 0.0f);
    } else if (name == kFishingVao) {
        Use();
        GetPanel()->CollectObject(kFish);
        SetFlag(kFishCaughtKey);
        RestoreState(0.0f);
        SetGuiLevel(0);
    } else if (name == kSeagullFlightVao) {
        Use();
        SetFlag(kMusselGivenKey);
        RestoreState(0.0f);
        ShowObject(std::string(kMussel) + "_hi", kSeagullFade, 0.0f);
        ShowObject(std::string(kMussel) + "_his", kSeagullFade, 0.0f);
        Activate(kMussel);
        SetGuiLevel(0);
    } else if (name == kCrabRunVao) {
        Use();
        SetFlag(kWhistleLeftKey);
        RestoreState(0.0f);
        Activate(kWhistle);
        SetGuiLevel(0);
    }
}

void CH1_SmallIsland_DHO::OnAnimationFinished(AnimSpriteExt* sprite) {
    DynamicHidenScene::OnAnimationFinished(sprite);
    // Other sprites in the scene finish here too, and must not end the worm step.
    if (sprite == nullptr || GetObjectName(sprite) != kWormSequence) return;
    HideObject(kWormSequence, 0.0f, 0.0f);
    EndWormStep();
}

// Shared by the normal end of the sequence and by the fallback when it is missing, so both leave
// the same flag, picture and gui level.
void CH1_SmallIsland_DHO::EndWormStep() {
    Use();
    SetFlag(kWormOutKey);
    RestoreState(0.0f);
    SetGuiLevel(0);
}

// ---- Finding and asking ----

void CH1_SmallIsland_DHO::OnObjectFound(DynamicObject* object) {
    DynamicHidenScene::OnObjectFound(object);
    // Runs for every find, before the knife test, so the picture follows the objects' new states
    // with a 0.25 fade.
    RestoreState(kFoundFade);
    if (object == nullptr || object->GetObjectName() != kKnife) return;
    // Set before ContinueTutorial, which reads this flag to decide whether the use lesson may
    // start.
    SetFlag(kKnifeTakenKey);
    Tutorial::EndStep(kTakeStep);
    ContinueTutorial();
}

std::wstring CH1_SmallIsland_DHO::NeedObjectText(const std::string& catcherName) {
    // The two water areas share one hint that follows progress. With the can still empty, a click
    // on either gives the watering can's key; once isWateringCanTakeWater is set, both give the
    // fish's key.
    if (catcherName == kFishCatcher || catcherName == kTakeWaterCatcher)
        return StringToWString(Flag(kCanFilledKey) ? kFishCatcher : kTakeWaterCatcher);
    // For these areas the catcher's own name serves as the text key, so renaming one also changes
    // the text it looks up.
    for (const char* own :
         {kHookCatcher, kRodCatcher, kWormCatcher, kCutRopeCatcher, kCrabCatcher, kSeagullCatcher})
        if (catcherName == own) return StringToWString(own);
    return kOtherCatcherText;
}

void CH1_SmallIsland_DHO::OnObjectNeeded(const std::string& catcherName) {
    // Only mode 0 gets the specific hint; any other mode shows the general text for every area.
    const std::wstring text = GetHardMode() == 0 ? NeedObjectText(catcherName) : kOtherCatcherText;
    HoMsg::ShowWrongItem(text, 0.0f);
}

} // namespace Tide
