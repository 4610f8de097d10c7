#pragma once
#include "framework/BaseGameObj.h"
#include "scenes/AnimSpriteExtListener.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/GT_SettingsDlgListener.h"
#include "scenes/HintPanelBtn_listener.h"
#include "scenes/ImagePlayerListener.h"
#include "scenes/MotionCatcherEventListener.h"
#include "scenes/MotionCatcherHost.h"
#include "scenes/MovieObjListener.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/SceneAnimationFrame.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimObjListener.h"
#include "scenes/XmlScene.h"

#include <array>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class CloseUpLoaderBase;
class MagicParticleEffect;
class MotionCatcher;
class MotionCatcherTeleport;
class SceneLightMap;

// The base of every playable scene (locations, hidden-object scenes, mini-games). On top of the
// file-built scene it makes the objects of its nodes by node type, loads the resources, vertex
// animations and frame animations of its location's folders, carries the black fade sprite of
// entering and leaving and the back catcher along the bottom edge, and offers the named-object
// operations content drives its scene with; in the easy difficulty its glints sparkle over the hint
// points of its catchers. It hears its objects through the listener interfaces; content scenes
// override what they handle.
//
// Its movies, vertex animations, particle effects, frame players, light maps and cross-fades are
// the scene framework's own classes. The HUD, the hint database, the tutorial and the collectibles
// (whose classes sit above the scene framework) are reached through PlayableSceneHooks; the scene
// hands its catchers' other requests (MotionCatcherHost) on to them.
class HoGameScene : public XmlScene,
                    public MotionCatcherEventListener,
                    public HintPanelBtn_listener,
                    public VertexAnimObjListener,
                    public MovieObjListener,
                    public CutSceneMonologListener,
                    public ImagePlayerListener,
                    public AnimSpriteExtListener,
                    public GT_SettingsDlgListener,
                    public MotionCatcherHost {
public:
    // The glint sparkles of the easy difficulty: from time to time a short sparkle over one of the
    // registered hint points, sweeping from left to right, one at a time, only over the points of the
    // open close-up (or of the scene while none is open). An invisible world object of the scene, so
    // that it runs on the object timers; the scene owns it. Points are keyed by their owner's name.
    class GlintsDistribute : public BaseGameObj {
    public:
        enum Timer { kTimerHide = 0, kTimerShow = 1 };
        static constexpr float kFirstDelay = 1.0f;
        static constexpr float kShowSeconds = 6.0f;
        static constexpr float kPrewarmSeconds = 4.0f;
        static constexpr float kNoThreshold = -100.0f;

        explicit GlintsDistribute(HoGameScene* scene);

        void UpdateActions(float step) override;
        void OnTimer(int id) override;

        // Stores or replaces the owner's point while the difficulty is the easy one.
        void AddPoint(const std::wstring& owner, const std::wstring& context, float x, float y);
        // Forgets the owner's point (and its sparkle at once) while the difficulty is the easy one.
        void RemovePoint(const std::wstring& owner);
        // A close-up opens (its id) or closes; either starts the cycle again.
        void PushContext(const std::wstring& name);
        void PopContext();
        // A close-up that is not the newest closes: its own area goes, the newest stays current.
        void DropContext(const std::wstring& name) {
            for (auto it = m_contexts.rbegin(); it != m_contexts.rend(); ++it)
                if (*it == name) {
                    m_contexts.erase(std::next(it).base());
                    break;
                }
            Restart();
        }
        // Off removes the sparkle and restarts the pause before the next one.
        void SetEnabled(bool enabled);
        void Restart();

        std::wstring GetCurrentContext() const;
        bool IsCurrentContext(const std::wstring& name) const { return name == GetCurrentContext(); }
        bool HasPointInContext() const;
        bool IsEnabled() const { return m_enabled; }
        size_t GetPointCount() const { return m_points.size(); }
        BaseGameObj* GetSparkle() const { return m_sparkle; }
        const std::wstring& GetSparkleOwner() const { return m_sparkleOwner; }

    private:
        struct Point {
            std::wstring context;
            float x = 0.0f, y = 0.0f;
        };
        // The point of the current context furthest left beyond the threshold, or null.
        const std::pair<const std::wstring, Point>* NextPoint() const;
        void ShowNext();
        void RemoveSparkle();

        std::vector<std::wstring> m_contexts;
        std::map<std::wstring, Point> m_points;
        float m_threshold = kNoThreshold;
        bool m_enabled = true;
        BaseGameObj* m_sparkle = nullptr;
        std::wstring m_sparkleOwner;
        int m_hardMode = 0;
    };

    // The full-screen fade: in over 0.35 s after entering, out over 0.3 s when leaving.
    static constexpr float kFadeInSeconds = 0.35f;
    static constexpr float kFadeOutSeconds = 0.3f;
    // The save slot of a mini-game replayed from the extras: the HUD buttons stay out of view.
    static constexpr int kReplaySaveSlot = 3;
    static constexpr float kOutOfViewX = -5000.0f;
    // Where the back catcher sits: the bottom edge of the screen.
    static constexpr float kBackCatcherX = 640.0f;
    static constexpr float kBackCatcherY = 758.673f;
    static constexpr float kBackCatcherWidth = 712.0f;
    static constexpr float kBackCatcherHeight = 240.0f;
    // Delays at or below this start a fade at once.
    static constexpr float kNoDelay = 1.1920929e-7f;

    // `backSceneId` is the scene the back catcher leads to; empty or "SCENE_NONE" for none.
    HoGameScene(TideAppBase* app, const std::string& backSceneId);
    ~HoGameScene() override;

    // ---- Overrides ----

    void KeyChar(int character) override { QuenScene::KeyChar(character); }
    // Playable scenes pass no key presses to their objects.
    void KeyDown(int) override {}
    void KeyUp(int) override {}
    void MouseMove(int x, int y) override { QuenScene::MouseMove(x, y); }
    void UpdateScene(double gameClock) override;
    // A HUD-level object of the scene handed over for deletion is no longer the scene's to delete.
    void DeleteObject(BaseGameObj* obj) override;
    void LoadScene(const std::string& sceneName) override;
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void LinkCrossFades() override;
    void InitScene() override;
    bool WriteObjectXml(BaseGameObj* obj, const SceneNodeRecord& node, XMLWriter& writer) override;

    // ---- Own hooks (in slot order) ----

    virtual void CreateBackCatcher();
    virtual void OnCloseUpOpened(const std::string& closeUpName) { (void)closeUpName; }
    virtual void OnCloseUpObjectCreated(const std::string& objectName, BaseGameObj* obj) {
        (void)objectName, (void)obj;
    }
    void OnCloseUpOpening(const std::wstring& closeUpId) override { (void)closeUpId; }
    virtual void OnPopupClosed() {}
    // Adds one to achievement counter `counter` through the scene's pop-up viewer (none: nothing);
    // `showMode` 1 shows a reached threshold's pop-up in any scene, 2 only in this scene's location.
    void AdvanceAchievement(int counter, int showMode);
    virtual void ReleaseSceneVaos();
    virtual void LoadSceneVaos();
    virtual void OnCollectibleTaken(BaseGameObj* obj) { (void)obj; }
    // Asked first by the close-up loader for every close-up node; null lets the factory build it.
    virtual BaseGameObj* CreateObjectEx(const std::string& objectName, const SceneNodeRecord& node) {
        (void)objectName, (void)node;
        return nullptr;
    }

    // ---- Listener defaults ----

    // Handled, pointing at (0, 0), charge spent.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologClosed(int id) override;

    // ---- What the catchers ask ----

    void AddGlintPoint(const std::wstring& name, float x, float y, const std::wstring& context) override;
    void RemoveGlintPoint(const std::wstring& name) override;
    BaseGameObj* CreateHintParticle(const std::string& effect, int layer, int renderGroup) override;
    void SetHintParticleRunning(BaseGameObj* particle, bool running) override;
    void OpenHintGraphEdge(const std::wstring& from, const std::wstring& to) override;
    void CloseHintGraphEdge(const std::wstring& from, const std::wstring& to) override;
    bool IsHandEmpty() const override;
    void SuppressNextInventoryClick() override;
    // Makes the close-up, makes it the current one on top of the stack and loads it. The opener has
    // told OnCloseUpOpening before.
    void OpenCloseUp(const std::string& frameType, const std::string& closeUpId, int layer, int renderGroup,
                     bool noFrame) override;
    // Stops the scenes' ambient sound.
    void StopAmbient() override;
    // Leaves for the main menu with a fade.
    void GoToMainMenu() override;

    // ---- The factory ----

    // The object for a node, by node type, for `scene`; `context` is empty for the scene's own
    // objects and the close-up id for a close-up's. Never null.
    static BaseGameObj* CreateSceneObject(HoGameScene* scene, const std::wstring& context,
                                          const SceneNodeRecord& node);

    // ---- Folders and animations ----

    void SetLocationName(const std::string& name) { m_locationName = name; }
    std::string GetLocationName() const { return m_locationName; }
    // The folders below "Res/Scenes/" whose resources the scene loaded: its location, then each
    // close-up folder of it.
    const std::vector<std::wstring>& GetSceneFolders() const { return m_sceneVaoFolderList; }
    // Reads every ".btl" file of the location's "Animations" folder into the animation table.
    void LoadSceneAnimations(const std::string& location);
    // Reads one scene animation file; a file that cannot be read shows its box and gives no frames.
    std::vector<SceneAnimationFrame> LoadAnimationFile(const std::string& location, const std::string& name);
    // The frames stored under `name`, or null.
    const std::vector<SceneAnimationFrame>* FindAnimation(const std::string& name) const;

    // ---- Entering and leaving ----

    // Fades to black over 0.3 s and swallows every click until the scene is gone.
    void BeginLeave();
    AnimSprite* GetFadeSprite() const { return m_fadeSprite; }
    bool IsFadeFinished() const { return m_fadeFinished; }
    MotionCatcherTeleport* GetBackCatcher() const { return m_backCatcher; }
    // Leaves as a player does: a single left click on the back catcher, at its own position, when it
    // is there and takes clicks (a mini-game's timed way back to its location).
    void ClickBackCatcher();
    const std::string& GetBackSceneId() const { return m_backSceneId; }
    // The ambient dust InitScene made; null before, or once it is deleted.
    MagicParticleEffect* GetDustEffect() const { return m_dustEffect; }
    GlintsDistribute* GetGlints() const { return m_glints; }
    // The two lights over the ends of the inventory strip, left then right (null once deleted).
    const std::array<SceneLightMap*, 2>& GetInventoryLights() const { return m_inventoryLights; }
    const PlayableSceneHooks::HudObjects& GetHud() const { return m_hud; }
    // A HUD-level object of this scene that the scene deletes with itself (scene objects that place
    // themselves on a GUI level hand themselves over with it).
    void KeepHudObject(BaseGameObj* obj);

    // ---- Close-ups ----
    // The open close-ups, oldest first; the newest is the current one.

    void PushCloseUp(CloseUpLoaderBase* closeUp);
    // Takes the close-up's own entry off the stack (also when a newer one is open); the newest
    // remaining entry becomes current. False when it was not on the stack.
    bool RemoveCloseUp(CloseUpLoaderBase* closeUp);
    CloseUpLoaderBase* GetCurrentCloseUp() const { return m_currentCloseUp; }
    const std::vector<CloseUpLoaderBase*>& GetCloseUps() const { return m_closeUps; }
    // The open close-up with that id (the newest of them), or null.
    CloseUpLoaderBase* FindCloseUp(const std::string& id) const;

    // ---- Named objects ----

    // Fades the object and its shadow out (after `delay` seconds when it is above kNoDelay) and
    // switches its mouse off; a light map pauses, a pick-up object loses its glint point. A name not
    // found is ignored.
    void HideObject(const std::string& name, float fadeTime, float delay);
    // Fades the object in and switches its mouse on; a light map flickers again, a pick-up object
    // gets its glint point again; its shadow fades out. A name not found is ignored.
    void ShowObject(const std::string& name, float fadeTime, float delay);
    MotionCatcher* FindCatcher(const std::string& name) const;
    void EnableCatcher(const std::string& name);
    void DisableCatcher(const std::string& name);
    // Each shows the "HoGameScene Error" box when the object is missing; play goes on.
    void PlayMovie(const std::string& name, float fadeTime);
    void PlayVao(const std::string& name, float fadeTime);
    void ShowVaoFirstFrame(const std::string& name, float fadeTime);
    void ShowVaoLastFrame(const std::string& name, float fadeTime);
    void StartParticleEffect(const std::string& name, float stopDelay);
    void ShowAnimSpriteExt(const std::string& name, float fadeTime);
    void PlayImagePlayer(const std::string& name, float fadeTime);
    void ShowImagePlayerLastFrame(const std::string& name, float fadeTime);
    // One of the three "that will not help" lines on the message line.
    void SayWrongItem();

    // True only while OnCloseUpOpened runs.
    bool m_closeUpOpened = false;

protected:
    // A location scene (not a mini-game) stores itself as the current location and opens on the map
    // when it has loaded. The key-scene base says yes, the mini-game base no.
    virtual bool IsKeyLocation() const { return false; }
    void ShowVao(const std::string& name, float fadeTime, VertexAnimObj::ShowMode mode);
    void CreateInventoryLights();

    std::string m_backSceneId;
    MotionCatcherTeleport* m_backCatcher = nullptr;
    std::string m_locationName = "SCENE_DEFAULT";
    MagicParticleEffect* m_dustEffect = nullptr;
    AnimSprite* m_fadeSprite = nullptr;
    std::vector<std::wstring> m_sceneVaoFolderList;
    bool m_fadeFinished = false;
    std::map<std::string, std::vector<SceneAnimationFrame>> m_animations;
    std::vector<BaseGameObj*> m_hudObjects;
    PlayableSceneHooks::HudObjects m_hud;
    GlintsDistribute* m_glints = nullptr;
    std::array<SceneLightMap*, 2> m_inventoryLights{};
    std::vector<CloseUpLoaderBase*> m_closeUps;
    CloseUpLoaderBase* m_currentCloseUp = nullptr;
};

// Fades every music track out and plays the action theme (stream 16) looped at the music volume.
void PlayActionMusic();

} // namespace Tide
