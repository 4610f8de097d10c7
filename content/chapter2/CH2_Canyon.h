#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The canyon, up the mountain path. Three close-ups: a dirty mirror, wiped clean with the flag from
// the peak and taken; a flint vein whose lava covers a rune until water is poured on it; and the
// miners' table, where a shovel is put together (scoop part, wooden handle, tape dragged onto it), the
// broken rake is clamped in the vice and its teeth are sawn off and dragged onto a boot for the
// climbing boots, and the machete lies ready. The lift's control panel (a mini-game) takes the player
// up to the peak once it is won.
//
// Nothing is kept in memory but the two draggable pieces of the open table close-up (the tape and
// the teeth): the saved steps rebuild every place through one restore routine each, at every entry
// and after every step.
class CH2_Canyon : public KeySceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-Canyon";
    static constexpr const char* kBackSceneId = "CH2-MountainPath";
    static constexpr const char* kMiniGameId = "CH2-ElevatorMG";
    static constexpr const char* kMirrorCloseUp = "CH2-Canyon-MirrorCU";
    static constexpr const char* kFlintVeinCloseUp = "CH2-Canyon-FlintVeinCU";
    static constexpr const char* kTableCloseUp = "CH2-Canyon-MinersTableCU";

    // ---- Saved state ----
    static constexpr const wchar_t* kFlagUsedKey = L"PM_isFlagUsed";
    static constexpr const wchar_t* kMirrorTakenKey = L"PM_isMirrorTaken";
    static constexpr const wchar_t* kWaterUsedKey = L"PM_isWaterUsed";
    static constexpr const wchar_t* kRuneTakenKey = L"PM_isRune2Taken";
    static constexpr const wchar_t* kScoopPartUsedKey = L"IS_CSOOP_PART_USED";
    static constexpr const wchar_t* kHandleFittedKey = L"ON_SHOVEL_CLICK";
    static constexpr const wchar_t* kTapeUsedKey = L"PM_isTapeUsed";
    static constexpr const wchar_t* kTapeFittedKey = L"PM_isInteractiveTapeUsed";
    static constexpr const wchar_t* kShovelTakenKey = L"IS_CSOOP_TAKEN";
    static constexpr const wchar_t* kRakeUsedKey = L"PM_isBrokeRakeUsed";
    static constexpr const wchar_t* kSawUsedKey = L"PM_isSawUsed";
    static constexpr const wchar_t* kBootUsedKey = L"PM_isOneBootsUsed";
    static constexpr const wchar_t* kTeethFittedKey = L"PM_isInteractiveToothUsed";
    static constexpr const wchar_t* kBootsTakenKey = L"PM_isBootsTaken";
    static constexpr const wchar_t* kMacheteTakenKey = L"IS_MACHETE_TAKEN";
    // Whether the open table close-up has made its draggable tape and teeth (reset at every entry
    // and every close-up closing).
    static constexpr const wchar_t* kTapeLoadedKey = L"only_one_time_load_tape";
    static constexpr const wchar_t* kTeethLoadedKey = L"only_one_time_load_tooth";

    // ---- Items ----
    static constexpr const wchar_t* kFlag = L"CH2-FLAG";
    static constexpr const wchar_t* kMirror = L"CH2-MIRROR";
    static constexpr const wchar_t* kWater = L"CH2-BOWLER-WATER";
    static constexpr const wchar_t* kRune = L"CH2-BOREAN-RUNE-2";
    static constexpr const wchar_t* kScoopPart = L"CH2-CSOOP-PART";
    static constexpr const wchar_t* kTape = L"CH2-TAPE";
    static constexpr const wchar_t* kShovel = L"CH2-CSOOP";
    static constexpr const wchar_t* kRake = L"CH2-BROKE-RAKE";
    static constexpr const wchar_t* kSaw = L"CH2-SAW";
    static constexpr const wchar_t* kBoot = L"CH2-BOOT";
    static constexpr const wchar_t* kBoots = L"CH2-CLIMBING-BOOTS";
    static constexpr const wchar_t* kMachete = L"CH2-MACHETE";

    // ---- Hint actions ----
    static constexpr int kHintFlag = 179;
    static constexpr int kHintMirror = 180;
    static constexpr int kHintWater = 181;
    static constexpr int kHintRune = 182;
    static constexpr int kHintRake = 183;
    static constexpr int kHintBoot = 184;
    static constexpr int kHintSaw = 185;
    static constexpr int kHintTeeth = 186;
    static constexpr int kHintBoots = 187;
    static constexpr int kHintMachete = 188;
    static constexpr int kHintScoopPart = 189;
    static constexpr int kHintHandle = 190;
    static constexpr int kHintTape = 191;
    static constexpr int kHintTapeFitted = 192;
    static constexpr int kHintShovel = 193;

    // The mini-game's saved state as this location reads it.
    enum MiniGameValue { kMiniGameInPlay = 0, kMiniGameWon = 1, kMiniGameLocked = 2 };

    CH2_Canyon(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore routines ----

    void CreateClouds();
    void UpdateMirror();
    void UpdateFlintVein(float fade);
    void UpdateMinersTable(float fade);
    void UpdateElevatorMg();

    // ---- State for tests ----

    DreamInteractiveObjExt* GetTape() const { return m_tape; }
    DreamInteractiveObjExt* GetTeeth() const { return m_teeth; }

private:
    // The open close-up when it is `id` (and not on its way out), else null.
    CloseUpLoaderBase* OpenedCloseUp(const char* id) const;
    void Give(const wchar_t* item);
    void ConsumeHeld();
    // The held item's cursor picture faded out (kept held) or back in.
    void HideHeld();
    void ShowHeld();
    // Sound, input held, the item's cursor picture faded out: the start of an item's animation.
    void StartItemAnimation(const char* sound);
    void UpdateMinersTableCloseUp(CloseUpLoaderBase* table, float fade);
    void UpdateMinersTableScene();
    void ClickShovelPlace(const std::wstring& held);
    void ClickVice(const std::wstring& held);
    void ClickBootPlace(const std::wstring& held);
    // The ends of the three item animations.
    void FlagWiped();
    void WaterPoured();
    void TeethSawn();
    void RemoveCopies();

    DreamInteractiveObjExt* m_tape = nullptr;
    DreamInteractiveObjExt* m_teeth = nullptr;
};

} // namespace Tide
