/*
 * Plays a search in which objects are spent on spots to uncover further objects, with one button
 * that needs no object. Some spots finish inside OnCatcherUsed; the others hide the held object,
 * raise the GUI level to 1 and play an animation that OnVaoFinished completes, mostly through
 * FinishStep. Two sets of scene flags carry the progress: one for steps done, one for objects
 * found. RestoreState turns both into pictures, active panel objects and open catchers, at the
 * start and again after most changes, so the flag must be stored before it runs.
 */
#include "content/hidden_object/CH1_Museum_DHO.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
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

#include <cwctype>

namespace Tide {

namespace {

constexpr const wchar_t* kMuseumAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const char* kBubbling = "CH1-Museum/underwater_bubbling";
constexpr float kBubblingFadeIn = 3.0f;
constexpr float kBubblingFadeInAgain = 5.0f;

constexpr const char* kSubmarineVao = "SUBMARINE_VAO";
constexpr const char* kArrowVao = "ROTATIONARROW_VAO";
constexpr const char* kArmBombVao = "ACTIVATEBOMB_VAO";
constexpr const char* kBombVao = "BOMBLAMP_VAO";
constexpr const char* kScrapVao = "SCRAPCRASH_VAO";
constexpr const char* kAnimOut = "ANIM_OUT";
constexpr const char* kIdleBubbles = "IDLE_BUBBLES";
constexpr const char* kBombBurst = "BOMB_BURST";

constexpr const char* kGlobeLight = "CH1-Museum-HO_light-button-globe_lm2";
constexpr const char* kDetonatorLight = "CH1-Museum-HO_detonator-light_lm2";
constexpr const char* kBombLight = "CH1-Museum-HO_bomb-light_lm2";
constexpr const char* kCompassPatch = "CH1-Museum-HO_without-compass-patch_f";
constexpr const char* kCoordinates = "CH1-Museum-HO_coordinates_f";
constexpr const char* kCoordinates2 = "CH1-Museum-HO_coordinates-2_f";
constexpr const char* kGlobeButton = "CH1-Museum-HO_button-globe_f";
constexpr const char* kGlobeNotTurned = "CH1-Museum-HO_not-turned-globe_f";
constexpr const char* kPlatePatch = "CH1-Museum-HO_without-plate-patch_f";
constexpr const char* kGlobeClosed = "CH1-Museum-HO_close-globe-patch_f";
constexpr const char* kBatteryPatch = "CH1-Museum-HO_without-battery_f";
constexpr const char* kBombPatch = "CH1-Museum-HO_without-bomb_f";
constexpr const char* kBeforeBurst = "CH1-Museum-HO_before-burst_f";
constexpr const char* kMitt = "CH1-Museum-HO_close-mitt_f";
constexpr const char* kCrownPatch = "CH1-Museum-HO_without-crown_f";

// InitScene registers this id on the submarine, and OnVaoEventBegin ignores other ids.
constexpr int kMuseumMarkerEvent = -210;
constexpr float kAnimOutFade = 0.5f;
constexpr float kInputBackDelay = 0.5f;
constexpr float kGlobeOpenFade = 0.2f;
constexpr float kGlobeOpenDelay = 0.5f;

constexpr const wchar_t* kMuseumOtherLine = L"NO_CASUAL_WRONG_ITEM1";

// Names the picture that belongs to a step object. RestoreState shows it when the object can be
// taken and hides it once it is found.
std::string Hi(const char* step) {
    return std::string(step) + "_hi";
}

// The object each spot needs (the globe's button needs none).
struct MuseumRequirement {
    const char* catcher;
    const char* object;
};
// Mostly a catcher is named after what it yields and the object is what it takes: the battery's
// spot takes the plate, the detonator's spot takes the battery. InitScene and OnObjectNeeded both
// read the table, so a spot left out has no required object set here and no line of its own.
constexpr MuseumRequirement kMuseumRequirements[] = {
    {CH1_Museum_DHO::kCompassCatcher, CH1_Museum_DHO::kTakePropeller},
    {CH1_Museum_DHO::kCoordinatesCatcher, CH1_Museum_DHO::kTakeCompass},
    {CH1_Museum_DHO::kBatteryCatcher, CH1_Museum_DHO::kTakePlate},
    {CH1_Museum_DHO::kDetonatorCatcher, CH1_Museum_DHO::kTakeBattery},
    {CH1_Museum_DHO::kBombCatcher, CH1_Museum_DHO::kTakeDetonator},
    {CH1_Museum_DHO::kCrownCatcher, CH1_Museum_DHO::kTakeBomb},
    {CH1_Museum_DHO::kScrapCatcher, CH1_Museum_DHO::kTakeCrown},
    {CH1_Museum_DHO::kLadleCatcher, CH1_Museum_DHO::kTakeScrap},
};

} // namespace

// ---- Construction ----

CH1_Museum_DHO::CH1_Museum_DHO(TideAppBase* app, const std::string& backSceneId)
    : DynamicHidenScene(app, backSceneId) {}

QuenScene* CH1_Museum_DHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    // The table's back scene wins; the constant serves when there is no row.
    auto* scene = new CH1_Museum_DHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(SceneRegistryTable::DynamicHidenSteps(kSceneId));
    scene->SetRewardItem(SceneRegistryTable::DynamicHidenRewardItem(kSceneId));
    return scene;
}

std::wstring CH1_Museum_DHO::FoundFlagOf(const std::string& step) {
    // Only the prefix's length is used, so the listed names must begin with it. A name made of the
    // prefix and "TakeX" would give isTakeTakeX; whatever follows the prefix is kept as it stands.
    const std::string prefix = kStepPrefix;
    for (const char* listed : {kTakePlate, kTakePropeller, kTakeCompass, kTakeBattery, kTakeBomb, kTakeDetonator,
                               kTakeCrown, kTakeScrap, kTakeLadle})
        if (step == listed) return L"isTake" + StringToWString(step.substr(prefix.size()));
    // Empty means that the name is not a step object, and OnObjectFound then stores nothing.
    return L"";
}

// ---- Helpers ----

void CH1_Museum_DHO::HideAtOnce(const std::string& name) {
    HideObject(name, 0.0f, 0.0f);
}

void CH1_Museum_DHO::ShowAtOnce(const std::string& name) {
    ShowObject(name, 0.0f, 0.0f);
}

// ---- Start ----

void CH1_Museum_DHO::InitScene() {
    DynamicHidenScene::InitScene();
    PlayAmbientLoop(kMuseumAmbient, true);
    PlaySound(kBubbling);
    LoopSound(kBubbling, kBubblingFadeIn);
    LoopSound(kBubbling, kBubblingFadeInAgain);
    StartParticleEffect(kIdleBubbles, 0.0f);
    for (const MuseumRequirement& r : kMuseumRequirements)
        if (DynamicCatcher* catcher = FindDynamicCatcher(r.catcher)) catcher->SetRequiredObject(r.object);
    // Runs after the base start, since it works on the panel and the scene's objects.
    RestoreState();
    if (auto* submarine = FindObjectAs<VertexAnimObj>(kSubmarineVao))
        submarine->AddMarker(kMuseumMarkerEvent, nullptr);
}

// The order of the blocks carries the logic, because a later one overrides an earlier one. With
// the propeller and compass flags both set, the coordinates catcher is enabled by the first block
// and disabled by the second, which opens the globe's button instead. In the same way a used block
// shows an object's picture and the found block after it hides it again.
void CH1_Museum_DHO::RestoreState() {
    AnimSprite* cloud = FindAnimSprite(kAnimOut);
    if (cloud != nullptr) cloud->SetAlpha(0);
    DynamicHidenPanel* panel = GetPanel();
    // The propeller and the plate depend on no earlier step, so both are active from the start.
    panel->ActivateObject(kTakePropeller);
    panel->ActivateObject(kTakePlate);
    auto flag = [](const wchar_t* key) { return GetSceneBool(key, false); };
    auto found = [](const char* step) { return GetSceneBool(FoundFlagOf(step), false); };

    if (found(kTakePlate)) HideAtOnce(Hi(kTakePlate));
    if (found(kTakePropeller)) HideAtOnce(Hi(kTakePropeller));

    if (!flag(kUsePropellerKey)) {
        HideAtOnce(Hi(kTakeCompass));
    } else {
        ShowVaoLastFrame(kSubmarineVao, 0.0f);
        if (cloud != nullptr) {
            // OnVaoEventBegin ties the cloud to the submarine's marker, so it is released before
            // it gets its fixed resting place.
            cloud->Detach();
            cloud->SetAlpha(255);
            cloud->SetPosition(kAnimOutX, kAnimOutY);
        }
        DisableCatcher(kCompassCatcher);
        EnableCatcher(kCoordinatesCatcher);
    }
    if (found(kTakeCompass)) HideAtOnce(Hi(kTakeCompass));

    if (!flag(kUseCompassKey)) {
        DisableCatcher(kGlobeCatcher);
    } else {
        HideAtOnce(kCompassPatch);
        HideAtOnce(kCoordinates2);
        HideAtOnce(kCoordinates);
        EnableCatcher(kGlobeCatcher);
        DisableCatcher(kCoordinatesCatcher);
    }

    // The button opens the battery's spot, so the plate cannot be used there before the globe has
    // turned.
    if (!flag(kUseTurnedKey)) {
        DisableCatcher(kBatteryCatcher);
    } else {
        HideAtOnce(kGlobeButton);
        HideAtOnce(kGlobeLight);
        HideAtOnce(kGlobeNotTurned);
        EnableCatcher(kBatteryCatcher);
        DisableCatcher(kGlobeCatcher);
    }

    // The battery catcher was enabled just above for the turned globe; with the plate in place it
    // closes and the detonator's spot opens. OnCatcherUsed repeats these steps by hand, so keep
    // the two alike.
    if (flag(kUsePlateKey)) {
        panel->ActivateObject(kTakeBattery);
        ShowAtOnce(Hi(kTakeBattery));
        EnableCatcher(kDetonatorCatcher);
        DisableCatcher(kBatteryCatcher);
        HideAtOnce(kPlatePatch);
        HideAtOnce(kGlobeClosed);
    }
    if (found(kTakeBattery)) HideAtOnce(Hi(kTakeBattery));

    if (!flag(kUseBatteryKey)) {
        ShowAtOnce(kDetonatorLight);
    } else {
        panel->ActivateObject(kTakeDetonator);
        ShowAtOnce(Hi(kTakeDetonator));
        HideAtOnce(kBatteryPatch);
        DisableCatcher(kDetonatorCatcher);
        EnableCatcher(kBombCatcher);
    }
    if (found(kTakeDetonator)) {
        HideAtOnce(Hi(kTakeDetonator));
        HideAtOnce(kBombLight);
    }

    // Whatever was set above, the bomb's light ends up visible only between the use of the
    // detonator and the finding of the bomb.
    if (!flag(kUseDetonatorKey)) {
        HideAtOnce(Hi(kTakeBomb));
        HideAtOnce(kBombLight);
    } else {
        panel->ActivateObject(kTakeBomb);
        ShowAtOnce(Hi(kTakeBomb));
        ShowAtOnce(kBombLight);
        DisableCatcher(kBombCatcher);
    }
    if (found(kTakeBomb)) {
        HideAtOnce(kArmBombVao);
        HideAtOnce(Hi(kTakeBomb));
        HideAtOnce(kBombLight);
    }

    // From here on the key is named after the object uncovered, not the one spent: the crown's key
    // is set when the bomb is used, the scrap's when the crown is used, and the ladle's when the
    // scrap is used.
    if (flag(kUseCrownKey)) {
        panel->ActivateObject(kTakeCrown);
        ShowAtOnce(Hi(kTakeCrown));
        HideAtOnce(kBombPatch);
        HideAtOnce(kBeforeBurst);
        DisableCatcher(kCrownCatcher);
    }
    if (found(kTakeCrown)) HideAtOnce(Hi(kTakeCrown));

    // There is no else branch: while the flag is unset, the mitt and the crown's patch are left as
    // they are.
    if (flag(kUseScrapKey)) {
        panel->ActivateObject(kTakeScrap);
        ShowAtOnce(Hi(kTakeScrap));
        HideAtOnce(kMitt);
        HideAtOnce(kCrownPatch);
        DisableCatcher(kScrapCatcher);
    }
    if (found(kTakeScrap)) HideAtOnce(Hi(kTakeScrap));

    if (flag(kUseLadleKey)) {
        HideAtOnce(kScrapVao);
        panel->ActivateObject(kTakeLadle);
        DisableCatcher(kLadleCatcher);
        ShowAtOnce(Hi(kTakeLadle));
    }
    if (found(kTakeLadle)) HideAtOnce(Hi(kTakeLadle));
}

// ---- Panel ----

void CH1_Museum_DHO::OnObjectFound(DynamicObject* object) {
    if (object == nullptr) return;
    // The flag is stored before the restore, which then hides the found object's picture.
    const std::wstring key = FoundFlagOf(object->GetObjectName());
    if (key.empty()) return;
    SetSceneBool(key, true);
    RestoreState();
}

// ---- Catchers ----

void CH1_Museum_DHO::OnCatcherUsed(const std::string& catcherName) {
    DynamicHidenScene::OnCatcherUsed(catcherName);
    DynamicHidenPanel* panel = GetPanel();
    if (catcherName == kCompassCatcher) {
        // Hidden but still selected, so that OnVaoFinished can show it again and spend it.
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kSubmarineVao, 0.0f);
        if (AnimSprite* cloud = FindAnimSprite(kAnimOut)) {
            cloud->SetAlpha(255);
            // A sprite without an animation id has nothing to replay.
            if (!cloud->GetAnimationId().empty()) cloud->PlayAnimation(cloud->GetAnimationId(), true);
        }
        PlaySound("CH1-Museum/submarine");
    } else if (catcherName == kCoordinatesCatcher) {
        HideAtOnce(kCompassPatch);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kArrowVao, 0.0f);
        PlaySound("CH1-Museum/insert_plastic_detail");
    } else if (catcherName == kGlobeCatcher) {
        // The plate held over the button passes over it, on its way to the sphere.
        if (panel->GetSelectedName() == kTakePlate) return;
        // Nothing is spent and no animation is awaited, so the step is complete at once.
        SetSceneBool(kUseTurnedKey, true);
        RestoreState();
        PlaySound("CH1-Museum/push_button");
    } else if (catcherName == kBatteryCatcher) {
        // RestoreState is not called here because it would hide the closed globe at once. The same
        // changes are made one by one so that the globe can wait half a second and then fade over
        // 0.2 seconds.
        panel->UseSelected(0.0f);
        SetSceneBool(kUsePlateKey, true);
        panel->ActivateObject(kTakeBattery);
        ShowAtOnce(Hi(kTakeBattery));
        EnableCatcher(kDetonatorCatcher);
        DisableCatcher(kBatteryCatcher);
        HideAtOnce(kPlatePatch);
        HideObject(kGlobeClosed, kGlobeOpenFade, kGlobeOpenDelay);
        PlaySound("CH1-Museum/open_sphere");
    } else if (catcherName == kDetonatorCatcher) {
        panel->UseSelected(0.0f);
        HideAtOnce(kBatteryPatch);
        // Set before the restore, which activates the detonator and moves the open spot on to the
        // bomb.
        SetSceneBool(kUseBatteryKey, true);
        RestoreState();
        PlaySound("CH1-Museum/insert_metal_detail");
    } else if (catcherName == kBombCatcher) {
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kArmBombVao, 0.0f);
        PlaySound("CH1-Museum/insert_detonator");
    } else if (catcherName == kCrownCatcher) {
        SetGuiLevel(1);
        HideAtOnce(kBombPatch);
        panel->HideSelectedObject();
        PlayVao(kBombVao, 0.0f);
        PlaySound("CH1-Museum/bomb");
    } else if (catcherName == kScrapCatcher) {
        panel->UseSelected(0.0f);
        SetSceneBool(kUseScrapKey, true);
        RestoreState();
        PlaySound("CH1-Museum/insert_metal_in_rock");
    } else if (catcherName == kLadleCatcher) {
        SetGuiLevel(1);
        panel->HideSelectedObject();
        PlayVao(kScrapVao, 0.0f);
        PlaySound("CH1-Museum/move_stone");
    }
}

void CH1_Museum_DHO::OnObjectNeeded(const std::string& catcherName) {
    // Hard mode gives the general line for whichever spot was clicked and names no object.
    if (GetHardMode() != 0) {
        HoMsg::ShowWrongItem(kMuseumOtherLine, 0.0f);
        return;
    }
    for (const MuseumRequirement& r : kMuseumRequirements) {
        if (catcherName != r.catcher) continue;
        // The text key is the catcher's name in capitals behind BB_: a catcher called Spot_c would
        // ask for BB_SPOT_C. Renaming a catcher therefore changes the key looked up.
        std::wstring key = L"BB_" + StringToWString(catcherName);
        for (wchar_t& c : key)
            c = wchar_t(std::towupper(c));
        HoMsg::ShowText(key, 0.0f);
        return;
    }
}

// ---- Animations ----

void CH1_Museum_DHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* /*marker*/, int eventId, int /*frame*/) {
    if (obj == nullptr || eventId != kMuseumMarkerEvent || GetObjectName(obj) != kSubmarineVao) return;
    AnimSprite* cloud = FindAnimSprite(kAnimOut);
    VertexAnimObj::Marker* marker = obj->FindMarker210();
    if (cloud == nullptr || marker == nullptr) return;
    // The cloud is freed from whatever held it, then follows the marker for the rest of the run
    // until RestoreState detaches it.
    cloud->Detach();
    cloud->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
    cloud->FadeTo(255, kAnimOutFade, 0);
}

void CH1_Museum_DHO::FinishStep(const wchar_t* flag) {
    DynamicHidenPanel* panel = GetPanel();
    // Reverses the hiding done in OnCatcherUsed before the object is spent; the selection has
    // lasted through the animation.
    panel->ShowSelectedObject();
    panel->UseSelected(0.0f);
    SetSceneBool(flag, true);
    RestoreState();
    // The level drops back half a second after the picture has changed, not together with it.
    SetGuiLevelDelayed(0, kInputBackDelay);
}

void CH1_Museum_DHO::OnVaoFinished(VertexAnimObj* obj) {
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    if (name == kSubmarineVao) {
        // Done by hand and not through FinishStep, because RestoreState neither activates the
        // compass nor shows its picture; it only hides that picture.
        DynamicHidenPanel* panel = GetPanel();
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        panel->ActivateObject(kTakeCompass);
        SetSceneBool(kUsePropellerKey, true);
        RestoreState();
        // Has to follow the restore: the picture was hidden while the propeller was unused, and
        // nothing there brings it back.
        ShowAtOnce(Hi(kTakeCompass));
        SetGuiLevelDelayed(0, kInputBackDelay);
        if (AnimSprite* cloud = FindAnimSprite(kAnimOut)) {
            // The cloud is already at its resting place with full alpha, and now its animation
            // ends too.
            cloud->StopAnimation();
            cloud->SetLooped(false);
        }
    } else if (name == kArrowVao) {
        FinishStep(kUseCompassKey);
    } else if (name == kArmBombVao) {
        FinishStep(kUseDetonatorKey);
    } else if (name == kBombVao) {
        FinishStep(kUseCrownKey);
        // The burst starts after FinishStep has hidden the picture from before the explosion.
        StartParticleEffect(kBombBurst, 0.0f);
    } else if (name == kScrapVao) {
        FinishStep(kUseLadleKey);
    }
}

} // namespace Tide
