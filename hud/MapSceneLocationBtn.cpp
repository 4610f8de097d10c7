#include "hud/MapScene.h"

#include "core/CommonHelpers.h"
#include "framework/EaseType.h"
#include "framework/Text.h"
#include "hud/LoadMapObjects.h"
#include "hud/MapLocationTable.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HoGameScene.h"

namespace Tide {

namespace {

constexpr float kCaptionFontSize = 14.0f;
constexpr float kHoverFadeTime = 0.2f;
constexpr int kCurrentGrey = 120;
// The GUI level at which nothing takes the mouse while the scene is left.
constexpr int kLocationBtnNoInputLevel = 3;
// The id of the record GetMapObject hands out for art the map does not have.
constexpr const char* kMissingNode = "wrong";

// A part of the button made from the node `name` of the map's art, attached where it stands.
AnimSprite* MakeNodePart(HoGameScene* scene, BaseGameObj* button, int guiLevel, const std::string& name) {
    const SceneNodeRecord node = GetMapObject(name, true);
    auto* part = new AnimSprite(scene);
    // Missing art has been reported once; the part stays without a picture.
    if (node.objectName != kMissingNode) part->SetImage(node.imageId);
    part->SetPosition(node.x, node.y);
    part->SetSize(node.width, node.height);
    part->SetLayer(0);
    part->SetAlpha(0);
    scene->AddToRender(part, guiLevel);
    const FPoint local = button->WorldToLocal(node.x, node.y);
    part->AttachTo(button, false, false, false, true, local.x, local.y);
    return part;
}

} // namespace

// ---- Construction ----

MapScene::LocationBtn::LocationBtn(MapScene* map, int guiLevel, const std::string& locationName)
    : AnimSprite(map->GetScene()), m_map(map), m_locationName(locationName) {
    mTypeTag = L"MapScene::LocationBtn";
    SetName(locationName);
    HoGameScene* scene = map->GetScene();
    const SceneNodeRecord base = GetMapObject(locationName + "-base_f", true);
    if (base.objectName != kMissingNode) SetImage(base.imageId);
    SetPosition(base.x, base.y);
    SetSize(base.width, base.height);
    SetLayer(0);
    scene->AddToRender(this, guiLevel);
    SetMouseListener(this);
    SetClickable(true);

    const SceneNodeRecord box = GetMapObject(locationName + "-textbox_f", true);
    m_caption = new Text(scene);
    // A text takes its font once it is queued into its level.
    scene->AddToRender(m_caption, guiLevel);
    m_caption->SetFont(std::string("FONT_Georgia32"), kCaptionFontSize);
    m_caption->SetAlignment(1);
    m_caption->SetSpacing(1.0f);
    m_caption->SetColor(69, 27, 8, 255);
    m_caption->SetPosition(box.x, box.y);
    m_caption->SetSize(box.width, box.height);
    m_caption->SetAutoFit(true);
    m_caption->SetTextId(StringToWString("MAP_" + locationName));
    m_caption->SetLayer(0);
    FPoint local = WorldToLocal(box.x, box.y);
    m_caption->AttachTo(this, false, false, false, true, local.x, local.y);

    m_picture = MakeNodePart(scene, this, guiLevel, locationName + "-picture_f");
    m_lockedPicture = MakeNodePart(scene, this, guiLevel, locationName + "-locked_f");
    m_light = MakeNodePart(scene, this, guiLevel, locationName + "-light_f");
    m_light->mAdditive = true;

    // Every open location carries a marker: a cross where the player is, a yellow cog where a hint
    // waits (interactive mode only), a blue cog elsewhere.
    const SceneNodeRecord point = GetMapObject(locationName + "-point_f", true);
    m_marker = new AnimSprite(scene);
    const auto sceneOf = MapLocationScenes().find(locationName);
    const bool here = sceneOf != MapLocationScenes().end() && sceneOf->second == GetCurrentKeySceneName();
    if (here) {
        m_marker->SetImage(L"IMAGE_Velkor-MAP_cross_f");
        m_marker->SetSize(46.0f, 42.0f);
    } else if (IsInteractiveModeEnabled() && map->IsHintLocation(locationName)) {
        m_marker->SetImage(L"IMAGE_Velkor-MAP_yellow-cog_f");
        m_marker->SetSize(46.0f, 40.0f);
    } else {
        m_marker->SetImage(L"IMAGE_Velkor-MAP_blue-cog_f");
        m_marker->SetSize(46.0f, 42.0f);
    }
    m_marker->SetPosition(point.x, point.y);
    m_marker->SetLayer(0);
    scene->AddToRender(m_marker, guiLevel);
    local = WorldToLocal(point.x, point.y);
    m_marker->AttachTo(this, false, false, false, true, local.x, local.y);
}

// ---- Looks ----

void MapScene::LocationBtn::MarkCurrent() {
    m_isCurrent = true;
    SetColor(kCurrentGrey, kCurrentGrey, kCurrentGrey, 255);
    SetMouseEnabled(false);
    m_picture->SetAlpha(255);
}

void MapScene::LocationBtn::ShowLocked() {
    m_lockedPicture->SetAlpha(255);
    m_caption->SetAlpha(0);
    m_marker->SetAlpha(0);
    SetMouseEnabled(false);
}

void MapScene::LocationBtn::FadeAll(float alpha, float time) {
    const auto target = static_cast<int32_t>(alpha);
    FadeTo(target, time, Linear);
    BaseGameObj* parts[] = {m_caption, m_picture, m_lockedPicture, m_light, m_marker};
    for (BaseGameObj* part : parts)
        part->FadeTo(target, time, Linear);
}

// ---- Mouse ----

void MapScene::LocationBtn::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (!m_isCurrent) {
        m_light->FadeTo(255, kHoverFadeTime, Linear);
        m_map->GetScene()->BringToFront(m_picture);
    }
    m_picture->FadeTo(255, kHoverFadeTime, Linear);
}

void MapScene::LocationBtn::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (!m_map->AreHoverReactionsOn()) return;
    m_light->FadeTo(0, kHoverFadeTime, Linear);
    if (!m_isCurrent) m_picture->FadeTo(0, kHoverFadeTime, Linear);
}

void MapScene::LocationBtn::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                        int clicks) {
    if (button != 0 || clicks != 1 || m_isCurrent) return;
    m_light->FadeTo(0, kHoverFadeTime, Linear);
    m_map->SetHoverReactions(false);
    HoGameScene* scene = m_map->GetScene();
    m_map->TravelTo(m_locationName);
    scene->SetGuiLevel(kLocationBtnNoInputLevel);
}

} // namespace Tide
