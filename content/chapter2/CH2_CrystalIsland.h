#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The crystal island, where the boat from the shore lands. The pilot's ejection seat holds the
// reagent and a money shell; a scorpion guards a lantern: the water jets drive it back, the
// phosphorus and the reagent poured in (either first) light the lantern, which is taken as the lamp.
// The lamp set at the cave's mouth opens the way into the crystal cave. Once the cave's box has been
// won and its crystal taken, every entry plays the final cut of the chapter and leaves for the
// underwater plateau.
//
// Nothing is kept in memory but the final cut's monologue and the water jets' once-flag: the saved
// steps rebuild the island (RefreshIsland) and the scorpion's close-up (RefreshScorpion).
class CH2_CrystalIsland : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-CrystalIsland";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kCaveId = "CH2-CrystalCave";
    static constexpr const char* kForestId = "CH2-Forest";
    static constexpr const char* kBoxGameId = "CH2-ForcesofNatureMG";
    static constexpr const char* kNextScene = "CH3-Underwater-plateau";
    static constexpr const char* kSeatCloseUp = "CH2-CrystalIsland-PilotsEjectionSeatCU";
    static constexpr const char* kScorpionCloseUp = "CH2-CrystalIsland-ScorpionCU";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kReagentKey = L"isReagent";
    static constexpr const wchar_t* kPearlKey = L"isTakePearl";
    static constexpr const wchar_t* kWaterjetsKey = L"isUseWaterjets";
    static constexpr const wchar_t* kPhosphorusKey = L"isUsePhosphorus";
    static constexpr const wchar_t* kReagentUsedKey = L"isUseReagent";
    static constexpr const wchar_t* kLampTakenKey = L"isTakeLamp";
    static constexpr const wchar_t* kLampPlacedKey = L"isUseLamp";
    // A profile bool of its own (not scene-scoped): the island has been entered.
    static constexpr const wchar_t* kFirstVisitKey = L"isFirstVisit";

    // Items.
    static constexpr const wchar_t* kWaterjets = L"CH2-WATERJETS";
    static constexpr const wchar_t* kPhosphorus = L"CH2-PHOSPHORUS";
    static constexpr const wchar_t* kReagent = L"CH2-REAGENT";
    static constexpr const wchar_t* kLamp = L"CH2-LAMP";

    // Hint actions.
    static constexpr int kHintReagent = 215;
    static constexpr int kHintWaterjets = 216;
    static constexpr int kHintPhosphorus = 217;
    static constexpr int kHintReagentPoured = 218;
    static constexpr int kHintLampTaken = 219;
    static constexpr int kHintLampPlaced = 220;
    static constexpr int kHintFinalCut = 493;

    // The final cut.
    static constexpr int kFinalMonolog = 2;
    static constexpr int kEventVascoSpeaks = 1;
    static constexpr int kEventVascoLaughs = 2;
    static constexpr int kBoxGameWon = 1;

    CH2_CrystalIsland(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    // The scorpion's close-up, when it is the open one.
    void RefreshScorpion(float fadeTime);
    void RefreshIsland();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetFinalMonolog() const { return m_finalMonolog; }
    bool IsWaterjetsEventArmed() const { return m_waterjetsArmed; }

private:
    CloseUpLoaderBase* ScorpionCloseUp() const;
    void PourLiquid(const char* pourVao);
    void EndPour(const wchar_t* doneKey);
    void CloseCurrentCloseUp();
    void StartFinalCut();

    CutSceneMonolog::Ref m_finalMonolog;
    // Lets the first water-jets event of a visit through; armed again at every entry.
    bool m_waterjetsArmed = true;
};

} // namespace Tide
