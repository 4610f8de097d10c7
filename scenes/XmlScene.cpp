/*
 * Builds a scene's objects from its file and keeps them reachable by name until they are deleted.
 * LoadScene turns the file into node records, makes an object for each, enters it in the name maps
 * and the creation list, and hands it to the renderer. Steps that may need to look up other
 * objects come after that loop, when the maps are complete. The finders read the same maps, and
 * DeleteObject has to keep them in step. Apart from loading, the code maps cursor names to drawn
 * or system pointers, polls for pop-ups on the game clock and writes node records back as XML.
 */
#include "scenes/XmlScene.h"

#include "app/GameAppServices.h"
#include "core/CommandLine.h"
#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/XMLWriter.h"
#include "engine/KMiscTools.h"
#include "framework/AnimSprite.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/ObjectNameFields.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneFileReader.h"
#include "scenes/ScenePopupViewer.h"

namespace Tide {

namespace {

// Pop-ups are looked for every third game-clock tick while no window holds the input.
constexpr int kPopupCheckTicks = 3;

// The comparison is exact, without a tolerance: a rotation of 0.0001 counts as set and gets its
// attribute.
bool IsDefault(float value, float defaultValue) {
    return value == defaultValue;
}

} // namespace

// ---- Construction ----

XmlScene::XmlScene(TideAppBase* app) : QuenScene(app), m_popupViewer(ScenePopupViewer::Make(this)) {
    // The pop-up viewer was made in the initialiser list, before this body and before
    // m_popupsEnabled and m_popupTick, which are declared after it, so its creation must not rely
    // on the views or on those two. Without game services the narrow view is used.
    GameAppServices* game = GameAppServices::Get();
    const float width = game != nullptr && game->IsWideScreen() ? kWideViewWidth : kNarrowViewWidth;
    SetViewSize(width, kViewHeight);
    SetGuiViewSize(width, kViewHeight);
    SetCameraCentre(kViewCentreX, kViewCentreY);
    SetGuiCameraCentre(kViewCentreX, kViewCentreY);
    StopAmbient();
}

// Defined here because the header only forward-declares ScenePopupViewer, and the unique_ptr needs
// the complete type to delete it.
XmlScene::~XmlScene() = default;

// ---- Loading ----

void XmlScene::ReadSceneNodes(const std::string& sceneName, const std::string& closeUpId,
                              std::vector<SceneNodeRecord>& nodes) {
    nodes.clear();
    if (SceneFileReader::ReadSceneFile(SceneFileReader::SceneFilePath(sceneName, closeUpId), nodes)) return;
    // Drops whatever a failed read may have added, so the caller gets an empty list and not half a
    // scene.
    nodes.clear();
    KMiscTools::messageBox("Error", StrFormat("can't open \"%s\" scene file", sceneName.c_str()).c_str());
}

void XmlScene::LoadScene(const std::string& sceneName) {
    m_sceneName = sceneName;
    // Comes before any object is made, so that a factory hook reading named values already works
    // under this scene's prefix.
    SetScenePrefix(sceneName);
    std::vector<SceneNodeRecord> nodes;
    ReadSceneNodes(sceneName, std::string(), nodes);
    // Clearing forgets the pointers but deletes no object.
    m_nodesByName.clear();
    m_createdObjects.clear();
    m_objectsByName.clear();
    m_namesByObject.clear();
    for (const SceneNodeRecord& node : nodes) {
        const std::string& name = node.objectName;
        // With two nodes of one name the later record replaces the earlier, so FindNode returns
        // the later one for both objects.
        m_nodesByName[name] = node;
        BaseGameObj* obj = CreateObject(name, node);
        if (obj == nullptr) {
            auto* sprite = new AnimSprite(this);
            sprite->SetPosition(node.x, node.y);
            sprite->SetSize(node.width, node.height);
            sprite->SetLayer(node.layer);
            sprite->SetImage(node.imageId);
            obj = sprite;
        }
        obj->SetName(name);
        AddToRender(obj, 0);
        // A later object of the same name takes the name over; the earlier one keeps its own entry
        // in the reverse map, so it still knows its name.
        m_objectsByName[name] = obj;
        m_namesByObject[obj] = name;
        m_createdObjects.push_back(obj);
        // The object is already registered and queued here, so the hook can find it by name;
        // objects of later nodes do not exist yet.
        OnObjectCreated(name, obj, node);
    }
    // From here on all objects of the file can be found by name, which linking and the load event
    // may need. DeleteObject erases from m_createdObjects, so a handler of the event must not
    // delete a scene object while the loop below walks that list.
    LinkCrossFades();
    for (BaseGameObj* obj : m_createdObjects)
        obj->SendEvent("OnSceneOrCloseUpLoaded");
    InitScene();
}

// The base makes nothing, so a scene without its own factory gets a plain sprite for each node.
BaseGameObj* XmlScene::CreateObject(const std::string&, const SceneNodeRecord&) {
    return nullptr;
}

void XmlScene::OnObjectCreated(const std::string&, BaseGameObj*, const SceneNodeRecord&) {}

// ---- Objects by name ----

void XmlScene::DeleteObject(BaseGameObj* obj) {
    // Works from the pointer, not the name: if two objects are called "lamp", deleting the first
    // leaves the name entry alone, because it points to the second. Objects unknown to the maps,
    // such as particle effects, pass straight to the base.
    auto it = m_namesByObject.find(obj);
    if (it != m_namesByObject.end()) {
        auto named = m_objectsByName.find(it->second);
        if (named != m_objectsByName.end() && named->second == obj) m_objectsByName.erase(named);
        m_namesByObject.erase(it);
    }
    std::erase(m_createdObjects, obj);
    QuenScene::DeleteObject(obj);
}

BaseGameObj* XmlScene::FindObject(const std::string& name) const {
    auto it = m_objectsByName.find(name);
    return it != m_objectsByName.end() ? it->second : nullptr;
}

std::string XmlScene::GetObjectName(BaseGameObj* obj) const {
    auto it = m_namesByObject.find(obj);
    return it != m_namesByObject.end() ? it->second : std::string();
}

// The flag tells a missing node from one that holds default values. Deleting an object does not
// remove its node, so the record can still be found afterwards.
SceneNodeRecord XmlScene::FindNode(const std::string& name, bool& found) const {
    auto it = m_nodesByName.find(name);
    found = it != m_nodesByName.end();
    return found ? it->second : SceneNodeRecord();
}

AnimSprite* XmlScene::FindAnimSprite(const std::string& name) const {
    return FindObjectAs<AnimSprite>(name);
}

AnimSpriteExt* XmlScene::FindAnimSpriteExt(const std::string& name) const {
    return FindObjectAs<AnimSpriteExt>(name);
}

BaseGameObj* XmlScene::FindShadow(const std::string& name) const {
    // "door_1" leads to "door_1_s". Without this check "door_1_s" would be cut to "door_1", get
    // the suffix again and find itself as its own shadow.
    if (GetNameThirdField(name) == "s") return nullptr;
    return FindObject(GetNamePrefix(name) + "_s");
}

BaseGameObj* XmlScene::FindShadowOf(BaseGameObj* obj) const {
    if (obj == nullptr) return nullptr;
    auto it = m_namesByObject.find(obj);
    return it != m_namesByObject.end() ? FindShadow(it->second) : nullptr;
}

// ---- Particle effects ----

MagicParticleEffect* XmlScene::CreateParticleEffect(const std::wstring& name, int layer, int loopMode,
                                                    int guiLevel) {
    // The effect is queued for rendering but not entered in the name maps, so FindObject does not
    // return it and the caller has to keep the pointer.
    auto* effect = new MagicParticleEffect(this, name);
    effect->SetLoopMode(loopMode);
    effect->SetLayer(layer);
    AddToRender(effect, guiLevel);
    return effect;
}

MagicParticleEffect_ext* XmlScene::CreateParticleEffectExt(const std::wstring& name, float x, float y,
                                                           int layer, int loopMode, int guiLevel) {
    auto* effect = new MagicParticleEffect_ext(this, name);
    effect->SetPosition(x, y);
    effect->SetLoopMode(loopMode);
    effect->SetLayer(layer);
    AddToRender(effect, guiLevel);
    return effect;
}

// ---- Cursor and pop-ups ----

void XmlScene::SetCursor(const std::wstring& name, float offsetX, float offsetY, float width, float height) {
    ApplyCursor(name, offsetX, offsetY, width, height);
}

void XmlScene::ApplyCursor(const std::wstring& name, float offsetX, float offsetY, float width,
                           float height) {
    GameAppServices* game = GameAppServices::Get();
    // Missing game services also mean the drawn cursor, so past this branch `game` is never null.
    if (game == nullptr || game->IsCustomCursorsEnabled()) {
        // These two cursors have a fixed offset that replaces whatever the caller passed.
        if (name == L"ANIM_CURSOR_TAKE" || name == L"ANIM_CURSOR_WORK") {
            offsetX = 28.0f;
            offsetY = 18.0f;
        }
        QuenScene::SetCursor(name, offsetX, offsetY, width, height);
        return;
    }
    QuenScene::SetCursor(L"IMAGE_CURSOR_NONE", offsetX, offsetY, width, height);
    // In this mode the arrow stands for every cursor name, so the name checks below are skipped.
    if (IsStreamingMode() && !GetStreamingConfig().useRightBottomImagesOnSystemCursor) {
        game->UseSystemArrowCursor();
        return;
    }
    if (name == L"ANIM_CURSOR_ARROW" || name == L"IMAGE_CURSOR_NONE") {
        game->UseSystemArrowCursor();
        return;
    }
    if (name == L"ANIM_CURSOR_TAKE" || name == L"ANIM_CURSOR_WORK") {
        game->UseSystemHandCursor();
        return;
    }
    // The arrow is the fallback for names not matched below; a match then replaces it.
    game->UseSystemArrowCursor();
    const std::wstring walk = L"ANIM_CURSOR_WALK_";
    // Exactly one character may follow the prefix: "ANIM_CURSOR_WALK_7" selects walk cursor 7,
    // while the endings 0, 5 or a letter keep the arrow. The back cursor shares number 2 with
    // "ANIM_CURSOR_WALK_2".
    if (name.size() == walk.size() + 1 && name.compare(0, walk.size(), walk) == 0) {
        const wchar_t digit = name.back();
        if (digit >= L'1' && digit <= L'9' && digit != L'5') game->UseSystemWalkCursor(int(digit - L'0'));
    } else if (name == L"ANIM_CURSOR_BACK") {
        game->UseSystemWalkCursor(2);
    } else if (name == L"ANIM_CURSOR_ZOOM") {
        game->UseSystemZoomCursor();
    }
}

void XmlScene::UpdateScene(double) {
    if (!m_popupsEnabled) return;
    // An open window restarts the count, so after it closes the next check comes on the third
    // tick.
    if (GetGuiLevel() != 0) {
        m_popupTick = 0;
        return;
    }
    if (++m_popupTick < kPopupCheckTicks) return;
    m_popupTick = 0;
    if (m_popupViewer == nullptr) return;
    // A pop-up of this scene goes first; those of any scene are tried only when that call reports
    // that it showed none.
    if (!m_popupViewer->ShowPendingCongratulation(ScenePopupViewer::kThisScene))
        m_popupViewer->ShowPendingCongratulation(ScenePopupViewer::kAnyScene);
}

// ---- Scene-description writing ----

bool XmlScene::WriteObjectXml(BaseGameObj*, const SceneNodeRecord&, XMLWriter&) {
    return false;
}

void XmlScene::WriteNodeXml(const SceneNodeRecord& node, XMLWriter& writer) {
    // The element stays open, so WriteNodeOptionalXml can add its attributes afterwards; ending it
    // is left to the caller.
    writer.StartElement(StringToWString(node.nodeType));
    writer.WriteAttribute(L"id", StringToWString(node.objectName));
    writer.WriteAttribute(L"image", StringToWString(node.imageId));
    writer.WriteAttributePoint(L"pos", node.x, node.y, 3);
    writer.WriteAttributePoint(L"size", node.width, node.height, 3);
    writer.WriteAttributeInt(L"layer", node.layer);
    writer.WriteAttributeInt(L"fps", node.fps);
}

void XmlScene::WriteNodeOptionalXml(const SceneNodeRecord& node, XMLWriter& writer) {
    if (!IsDefault(node.rotation, 0.0f)) writer.WriteAttributeFloat(L"rotateAngle", node.rotation, 3);
    const struct {
        const wchar_t* name;
        bool set;
    } flags[] = {
        {L"additiveMode", node.additive},
        {L"locked", node.locked},
        {L"forcedBlockMouse", node.blocksMouse},
        {L"closeupNoBlockMouse", node.closeUpNoBlockMouse},
        {L"hoIsInContainer", node.inContainer},
        {L"isIndoorScene", node.indoor},
        {L"noframe", node.noFrame},
        {L"looped", node.looped},
        {L"changeDefaultPos", node.ownPosition},
        {L"playAlways", node.playAtOnce},
    };
    for (const auto& flag : flags)
        if (flag.set) writer.WriteFlagAttribute(flag.name);
    // Either coordinate being set writes the whole point, so (0, 12) keeps its zero.
    if (!IsDefault(node.rotateCenterX, 0.0f) || !IsDefault(node.rotateCenterY, 0.0f))
        writer.WriteAttributePoint(L"rotateCenter", node.rotateCenterX, node.rotateCenterY, 3);
}

} // namespace Tide
