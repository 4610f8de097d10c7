#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class MovieObj;
class QuenScene;
class TideAppBase;
class VertexAnimObj;

// Vasco's room at the top of the fortress, reached by the rope from the fortress below. The room has
// no way down by its bottom edge: a plain catcher there only says so. The safe behind the painting
// is a mini-game of its own; its picture in the room follows the game's saved state. An eagle sits
// on the drawer's chest and blocks it until it is fed a salmon (it eats and flies off in a movie
// shown in a monologue frame). Three close-ups:
// - the drawer: the two photos put into their frames unlock it; it holds the radio batteries, then a
//   blank sheet, and a bundle of papers (a close-up of its own, which adds a journal note);
// - the eagle's perch: a wrench and a printing tape;
// - the trophies: the rope cut with the razor frees a coil.
//
// Nothing but the eagle's monologue is kept in memory: every step is a saved value of the room, and
// one refresh per close-up rebuilds the room and that close-up from them.
class CE_VascoRoom : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-VascoRoom";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kSafeGameId = "CE-VascoRoom-SafeMG";
    static constexpr const char* kDrawerCloseUp = "CE-VascoRoom-DrawerCU";
    static constexpr const char* kPapersCloseUp = "CE-VascoRoom-DrawerPapersCU";
    static constexpr const char* kEagleCloseUp = "CE-VascoRoom-EagleCU";
    static constexpr const char* kTrophiesCloseUp = "CE-VascoRoom-TrophiesCU";
    static constexpr const char* kDrawerShell = "CE-VascoRoom-DrawerCU_CE-VascoRoom-DrawerCU-shell_v";
    static constexpr const char* kTrophiesShell = "CE-VascoRoom-TrophiesCU_CE-VascoRoom-TrophiesCU-shell_v";

    // Scene catchers.
    static constexpr const char* kSafeCatcher = "CATCHER_MG";
    static constexpr const char* kBackCatcher = "CATCHER_BACK";
    static constexpr const char* kEagleCatcher = "CATCHER_EAGLE";
    static constexpr const char* kDrawerBlockCatcher = "CATCHER_DRAWER_BLOCK";
    static constexpr const char* kEagleCloseUpCatcher = "CATCHER_EAGLE_CU";
    static constexpr const char* kTrophiesCloseUpCatcher = "CATCHER_TROPHIES_CU";
    // The eagle.
    static constexpr const char* kCrowVao = "CROW_VAO";
    static constexpr const char* kEagleMovie = "EAGLE_MOVIE";

    // Saved steps (scene ints, 0 then 1).
    static constexpr const wchar_t* kDoloresPhotoKey = L"photoDoloresState";
    static constexpr const wchar_t* kVelkorPhotoKey = L"photoVelkorState";
    static constexpr const wchar_t* kDrawerKey = L"drawerState";
    static constexpr const wchar_t* kBatteryKey = L"batteryState";
    static constexpr const wchar_t* kSheetKey = L"listState";
    static constexpr const wchar_t* kWrenchKey = L"wrenchState";
    static constexpr const wchar_t* kTapeKey = L"typeState";
    static constexpr const wchar_t* kSalmonKey = L"salmanState";
    static constexpr const wchar_t* kVideoPlayedKey = L"Is_Video_Played";
    static constexpr const wchar_t* kRazorKey = L"razorState";
    static constexpr const wchar_t* kCoilKey = L"coilState";
    // One-time fades already played (scene bools).
    static constexpr const wchar_t* kVelkorPhotoFaded = L"isVelkorPhotoPatch1";
    static constexpr const wchar_t* kDoloresPhotoFaded = L"isKeyPatch1";
    static constexpr const wchar_t* kDrawerFaded = L"isDrawerPatch2";
    static constexpr const wchar_t* kBatteryFaded = L"isBatteryPatch1";
    static constexpr const wchar_t* kSheetFaded = L"isListPatch1";
    static constexpr const wchar_t* kCrowFaded = L"isCrowPatch";
    static constexpr const wchar_t* kWrenchFaded = L"isWrenchPatch1";
    static constexpr const wchar_t* kTapeFaded = L"isTypePatch1";
    static constexpr const wchar_t* kCoilFaded = L"isCoilPatch1";
    // The money shells.
    static constexpr const wchar_t* kDrawerShellKey = L"isDrawerShellTaked";
    static constexpr const wchar_t* kTrophiesShellKey = L"isTrophiesShellTaked";

    // Items.
    static constexpr const wchar_t* kSalmon = L"CE-SALMON";
    static constexpr const wchar_t* kDoloresPhoto = L"CE-DOLORES-PHOTO";
    static constexpr const wchar_t* kVelkorPhoto = L"CE-VELKOR-PHOTO";
    static constexpr const wchar_t* kRazor = L"CE-SHARP-RAZOR";
    static constexpr const wchar_t* kBatteries = L"CE-RADIO-BATTERIES";
    static constexpr const wchar_t* kBlankSheet = L"CE-PAPER-BLANK";
    static constexpr const wchar_t* kWrench = L"CE-WRENCH";
    static constexpr const wchar_t* kTape = L"CE-PRINTING-TAPE";
    static constexpr const wchar_t* kCoil = L"CE-COIL";

    // Hint actions and the journal note.
    static constexpr int kHintSalmon = 319;
    static constexpr int kHintWrench = 320;
    static constexpr int kHintDoloresPhoto = 321;
    static constexpr int kHintVelkorPhoto = 322;
    static constexpr int kHintBatteries = 323;
    static constexpr int kHintRazor = 324;
    static constexpr int kHintCoil = 325;
    static constexpr int kHintSheet = 326;
    static constexpr int kHintTape = 327;
    static constexpr int kNotePapers = 49;

    // Safe states as the safe game saves them.
    static constexpr int kSafeLocked = 2;
    static constexpr int kSafePlaying = 0;
    static constexpr int kSafeSolved = 4;
    static constexpr int kSafeFinished = 1;

    static constexpr int kEagleMonolog = 0;
    static constexpr int kDrawerSoundEvent = 0;
    static constexpr float kOnceFade = 0.3f;
    static constexpr float kDrawerDelay = 1.0f;
    static constexpr float kDrawerFade = 0.5f;
    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kHeldFade = 0.25f;

    static constexpr const wchar_t* kHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
    static constexpr const wchar_t* kEagleAmbient = L"Res/Sounds/Music/ambients2/CE_Eagle_blocking.ogg";

    CE_VascoRoom(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLinesDone(int id) override;

    // ---- Refresh routines (`announce` shows the close-up's opening line first) ----

    void UpdateDrawerCloseUp(bool announce);
    void UpdateEagleCloseUp(bool announce);
    void UpdateTrophiesCloseUp(bool announce);

    static bool IsTrophiesShellTaked();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void RestoreSafe();
    // The drawer open: its catchers, and its contents faded in the first time (a moment after the
    // drawer's sound) and shown at once later.
    void RestoreOpenDrawer(CloseUpLoaderBase* open);
    void StartEagleMonolog();
    // Takes `item` from a close-up: the hint, the saved step, the item into the panel.
    void TakeItem(int hint, const wchar_t* key, const wchar_t* item);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
