#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The second shore below the slope: a ruined pantheon where the wooden staff and the cylinder lie
// beside a note, a stream where the bowler is filled with water, the whistle carving (a mini-game)
// and a search of the beach. At the end the dolphin whistle is blown here: the dolphin comes in a
// movie and the hero is back on the first shore. Every visit tells the first shore that the second
// has been seen.
//
// Nothing but the dolphin's monologue is kept in memory: the saved steps rebuild every place through
// its update routine at every entry and after every step.
class CH2_Shore2 : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-Shore2";
    static constexpr const char* kBackSceneId = "CH2-Slope";
    static constexpr const char* kNextScene = "CH2-Shore";
    static constexpr const char* kMiniGameId = "CH2-WhistleMG";
    static constexpr const char* kSearchId = "CH2-Shore2HO";
    static constexpr const char* kPantheonCloseUp = "CH2-Shore2-RuinedPantheonCU";
    static constexpr const char* kNoteCloseUp = "CH2-Shore2-NoteCU";
    static constexpr const char* kWaterCloseUp = "CH2-Shore2-WaterCU";

    // Saved steps (scene scope).
    static constexpr const wchar_t* kWhistleUsedKey = L"PM_isWhistleUsed";
    static constexpr const wchar_t* kNoteReadKey = L"PM_isNoteReaded";
    static constexpr const wchar_t* kStaffTakenKey = L"IS_WOODEN_STAFF_TAKEN";
    static constexpr const wchar_t* kCylinderTakenKey = L"IS_CYLINDER_TAKEN";
    static constexpr const wchar_t* kBowlerFilledKey = L"IS_BOWLER_ADDED";
    // Profile values: this shore has been seen (read by the first shore), the carving's door.
    static constexpr const wchar_t* kVisitedKey = L"isVisitShore2";
    static constexpr const wchar_t* kMiniGameDoorKey = L"CH2-WhistleMG_IsOpenDoor";

    // Hint actions.
    static constexpr int kHintStaff = 173;
    static constexpr int kHintCylinder = 174;
    static constexpr int kHintWhistle = 175;
    static constexpr int kHintSearch = 176;
    static constexpr int kHintBowler = 177;
    static constexpr int kHintNote = 178;
    static constexpr int kNotePantheon = 19;

    static constexpr int kDolphinMonolog = 0;
    static constexpr float kStepFade = 0.25f;

    CH2_Shore2(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool IsWhistleUsed();
    static void SetWhistleUsed();
    static bool IsNoteReaded();
    static void SetNoteReaded();

    // ---- Overrides ----

    void InitScene() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;

    // ---- Update routines ----

    void UpdatePantheon(float fadeTime);
    void CheckShore2HoDone();
    void UpdateWhistleMg();
    void UpdateWhistle();
    void UpdateWater(bool opening);

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void CreateClouds();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
