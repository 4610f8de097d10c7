#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>
#include <vector>

namespace Tide {

class HoGameScene;
class SceneLightMap;
class Text;

// The map window: an overlay at GUI level 2 of the current scene (not a scene of its own) with the
// painted map, a button for every location the player knows, the roads between known neighbours,
// a marker on every open location (a cross where the player is, a yellow cog where a hint waits in
// interactive mode, a blue cog elsewhere), the legend, an exit and a way to the journal. A click on
// an open location leaves the scene for that location's scene. The constructor builds and shows
// the window; the caller has paused the scene and set its GUI level to 2.
class MapScene : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kGuiLevel = 2;

    // How the map reaches the journal, which registers it: the number of notes added so far (the
    // map offers the way to the journal only when there is one) and the journal window opened over
    // the scene at a GUI level. Without a link the map has no way to the journal.
    struct JournalLink {
        int (*addedNotesCount)() = nullptr;
        void (*openJournal)(HoGameScene& scene, int guiLevel) = nullptr;
    };
    static void SetJournalLink(const JournalLink& link);
    static const JournalLink& GetJournalLink();
    // Joins the map and the game's journal both ways (each opens the other over the scene), and
    // parts them again; the player HUD does so for its lifetime.
    static void ConnectJournal();
    static void DisconnectJournal();

    // One known location on the map: its base picture (the clickable part), caption, pictures,
    // light and marker, all attached to it.
    class LocationBtn : public AnimSprite, public ObjMouseListener {
    public:
        LocationBtn(MapScene* map, int guiLevel, const std::string& locationName);

        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;

        // Where the player is: grey, the picture shown, no clicks.
        void MarkCurrent();
        // A locked location: its locked picture, no caption, no marker, no clicks.
        void ShowLocked();
        // The button and its parts fade to `alpha` over `time` seconds.
        void FadeAll(float alpha, float time);

        const std::string& GetLocationName() const { return m_locationName; }
        bool IsCurrent() const { return m_isCurrent; }
        Text* GetCaption() const { return m_caption; }
        AnimSprite* GetPicture() const { return m_picture; }
        AnimSprite* GetLockedPicture() const { return m_lockedPicture; }
        AnimSprite* GetLight() const { return m_light; }
        AnimSprite* GetMarker() const { return m_marker; }

    private:
        MapScene* m_map;
        bool m_isCurrent = false;
        Text* m_caption = nullptr;
        AnimSprite* m_picture = nullptr;
        AnimSprite* m_lockedPicture = nullptr;
        AnimSprite* m_light = nullptr;
        AnimSprite* m_marker = nullptr;
        std::string m_locationName;
    };

    explicit MapScene(HoGameScene* scene);
    ~MapScene() override;

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // Leaves the scene for the scene of the map location `locationName`.
    void TravelTo(const std::string& locationName);

    HoGameScene* GetScene() const { return m_scene; }
    bool AreHoverReactionsOn() const { return m_hoverReactions; }
    void SetHoverReactions(bool on) { m_hoverReactions = on; }
    bool IsHintLocation(const std::string& locationName) const;
    const std::vector<LocationBtn*>& GetLocationButtons() const { return m_locationButtons; }
    // The button of a location, or null when it has none on this map.
    LocationBtn* FindLocationButton(const std::string& locationName) const;
    AnimSprite* GetExitLight() const { return m_exitLight; }
    // Null when no journal note exists.
    AnimSprite* GetJournalLight() const { return m_journalLight; }

private:
    // A sprite of the window at its level, attached to it; `followFades` lets its alpha follow the
    // window's.
    AnimSprite* AddPart(const std::string& image, float x, float y, float width, float height,
                        bool followFades = true);
    void AddLegendText(const std::wstring& key, float x, float y, float width);
    void AddLoopingVao(const std::wstring& name);
    void CreateLegend();
    void CreateRoads();
    void CreateLocationButtons();

    HoGameScene* m_scene;
    AnimSprite* m_exitLight = nullptr;
    AnimSprite* m_journalLight = nullptr;
    SceneLightMap* m_totalLight = nullptr;
    AnimSprite* m_chapter3Patch = nullptr;
    std::vector<LocationBtn*> m_locationButtons;
    bool m_hoverReactions = true;
    std::vector<std::wstring> m_hintLocations;
};

} // namespace Tide
