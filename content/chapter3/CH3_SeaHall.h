#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The sea hall above the museum, where Vasco guards the Poseidon scepter. His close-up makes him
// speak once; the smoke bomb thrown at him (its movie under an empty monologue) and the gas mask put
// on let the player at his pocket, which holds the Source of Aquapolis, and at the scepter, whose
// two sockets take the Source of Earth and the Source of Aquapolis before it is taken. A search of
// the hall stands apart from that order. Every entry tells the wharf that the hall has been seen.
//
// Nothing but the last monologue is kept in memory: four refresh routines rebuild Vasco, the smoke,
// the scepter and the pocket from the saved steps.
class CH3_SeaHall : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-SeaHall";
    static constexpr const char* kBackSceneId = "CH1-Museum";
    static constexpr const char* kSearchId = "CH3-Sea-Hall-HO";
    static constexpr const char* kVascoCloseUp = "CH3-SeaHall-VascoCU";
    static constexpr const char* kPocketCloseUp = "CH3-SeaHall-PocketCU";
    static constexpr const char* kScepterCloseUp = "CH3-SeaHall-PoseidonScepterCU";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kSpeechKey = L"IS_VASCO_SPEECH";
    static constexpr const wchar_t* kBombKey = L"IS_BOMB_USED";
    static constexpr const wchar_t* kMaskKey = L"IS_GAS_MASK_USED";
    static constexpr const wchar_t* kSourceTakenKey = L"IS_SOURCE_AQUAPOLIS_TAKEN";
    static constexpr const wchar_t* kEarthInKey = L"IS_SOURCE_OF_EARTH_USED";
    static constexpr const wchar_t* kAquapolisInKey = L"IS_SOURCE_OF_AQUAPOLIS_USED";
    static constexpr const wchar_t* kScepterTakenKey = L"IS_POSEIDON_SCEPTER_TAKEN";
    // A profile bool (not scene-scoped) the wharf reads: the hall has been entered.
    static constexpr const wchar_t* kVisitedKey = L"Is_first_visit_sea_hall";

    // Items.
    static constexpr const wchar_t* kSmokeBomb = L"CH3-SMOKE-BOMB";
    static constexpr const wchar_t* kGasMask = L"CH3-GAS-MASK";
    static constexpr const wchar_t* kSourceOfEarth = L"CH3-SOURCE-OF-EARTH";
    static constexpr const wchar_t* kSourceOfAquapolis = L"CH3-SOURCE-OF-AQUAPOLIS";
    static constexpr const wchar_t* kScepter = L"CH3-POSEIDON-SCEPTER";

    // Hint actions, the journal note and the achievement of the pocket.
    static constexpr int kHintSpeech = 249;
    static constexpr int kHintBomb = 250;
    static constexpr int kHintMask = 251;
    static constexpr int kHintSource = 252;
    static constexpr int kHintEarthIn = 253;
    static constexpr int kHintAquapolisIn = 254;
    static constexpr int kHintScepter = 255;
    static constexpr int kHintSearch = 256;
    static constexpr int kNoteVasco = 40;
    static constexpr int kPocketAchievement = 16;

    static constexpr int kSpeechMonolog = 0;
    static constexpr int kBombMonolog = 1;
    static constexpr float kStepFade = 0.25f;

    CH3_SeaHall(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnItemReceived(std::wstring id) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineTextComplete(int id, int line) override;

    // ---- Refresh routines ----

    void RefreshVasco();
    void RefreshSmoke(float fadeTime);
    void RefreshScepter(float fadeTime);
    void RefreshPocket();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void VascoTalks(bool talking);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
