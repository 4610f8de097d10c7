#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The sunken temple off the city square (its bottom edge leads back there). A shoal of fish swims
// over the ruins and is caught with the empty luminaire. Four close-ups:
// - the chest: forced open with the crowbar, then the gems and the scepter are taken;
// - the kraken's cage: the cage key from the cleft is put in and turned, the door opens and the way
//   into the cage's search ("CATCHER_HO") opens;
// - the luminaire: the oyster is taken (which frees the note beside it, a close-up of its own), the
//   crystal sphere goes into the lantern and its cage is closed, and the lantern is taken as the
//   empty luminaire; a money shell lies there too;
// - the note beside the luminaire, which adds a journal note.
// The crown's light-beam game ("CATCHER_MG") is a mini-game of its own; the room only follows its
// state.
//
// Nothing is kept in memory: every step is a saved value of the temple, and one restore per
// close-up rebuilds the temple and that close-up from them.
class CE_TempleRuins : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-TempleRuins";
    static constexpr const char* kBackSceneId = "CE-CitySquare";
    static constexpr const char* kGameId = "CE-TempleRuinsMG";
    static constexpr const char* kSearchId = "CE-TempleRuins-Cage-HO";
    static constexpr const char* kChestCloseUp = "CE-TempleRuins-ChestCU";
    static constexpr const char* kCageCloseUp = "CE-TempleRuins-KrakenCageCU";
    static constexpr const char* kLuminaireCloseUp = "CE-TempleRuins-LuminaireCU";
    static constexpr const char* kNoteCloseUp = "CE-TempleRuins-LuminaireNoteCU";
    static constexpr const char* kLuminaireShell = "CE-TempleRuins-LuminaireCU_CE-TempleRuins-LuminaireCU_v";

    // Scene catchers.
    static constexpr const char* kFishCatcher = "CATCHER_FISH";
    static constexpr const char* kGameCatcher = "CATCHER_MG";
    static constexpr const char* kChestCatcher = "CATCHER_CHEST";
    static constexpr const char* kCageCatcher = "CATCHER_CAGE";
    static constexpr const char* kSearchCatcher = "CATCHER_HO";
    static constexpr const char* kLuminaireCatcher = "CATCHER_LUMINARIE";
    // Animations.
    static constexpr const char* kRuinsUpVao = "RUINSUP_VAO";
    static constexpr const char* kRuinsDownVao = "RUINSDOWN_VAO";
    static constexpr const char* kChestVao = "CHEST_VAO";

    // Saved steps (scene ints).
    static constexpr const wchar_t* kFishKey = L"fishState";
    static constexpr const wchar_t* kOysterKey = L"oysterState";
    static constexpr const wchar_t* kNoteKey = L"noteState";
    static constexpr const wchar_t* kSphereKey = L"sphereState";
    static constexpr const wchar_t* kLuminaireKey = L"luminaireState";
    static constexpr const wchar_t* kCrowbarKey = L"crowbarState";
    static constexpr const wchar_t* kGemsKey = L"gemsState";
    static constexpr const wchar_t* kScepterKey = L"scipetrState";
    static constexpr const wchar_t* kKeyKey = L"keyState";
    // One-time fades already played and the shell (scene bools).
    static constexpr const wchar_t* kShellKey = L"IsLuminaireShellTaked";
    static constexpr const wchar_t* kChestFaded = L"isSundukPatch1";
    static constexpr const wchar_t* kGemsFaded = L"isScipetrPatch1";
    static constexpr const wchar_t* kScepterFaded = L"isGemsPatch1";
    static constexpr const wchar_t* kOysterFaded = L"isShellPatch1";
    static constexpr const wchar_t* kLanternFaded = L"isKeyPatch1";

    // Items.
    static constexpr const wchar_t* kLuminaire = L"CE-LUMINAIRE";
    static constexpr const wchar_t* kFishesLuminaire = L"CE-FISHES-LUMINAIRE";
    static constexpr const wchar_t* kSphere = L"CE-CRYSTAL-SPHERE";
    static constexpr const wchar_t* kCrowbar = L"CE-CROWBAR";
    static constexpr const wchar_t* kCageKey = L"CE-CAGE-KEY";
    static constexpr const wchar_t* kOyster = L"CE-OYSTER";
    static constexpr const wchar_t* kScepter = L"CE-SCEPTER";
    static constexpr const wchar_t* kGems = L"CE-GEMS";

    // Hint actions and the journal note.
    static constexpr int kHintSphere = 427;
    static constexpr int kHintOyster = 428;
    static constexpr int kHintLuminaireNote = 429;
    static constexpr int kHintCage = 430;
    static constexpr int kHintLuminaire = 431;
    static constexpr int kHintFish = 432;
    static constexpr int kHintFish2 = 433;
    static constexpr int kHintKeyIn = 434;
    static constexpr int kHintKeyTurned = 435;
    static constexpr int kHintChest = 436;
    static constexpr int kHintGems = 437;
    static constexpr int kHintScepter = 438;
    static constexpr int kHintSearch = 439;
    static constexpr int kNoteLuminaire = 50;

    static constexpr int kLatchEvent = 0;
    static constexpr float kHeldFade = 0.25f;

    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";

    CE_TempleRuins(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;

    // ---- Restore routines (`remark` shows the close-up's opening line first) ----

    void UpdateChestCloseUp(bool remark);
    void UpdateKrakenCageCloseUp(bool remark);
    void UpdateLuminaireCloseUp(bool remark);
    void UpdateCageHoResult();

    static bool IsLuminaireShellTaked();

private:
    void FinishChest();
    void Give(const wchar_t* item);
};

} // namespace Tide
