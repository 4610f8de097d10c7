/*
 * Runs a chain in which each used object uncovers the next one. OnCatcherUsed hides the held
 * object, raises the GUI level to 1 and starts an animation; OnVaoFinished spends the object, sets
 * the step's flag, activates the next object and lowers the level to 0. The last pour goes on
 * through a delayed event before it does the same. RestoreState rebuilds the picture from the
 * flags, so a flag has to be set before it is called.
 */
#include "content/hidden_object/CH1_HouseShip_DHO.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DifficultyMode.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

#include <initializer_list>

namespace Tide {

namespace {

constexpr float kCoinFade = 0.25f;
constexpr float kClampFade = 0.5f;

// Which object each click area takes, and what an empty hand is told there in casual mode.
struct HouseShipNeed {
    const char* catcher;
    const char* object;
    const wchar_t* text;
};

// Read twice: InitScene gives each catcher its required object, and NeedObjectText looks up the
// line. A catcher is named after what it yields, so the slot, TakeCoin_c, takes the pouch. The
// clamp is in no row because it ends the chain.
constexpr HouseShipNeed kHouseShipNeeds[] = {
    {CH1_HouseShip_DHO::kWebCatcher, CH1_HouseShip_DHO::kKnife, L"BB_C1_HOUSESHIP_HO_USE_KNIFE"},
    {CH1_HouseShip_DHO::kDustCatcher, CH1_HouseShip_DHO::kBrush, L"BB_C1_HOUSESHIP_HO_USE_BRUSH"},
    {CH1_HouseShip_DHO::kSlotCatcher, CH1_HouseShip_DHO::kPouch, L"BB_C1_HOUSESHIP_HO_USE_POUCH"},
    {CH1_HouseShip_DHO::kCanCatcher, CH1_HouseShip_DHO::kCoin, L"BB_C1_HOUSESHIP_HO_USE_COIN"},
    {CH1_HouseShip_DHO::kPlantCatcher, CH1_HouseShip_DHO::kWater, L"BB_C1_HOUSESHIP_HO_USE_WATER"},
};

} // namespace

// ---- Construction ----

CH1_HouseShip_DHO::CH1_HouseShip_DHO(TideAppBase* app) : DynamicHidenScene(app, kBackSceneId) {}

QuenScene* CH1_HouseShip_DHO::Create(TideAppBase* app) {
    auto* scene = new CH1_HouseShip_DHO(app);
    scene->SetObjectList(SceneRegistryTable::DynamicHidenSteps(kSceneId));
    scene->SetRewardItem(kRewardItem);
    return scene;
}

// A flag that was never stored reads as false, so a new game starts with no step done.
bool CH1_HouseShip_DHO::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// ---- Start ----

void CH1_HouseShip_DHO::InitScene() {
    DynamicHidenScene::InitScene();
    PlayAmbientLoop(StringToWString(kAmbient), true);
    for (const HouseShipNeed& need : kHouseShipNeeds)
        if (DynamicCatcher* catcher = FindDynamicCatcher(need.catcher)) catcher->SetRequiredObject(need.object);
    RestoreState(0.0f);
    // Registers the ids that OnVaoEventBegin compares; the two places have to agree. The web and
    // the coin drop have no ids here, as their work is done when they finish.
    const auto markers = [this](const char* name, std::initializer_list<int> events) {
        if (auto* vao = FindObjectAs<VertexAnimObj>(name))
            for (int id : events)
                vao->AddMarker(id, nullptr);
    };
    markers(kBrushVao, {-210, -220, -230});
    markers(kCanVao, {-210, -220});
    markers(kPourVao, {-210, -220});
}

// ---- The picture from the flags ----

void CH1_HouseShip_DHO::RestoreState(float fadeTime) {
    // The fade reaches the clamp's two pictures and the water picture; the other changes are
    // instant.
    const float t = fadeTime;
    // The knife has no flag before it, so it is activated on each restore and the chain can begin.
    GetPanel()->ActivateObject(kKnife);
    // Both clamp pictures are hidden first and shown again at the end if the clamp's flag is set,
    // so that block must stay after these lines.
    HideObject(kClampPicture, t, 0.0f);
    HideObject(kClampHidden, t, 0.0f);
    if (Flag(kPouchKey)) {
        HideObject(kPatch1, 0.0f, 0.0f);
        HideObject(kPatch2, 0.0f, 0.0f);
        HideObject(kPatch3, 0.0f, 0.0f);
    }
    if (Flag(kCoinKey)) {
        HideObject(kCoinPicture, 0.0f, 0.0f);
        HideObject(kCoinDropVao, 0.0f, 0.0f);
    } else if (BaseGameObj* coin = FindObject(kCoinHidden)) {
        // There, but unseen until the coin has dropped.
        coin->SetAlpha(0);
    }
    if (Flag(kWaterKey)) {
        HideObject(kWaterPicture, t, 0.0f);
        ShowVaoLastFrame(kCanVao, 0.0f);
    }
    if (Flag(kBrushKey)) ShowVaoLastFrame(kWebVao, 0.0f);
    if (Flag(kClampKey)) {
        ShowObject(kClampPicture, 0.0f, 0.0f);
        ShowObject(kClampHidden, 0.0f, 0.0f);
        HideObject(kPourVao, 0.0f, 0.0f);
    }
}

// ---- Steps ----

void CH1_HouseShip_DHO::Use() {
    // Works on the current selection, so the object must stay selected, though hidden, until its
    // animation has ended.
    GetPanel()->UseSelected(0.0f);
}

void CH1_HouseShip_DHO::StopParticles(const char* name) {
    if (auto* effect = FindObjectAs<MagicParticleEffect>(name)) effect->Stop(false);
}

void CH1_HouseShip_DHO::OnCatcherUsed(const std::string& catcherName) {
    DynamicHidenScene::OnCatcherUsed(catcherName);
    DynamicHidenPanel* panel = GetPanel();
    if (catcherName == kWebCatcher) {
        PlaySound(kWebSound);
        // Hidden, not spent: Use still needs the selection in OnVaoFinished. The other branches do
        // the same.
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kWebVao, 0.0f);
    } else if (catcherName == kDustCatcher) {
        PlaySound(kDustSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kBrushVao, 0.0f);
    } else if (catcherName == kSlotCatcher) {
        PlaySound(kSlotSound);
        panel->HideSelectedObject();
        // The still picture fades over a quarter of a second while the drop animation already
        // plays.
        HideObject(kCoinPicture, kCoinFade, 0.0f);
        PlayVao(kCoinDropVao, 0.0f);
        SetGuiLevel(1);
    } else if (catcherName == kCanCatcher) {
        PlaySound(kCanSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kCanVao, 0.0f);
    } else if (catcherName == kPlantCatcher) {
        PlaySound(kPlantSound);
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kPourVao, 0.0f);
    }
}

void CH1_HouseShip_DHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    DynamicHidenScene::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    if (name == kBrushVao) {
        // One patch goes per marker: -210 takes the first, -220 the second, -230 the third.
        // Another id returns before the dust effect starts.
        const char* patch = eventId == -210 ? kPatch1 : eventId == -220 ? kPatch2 : eventId == -230 ? kPatch3 : nullptr;
        if (patch == nullptr) return;
        HideObject(patch, 0.0f, 0.0f);
        StartParticleEffect(kDustParticles, -1.0f);
    } else if (name == kCanVao || name == kPourVao) {
        // Both pouring animations share one rule: -210 starts their particles and -220 stops them.
        const char* particles = name == kCanVao ? kJetParticles : kTrickleParticles;
        if (eventId == -210)
            StartParticleEffect(particles, -1.0f);
        else if (eventId == -220)
            StopParticles(particles);
    }
}

void CH1_HouseShip_DHO::OnVaoFinished(VertexAnimObj* obj) {
    DynamicHidenScene::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    if (name == kWebVao) {
        Use();
        GetPanel()->ActivateObject(kBrush);
        SetSceneBool(kBrushKey, true);
        SetGuiLevel(0);
    } else if (name == kBrushVao) {
        Use();
        // The patches have already gone at the markers, so no restore is needed here.
        SetSceneBool(kPouchKey, true);
        GetPanel()->ActivateObject(kPouch);
        SetGuiLevel(0);
    } else if (name == kCoinDropVao) {
        Use();
        SetGuiLevel(0);
        SetSceneBool(kCoinKey, true);
        // Undoes the zero alpha that RestoreState gave the coin while its flag was unset.
        if (BaseGameObj* coin = FindObject(kCoinHidden)) coin->SetAlpha(255);
        GetPanel()->ActivateObject(kCoin);
        HideObject(kCoinDropVao, 0.0f, 0.0f);
    } else if (name == kCanVao) {
        Use();
        SetSceneBool(kWaterKey, true);
        // With the water flag just set, this hides the water picture and holds the can on its last
        // frame. The clamp's flag is still unset, so its pictures stay hidden.
        RestoreState(0.0f);
        GetPanel()->ActivateObject(kWater);
        SetGuiLevel(0);
    } else if (name == kPourVao) {
        // The GUI level stays at 1 and the flag unset until the event comes. A restore before then
        // hides the clamp again.
        ShowObject(kClampPicture, kClampFade, 0.0f);
        ShowObject(kClampHidden, kClampFade, 0.0f);
        HideObject(kPourVao, 0.0f, 0.0f);
        PostSceneEvent(kClampEvent, kClampDelay);
    }
}

void CH1_HouseShip_DHO::OnEvent(int id) {
    DynamicHidenScene::OnEvent(id);
    if (id != kClampEvent) return;
    SetSceneBool(kClampKey, true);
    // The water leaves the panel only now.
    Use();
    GetPanel()->ActivateObject(kClamp);
    SetGuiLevel(0);
}

// ---- Asking ----

std::wstring CH1_HouseShip_DHO::NeedObjectText(const std::string& catcherName) {
    for (const HouseShipNeed& need : kHouseShipNeeds)
        if (catcherName == need.catcher) return need.text;
    // Doubles as the no-match mark that OnObjectNeeded tests for.
    return kOtherCatcherText;
}

void CH1_HouseShip_DHO::OnObjectNeeded(const std::string& catcherName) {
    // Only casual mode with a listed catcher names the object; hard mode or another catcher gets
    // the general line.
    if (GetHardMode() == 0 && NeedObjectText(catcherName) != kOtherCatcherText)
        HoMsg::ShowText(NeedObjectText(catcherName), 0.0f);
    else
        HoMsg::ShowWrongItem(kOtherCatcherText, 0.0f);
}

} // namespace Tide
