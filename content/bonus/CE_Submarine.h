#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The inside of the submarine in the bonus chapter, entered from the cleft through its open hatch.
// Everything happens in four close-ups: the control panel (lever and accumulator, then the lever
// pulled starts the engine), the front seat (a photo and a list to look at, the batteries for the
// portable radio, which is then taken), the luggage (opened with the luggage opener: the
// anticorrosion agent and a shell) and Vasco, who speaks three voiced monologues: a first talk when
// his close-up first opens (it gives the crown blueprint), a short remark when clicked, and the
// conversation once the engine runs. That conversation, from the moment it starts, lets the cleft
// take the radio.
//
// Nothing but the last monologue is kept in memory: the refresh routines rebuild every close-up and
// the view from the saved steps at every entry and after every step.
class CE_Submarine : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-Submarine";
    static constexpr const char* kBackSceneId = "CE-Cleft";
    static constexpr const char* kControlPanelCloseUp = "CE-Submarine-ControlPanelCU";
    static constexpr const char* kFrontSeatCloseUp = "CE-Submarine-FrontSeatCU";
    static constexpr const char* kLuggageCloseUp = "CE-Submarine-LuggageCU";
    static constexpr const char* kVascoCloseUp = "CE-Submarine-VascoCU";
    static constexpr const char* kVascoCatcher = "CATCHER_VascoCU";
    static constexpr const char* kLuggageShell = "CE-Submarine-LuggageCU_CE-Submarine-LuggageCU-shell_v";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kVascoSpokeKey = L"IS_VASCO_SPEAK";
    static constexpr const wchar_t* kLeverPutKey = L"IS_LEVER_PUT";
    static constexpr const wchar_t* kAccumulatorPutKey = L"IS_ACCUMULATOR_PUT";
    static constexpr const wchar_t* kLeverPulledKey = L"IS_CLICK_ON_LEVER";
    static constexpr const wchar_t* kPhotoTakenKey = L"IS_PHOTO_TAKEN";
    static constexpr const wchar_t* kPhotoWatchedKey = L"IS_PHOTO_WATCH";
    static constexpr const wchar_t* kListReadKey = L"IS_LIST_READ";
    static constexpr const wchar_t* kBatteriesPutKey = L"IS_BUTTERIES_PUT";
    static constexpr const wchar_t* kRadioClickedKey = L"IS_CLICK_ON_RADIO";
    static constexpr const wchar_t* kRadioTakenKey = L"IS_RADIO_TAKEN";
    static constexpr const wchar_t* kOpenerUsedKey = L"IS_LUGGAGE_OPENER_USED";
    static constexpr const wchar_t* kLuggageOpenedKey = L"IS_LUGGAGE_OPENED";
    static constexpr const wchar_t* kAgentTakenKey = L"IS_ANTICORROSIAN_TAKEN";
    static constexpr const wchar_t* kShellTakenKey = L"IS_SHELL_TAKEN";
    // A profile bool (not scene-scoped) the cleft reads: the conversation has begun.
    static constexpr const wchar_t* kConversationKey = L"CE_Submarine_IS_VASCO_CONVERSATION";

    // Items.
    static constexpr const wchar_t* kOpener = L"CE-LUGGAGE-OPENER";
    static constexpr const wchar_t* kLever = L"CE-LEVER";
    static constexpr const wchar_t* kAccumulator = L"CE-ACCUMULATOR";
    static constexpr const wchar_t* kBatteries = L"CE-RADIO-BATTERIES";
    static constexpr const wchar_t* kAgent = L"CE-ANTICORROSIAN";
    static constexpr const wchar_t* kBlueprint = L"CE-CROWN-BLUEPRINT";
    static constexpr const wchar_t* kPhoto = L"CE-DOLORES-PHOTO";
    static constexpr const wchar_t* kRadio = L"CE-PORTABLE-RADIO";

    // Hint actions and journal notes.
    static constexpr int kHintPhoto = 457;
    static constexpr int kHintAccumulator = 458;
    static constexpr int kHintLever = 459;
    static constexpr int kHintPullLever = 460;
    static constexpr int kHintWatchPhoto = 461;
    static constexpr int kHintReadList = 462;
    static constexpr int kHintFirstTalk = 463;
    static constexpr int kHintBlueprint = 464;
    static constexpr int kHintOpener = 465;
    static constexpr int kHintOpenLuggage = 466;
    static constexpr int kHintAgent = 467;
    static constexpr int kHintBatteries = 468;
    static constexpr int kHintRadioCover = 469;
    static constexpr int kHintRadio = 470;
    static constexpr int kNoteList = 46;
    static constexpr int kNoteRadio = 52;
    static constexpr int kNoteFirstTalk = 53;

    // Vasco's monologues.
    static constexpr int kConversationMonolog = 1;
    static constexpr int kFirstTalkMonolog = 2;
    static constexpr int kRemarkMonolog = 3;
    static constexpr float kStepFade = 0.25f;

    CE_Submarine(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void UpdateControlPanelCloseUp(float fadeTime);
    void UpdateFrontSeatCloseUp(float fadeTime);
    void UpdateLuggageCloseUp(float fadeTime);
    void UpdateVascoCloseUp();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    static bool Step(const wchar_t* key);
    static void SetStep(const wchar_t* key);
    // A left click on Vasco's close-up catcher, as the player's own.
    void OpenVascoCloseUp();
    void StartMonolog(int id, bool skippable);
    void VascoTalks(bool talking);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
