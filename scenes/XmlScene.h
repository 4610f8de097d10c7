#pragma once
#include "scenes/QuenScene.h"
#include "scenes/SceneNodeRecord.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class AnimSpriteExt;
class MagicParticleEffect;
class MagicParticleEffect_ext;
class ScenePopupViewer;
class XMLWriter;

// A scene built from its scene file ("scene_base.btl"): one object per node, made by the virtual
// factory hook CreateObject (a plain still sprite when the hook makes nothing), named after the
// node and kept addressable by that name. The base of every playable scene and of the menu screens
// that lay themselves out from a file. It also chooses the cursor (the game's drawn cursor or a
// system pointer) and opens queued achievement pop-ups.
//
// Views. Scene files place objects in a world 1280 x 768 design pixels wide whose middle 1024 x 768
// (x 128 .. 1152) is the design area every screen must show. Both the world and the GUI camera look
// at (640, 384): a wide window (desktop wider than 1.4 : 1) sees the whole 1280 x 768, an ordinary
// one sees 1024 x 768, exactly the design area. So a full-screen backdrop or blocker at (640, 384)
// sized 1280 x 768 covers the screen either way, and the design area is centred in both, with the
// 128-pixel margins showing only on wide screens (its left edge at screen x = 128 x scale there).
class XmlScene : public QuenScene {
public:
    // The two widths of the views and their shared centre.
    static constexpr float kWideViewWidth = 1280.0f;
    static constexpr float kNarrowViewWidth = 1024.0f;
    static constexpr float kViewHeight = 768.0f;
    static constexpr float kViewCentreX = 640.0f;
    static constexpr float kViewCentreY = 384.0f;

    explicit XmlScene(TideAppBase* app);
    ~XmlScene() override;

    // Reads "Res/Scenes/<scene>/scene_base.btl", or the close-up's file when `closeUpId` is not
    // empty, into `nodes` in file order. A file that cannot be read shows the box "Error" / "can't
    // open "<scene>" scene file" and leaves `nodes` empty.
    static void ReadSceneNodes(const std::string& sceneName, const std::string& closeUpId,
                               std::vector<SceneNodeRecord>& nodes);

    // ---- Overrides of the scene base ----

    void SetCursor(const std::wstring& name, float offsetX, float offsetY, float width,
                   float height) override;
    void UpdateScene(double gameClock) override;
    // An object handed over for deletion leaves the name maps at once, so no finder ever hands it
    // out after it is gone.
    void DeleteObject(BaseGameObj* obj) override;

    // ---- Own hooks (in slot order) ----

    // Sets the scene prefix of the named values, reads the scene file, builds, names and queues one
    // object per node, links cross-fades, sends "OnSceneOrCloseUpLoaded" to every object made and
    // calls InitScene. Called once per scene.
    virtual void LoadScene(const std::string& sceneName);
    // The factory hook: the object for a node, or null for a plain still sprite.
    virtual BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node);
    virtual void OnObjectCreated(const std::string& objectName, BaseGameObj* obj,
                                 const SceneNodeRecord& node);
    virtual void LinkCrossFades() {}
    // Where content restores its saved state; called at the end of the load.
    virtual void InitScene() {}
    // Writes an object as an XML element of a scene description; false when this class cannot.
    virtual bool WriteObjectXml(BaseGameObj* obj, const SceneNodeRecord& node, XMLWriter& writer);

    // ---- Objects by name ----

    BaseGameObj* FindObject(const std::string& name) const;
    // The object's name in this scene; empty when the scene did not make it.
    std::string GetObjectName(BaseGameObj* obj) const;
    // A copy of the node the object was made from (the default record when there is none).
    SceneNodeRecord FindNode(const std::string& name, bool& found) const;
    // The named object when it is a T, else null.
    template <class T> T* FindObjectAs(const std::string& name) const {
        return dynamic_cast<T*>(FindObject(name));
    }
    AnimSprite* FindAnimSprite(const std::string& name) const;
    AnimSpriteExt* FindAnimSpriteExt(const std::string& name) const;
    // The shadow partner "<first>_<second>_s" of a named object; null for a shadow itself.
    BaseGameObj* FindShadow(const std::string& name) const;
    BaseGameObj* FindShadowOf(BaseGameObj* obj) const;
    // Every object the last load made, in creation order.
    const std::vector<BaseGameObj*>& GetCreatedObjects() const { return m_createdObjects; }
    const std::string& GetSceneName() const { return m_sceneName; }

    // ---- Particle effects ----

    // A new particle effect of the scene with the loop mode, in `layer`, queued in `guiLevel`.
    MagicParticleEffect* CreateParticleEffect(const std::wstring& name, int layer, int loopMode,
                                              int guiLevel);
    // The same with an effect that acts on its own stop and remove timers, placed at (x, y) first.
    MagicParticleEffect_ext* CreateParticleEffectExt(const std::wstring& name, float x, float y, int layer,
                                                     int loopMode, int guiLevel);

    // ---- Cursor and pop-ups ----

    // The cursor choice behind SetCursor: the drawn cursor when the game uses its own cursors, else
    // an empty drawn cursor and the matching system pointer.
    void ApplyCursor(const std::wstring& name, float offsetX, float offsetY, float width, float height);
    void ResetPopupTick() { m_popupTick = 0; }
    void SetPopupsEnabled(bool enabled) { m_popupsEnabled = enabled; }
    bool ArePopupsEnabled() const { return m_popupsEnabled; }
    ScenePopupViewer* GetPopupViewer() const { return m_popupViewer.get(); }

    // ---- Scene-description writing ----

    // Starts the element named by the node type with "id", "image", "pos", "size", "layer", "fps".
    static void WriteNodeXml(const SceneNodeRecord& node, XMLWriter& writer);
    // The optional attributes that differ from their defaults.
    static void WriteNodeOptionalXml(const SceneNodeRecord& node, XMLWriter& writer);

protected:
    std::string m_sceneName;
    std::map<std::string, BaseGameObj*> m_objectsByName;
    std::map<BaseGameObj*, std::string> m_namesByObject;
    std::vector<BaseGameObj*> m_createdObjects;
    std::map<std::string, SceneNodeRecord> m_nodesByName;
    std::unique_ptr<ScenePopupViewer> m_popupViewer;
    bool m_popupsEnabled = false;
    int m_popupTick = 0;
};

} // namespace Tide
