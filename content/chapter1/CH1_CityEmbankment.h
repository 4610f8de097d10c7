#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;
class VaoDoors;

// The city embankment, where the journey from the dam ends. The first visit opens with the crowd and
// a cut-scene (a movie framed by two voiced lines) started by a click. The newspaper on the ground is
// read and kept; the window shows Dolores and Vasco once, after which the violet door part lies
// there; both pearls set into the statue bring the morning star down to be picked up. Dolores's door
// is locked by a mini-game (its win opens the door into her house) and the juke-box is another.
//
// Nothing is kept in memory: the saved steps rebuild the look through the four refresh routines at
// every entry.
class CH1_CityEmbankment : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-CityEmbankment";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kDoorMiniGameId = "CH1-CityEmbankment-DoloresDoorMG";
    static constexpr const char* kJukeBoxMiniGameId = "CH1-CityEmbankment-JukeBoxMG";
    static constexpr const char* kWindowCloseUp = "CH1-CityEmbankment-WindowCU";
    static constexpr const char* kNewspaperCloseUp = "CH1-CityeEmbankment-GazetaCU";
    static constexpr const char* kStatueCloseUp = "CH1-CityEmbankment-StatueCU";

    // Saved state.
    static constexpr const wchar_t* kFirstLoadKey = L"isSceneFirstLoad";
    static constexpr const wchar_t* kNewspaperUsedKey = L"isNewspaperUsed";
    static constexpr const wchar_t* kPearlsUsedKey = L"isPearlsUsed";
    static constexpr const wchar_t* kMorgenPickUpKey = L"isMorgenPickUp";
    static constexpr const wchar_t* kWindowMoviePlayedKey = L"isWindowMovePlayed";
    static constexpr const wchar_t* kDoorPartPickUpKey = L"isDoorPartPickUp";
    static constexpr const wchar_t* kDoorOpenedKey = L"isSceneLoadFromGame";

    // Hint actions.
    static constexpr int kHintDoorPart = 0;
    static constexpr int kHintNewspaper = 1;
    static constexpr int kHintMorgen = 2;
    static constexpr int kHintPearls = 3;

    // Journal notes.
    static constexpr int kNoteArrival = 3;
    static constexpr int kNoteWindow = 4;
    static constexpr int kNoteNewspaper = 6;
    static constexpr int kNoteCutScene = 12;

    // The timed event that brings the morning star down.
    static constexpr int kEventMorgenFalls = 0;
    static constexpr int kOpeningMonolog = 0;
    static constexpr float kStepFade = 0.3f;

    CH1_CityEmbankment(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineDone(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void RefreshNewspaper(float fadeTime);
    void RefreshStatue(float fadeTime);
    void RefreshHouse(float fadeTime);
    void RefreshWindow();

    // ---- State for tests ----

    VaoDoors* GetHouseDoor() const { return m_houseDoor; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void GiveItem(const wchar_t* id);
    void WindowMovieDone();
    void MorgenLanded();

    VaoDoors* m_houseDoor = nullptr;
    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
