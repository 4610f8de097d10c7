#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The antagonist's office at the top of the residence, where chapter 1 ends. In chapter 1 he sits in
// his armchair: his close-up gives his speech, the cut-scene of his farewell plays and the game goes on
// at the chapter 2 shore. In chapter 3 he talks, gets up and leaves; the billiards and the fairway
// chart can be played (their results are read at every entry), the drawings on the desk hold the
// signet ring, the tower figurine and a money shell, and the note among them is leafed through sheet
// by sheet once the ring is taken.
//
// Nothing of the story is kept in memory: the saved steps rebuild the room at every entry. The only
// members are the running monologue, the pile of note sheets of the open note close-up and the
// places of the sheet being lifted.
class Chapter1_VascoRoom : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-VascoRoom";
    static constexpr const char* kBackSceneId = "CH1-VascoResidence";
    static constexpr const char* kNextChapterScene = "CH2-Shore";
    static constexpr const char* kBilliardsId = "CH1-VaskoRoomMGBilliards";
    static constexpr const char* kFairwayId = "CH1-VaskoRoom-FarvaterMG";
    static constexpr const char* kVascoCloseUp = "CH1-VascoRoom-VascoCU";
    static constexpr const char* kDrawingsCloseUp = "CH1-VascoRoom-DrawingsCU";
    static constexpr const char* kNoteCloseUp = "CH1-VascoRoom-ListCU";

    // ---- Saved state ----

    static constexpr const wchar_t* kChapter3Key = L"IS_CHAPTER_3";
    static constexpr const wchar_t* kSeenInChapter3Key = L"Is_view_vasco_in_vasco_room_ch3";
    static constexpr const wchar_t* kVascoGoneKey = L"isPlayVascoRun";
    static constexpr const wchar_t* kCutSceneEndKey = L"VIDEO_MOVIE_PLAY";
    static constexpr const wchar_t* kRingTakenKey = L"isTakeRing";
    static constexpr const wchar_t* kFigurineTakenKey = L"isTakeSphere";
    static constexpr const wchar_t* kLetterReadKey = L"isReadLetter";
    static constexpr const wchar_t* kShellTakenKey = L"IsDrawShellTaked";

    // ---- Hint actions, journal notes ----

    static constexpr int kHintVasco = 130;
    static constexpr int kHintGasMask = 131;
    static constexpr int kHintRing = 132;
    static constexpr int kHintFigurine = 133;
    static constexpr int kNoteFairway = 32;
    static constexpr int kNoteLetter = 41;

    // ---- Monologues and events ----

    static constexpr int kSpeechMonolog = 0;
    static constexpr int kFarewellMonolog = 1;
    static constexpr int kGetUpMonolog = 2;
    static constexpr int kDialogueMonolog = 3;
    static constexpr int kEventSpeechIdle = 2;
    static constexpr int kEventDialogueIdle = 3;
    static constexpr int kEventSheetDown = 4;
    static constexpr float kOutOfView = 5000.0f;
    static constexpr float kSheetLift = 768.0f;
    static constexpr float kSheetMove = 0.5f;

    Chapter1_VascoRoom(TideAppBase* app, const std::string& backSceneId);
    ~Chapter1_VascoRoom() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routine ----

    void RefreshDrawingsAndNote(float fadeTime);

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    const std::deque<std::vector<BaseGameObj*>>& GetPages() const { return m_pages; }

private:
    void StartMonolog(int id, const std::vector<MonologLine>& lines, bool atOnce, bool timed, bool panel);
    void MoveArmchairBack(float dx);
    void ShowTalking(bool talking);
    void LiftTopSheet();
    void LaySheetDown();

    CutSceneMonolog::Ref m_monolog;
    std::deque<std::vector<BaseGameObj*>> m_pages;
    std::vector<std::pair<float, float>> m_savedPositions;
};

} // namespace Tide
