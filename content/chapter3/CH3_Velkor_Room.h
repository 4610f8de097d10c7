#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// Velkor's room in the sunken city, off the city's centre. Three close-ups lead to the memories: the
// drawing holds the empty projector lens and a paper to read (in a close-up of its own); the
// mechanism holds the lever plate and the socket where the caged electric eel gives power; the
// projector takes the filled lens and the memory card. Whichever of eel, lens and card comes last
// starts the memories (a monologue over a video), after which the projector opens by itself and the
// decoder can be taken from it.
//
// Nothing but the memories' monologue is kept in memory: the saved steps rebuild the drawing, the
// mechanism and the projector through one restore routine each, at every entry and after every step.
class CH3_Velkor_Room : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-Velkor-Room";
    static constexpr const char* kBackSceneId = "CH3-AquapolisCenter";
    static constexpr const char* kDrawingCloseUp = "CH3-Velkor-Room-DrawingCU";
    static constexpr const char* kPaperCloseUp = "CH3-Velkor-Room-DrawingCUPaper";
    static constexpr const char* kMechanismCloseUp = "CH3-Velkor-Room-MechanismCU";
    static constexpr const char* kProjectorCloseUp = "CH3-Velkor-Room-ProjectorCU";

    // Scene catchers.
    static constexpr const char* kDrawingCatcher = "CATCHER_DrawingCU";
    static constexpr const char* kMechanismCatcher = "CATCHER_MechanismCU";
    static constexpr const char* kProjectorCatcher = "CATCHER_ProjectorCU";
    // Close-up catchers.
    static constexpr const char* kPaperCatcher = "CATCHER_DrawingCUPaper";
    static constexpr const char* kReadPaperCatcher = "CATHCER_CLICK_ON_PAPER";
    static constexpr const char* kEelCatcher = "CATHCER_USE_EEL";
    static constexpr const char* kLensCardCatcher = "CATHCER_USE_LENS_MEMORY";
    static constexpr const char* kDecoderCatcher = "CATHCER_TAKE_DECODER";
    // Pick-ups.
    static constexpr const char* kEmptyLensPickUp = "inv_CH3-EMPTY-PROJECTOR-LENS_o";
    static constexpr const char* kPlatePickUp = "inv_CH3-PLATE_o";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kLensTakenKey = L"IS_LENS_TAKEN";
    static constexpr const wchar_t* kPaperReadKey = L"IS_PAPER_READ";
    static constexpr const wchar_t* kLeverTakenKey = L"IS_LEVER_TAKEN";
    static constexpr const wchar_t* kEelUsedKey = L"IS_EEL_USED";
    static constexpr const wchar_t* kLensUsedKey = L"IS_LENS_USED";
    static constexpr const wchar_t* kCardUsedKey = L"IS_MEMORY_CARD_USED";
    static constexpr const wchar_t* kDecoderTakenKey = L"IS_DECODER_TAKEN";

    // Items.
    static constexpr const wchar_t* kEmptyLens = L"CH3-EMPTY-PROJECTOR-LENS";
    static constexpr const wchar_t* kPlate = L"CH3-PLATE";
    static constexpr const wchar_t* kCagedEel = L"CH3-CAGE-WITH-EEL";
    static constexpr const wchar_t* kLens = L"CH3-LENS";
    static constexpr const wchar_t* kMemoryCard = L"CH3-MEMORY-CARD";
    static constexpr const wchar_t* kDecoder = L"CH3-DECODER";

    // Hint actions and journal notes.
    static constexpr int kHintTakeLens = 243;
    static constexpr int kHintTakeLever = 244;
    static constexpr int kHintPutEel = 245;
    static constexpr int kHintPutLens = 246;
    static constexpr int kHintPutCard = 247;
    static constexpr int kHintTakeDecoder = 248;
    static constexpr int kHintReadPaper = 491;
    static constexpr int kNoteDrawing = 35;
    static constexpr int kNoteDrawingAfter = 33;
    static constexpr int kNoteMemories = 36;

    static constexpr int kMemoriesMonolog = 1;
    // Timed events after the eel was put in.
    static constexpr int kEventEelReleased = 1;
    static constexpr int kEventPowerOn = 2;
    static constexpr float kEelStepSeconds = 2.0f;
    static constexpr float kStepFade = 0.25f;

    CH3_Velkor_Room(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void RestoreDrawing(float fadeTime);
    void RestoreMechanism(float fadeTime);
    void RestoreProjector(float fadeTime);
    // After every click on the projector's slot: with power, lens and card the memories start;
    // with lens and card but no power the projector closes and says so.
    void CheckProjector();
    void StartMemories();
    void CloseCurrentCloseUp();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
