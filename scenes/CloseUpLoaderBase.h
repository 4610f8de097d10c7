#pragma once
#include "core/FRect.h"
#include "framework/LeftClickListener.h"
#include "framework/Sprite.h"
#include "scenes/SceneNodeRecord.h"

#include <map>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class AnimSpriteExt;
class HoGameScene;
class ImagePlayer;
class KeySceneBase;
class MagicParticleEffect_ext;
class MotionCatcher;
class MovieObj;
class PickUpObject;
class TextML;
class VertexAnimObj;

// A close-up: the zoomed view of one spot of a location. The scene darkens behind a framed picture
// with objects of its own (catchers, pick-up items, animations), built from the close-up's scene
// file "Res/Scenes/<location>/closeups/<id>/scene_base.btl", and a close button. The close-up is
// itself the dark backdrop: a click that no close-up object took lands on it and closes the
// close-up. Close-ups nest: a close-up catcher inside one opens another on top, and each keeps only
// its own glint points sparkling while it is the newest.
//
// Content talks to the close-up's objects by their scene-file names through the small API below;
// a play operation on a missing object shows a box under the caption "CloseUpLoaderBase Error" and
// play goes on. Closing removes every close-up object at once, fades the backdrop out over 0.25 s
// and removes the backdrop itself 0.28 s later.
class CloseUpLoaderBase : public Sprite, public LeftClickListener {
public:
    class CornerBtnListener;
    class FrameCover;

    // Frame kinds: the rectangle and the three circles.
    enum FrameKind {
        kFrameRectangle = 0,
        kFrameCircleBig = 1,
        kFrameCircleMiddle = 2,
        kFrameCircleSmall = 3
    };
    // Timers: 0 finishes loading, -2000 closes (content arms it after a delay).
    static constexpr int kTimerLoaded = 0;
    static constexpr int kTimerClose = -2000;
    static constexpr int kBackdropOrderKey = 10000;
    // How far a close-up opened over another one in the same layer moves its order keys forward.
    static constexpr int kNestedOrderStep = 20000;
    static constexpr int kBackdropAlpha = 128;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kRemoveSeconds = 0.28f;
    static constexpr float kLightSeconds = 0.2f;
    // The mouse mark of the close button: hovering it lights it.
    static constexpr int kCloseButtonMark = 1;
    static constexpr const char* kErrorCaption = "CloseUpLoaderBase Error";
    static constexpr const char* kLoadedEvent = "OnSceneOrCloseUpLoaded";

    explicit CloseUpLoaderBase(ObjScene* scene);
    ~CloseUpLoaderBase() override;

    // ---- Pure rules ----

    // "circleBig" 1, "circleMiddle" 2, "circleSmall" 3, anything else the rectangle (0).
    static int FrameKindOf(const std::string& frameType);
    // The sound of opening: a close-up without a frame is a note.
    static const char* OpeningSound(bool noFrame);
    // The box of the widest picture among the nodes that are not catchers (the tallest of the
    // widest when several share the width, the first of those when they share the height too),
    // as left, top, width, height; all zero when there is none.
    static FRect ContentRect(const std::vector<SceneNodeRecord>& nodes);

    // ---- Sprite ----

    void OnTimer(int id) override;

    // ---- Own hooks ----

    // Every cross-fade light map of the close-up gets its two pictures "<name>-1_sm", "<name>-2_sm".
    virtual void LinkCrossFades();
    // Builds the close-up `id` of the scene's location in a layer and render group of the scene.
    virtual void Load(const std::string& id, int layer, int renderGroup, bool noFrame,
                      const std::string& frameType);
    // A pick-up object inside the close-up was taken: a location hears of it.
    virtual void OnItemPickedUp(PickUpObject* object, std::wstring itemId);

    // ---- Mouse ----

    // A click on the backdrop itself (no close-up object took it) closes the close-up; an item held
    // on the cursor stays held.
    void OnLeftButtonDown(BaseGameObj* obj, float x, float y) override;

    // ---- Content API ----

    std::string GetCloseUpName() const { return m_closeUpId; }
    BaseGameObj* FindObject(const std::string& name) const;
    MotionCatcher* FindCatcher(const std::string& name) const;
    AnimSprite* FindAnimSprite(const std::string& name) const;
    AnimSpriteExt* FindAnimSpriteExt(const std::string& name) const;
    TextML* FindTextML(const std::string& name) const;
    VertexAnimObj* FindVertexAnimObj(const std::string& name) const;
    MovieObj* FindMovieObj(const std::string& name) const;
    MagicParticleEffect_ext* FindParticleEffectExt(const std::string& name) const;
    ImagePlayer* FindImagePlayer(const std::string& name) const;
    // The shadow "<first>_<second>_s" of a named object.
    AnimSprite* FindShadow(const std::string& name) const;
    // Fades the object and its shadow in (or out) and switches its mouse on (or off); a light map
    // flickers again (or pauses), a pick-up object gets (or loses) its glint point. A name not found
    // does nothing.
    void ShowObject(const std::string& name, float fadeTime);
    void HideObject(const std::string& name, float fadeTime);
    // A name that is no catcher does nothing.
    void EnableCatcher(const std::string& name);
    void DisableCatcher(const std::string& name);
    // Each shows the error box when the object is missing and then does nothing.
    void PlayMovie(const std::string& name, float fadeTime);
    void PlayVao(const std::string& name, float fadeTime);
    void ShowVaoFirstFrame(const std::string& name, float fadeTime);
    void ShowVaoLastFrame(const std::string& name, float fadeTime);
    void StartParticleEffect(const std::string& name, float stopTime);
    void PlayImagePlayer(const std::string& name, float fadeTime);
    // Closes the close-up; a second call does nothing.
    void Close();
    // Closes the close-up after `seconds`, and takes it off the scene's close-up stack at once: the
    // close-up below it (or none) is current from now on, while this one still fades out.
    void CloseAfterDelay(float seconds);

    // ---- State ----

    bool IsClosing() const { return m_closing; }
    bool IsDetached() const { return m_detached; }
    bool IsNoFrame() const { return m_noFrame; }
    int GetFrameKind() const { return m_frameKind; }
    int GetOrderBase() const { return m_orderBase; }
    const FRect& GetContentRect() const { return m_contentRect; }
    const std::vector<BaseGameObj*>& GetFrameParts() const { return m_frameParts; }
    // Every object the close-up made, in file order.
    const std::vector<BaseGameObj*>& GetObjects() const { return m_objects; }
    const std::vector<SceneNodeRecord>& GetNodes() const { return m_nodes; }
    Sprite* GetCloseButton() const { return m_closeButton; }
    Sprite* GetCloseButtonLight() const { return m_closeButtonLight; }
    // The object was deleted by the scene: the close-up no longer hands it out.
    void ForgetObject(BaseGameObj* obj);

protected:
    HoGameScene* PlayableScene() const;
    KeySceneBase* KeyScene() const;
    // Makes, places and records the object of one node.
    void CreateNodeObject(const SceneNodeRecord& node);
    void DrawFrame(int kind);
    void AddEdge(const std::string& image, int cel, float x, float y, float width, float height, bool across);
    void AddCorner(int cel, float x, float y);
    Sprite* AddFramePart(const std::string& image, int cel, float x, float y, float width, float height);
    void AddCloseButton(const std::string& image, float x, float y, float size, float height,
                        const char* polygon, float lightDx, float lightDy);
    void AddFrameCover(Sprite* frame, const char* polygon);
    // Takes the close-up off the scene's close-up stack; once.
    void DetachFromScene();
    // Removes every close-up object and frame part from the scene at once.
    void RemoveObjects();
    // The error box of a play operation whose object is missing.
    static void NotFound(const char* kind, const std::string& name);

    bool m_noFrame = false;
    std::vector<BaseGameObj*> m_frameParts;
    FRect m_contentRect{0.0f, 0.0f, 0.0f, 0.0f};
    CornerBtnListener* m_cornerListener = nullptr;
    bool m_closing = false;
    bool m_detached = false;
    std::map<std::string, SceneNodeRecord> m_nodesByName;
    std::map<std::string, BaseGameObj*> m_objectsByName;
    std::vector<SceneNodeRecord> m_nodes;
    std::vector<BaseGameObj*> m_objects;
    std::string m_closeUpId;
    Sprite* m_closeButtonLight = nullptr;
    Sprite* m_closeButton = nullptr;
    int m_layer = 0;
    int m_renderGroup = 0;
    int m_frameKind = kFrameRectangle;
    // Added to every order key of the close-up: below zero when it lies over another one.
    int m_orderBase = 0;
};

} // namespace Tide
