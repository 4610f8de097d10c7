// The object factory of playable scenes: one scene object per scene-file node, by node type.
#include "scenes/HoGameScene.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/XMLWriter.h"
#include "framework/AnimSprite.h"
#include "framework/ResourceManager.h"
#include "framework/TextML.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/FgBranch.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MagicParticleEffectNode.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherCloseUpper.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// A node at x 100 with rotateCenterX 2 lands at x 150 in MakeBranch. The same centre goes to the
// FgBranch constructor unscaled, so changing this step moves the branch but not the centre values
// it is built with.
constexpr float kBranchOffsetStep = 25.0f;

// What every catcher type takes from its node after construction.
void ApplyCatcherTail(MotionCatcher* catcher, const SceneNodeRecord& node) {
    // Runs once for every catcher type, after the maker has set the cursor and walk direction,
    // which this tail leaves alone. Anything that differs between catcher types belongs in the
    // makers.
    catcher->SetHintPointOffset(node.glintX, node.glintY);
    catcher->SetPosition(node.x, node.y);
    catcher->SetSize(node.width, node.height);
    catcher->SetLayer(node.layer);
    // The blocking flag is copied whatever the listener slot holds, while the SetClickable call
    // below depends on that slot being empty.
    catcher->mMouseBlocker = node.blocksMouse;
    // A catcher listens to its own mouse; this only fills a slot left empty.
    if (catcher->GetMouseListener() == nullptr) catcher->SetClickable(node.blocksMouse);
    // Without polygon text no SetPolygon call is made, so the catcher is described by its position
    // and size only.
    if (!node.hitPolygon.empty()) {
        std::vector<FPoint> points;
        ResourceManager::ParsePolygon(StringToWString(node.hitPolygon), points);
        catcher->SetPolygon(points);
    }
    catcher->SetRotation(node.rotation);
}

// The caller gets a catcher with only its cursor and, for a walking node, its direction set.
// Placement follows in ApplyCatcherTail, so a new caller has to run that as well.
MotionCatcher* MakeClickCatcher(HoGameScene* scene, const std::wstring& context,
                                const SceneNodeRecord& node) {
    auto* catcher =
        new MotionCatcher(scene, context, scene, node.objectName, MotionCatcher::kGestureClick, 0.0f, true);
    // A later cursor flag overrides an earlier one.
    if (node.zoom) catcher->SetCursorKind(MotionCatcher::kCursorZoom);
    if (node.take) catcher->SetCursorKind(MotionCatcher::kCursorTake);
    // Tested last, so walking wins: a node with both zoom and goTo ends with kCursorWalk. The walk
    // direction is set only here, so a node without goTo has its direction ignored.
    if (node.goTo) {
        catcher->SetWalkDirection(node.walkDirection);
        catcher->SetCursorKind(MotionCatcher::kCursorWalk);
    }
    return catcher;
}

// The target scene id and the walk direction go in through the constructor. The sixth argument is
// true for a zoom node as well as for a hidden one, while the fifth follows the hidden flag alone.
MotionCatcher* MakeTeleport(HoGameScene* scene, const std::wstring& context, const SceneNodeRecord& node) {
    auto* teleport = new MotionCatcherTeleport(scene, context, StringToWString(node.targetSceneId), node.walkDirection,
                                               node.hidden, node.zoom || node.hidden,
                                               MotionCatcher::kGestureClick, std::string("CATHER_NONE"));
    // The priority is the reverse of MakeClickCatcher: here zoom wins, and SetWalkDirection is
    // then not called. A node with zoom set and a direction gets the zoom cursor.
    if (node.zoom)
        teleport->SetCursorKind(MotionCatcher::kCursorZoom);
    else
        teleport->SetWalkDirection(node.walkDirection);
    teleport->SetIndoor(node.indoor);
    // The edge runs from the current scene prefix to the target scene and is set only for nodes
    // that open a hint passage. Other teleports get no edge from here.
    if (node.opensHintPassage) teleport->SetHintGraphEdge(GetScenePrefix(), StringToWString(node.targetSceneId));
    return teleport;
}

// The text is added to rendering here, as animations and branches are in their makers. The object
// holds a text id, not the wording itself.
BaseGameObj* MakeText(HoGameScene* scene, const SceneNodeRecord& node) {
    auto* text = new TextML(scene);
    text->AddToRender(0);
    text->SetFont(node.fontId, node.fontSize);
    text->SetAlignment(node.alignment);
    text->SetSpacing(node.letterSpacing);
    text->SetSize(node.width, node.height);
    text->SetPosition(node.x, node.y);
    text->SetLayer(node.layer);
    text->SetRotation(node.rotation);
    text->SetColorRGBA(node.colorR, node.colorG, node.colorB, node.colorA);
    text->SetInheritAlphaOnly(true);
    text->SetTextId(StringToWString(node.textId));
    return text;
}

// The order of calls matters: the first play and stop put a frame on show, then the flags, looping
// and listener are set, and only then may the real playback begin.
BaseGameObj* MakeAnimation(HoGameScene* scene, const SceneNodeRecord& node) {
    auto* sprite = new AnimSpriteExt(scene);
    sprite->AddToRender(0);
    sprite->SetPosition(node.x, node.y);
    sprite->SetSize(node.width, node.height);
    // It stands on its start frame until content plays it.
    sprite->PlayAnimation(node.imageId, true);
    sprite->StopAnimation();
    sprite->mAdditive = node.additive;
    sprite->SetClickable(node.blocksMouse);
    sprite->SetLooped(node.looped);
    sprite->SetRotation(node.rotation);
    sprite->SetLayer(node.layer);
    sprite->SetListener(scene);
    // Started a second time because the call above was stopped at once. Looping and the listener
    // are in place by now, so playback begins with both.
    if (node.playAtOnce) sprite->PlayAnimation(node.imageId, true);
    return sprite;
}

// Unlike the text, animation and branch makers, this one makes no AddToRender call. The context is
// handed to the constructor, so a pick-up made through CreateObject gets an empty one.
BaseGameObj* MakePickUp(HoGameScene* scene, const std::wstring& context, const SceneNodeRecord& node) {
    auto* pickUp = new PickUpObject(scene, context);
    pickUp->Place(node.layer, node.x, node.y, node.width, node.height);
    pickUp->SetImage(node.imageId);
    pickUp->mAdditive = node.additive;
    pickUp->SetClickable(node.blocksMouse);
    pickUp->SetRotation(node.rotation);
    return pickUp;
}

BaseGameObj* MakeBranch(HoGameScene* scene, const SceneNodeRecord& node) {
    auto* branch = new FgBranch(scene, node.rotateCenterX, node.rotateCenterY);
    // The rotation centre also shifts the branch, 25 pixels a unit.
    branch->Place(node.layer, node.x + kBranchOffsetStep * node.rotateCenterX,
                  node.y + kBranchOffsetStep * node.rotateCenterY, node.width, node.height);
    branch->SetImage(node.imageId);
    branch->mAdditive = node.additive;
    branch->AddToRender(0);
    return branch;
}

// The fallback for node types that nothing else claims. It sets the same image, blend, click and
// rotation values as MakePickUp, but takes no context and, like it, makes no AddToRender call.
BaseGameObj* MakePlainSprite(HoGameScene* scene, const SceneNodeRecord& node) {
    auto* sprite = new AnimSprite(scene);
    sprite->Place(node.layer, node.x, node.y, node.width, node.height);
    sprite->SetImage(node.imageId);
    sprite->mAdditive = node.additive;
    sprite->SetClickable(node.blocksMouse);
    sprite->SetRotation(node.rotation);
    return sprite;
}

} // namespace

// The string argument is ignored, because the type is read from the node itself. Objects made this
// way have the empty context.
BaseGameObj* HoGameScene::CreateObject(const std::string&, const SceneNodeRecord& node) {
    return CreateSceneObject(this, std::wstring(), node);
}

// Compares the node type by exact, case-sensitive text and returns a newly made object. The three
// catcher types meet again at one shared tail, while the other types return straight from their
// maker. A new catcher type should join the first chain, or it misses the shared placement.
BaseGameObj* HoGameScene::CreateSceneObject(HoGameScene* scene, const std::wstring& context,
                                            const SceneNodeRecord& node) {
    const std::string& type = node.nodeType;
    MotionCatcher* catcher = nullptr;
    if (type == "CatcherClick")
        catcher = MakeClickCatcher(scene, context, node);
    else if (type == "CatcherCloseUp")
        catcher = new MotionCatcherCloseUpper(scene, context, StringToWString(node.closeUpId), node.frameType,
                                              node.noFrame, MotionCatcher::kGestureClick, node.objectName);
    else if (type == "CatcherTeleport")
        catcher = MakeTeleport(scene, context, node);
    // Still null here for every type that is not a catcher, which sends the node on to the tests
    // below.
    if (catcher != nullptr) {
        ApplyCatcherTail(catcher, node);
        return catcher;
    }
    if (type == "TextObj") return MakeText(scene, node);
    if (type == "Animation") return MakeAnimation(scene, node);
    if (type == "PickUpObj") return MakePickUp(scene, context, node);
    if (type == "FgBranch") return MakeBranch(scene, node);
    if (type == "LightMap") return SceneLightMap::CreateFromNode(scene, node);
    if (type == "CrossFadeObj") return CrossFadeLightMap::CreateFromNode(scene, node);
    if (type == "MovieObj") return MovieObj::CreateFromNode(scene, node);
    if (type == "ImageAnim") return ImagePlayer::CreateFromNode(scene, node);
    if (type == "MagicParticleObj") return CreateMagicParticleObj(scene, node);
    // Either kind of vertex animation; like movies and light maps it is queued by the scene loader.
    if (type == "VertexAnimObj" || type == "VertexAnimObjLm")
        return VertexAnimObj::CreateFromNode(scene, node, scene);
    // Collectibles belong to the extras, above the scene framework: the game provides them.
    if (BaseGameObj* obj = PlayableSceneHooks::Get().CreateNodeObject(*scene, context, node)) return obj;
    // Reached when no test matched and the hook returned null. An unknown or misspelt type
    // therefore yields a plain sprite with the node's image, not a null result.
    return MakePlainSprite(scene, node);
}

// ---- Scene-description writing ----

bool HoGameScene::WriteObjectXml(BaseGameObj*, const SceneNodeRecord& node, XMLWriter& writer) {
    // Nothing in this method opens an element, yet StopElement closes one at the end, so an
    // element has to be open once this call returns. The attributes in between belong to it.
    WriteNodeXml(node, writer);
    const std::string& type = node.nodeType;
    if (type == "CatcherClick" || type == "CatcherCloseUp" || type == "CatcherTeleport") {
        // Only flags that are set leave an attribute, so a false flag is shown by its absence.
        // Each std::pair deduces a plain const wchar_t pointer for its name, which lets literals
        // of different lengths share one list.
        for (const auto& [name, set] : {std::pair{L"zoom", node.zoom}, std::pair{L"take", node.take},
                                        std::pair{L"goto", node.goTo}, std::pair{L"hidden", node.hidden},
                                        std::pair{L"transitToSceneActivator", node.opensHintPassage}})
            if (set) writer.WriteFlagAttribute(name);
        // These go to the writer for all three catcher types without a check, so a click catcher
        // also passes its sceneId and closeUpId, empty or not.
        writer.WriteAttributeInt(L"teleportDirection", node.walkDirection);
        writer.WriteAttribute(L"sceneId", StringToWString(node.targetSceneId));
        writer.WriteAttribute(L"closeUpId", StringToWString(node.closeUpId));
        writer.WriteAttribute(L"frameType", StringToWString(node.frameType));
        writer.WriteAttributePoint(L"glintPoint", node.glintX, node.glintY, 3);
        if (!node.hitPolygon.empty()) writer.WriteAttribute(L"poly", StringToWString(node.hitPolygon));
    } else if (type == "TextObj") {
        writer.WriteAttribute(L"textID", StringToWString(node.textId));
        writer.WriteAttribute(L"fontID", StringToWString(node.fontId));
        writer.WriteAttributeFloat(L"fontSize", node.fontSize, 3);
        writer.WriteAttributeFloat(L"kerning", node.letterSpacing, 3);
        writer.WriteAttributeFloat(L"ySpacing", node.lineSpacing, 3);
        // Only 0 and 1 are tested: 0 gives left, 1 gives center, and any other value is written as
        // right.
        writer.WriteAttribute(L"textAlign", node.alignment == 0   ? L"left"
                                            : node.alignment == 1 ? L"center"
                                                                  : L"right");
    }
    WriteNodeOptionalXml(node, writer);
    writer.StopElement();
    return true;
}

} // namespace Tide
