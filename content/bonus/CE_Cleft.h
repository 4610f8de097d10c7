#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The underwater cleft of the bonus chapter. The first visit opens on the begin video under a
// two-line monologue. The sharp razor cuts the seaweed (the algae), the shovel digs the crown sludge
// free (luggage opener, hook and crown piece to pick up), the complete fishes luminaire lights the dark
// cave (the cage key), and the welding gun, the hammer and the hatch button open the submarine, whose
// way then opens. The portable radio, placed once Vasco has begun talking in the submarine, starts the
// radio game; its win changes the cleft for good: the bathyscaph gone, the rock slide moved, the way
// to the town open and the submarine's shut.
//
// Nothing but the begin monologue is kept in memory: the refresh routines rebuild every area from the
// saved steps at every entry and after every step.
class CE_Cleft : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-Cleft";
    static constexpr const char* kBackSceneId = "CE-UnderwaterPlateau";
    static constexpr const char* kRadioGameId = "CE-Cleft-PortableRadioMG";
    static constexpr const char* kCrownSludgeCloseUp = "CE-Cleft-CrownSludgeCU";
    static constexpr const char* kDarkCaveCloseUp = "CE-Cleft-DarkCaveCU";
    static constexpr const char* kSubmarineDoorCloseUp = "CE-Cleft-SubmarineDoorCU";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kVideoPlayedKey = L"IS_VIDEO_PLAYED";
    static constexpr const wchar_t* kRazorUsedKey = L"IS_PORTABLE_RAZOR_USED";
    static constexpr const wchar_t* kShovelUsedKey = L"IS_SHOVEL_USED";
    static constexpr const wchar_t* kOpenerTakenKey = L"IS_LUGGAGE_OPENER_TAKEN";
    static constexpr const wchar_t* kHookTakenKey = L"IS_HOOK_TAKEN";
    static constexpr const wchar_t* kCrownPieceTakenKey = L"IS_PIECE_OF_CROWN_TAKEN";
    static constexpr const wchar_t* kLuminaireUsedKey = L"IS_FISHES_LUMINAIRE_USED";
    static constexpr const wchar_t* kCageKeyTakenKey = L"IS_CAGE_KEY_TAKEN";
    static constexpr const wchar_t* kWeldingUsedKey = L"IS_WELDING_USED";
    static constexpr const wchar_t* kHammerUsedKey = L"IS_HAMMER_USED";
    static constexpr const wchar_t* kButtonKey = L"IS_CLICK_ON_BUTTON";
    static constexpr const wchar_t* kRadioUsedKey = L"IS_PORTABLE_RADIO_USED";
    // Profile values other scenes write.
    static constexpr const wchar_t* kRadioGameStateKey = L"CE-Cleft-PortableRadioMG_GAME_STATE";
    static constexpr const wchar_t* kConversationKey = L"CE_Submarine_IS_VASCO_CONVERSATION";

    // Items.
    static constexpr const wchar_t* kRadio = L"CE-PORTABLE-RADIO";
    static constexpr const wchar_t* kRazor = L"CE-SHARP-RAZOR";
    static constexpr const wchar_t* kShovel = L"CE-SHOVEL";
    static constexpr const wchar_t* kLuminaire = L"CE-FISHES-LUMINAIRE";
    static constexpr const wchar_t* kWeldingGun = L"CE-WELDING-GUN";
    static constexpr const wchar_t* kHammer = L"CE-HAMMER";
    static constexpr const wchar_t* kAlgae = L"CE-ALGAE";
    static constexpr const wchar_t* kOpener = L"CE-LUGGAGE-OPENER";
    static constexpr const wchar_t* kHook = L"CE-HOOK";
    static constexpr const wchar_t* kCrownPiece = L"CE-PIECE-OF-CROWN";
    static constexpr const wchar_t* kCageKey = L"CE-CAGE-KEY";

    // Hint actions and the journal's note.
    static constexpr int kHintRadio = 400;
    static constexpr int kHintRazor = 401;
    static constexpr int kHintHook = 402;
    static constexpr int kHintOpener = 403;
    static constexpr int kHintShovel = 404;
    static constexpr int kHintCrownPiece = 405;
    static constexpr int kHintLuminaire = 406;
    static constexpr int kHintCageKey = 407;
    static constexpr int kHintWelding = 408;
    static constexpr int kHintHammer = 409;
    static constexpr int kHintButton = 410;
    static constexpr int kNoteBegin = 58;

    static constexpr int kBeginMonolog = 1;
    static constexpr int kHatchOpenEvent = 1;
    static constexpr float kStepFade = 0.25f;

    CE_Cleft(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void UpdateRazorState();
    void UpdateRadioState(float fadeTime);
    void UpdateCrownSludgeCloseUp(float fadeTime);
    void UpdateDarkCaveCloseUp(float fadeTime);
    void UpdateSubmarineDoorCloseUp(float fadeTime);

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    static bool Step(const wchar_t* key);
    static void SetStep(const wchar_t* key);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
