#include "hud/MapScene.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "hud/Journal.h"
#include "hud/JournalSystem.h"
#include "hud/LoadMapObjects.h"
#include "hud/MapHintSource.h"
#include "hud/MapLocationTable.h"
#include "hud/SetSceneInputEnabled.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr float kCloseTime = 0.3f;
constexpr float kButtonFadeTime = 0.1f;
constexpr float kMapLightFadeTime = 0.3f;
constexpr float kJournalLevelDelay = 0.2f;
// The scene's level comes back a little after the faded window has gone: objects of a level above
// the current one are no longer updated, so a window still there when the level drops would never
// remove itself and would take the mouse again at the next opening.
constexpr float kLevelBackMargin = 0.05f;
constexpr float kTravelDelay = 0.35f;
constexpr float kLegendFontSize = 14.0f;
constexpr float kLegendHeight = 24.0f;
constexpr float kLegendRotation = -6.0f;
// The GUI level at which nothing takes the mouse while the window closes or the scene is left.
constexpr int kMapNoInputLevel = 3;

MapScene::JournalLink& Link() {
    static MapScene::JournalLink link;
    return link;
}

// Attaches `part` to `parent` where it stands; `inheritAlpha` lets it follow the parent's fades.
void AttachHere(BaseGameObj* part, BaseGameObj* parent, bool inheritAlpha) {
    part->SetInheritAlphaOnly(inheritAlpha);
    const FPoint local = parent->WorldToLocal(part->GetX(), part->GetY());
    part->AttachTo(parent, false, false, inheritAlpha, true, local.x, local.y);
}

} // namespace

void MapScene::SetJournalLink(const JournalLink& link) {
    Link() = link;
}

const MapScene::JournalLink& MapScene::GetJournalLink() {
    return Link();
}

void MapScene::ConnectJournal() {
    JournalLink link;
    link.addedNotesCount = &JournalSystem::GetAddedNotesCount;
    link.openJournal = [](HoGameScene& scene, int guiLevel) { new Journal(&scene, guiLevel, 0.0f); };
    SetJournalLink(link);
    Journal::SetMapOpener([](QuenScene& scene) {
        if (auto* game = dynamic_cast<HoGameScene*>(&scene)) new MapScene(game);
    });
}

void MapScene::DisconnectJournal() {
    SetJournalLink(JournalLink());
    Journal::SetMapOpener(nullptr);
}

// ---- Construction ----

MapScene::MapScene(HoGameScene* scene) : AnimSprite(scene), m_scene(scene) {
    mTypeTag = L"MapScene";
    BuildMapLocationTables();

    // Where a hint waits: seen from the location last visited, with the items the player holds.
    if (MapHintSource* hints = MapHintSource::Get()) {
        const std::wstring current = StringToWString(GetCurrentKeySceneName());
        const SceneManager* manager = SceneManager::GetInstance();
        const bool hiddenObjectScene =
            dynamic_cast<HidenSceneBase*>(scene) != nullptr ||
            (manager != nullptr &&
             manager->GetSceneKind(scene->GetLocationName()) == SceneManager::kHiddenObjectScene);
        if (auto* location = dynamic_cast<KeySceneBase*>(scene))
            hints->CollectMapHintLocations(current, location->GetInventoryPanel(), m_hintLocations);
        else if (hiddenObjectScene)
            hints->CollectMapHintLocations(current, nullptr, m_hintLocations);
    }

    PlaySound("misc/open_map");
    SetImage(L"IMAGE_Velkor-MAP_background_f");
    SetPosition(640.0f, 384.0f);
    SetSize(1280.0f, 768.0f);
    SetLayer(0);
    scene->AddToRender(this, kGuiLevel);
    // Clicks on the painted map are swallowed.
    SetMouseListener(this);
    SetClickable(true);

    CreateLegend();

    m_exitLight = AddPart("IMAGE_Velkor-MAP_exit-not-push_lm2", 653.18f, 714.0f, 178.0f, 78.0f, false);
    m_exitLight->mAdditive = true;
    m_exitLight->SetAlpha(0);
    m_exitLight->SetMouseListener(this);
    const JournalLink& journal = Link();
    if (journal.addedNotesCount != nullptr && journal.openJournal != nullptr &&
        journal.addedNotesCount() > 0) {
        m_journalLight = AddPart("IMAGE_Velkor-MAP_journal-light_lm2", 876.24f, 714.0f, 178.0f, 78.0f, false);
        m_journalLight->mAdditive = true;
        m_journalLight->SetAlpha(0);
        m_journalLight->SetMouseListener(this);
    }

    AddPart("IMAGE_Velkor-MAP_crab-patch_f", 1075.0f, 68.0f, 410.0f, 136.0f);

    m_totalLight = new SceneLightMap(scene);
    m_totalLight->SetImage(L"IMAGE_Velkor-MAP_total-light_lm2");
    m_totalLight->SetPosition(491.0f, 281.0f);
    m_totalLight->SetSize(982.0f, 562.0f);
    m_totalLight->SetLayer(0);
    m_totalLight->mAdditive = true;
    m_totalLight->SetRegularFlicker(255, 220, 1.0f, 0.3f);
    scene->AddToRender(m_totalLight, kGuiLevel);
    AttachHere(m_totalLight, this, false);

    AddLoopingVao(L"crabidle");
    AddLoopingVao(L"shrubs");

    CreateRoads();
    CreateLocationButtons();

    if (GetProfileInt(L"IS_WE_IN_CH3", 0) != 0)
        m_chapter3Patch = AddPart("IMAGE_Velkor-MAP_locked-in-3CH-patch_f", 697.0f, 232.0f, 628.0f, 312.0f);
}

MapScene::~MapScene() = default;

AnimSprite* MapScene::AddPart(const std::string& image, float x, float y, float width, float height,
                              bool followFades) {
    auto* part = new AnimSprite(m_scene);
    part->SetImage(image);
    part->SetPosition(x, y);
    part->SetSize(width, height);
    part->SetLayer(0);
    m_scene->AddToRender(part, kGuiLevel);
    AttachHere(part, this, followFades);
    return part;
}

void MapScene::AddLegendText(const std::wstring& key, float x, float y, float width) {
    auto* text = new Text(m_scene);
    // A text takes its font once it is queued into its level.
    m_scene->AddToRender(text, kGuiLevel);
    text->SetFont(std::string("FONT_Georgia32"), kLegendFontSize);
    text->SetAlignment(0);
    text->SetSpacing(1.0f);
    text->SetColor(69, 27, 8, 255);
    text->SetPosition(x, y);
    text->SetSize(width, kLegendHeight);
    text->SetAutoFit(true);
    text->SetTextId(key);
    text->SetRotation(kLegendRotation);
    text->SetLayer(0);
    AttachHere(text, this, true);
}

void MapScene::AddLoopingVao(const std::wstring& name) {
    // The map's idle animations play where the game has them; without them the map is still.
    const VertexAnimationManager* vaos = VertexAnimationManager::GetInstance();
    if (vaos == nullptr || vaos->PeekAnimation(name) == nullptr) return;
    auto* vao = new VertexAnimObj(m_scene);
    vao->SetLayer(0);
    m_scene->AddToRender(vao, kGuiLevel);
    vao->SetVertexAnimationName(name);
    vao->FitToAnimation();
    vao->SetLoop(true);
    vao->PlayAnimation(0.0f);
    AttachHere(vao, this, true);
}

void MapScene::CreateLegend() {
    if (IsInteractiveModeEnabled()) {
        AddPart("IMAGE_Velkor-MAP_paper-interactive-map_f", 359.0f, 687.0f, 294.0f, 162.0f);
        AddLegendText(L"TT_MAP_LEGEND1", 341.0f, 632.0f, 76.0f);
        AddLegendText(L"TT_MAP_LEGEND2", 389.0f, 666.0f, 148.0f);
        AddLegendText(L"TT_MAP_LEGEND3", 394.0f, 704.0f, 148.0f);
    } else {
        AddPart("IMAGE_Velkor-MAP_paper-usual-map_f", 369.0f, 700.0f, 308.0f, 136.0f);
        AddLegendText(L"TT_MAP_LEGEND1", 389.0f, 666.0f, 148.0f);
        AddLegendText(L"TT_MAP_LEGEND3", 394.0f, 704.0f, 148.0f);
    }
}

// A road is drawn between two known locations; its art is named after the pair either way round.
void MapScene::CreateRoads() {
    for (const auto& [from, to] : MapRoads()) {
        if (GetMapState(from) == kMapHidden || GetMapState(to) == kMapHidden) continue;
        SceneNodeRecord node = GetMapObject(from + "-" + to + "_f", false);
        if (node.objectName == "wrong") node = GetMapObject(to + "-" + from + "_f", false);
        if (node.objectName == "wrong") continue;
        AddPart(node.imageId, node.x, node.y, node.width, node.height);
    }
}

void MapScene::CreateLocationButtons() {
    const std::string current =
        GetMapLocationOfScene(WStringToString(GetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L"")));
    for (const std::string& name : MapLocationOrder()) {
        const int state = GetMapState(name);
        if (state == kMapHidden) continue;
        auto* button = new LocationBtn(this, kGuiLevel, name);
        AttachHere(button, this, false);
        if (name == current) button->MarkCurrent();
        if (state == kMapLocked) button->ShowLocked();
        m_locationButtons.push_back(button);
    }
}

// ---- Queries ----

bool MapScene::IsHintLocation(const std::string& locationName) const {
    // The hint system names scenes ("CH2-CrystalCave"), the map its own places ("CH2-Crystal-cave"):
    // the location table joins the two.
    const auto has = [this](const std::string& name) {
        const std::wstring wide = StringToWString(name);
        return std::find(m_hintLocations.begin(), m_hintLocations.end(), wide) != m_hintLocations.end();
    };
    const auto sceneOf = MapLocationScenes().find(locationName);
    return has(locationName) || (sceneOf != MapLocationScenes().end() && has(sceneOf->second));
}

MapScene::LocationBtn* MapScene::FindLocationButton(const std::string& locationName) const {
    for (LocationBtn* button : m_locationButtons)
        if (button->GetLocationName() == locationName) return button;
    return nullptr;
}

// ---- Travel and closing ----

void MapScene::TravelTo(const std::string& locationName) {
    const auto scene = MapLocationScenes().find(locationName);
    if (scene == MapLocationScenes().end()) return;
    m_scene->StopAmbient();
    m_scene->BeginLeave();
    FadeTo(0, kCloseTime, Linear);
    // The scene is left with the window still on it; it goes once faded, so that it is not left
    // behind in a GUI level nobody clears.
    RemoveAfter(kCloseTime);
    for (LocationBtn* button : m_locationButtons)
        button->FadeAll(0.0f, kButtonFadeTime);
    ChangeScene(scene->second, kTravelDelay);
}

void MapScene::OnMouseDown(BaseGameObj* obj, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    if (obj != m_exitLight && (obj != m_journalLight || m_journalLight == nullptr)) return;
    m_scene->SetGuiLevel(kMapNoInputLevel);
    PlaySound("misc/click");
    if (obj == m_exitLight) {
        SetSceneInputEnabled(m_scene, true);
        PlaySound("misc/journal_close_1");
        FadeTo(0, kCloseTime, Linear);
        RemoveAfter(kCloseTime);
        m_totalLight->FadeTo(0, kCloseTime, Linear);
        m_scene->SetGuiLevelDelayed(0, kCloseTime + kLevelBackMargin);
        for (LocationBtn* location : m_locationButtons)
            location->FadeAll(0.0f, kButtonFadeTime);
        return;
    }
    SetAlpha(0);
    m_totalLight->SetAlpha(0);
    HoGameScene* scene = m_scene;
    Remove();
    scene->SetGuiLevelDelayed(kGuiLevel, kJournalLevelDelay);
    Link().openJournal(*scene, kGuiLevel);
}

void MapScene::OnMouseEnter(BaseGameObj* obj) {
    if (obj != m_exitLight && (obj != m_journalLight || m_journalLight == nullptr)) return;
    obj->FadeTo(255, kMapLightFadeTime, Linear);
    PlaySound("misc/cursor");
}

void MapScene::OnMouseLeave(BaseGameObj* obj) {
    if (obj != m_exitLight && (obj != m_journalLight || m_journalLight == nullptr)) return;
    obj->FadeTo(0, kMapLightFadeTime, Linear);
}

} // namespace Tide
