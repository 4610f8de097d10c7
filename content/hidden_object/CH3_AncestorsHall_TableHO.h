#pragma once
#include "scenes/DynamicHidenScene.h"

#include <array>
#include <string>

namespace Tide {

class AnimSprite;
class CloseUpMiniGame;
class QuenScene;
class TideAppBase;

// The search on the table of the ancestors' hall: a chain of ten steps. The handle opens a cover and
// gives the oiler; the oil cleans the book, which opens and gives a button; the button on the
// typewriter prints a code, which opens the box through the close-up of four number wheels
// (CloseUpMiniGame); the box gives scissors, the scissors bring the cuckoo down, the cuckoo on the
// clock gives an egg, the egg in the casket a constellation plate, the plate on the star map a bull,
// the bull breaks the wall for the screwdriver, and the screwdriver unscrews the tin sheet, the last
// step and the reward.
//
// Each step's flag (a scene bool) is written at the click that uses the object, so a visit left
// during a step animation comes back with the step done; RestoreState rebuilds the picture from the
// flags. The wheels' values are scene ints 1..9, mirrored by four small wheel pictures on the box;
// a stored value out of that range is logged and read as the fresh 1.
class CH3_AncestorsHall_TableHO : public DynamicHidenScene {
public:
    static constexpr const char* kSceneId = "CH3-AncestorsHall-TableHO";
    static constexpr const char* kBackSceneId = "CH3-AncestorsHall";
    static constexpr const char* kRewardItem = "CH3-TIN-SHEET";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";

    // ---- Step objects, in list order ----
    static constexpr const char* kHandle = "CH3-AncestorsHall-TableHO_TakeHandle";
    static constexpr const char* kOiler = "CH3-AncestorsHall-TableHO_TakeOiler";
    static constexpr const char* kButton = "CH3-AncestorsHall-TableHO_TakeButton";
    static constexpr const char* kScissors = "CH3-AncestorsHall-TableHO_TakeScissors";
    static constexpr const char* kCuckoo = "CH3-AncestorsHall-TableHO_TakeCuckoo";
    static constexpr const char* kEgg = "CH3-AncestorsHall-TableHO_TakeEgg";
    static constexpr const char* kConstellation = "CH3-AncestorsHall-TableHO_TakeConstellation";
    static constexpr const char* kBull = "CH3-AncestorsHall-TableHO_TakeBull";
    static constexpr const char* kScrewdriver = "CH3-AncestorsHall-TableHO_TakeScrewdriver";
    static constexpr const char* kSheet = "CH3-AncestorsHall-TableHO_TakeSheet";

    // ---- Click areas ----
    static constexpr const char* kCoverCatcher = "CH3-AncestorsHall-TableHO_TakeOiler_c";
    static constexpr const char* kRustCatcher = "CH3-AncestorsHall-TableHO_DeleteRust_c";
    static constexpr const char* kTypewriterCatcher = "CH3-AncestorsHall-TableHO_SeeToCode_c";
    static constexpr const char* kCuckooCatcher = "CH3-AncestorsHall-TableHO_TakeCuckoo_c";
    static constexpr const char* kClockCatcher = "CH3-AncestorsHall-TableHO_TakeEgg_c";
    static constexpr const char* kCasketCatcher = "CH3-AncestorsHall-TableHO_TakeConstellation_c";
    static constexpr const char* kMapCatcher = "CH3-AncestorsHall-TableHO_TakeBull_c";
    static constexpr const char* kWallCatcher = "CH3-AncestorsHall-TableHO_TakeScrewdriver_c";
    static constexpr const char* kSheetCatcher = "CH3-AncestorsHall-TableHO_TakeSheet_c";
    static constexpr const char* kBookCatcher = "CH3-AncestorsHall-TableHO_TakeButton_c";
    static constexpr const char* kCodeCatcher = "CH3-AncestorsHall-TableHO_OpenCU_c";

    // ---- Step flags (scene bools) ----
    static constexpr const wchar_t* kHandleUsedKey = L"isHandleUsed";
    static constexpr const wchar_t* kOilerUsedKey = L"isOilerUsed";
    static constexpr const wchar_t* kBookOpenedKey = L"isBookOpened";
    static constexpr const wchar_t* kButtonUsedKey = L"isButtonUsed";
    static constexpr const wchar_t* kCodeSolvedKey = L"IS_CU_WIN";
    static constexpr const wchar_t* kSafeUnlockKey = L"PM_SafeUnlock";
    static constexpr const wchar_t* kScissorsUsedKey = L"isScissorsUsed";
    static constexpr const wchar_t* kCuckooUsedKey = L"isCockooUsed";
    static constexpr const wchar_t* kEggUsedKey = L"isEggUsed";
    static constexpr const wchar_t* kConstellationUsedKey = L"isConstellationUsed";
    static constexpr const wchar_t* kBullUsedKey = L"isBullUsed";
    static constexpr const wchar_t* kScrewdriverUsedKey = L"isScrewdriverUsed";
    static constexpr const wchar_t* kHandleTakenKey = L"isHandleTaken";
    static constexpr const wchar_t* kOilerTakenKey = L"isOilerTaken";
    static constexpr const wchar_t* kButtonTakenKey = L"isButtonTaken";
    static constexpr const wchar_t* kScissorsTakenKey = L"isScissorsTaken";
    static constexpr const wchar_t* kCuckooTakenKey = L"isCuckooTaken";
    static constexpr const wchar_t* kEggTakenKey = L"isEggTaken";
    static constexpr const wchar_t* kConstellationTakenKey = L"isConstellationTaken";
    static constexpr const wchar_t* kBullTakenKey = L"isBullTaken";
    static constexpr const wchar_t* kScrewdriverTakenKey = L"isScrewdriverTaken";
    static constexpr const wchar_t* kOnlyOnceKey = L"only_one_time_load";
    // "PM_Slot1Value" .. "PM_Slot4Value".
    static constexpr const wchar_t* kSlotKeyFormat = L"PM_Slot%dValue";

    // ---- Animations, particles and pictures ----
    static constexpr const char* kCoverVao = "vao_OpenCover";
    static constexpr const char* kRustVao = "vao_RustBook";
    static constexpr const char* kPrintVao = "vao_PrintCode";
    static constexpr const char* kCutVao = "vao_ScissorsCutCuckoo";
    static constexpr const char* kCuckooIdleVao = "vao_CuckooIdle";
    static constexpr const char* kCuckooFallVao = "vao_CuckooFall";
    static constexpr const char* kEggVao = "vao_Egg";
    static constexpr const char* kWallVao = "vao_BrokenWall";
    static constexpr const char* kSheetVao = "vao_TinplateSheet";
    static constexpr const char* kWallDust = "part_WallDust";
    static constexpr const char* kRustPatch1 = "CH3-AncestorsHall-TableHO_rust-patch-01_f";
    static constexpr const char* kRustPatch2 = "CH3-AncestorsHall-TableHO_rust-patch-02_f";
    static constexpr const char* kRustPatch3 = "CH3-AncestorsHall-TableHO_rust-patch-03_f";
    static constexpr const char* kClosedBook = "CH3-AncestorsHall-TableHO_closed-book-patch_z";
    static constexpr const char* kButtonPatch = "CH3-AncestorsHall-TableHO_without-button-patch_f";
    static constexpr const char* kClosedBox = "CH3-AncestorsHall-TableHO_close-box-patch_f";
    static constexpr const char* kEggPatch = "CH3-AncestorsHall-TableHO_without-egg-patch_f";
    static constexpr const char* kClosedCasket = "CH3-AncestorsHall-TableHO_close-casket-patch_f";
    static constexpr const char* kConstellationPatch =
        "CH3-AncestorsHall-TableHO_without-constellation-patch_f";
    static constexpr const char* kMap1 = "CH3-AncestorsHall-TableHO_map-01_f";
    static constexpr const char* kMap2 = "CH3-AncestorsHall-TableHO_map-02_f";
    static constexpr const char* kMap3 = "CH3-AncestorsHall-TableHO_map-03_f";
    static constexpr const char* kMap4 = "CH3-AncestorsHall-TableHO_map-04_f";
    // The wheels' pictures on the box, by value.
    static constexpr const char* kWheelImageFormat = "IMAGE_CH3-AncestorsHall-TableHO_scene-%d_f";

    // ---- Sounds and texts ----
    static constexpr const char* kCoverSound = "CH3-AncestorsHall/insert_metal_dish";
    static constexpr const char* kOilSound = "CH3-AncestorsHall/pour_oil";
    static constexpr const char* kBookSound = "CH3-AncestorsHall/open_book";
    static constexpr const char* kTypewriterSound = "CH3-AncestorsHall/typewriter_old";
    static constexpr const char* kScissorsSound = "CH3-AncestorsHall/scissor_bird";
    static constexpr const char* kClockSound = "CH3-AncestorsHall/clock";
    static constexpr const char* kEggSound = "CH3-AncestorsHall/put_egg";
    static constexpr const char* kZodiacSound = "CH3-AncestorsHall/insert_zodiak";
    static constexpr const char* kBullSound = "CH3-AncestorsHall/bull_run";
    static constexpr const char* kUnscrewSound = "CH3-AncestorsHall/unscrew_bolts";
    static constexpr const wchar_t* kCodeText = L"BB_CH3_AncestorsHall_TableHO_CLICK_ON_CODE";
    static constexpr const wchar_t* kOtherCatcherText = L"NO_CASUAL_WRONG_ITEM1";

    // Own scene events: the egg laid in the casket, the constellation laid on the map.
    static constexpr int kEggEvent = 0;
    static constexpr int kConstellationEvent = 1;

    static constexpr int kWheels = 4;
    static constexpr int kFirstValue = 1;
    static constexpr int kLastValue = 9;

    explicit CH3_AncestorsHall_TableHO(TideAppBase* app);
    // A close-up still open (a scene torn down without its closing) is handed over for deletion.
    ~CH3_AncestorsHall_TableHO() override;
    // The scene manager's creator: the scene with the step list and the reward of the scene table.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void UpdateScene(double gameClock) override;
    void OnCatcherUsed(const std::string& catcherName) override;
    void OnObjectNeeded(const std::string& catcherName) override;
    void OnObjectFound(DynamicObject* object) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- Own operations ----

    // Brings the picture in line with the step flags; `fadeTime` for the fades that take time.
    void RestoreState(float fadeTime);
    // Opens the close-up of the four number wheels over the scene.
    void OpenCodeCloseUp();

    // The value of wheel `wheel` (1..4): 1..9, 1 when never turned. A stored value out of range is
    // logged and read as 1.
    int GetSlotValue(int wheel) const;
    // Stores the value of a wheel and shows it on the wheel's picture on the box. Values out of
    // 1..9 are refused with a log line.
    void SetSlotValue(int wheel, int value);
    static bool IsSafeUnlocked();
    static void SetSafeUnlocked();

    // The text key an empty-hand click on `catcherName` shows in casual mode (empty for none).
    static std::wstring NeedObjectText(const std::string& catcherName);
    static bool Flag(const wchar_t* key);
    static void SetFlag(const wchar_t* key);
    static std::wstring SlotKey(int wheel);
    static std::string WheelImage(int value);

    // The wheel pictures on the box, wheel 1 first (made by InitScene).
    AnimSprite* GetWheelSprite(int wheel) const;
    // The open close-up, or null.
    CloseUpMiniGame* GetCodeCloseUp() const { return m_closeUp; }
    // Told by the close-up as it closes or is deleted.
    void OnCodeCloseUpClosed(const CloseUpMiniGame* closeUp) {
        if (m_closeUp == closeUp) m_closeUp = nullptr;
    }

private:
    void Use();
    void StopParticles(const char* name);

    std::array<AnimSprite*, kWheels> m_wheels{};
    CloseUpMiniGame* m_closeUp = nullptr;
};

} // namespace Tide
