#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The underwater plateau of the bonus chapter, on the sea floor between the Aquapolis centre and the
// cleft. A dolphin is trapped under a sunken boat: the boat's chain is pulled, the hydrogen balloon
// tied to it lifts the boat, the dolphin is free and, called with the whistle, carries the hero to
// the cleft. Beside it three item close-ups (the stone with the anchor image and the rusty pliers,
// the broken statue that takes the scepter, the sea urchin that the gloves push away) and the fish
// that the luminaire catches.
//
// Nothing is kept in memory but the cut-scene on screen: the saved values rebuild every place at
// every entry and after every step through the refresh routines. An item applied with an animation
// stays on the cursor, unseen, until the animation ends, so a game left in the middle keeps it; the
// balloon is used up only when the boat has risen.
class CE_UnderwaterPlateau : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-UnderwaterPlateau";
    static constexpr const char* kBackSceneId = "CE-AquapolisCenter";
    static constexpr const char* kRideTarget = "CE-Cleft";

    static constexpr const char* kStoneCloseUp = "CE-UnderwaterPlateau-StoneCU";
    static constexpr const char* kStatueCloseUp = "CE-UnderwaterPlateau-BrokenStatueCU";
    static constexpr const char* kBoatCloseUp = "CE-UnderwaterPlateau-BoatCU";
    static constexpr const char* kUrchinCloseUp = "CE-UnderwaterPlateau-SeaUrchinCU";

    // ---- Saved steps (scene values) ----
    static constexpr const wchar_t* kIntroSeenKey = L"Is_Video_Played1";
    static constexpr const wchar_t* kAnchorKey = L"anhorState";
    static constexpr const wchar_t* kPliersKey = L"pliersState";
    static constexpr const wchar_t* kSeaHorseFadedKey = L"isSeaHorsePatch1";
    static constexpr const wchar_t* kStatueKey = L"statueState";
    static constexpr const wchar_t* kChainKey = L"chainState";
    static constexpr const wchar_t* kChainFadedKey = L"isChainPatch1";
    static constexpr const wchar_t* kBalloonKey = L"ballonState";
    static constexpr const wchar_t* kDolphinKey = L"dolphinState";
    static constexpr const wchar_t* kRivetKey = L"rivetState";
    static constexpr const wchar_t* kGlovesKey = L"glovesState";
    static constexpr const wchar_t* kFishKey = L"fishState";
    // Profile values.
    static constexpr const wchar_t* kRideSeenKey = L"Is_Video_Played2";
    static constexpr const wchar_t* kExitingKey = L"isUnderwaterPlateauExiting";

    // ---- Items ----
    static constexpr const wchar_t* kAnchorImage = L"CE-ANCHOR-IMAGE";
    static constexpr const wchar_t* kRustyPliers = L"CE-RUSTY-PLIERS";
    static constexpr const wchar_t* kSharpPliers = L"CE-SHARP-PLIERS";
    static constexpr const wchar_t* kScepter = L"CE-SCEPTER";
    static constexpr const wchar_t* kBalloon = L"CE-HYDROGEN-BALLOON";
    static constexpr const wchar_t* kGloves = L"CE-GLOVES";
    static constexpr const wchar_t* kWhistle = L"CE-DOLPHIN-WHISTLE";
    static constexpr const wchar_t* kLuminaire = L"CE-LUMINAIRE";
    static constexpr const wchar_t* kFishLuminaire = L"CE-FISHES-LUMINAIRE";
    static constexpr const wchar_t* kSeaHorse = L"CE-SEA-HORSE2";
    static constexpr const wchar_t* kFigurine = L"CE-BOREAN-FIGURINE3";
    static constexpr const wchar_t* kRivet = L"CE-RIVET1";
    static constexpr const wchar_t* kWeldingGun = L"CE-WELDING-GUN";

    // ---- Hint actions and journal notes ----
    static constexpr int kHintAnchor = 328;
    static constexpr int kHintSeaHorse = 329;
    static constexpr int kHintScepter = 330;
    static constexpr int kHintFigurine = 331;
    static constexpr int kHintChain = 332;
    static constexpr int kHintBalloon = 333;
    static constexpr int kHintRivet = 334;
    static constexpr int kHintWhistle = 335;
    static constexpr int kHintWhistleFree = 336;
    static constexpr int kHintGloves = 337;
    static constexpr int kHintWeldingGun = 338;
    static constexpr int kHintPliers = 339;
    static constexpr int kHintFish = 340;
    static constexpr int kHintFish1 = 341;
    static constexpr int kIntroNote = 45;

    // ---- Cut-scenes and timed events ----
    static constexpr int kIntro = 0;
    static constexpr int kRide = 1;
    static constexpr int kDolphinFreed = 2;
    static constexpr int kEventBoatRises = 0;
    static constexpr int kEventBoatUp = 1;
    static constexpr int kEventBoatAway = 2;

    CE_UnderwaterPlateau(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void UpdateStoneCloseUp(bool announce);
    void UpdateStatueCloseUp(bool announce);
    void UpdateUrchinCloseUp(bool announce);
    void UpdateBoatCloseUp(bool announce);
    void UpdateDolphinRide();

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void StartCutScene(int id);
    // The end of the lift: the balloon used up, the boat and the dolphin free, saved.
    void BoatRisen();
    void HideHeld();
    void ShowHeld();
    void ConsumeHeld();
    void Give(const wchar_t* item);
    void WrongItem(const wchar_t* emptyHandLine);
    void MovieOut(const char* name);
    void MovieToInterface(const char* name);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
