/*
 * Opens a close-up over the current scene, holds its objects by name and takes it down again. Load
 * fades in a dark backdrop, which is this sprite itself, creates one object per node record and
 * finishes through OnTimer with kTimerLoaded. CreateNodeObject fills m_objects and
 * m_objectsByName, which the find, show and play operations use and which RemoveObjects and
 * ForgetObject empty. Closing goes through Close, at once or from a timer set by CloseAfterDelay.
 * The flags m_closing and m_detached make each part of the closing happen once per load.
 */
#include "scenes/CloseUpLoaderBase.h"

#include "core/CommonHelpers.h"
#include "engine/KMiscTools.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/CloseUpLoaderBaseCornerBtnListener.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/HoGameScene.h"
#include "scenes/ImagePlayer.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/ObjectNameFields.h"
#include "scenes/PickUpObject.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/XmlScene.h"

#include <algorithm>

namespace Tide {

namespace {

// The backdrop is placed by its centre, so these are half of the width and height below.
constexpr float kLoaderScreenCentreX = 640.0f;
constexpr float kLoaderScreenCentreY = 384.0f;
constexpr float kLoaderScreenWidth = 1280.0f;
constexpr float kLoaderScreenHeight = 768.0f;

// Catchers are click areas and not pictures, so ContentRect leaves them out.
bool IsCatcherNode(const std::string& type) {
    return type == "CatcherClick" || type == "CatcherTeleport" || type == "CatcherCloseUp";
}

void LoaderFade(BaseGameObj* obj, int alpha, float fadeTime) {
    // Accepts null so that callers can pass on a failed FindShadow without a check.
    if (obj != nullptr) obj->FadeTo(alpha, fadeTime, EaseType::Linear);
}

} // namespace

// ---- Construction ----

CloseUpLoaderBase::CloseUpLoaderBase(ObjScene* scene)
    : Sprite(scene), m_cornerListener(new CornerBtnListener(this)) {
    mTypeTag = L"CloseUpLoaderBase";
}

// The close-up's objects are the scene's and go with it; only the listener is the close-up's own.
CloseUpLoaderBase::~CloseUpLoaderBase() {
    delete m_cornerListener;
}

HoGameScene* CloseUpLoaderBase::PlayableScene() const {
    // Null when the close-up stands in a scene of another class. Every caller tests for it, and
    // the close-up then works without glints, location name and scene hooks.
    return dynamic_cast<HoGameScene*>(mScene);
}

KeySceneBase* CloseUpLoaderBase::KeyScene() const {
    return dynamic_cast<KeySceneBase*>(mScene);
}

// ---- Pure rules ----

int CloseUpLoaderBase::FrameKindOf(const std::string& frameType) {
    if (frameType == "circleBig") return kFrameCircleBig;
    if (frameType == "circleMiddle") return kFrameCircleMiddle;
    if (frameType == "circleSmall") return kFrameCircleSmall;
    // An unknown or empty type gets the rectangular frame.
    return kFrameRectangle;
}

const char* CloseUpLoaderBase::OpeningSound(bool noFrame) {
    return noFrame ? "misc/open_note_closeup" : "misc/open_not_note_closeup";
}

// Takes the rectangle of the widest node, with height deciding between equal widths. Sizes are cut
// to whole numbers before comparing: 400.2 by 300 and 400.9 by 200 tie at width 400, so the first
// wins by height. On a full tie the earlier node stays.
FRect CloseUpLoaderBase::ContentRect(const std::vector<SceneNodeRecord>& nodes) {
    const SceneNodeRecord* best = nullptr;
    for (const SceneNodeRecord& node : nodes) {
        if (IsCatcherNode(node.nodeType)) continue;
        const int width = int(node.width), height = int(node.height);
        if (best == nullptr || width > int(best->width) ||
            (width == int(best->width) && height > int(best->height)))
            best = &node;
    }
    if (best == nullptr) return FRect{0.0f, 0.0f, 0.0f, 0.0f};
    const float width = float(int(best->width)), height = float(int(best->height));
    // Node positions are centres, the rectangle starts at its corner: 400 by 300 at (640, 384)
    // gives a corner of (440, 234).
    return FRect{best->x - width / 2.0f, best->y - height / 2.0f, width, height};
}

// ---- Loading ----

void CloseUpLoaderBase::Load(const std::string& id, int layer, int renderGroup, bool noFrame,
                             const std::string& frameType) {
    HoGameScene* playable = PlayableScene();
    // While the close-up is open only its own glint points sparkle.
    if (playable != nullptr && playable->GetGlints() != nullptr)
        playable->GetGlints()->PushContext(StringToWString(id));

    m_noFrame = noFrame;
    m_closing = false;
    m_detached = false;
    m_layer = layer;
    m_renderGroup = renderGroup;
    // A close-up opened from inside another one in the same layer sorts in front of all of it.
    m_orderBase = 0;
    // Lower keys lie in front. With two close-ups open in this layer at bases 0 and minus one
    // step, the new one gets minus two steps. Close-ups in other layers do not count, as the key
    // only orders within a layer.
    if (playable != nullptr)
        for (const CloseUpLoaderBase* below : playable->GetCloseUps())
            if (below != this && below->m_layer == layer)
                m_orderBase = std::min(m_orderBase, below->m_orderBase - kNestedOrderStep);
    // The backdrop moves by the same base as the node objects, so their order relative to it is
    // the same at any nesting depth.
    mOrderKey = kBackdropOrderKey + m_orderBase;

    // The backdrop: the scene darkens behind the close-up.
    Place(layer, kLoaderScreenCentreX, kLoaderScreenCentreY, kLoaderScreenWidth, kLoaderScreenHeight);
    SetImage(std::string("IMAGE_FG_BLACK"));
    // Starts invisible; the fade below brings it up to kBackdropAlpha.
    SetAlpha(0);
    mScene->AddToRender(this, renderGroup);
    // The backdrop listens to itself, which is how a click beside the objects reaches
    // OnLeftButtonDown.
    SetMouseListener(this);
    mMouseBlocker = true;
    FadeTo(kBackdropAlpha, kFadeSeconds, EaseType::Linear);

    if (KeySceneBase* key = KeyScene()) {
        // Stays off until Close finds no other close-up open.
        if (MotionCatcherTeleport* back = key->GetBackCatcher()) back->Disable(true);
        key->SetCurrentCloseUpName(id);
    }

    // Must be set before the nodes are created, because CreateNodeObject hands the id to the
    // scene's factory.
    m_closeUpId = id;
    m_nodes.clear();
    XmlScene::ReadSceneNodes(playable != nullptr ? playable->GetLocationName() : std::string("SCENE_DEFAULT"),
                             id, m_nodes);
    for (const SceneNodeRecord& node : m_nodes)
        CreateNodeObject(node);

    m_contentRect = ContentRect(m_nodes);
    PlaySound(OpeningSound(noFrame));
    m_frameKind = FrameKindOf(frameType);
    if (!noFrame) DrawFrame(m_frameKind);

    // Sent only now that every node has its object, so a handler can find its neighbours by name.
    // The loop walks m_objects itself, so a handler must not add or remove entries.
    for (BaseGameObj* obj : m_objects)
        obj->SendEvent(kLoadedEvent);
    // Called directly and not through a timer, so the second round of events and the opened hook
    // run before Load returns.
    OnTimer(kTimerLoaded);
}

void CloseUpLoaderBase::CreateNodeObject(const SceneNodeRecord& node) {
    HoGameScene* playable = PlayableScene();
    BaseGameObj* obj = nullptr;
    if (playable != nullptr) {
        // The scene's own CreateObjectEx has the first say; the general factory is asked only when
        // it returns null. Outside a playable scene nothing is created.
        obj = playable->CreateObjectEx(node.objectName, node);
        if (obj == nullptr) obj = HoGameScene::CreateSceneObject(playable, StringToWString(m_closeUpId), node);
    }
    if (obj == nullptr) return;
    auto* quen = dynamic_cast<QuenScene*>(mScene);

    // Named before it enters the scene: a catcher's glint point carries its name.
    obj->SetName(node.objectName);
    mScene->AddToRender(obj, m_renderGroup);
    obj->SetLayer(m_layer);
    // The opener of a further close-up goes back into its node's layer when that layer lies above
    // this close-up. In this close-up's own layer or below it, it would lie under the close-up's
    // pictures and backdrop, out of every click's reach: there it is ordered among the pictures by
    // its layer value like any other node.
    const bool openerAbove = node.nodeType == "CatcherCloseUp" && node.layer < m_layer;
    if (!openerAbove) obj->mOrderKey = node.layer + m_orderBase;
    if (quen != nullptr) quen->SetLayerSortMode(m_layer, QuenScene::kSortOrderKey);

    // A frame player's frames sit in the close-up's layer, ordered by the node's layer value.
    if (auto* player = dynamic_cast<ImagePlayer*>(obj)) {
        player->SetAllLayers(m_layer);
        // The same key as the player object itself has, so its frames keep the node's place among
        // the pictures.
        player->SetAllOrderKeys(node.layer + m_orderBase);
    }

    const bool blocks = !node.closeUpNoBlockMouse;
    if (auto* catcher = dynamic_cast<MotionCatcher*>(obj)) {
        // A catcher of a close-up reports through the close-up operations of its listener.
        catcher->SetCloseUp(true);
        catcher->mMouseBlocker = blocks;
        // Replaces the close-up's layer that was set on every object above.
        if (openerAbove) catcher->SetLayer(node.layer);
    } else {
        // Objects without a listener of their own get the shared one.
        obj->SetClickable(blocks);
    }
    // Comes after the general rule because it overrides it: whatever closeUpNoBlockMouse says,
    // such an animation neither takes clicks nor blocks them, yet stays mouse enabled.
    if (node.nodeType == "ImageAnim") {
        obj->SetClickable(false);
        obj->mMouseBlocker = false;
        obj->SetMouseEnabled(true);
    }

    // With a repeated name the later object takes over the lookup, while the earlier one stays in
    // m_objects and is still removed on closing.
    m_objectsByName[node.objectName] = obj;
    m_nodesByName[node.objectName] = node;
    m_objects.push_back(obj);
    // Called after the object is registered, so the scene can already reach it through FindObject.
    if (playable != nullptr) playable->OnCloseUpObjectCreated(node.objectName, obj);
    // Stands after the hook, so mouse input ends up off for these types even if the hook turned it
    // on.
    if (node.nodeType == "VertexAnimObj" || node.nodeType == "VertexAnimObjLm") obj->SetMouseEnabled(false);
}

void CloseUpLoaderBase::OnTimer(int id) {
    if (id == kTimerClose) {
        Close();
        return;
    }
    // Ids that are not the close-up's own go on to the base class.
    if (id != kTimerLoaded) {
        Sprite::OnTimer(id);
        return;
    }
    // Loading finishes: the objects hear it once more, through their plain-text hook.
    for (const auto& [name, obj] : m_objectsByName)
        obj->OnEventName(kLoadedEvent);
    // Needs the complete name map, since a cross-fade and its two sprites may come in any order
    // among the nodes.
    LinkCrossFades();
    if (HoGameScene* playable = PlayableScene()) {
        // The flag is up only while the scene's opened hook runs.
        playable->m_closeUpOpened = true;
        playable->OnCloseUpOpened(m_closeUpId);
        playable->m_closeUpOpened = false;
    }
}

// Joins each cross-fade object with its two sprites, found by suffix: an object named "lamp" needs
// "lamp-1_sm" and "lamp-2_sm". If either is missing, or is not an AnimSprite, a message appears
// and the remaining objects are still linked.
void CloseUpLoaderBase::LinkCrossFades() {
    for (BaseGameObj* obj : m_objects) {
        auto* crossFade = dynamic_cast<CrossFadeLightMap*>(obj);
        if (crossFade == nullptr) continue;
        std::string name;
        // The map runs from name to object, so the name is found by searching for the pointer.
        for (const auto& [n, o] : m_objectsByName)
            if (o == obj) name = n;
        AnimSprite* first = FindAnimSprite(name + "-1_sm");
        AnimSprite* second = FindAnimSprite(name + "-2_sm");
        if (first == nullptr || second == nullptr) {
            KMiscTools::messageBox(name.c_str(), "No initialized crossfade sprites detected in closeup!");
            continue;
        }
        crossFade->Link(first, second);
    }
}

void CloseUpLoaderBase::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    // The string is a by-value parameter and not needed afterwards, so it is moved on.
    if (KeySceneBase* key = KeyScene()) key->OnItemPickedUp(object, std::move(itemId));
}

// ---- Closing ----

void CloseUpLoaderBase::OnLeftButtonDown(BaseGameObj* obj, float, float) {
    // Only the backdrop itself: it gets the clicks that no close-up object took.
    if (obj != this) return;
    SetMouseEnabled(false);
    Close();
    KeySceneBase* key = KeyScene();
    if (key != nullptr && !key->IsHandEmpty()) key->SuppressNextInventoryClick();
}

void CloseUpLoaderBase::Close() {
    // A second close would take another close-up's glint area and stack entry with it.
    if (m_closing) return;
    HoGameScene* playable = PlayableScene();
    if (playable != nullptr && playable->GetGlints() != nullptr)
        playable->GetGlints()->DropContext(StringToWString(m_closeUpId));
    // Does nothing when CloseAfterDelay has already detached the close-up.
    DetachFromScene();

    // The fading backdrop no longer takes the clicks meant for the scene below.
    SetMouseEnabled(false);
    FadeTo(0, kFadeSeconds, EaseType::Linear);
    m_closing = true;
    // The backdrop outlives this call so that its fade can be seen, while Remove is called on the
    // objects and frame parts straight away below.
    RemoveAfter(kRemoveSeconds);
    RemoveObjects();
    if (KeySceneBase* key = KeyScene()) {
        key->OnCloseUpClosed(m_closeUpId);
        // Works because DetachFromScene has already taken this close-up off the list; an entry
        // left there would keep the back catcher disabled.
        if (key->GetCloseUps().empty())
            if (MotionCatcherTeleport* back = key->GetBackCatcher()) back->Enable();
    }
    if (auto* quen = dynamic_cast<QuenScene*>(mScene))
        quen->SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
}

// Detaches at once but leaves the backdrop, the objects and the glint area in place until the
// timer calls Close. If Close runs earlier by another way, the late timer finds m_closing set and
// does nothing.
void CloseUpLoaderBase::CloseAfterDelay(float seconds) {
    if (m_closing) return;
    SetTimer(seconds, kTimerClose);
    DetachFromScene();
}

void CloseUpLoaderBase::DetachFromScene() {
    if (m_detached) return;
    m_detached = true;
    HoGameScene* playable = PlayableScene();
    if (playable == nullptr) return;
    // The close-up's own entry goes, also when a newer one is open above it.
    playable->RemoveCloseUp(this);
    if (KeySceneBase* key = KeyScene()) {
        // Asked after the removal, so it yields the close-up that is now current, or null, in
        // which case the name becomes empty.
        CloseUpLoaderBase* current = key->GetCurrentCloseUp();
        key->SetCurrentCloseUpName(current != nullptr ? current->GetCloseUpName() : std::string());
    }
}

// Empties the lists before calling Remove. Should a Remove lead back into ForgetObject, it then
// erases from the emptied members and not from the vector being walked.
void CloseUpLoaderBase::RemoveObjects() {
    std::vector<BaseGameObj*> objects;
    objects.swap(m_objects);
    m_objectsByName.clear();
    for (BaseGameObj* obj : objects)
        obj->Remove();
    std::vector<BaseGameObj*> parts;
    parts.swap(m_frameParts);
    // Cleared before the frame parts go, so no pointer to a removed button remains.
    m_closeButton = nullptr;
    m_closeButtonLight = nullptr;
    for (BaseGameObj* part : parts)
        part->Remove();
}

// Drops every pointer held to the object without deleting it. An object that is not held here is
// simply not found.
void CloseUpLoaderBase::ForgetObject(BaseGameObj* obj) {
    std::erase(m_objects, obj);
    std::erase(m_frameParts, obj);
    // Searched by pointer, so every name that leads to the object goes.
    std::erase_if(m_objectsByName, [obj](const auto& entry) { return entry.second == obj; });
    if (obj == m_closeButton) m_closeButton = nullptr;
    if (obj == m_closeButtonLight) m_closeButtonLight = nullptr;
}

// ---- Content API ----

BaseGameObj* CloseUpLoaderBase::FindObject(const std::string& name) const {
    auto it = m_objectsByName.find(name);
    return it != m_objectsByName.end() ? it->second : nullptr;
}

MotionCatcher* CloseUpLoaderBase::FindCatcher(const std::string& name) const {
    // The typed finders give null both for a missing name and for an object of another class,
    // since dynamic_cast passes null through.
    return dynamic_cast<MotionCatcher*>(FindObject(name));
}

AnimSprite* CloseUpLoaderBase::FindAnimSprite(const std::string& name) const {
    return dynamic_cast<AnimSprite*>(FindObject(name));
}

AnimSpriteExt* CloseUpLoaderBase::FindAnimSpriteExt(const std::string& name) const {
    return dynamic_cast<AnimSpriteExt*>(FindObject(name));
}

TextML* CloseUpLoaderBase::FindTextML(const std::string& name) const {
    return dynamic_cast<TextML*>(FindObject(name));
}

VertexAnimObj* CloseUpLoaderBase::FindVertexAnimObj(const std::string& name) const {
    return dynamic_cast<VertexAnimObj*>(FindObject(name));
}

MovieObj* CloseUpLoaderBase::FindMovieObj(const std::string& name) const {
    return dynamic_cast<MovieObj*>(FindObject(name));
}

MagicParticleEffect_ext* CloseUpLoaderBase::FindParticleEffectExt(const std::string& name) const {
    return dynamic_cast<MagicParticleEffect_ext*>(FindObject(name));
}

ImagePlayer* CloseUpLoaderBase::FindImagePlayer(const std::string& name) const {
    return dynamic_cast<ImagePlayer*>(FindObject(name));
}

AnimSprite* CloseUpLoaderBase::FindShadow(const std::string& name) const {
    // A shadow is an ordinary object of the close-up, found by the name's prefix with "_s" added.
    // Null means that the object has none.
    return FindAnimSprite(GetNamePrefix(name) + "_s");
}

// The counterpart of HideObject: it resumes a light map, restores mouse input and registers a
// pick-up item's glint again. An unknown name is ignored without a message, unlike in the play
// operations below.
void CloseUpLoaderBase::ShowObject(const std::string& name, float fadeTime) {
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr) return;
    if (auto* light = dynamic_cast<SceneLightMap*>(obj)) light->Resume();
    LoaderFade(obj, 255, fadeTime);
    obj->SetMouseEnabled(true);
    if (auto* item = dynamic_cast<PickUpObject*>(obj)) item->RegisterGlint();
    // In a close-up the shadow comes back with its object.
    LoaderFade(FindShadow(name), 255, fadeTime);
}

void CloseUpLoaderBase::HideObject(const std::string& name, float fadeTime) {
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr) return;
    if (auto* light = dynamic_cast<SceneLightMap*>(obj)) light->Pause();
    // The object is only faded out and stays in the name map, which is why ShowObject can bring it
    // back.
    LoaderFade(obj, 0, fadeTime);
    obj->SetMouseEnabled(false);
    if (auto* item = dynamic_cast<PickUpObject*>(obj)) item->UnregisterGlint();
    LoaderFade(FindShadow(name), 0, fadeTime);
}

void CloseUpLoaderBase::EnableCatcher(const std::string& name) {
    if (MotionCatcher* catcher = FindCatcher(name)) catcher->Enable();
}

void CloseUpLoaderBase::DisableCatcher(const std::string& name) {
    if (MotionCatcher* catcher = FindCatcher(name)) catcher->Disable(true);
}

// Each play operation finds the object of its class by name; a missing one (or one of another class)
// shows the error box and nothing else happens.

void CloseUpLoaderBase::NotFound(const char* kind, const std::string& name) {
    // The joined string is a temporary that lives until the call returns, so its c_str() is valid
    // for the whole of messageBox.
    KMiscTools::messageBox(kErrorCaption, (std::string(kind) + name + " not found!").c_str());
}

void CloseUpLoaderBase::PlayMovie(const std::string& name, float fadeTime) {
    if (MovieObj* movie = FindMovieObj(name))
        movie->PlayFadingIn(fadeTime);
    else
        NotFound("Movie: ", name);
}

void CloseUpLoaderBase::PlayVao(const std::string& name, float fadeTime) {
    if (VertexAnimObj* vao = FindVertexAnimObj(name))
        vao->FadeInAndShow(fadeTime, VertexAnimObj::ShowMode::kPlay);
    else
        NotFound("Vao: ", name);
}

void CloseUpLoaderBase::ShowVaoFirstFrame(const std::string& name, float fadeTime) {
    if (VertexAnimObj* vao = FindVertexAnimObj(name))
        vao->FadeInAndShow(fadeTime, VertexAnimObj::ShowMode::kFirstFrame);
    else
        NotFound("Vao: ", name);
}

void CloseUpLoaderBase::ShowVaoLastFrame(const std::string& name, float fadeTime) {
    if (VertexAnimObj* vao = FindVertexAnimObj(name))
        vao->FadeInAndShow(fadeTime, VertexAnimObj::ShowMode::kLastFrame);
    else
        NotFound("Vao: ", name);
}

void CloseUpLoaderBase::StartParticleEffect(const std::string& name, float stopTime) {
    MagicParticleEffect_ext* effect = FindParticleEffectExt(name);
    if (effect == nullptr) {
        NotFound("MagicPartEff: ", name);
        return;
    }
    effect->Start();
    // With a stop time of 0 or less no stop is scheduled here.
    if (stopTime > 0.0f) effect->StopAfter(stopTime);
}

void CloseUpLoaderBase::PlayImagePlayer(const std::string& name, float fadeTime) {
    if (ImagePlayer* player = FindImagePlayer(name))
        player->PlayFadingIn(fadeTime);
    else
        NotFound("ImagePlayer: ", name);
}

} // namespace Tide
