#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The forest behind the crystal island. Four close-ups: the broken water jet (the piston from the
// search repairs it, and the empty water jets are taken), the stream (the empty jets are filled there
// and come back as the water jets), the broken steam plane (its book is read, the phosphorus taken;
// its book opens a close-up of its own) and the exhibit box, hidden at first behind a butterfly (the
// pocket knife unscrews it, the lid opens, a note lies inside, and the copper figure is taken). The
// way into the forest's search stays open until the search is complete.
//
// Nothing is kept in memory: the saved steps rebuild the forest and whichever close-up is open
// through one update routine per place, at entry, when a close-up opens and after every step.
class CH2_Forest : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-Forest";
    static constexpr const char* kBackSceneId = "CH2-CrystalIsland";
    static constexpr const char* kSearchId = "CH2-ForestHO";

    // Close-ups.
    static constexpr const char* kWaterJetCloseUp = "CH2-Forest-BrokenWaterJetCU";
    static constexpr const char* kSteamplaneCloseUp = "CH2-Forest-BrokenSteamplaneCU";
    static constexpr const char* kBookCloseUp = "CH2-Forest-BrokenSteamplaneCUbook";
    static constexpr const char* kStreamCloseUp = "CH2-Forest-StreamCU";
    static constexpr const char* kBoxCloseUp = "CH2-Forest-ExhibitBoxCU";
    static constexpr const char* kLetterCloseUp = "CH2-Forest-ExhibitBoxCU-Letter";

    // The forest's catchers.
    static constexpr const char* kButterflyCatcher = "CATHER_BUTTERFLY";
    static constexpr const char* kWaterJetCatcher = "CATCHER_CU_BROKEN_WATER_JET";
    static constexpr const char* kSteamplaneCatcher = "CATCHER_CU_BROKEN_STEAMPLANE";
    static constexpr const char* kStreamCatcher = "CATCHER_CU_STREAM";
    static constexpr const char* kBoxCatcher = "CATCHER_CU_EXHIBIT_BOX";
    static constexpr const char* kSearchCatcher = "CATHCER_TELEPORT_HO";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kButterflyGoneKey = L"PM_flyFlyButterfly";
    static constexpr const wchar_t* kPistonUsedKey = L"IS_PISTON_USED";
    static constexpr const wchar_t* kEmptyJetsTakenKey = L"IS_EMPTY_WATER_JET_TAKEN";
    static constexpr const wchar_t* kEmptyJetsUsedKey = L"IS_EMPTY_WATERJET_USED";
    static constexpr const wchar_t* kFillingEndedKey = L"IS_VAO_JET_ENDED";
    static constexpr const wchar_t* kWaterJetsGivenKey = L"IS_WATERJET_TAKEN";
    static constexpr const wchar_t* kBookReadKey = L"IS_BOOK_READED";
    static constexpr const wchar_t* kPhosphorusTakenKey = L"IS_PHOSPHORUS_TAKEN";
    static constexpr const wchar_t* kKnifeUsedKey = L"IS_POCKET_KNIFE_USED";
    static constexpr const wchar_t* kUnscrewEndedKey = L"IS_VAO_KNIFE_ENDED";
    static constexpr const wchar_t* kLidOpenKey = L"IS_CLICKED_ON_BOX";
    static constexpr const wchar_t* kNoteReadKey = L"IS_NOTE_IN_BOX_READED";
    static constexpr const wchar_t* kCopperManTakenKey = L"IS_COPPER_MAN_TAKEN";
    // The search's result, as it saves it.
    static constexpr const wchar_t* kSearchCompleteKey = L"CH2-ForestHO_complete_no_object_name";

    // Items.
    static constexpr const wchar_t* kPiston = L"CH2-PISTON";
    static constexpr const wchar_t* kEmptyWaterJets = L"CH2-EMPTY-WATERJETS";
    static constexpr const wchar_t* kWaterJets = L"CH2-WATERJETS";
    static constexpr const wchar_t* kPhosphorus = L"CH2-PHOSPHORUS";
    static constexpr const wchar_t* kPocketKnife = L"CH2-POCKET-KNIFE";
    static constexpr const wchar_t* kCopperMan = L"CH2-COPPER-MAN";

    // Hint actions.
    static constexpr int kHintFillJets = 147;
    static constexpr int kHintWaterJets = 148;
    static constexpr int kHintKnife = 149;
    static constexpr int kHintLid = 150;
    static constexpr int kHintNote = 151;
    static constexpr int kHintCopperMan = 152;
    static constexpr int kHintPiston = 153;
    static constexpr int kHintEmptyJets = 154;
    static constexpr int kHintBook = 155;
    static constexpr int kHintPhosphorus = 156;
    static constexpr int kHintSearch = 157;

    // The journal note of the steam plane's book.
    static constexpr int kNoteBook = 27;
    // The timed event that opens the exhibit box once the butterfly has flown.
    static constexpr int kEventOpenBox = 0;
    static constexpr float kOpenBoxDelay = 2.0f;
    static constexpr float kStepFade = 0.5f;

    CH2_Forest(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;

    // ---- Update routines ----

    void UpdateBrokenWaterJet(float fadeTime);
    void UpdateBrokenSteamplane();
    void UpdateStream();
    void UpdateExhibitBox(float fadeTime);
    void CheckForestHoDone();
    void UpdateButterfly();

private:
    void ConsumeHeld();
    // The animation ends: the input comes back and the place is updated.
    void FillingEnded(VertexAnimObj* vao);
    void UnscrewingEnded(VertexAnimObj* vao);
};

} // namespace Tide
