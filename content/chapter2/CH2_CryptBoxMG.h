#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class PickUpObject;
class QuenScene;
class TideAppBase;

// The crypt box on the mountain path. It stays closed until the cylinder is put into its lock; then
// the lid opens on six drums, each with an up and a down button. A button turns its drum one step
// (1 .. 5, wrapping round), and four of the drums turn a neighbour one step the other way. With every
// drum at 2 an altar rises with the rune; taking the rune wins the game and sends the player back.
//
// The drums' positions live in the scene values "CH2_CRYPT_ROLL<slot>", by their place in the drum
// list (scene-file order). The rules below work on plain arrays, so they can be run without a scene.
class CH2_CryptBoxMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class ButtonObj;
    class RollObject;

    static constexpr const char* kSceneId = "CH2-CryptBoxMG";
    static constexpr const char* kBackSceneId = "CH2-MountainPath";
    static constexpr int kDrumCount = 6;
    static constexpr int kStartPosition = 3;
    static constexpr int kSolvedPosition = 2;
    static constexpr int kUnsavedPosition = 4;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kCylinder = L"CH2-CYLINDER";
    static constexpr const wchar_t* kRune = L"CH2-BOREAN-RUNE-3";
    static constexpr const wchar_t* kRulesText = L"TT_CH2_CryptBoxMG_TEXT";
    static constexpr const wchar_t* kLockedText = L"BB_CH2_CryptBoxMG_USE_ITEM";
    static constexpr const char* kOpenSound = "CH2-MountainPath/open_box_mg";
    static constexpr const char* kButtonSound = "CH2-MountainPath/metal_button_game";
    static constexpr const char* kSolvedSound = "CH2-MountainPath/open_secret_metal";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr int kHintCylinder = 140;
    static constexpr int kHintRune = 141;

    // ---- Saved values ----

    static constexpr const wchar_t* kRunWinKey = L"run_win_event";
    static constexpr const wchar_t* kSolvedKey = L"WIN_WIN_WIN";
    static constexpr const wchar_t* kOneTimeKey = L"one_time";
    static constexpr const wchar_t* kAltarMovedKey = L"first_time_move_item";
    static std::wstring DrumKey(int slot);

    // ---- Named objects ----

    static constexpr const char* kKeyPatch = "CH2-CryptBoxMG_no-box-key-patch_f";
    static constexpr const char* kKey = "CH2-CryptBoxMG_box-key_f";
    static constexpr const char* kCover = "CH2-CryptBoxMG_box-cover_f";
    static constexpr const char* kAltarPatch = "CH2-CryptBoxMG_pa-altar-patch_f";
    static constexpr const char* kAltar = "CH2-CryptBoxMG_pa-altar_f";
    static constexpr const char* kLight = "CH2-CryptBoxMG_final-light_lm2";
    // The rune's node: the pick-up of its item.
    static constexpr const char* kRuneNode = "inv_CH2-BOREAN-RUNE-3_o";

    // ---- Timed events ----

    enum Event { kEventSolved = 0, kEventLeave = 1, kEventButtonsBack = 2 };

    // ---- The rules ----

    using Drums = std::array<int, kDrumCount>; // positions of drums 1 .. 6
    // The drum that drum `number` turns the other way along (0 for none).
    static int CoupledDrum(int number);
    // Position `p` one step up (+1) or down (-1), wrapping 5 -> 1 and 1 -> 5; a position outside
    // 1 .. 5 stays.
    static int Step(int p, int direction);
    static bool IsSolved(const Drums& drums);
    static bool IsValidPosition(int p) { return p >= 1 && p <= 5; }

    explicit CH2_CryptBoxMG(TideAppBase* app);
    ~CH2_CryptBoxMG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void UpdateScene(double gameClock) override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;

    // ---- What the pieces use ----

    // The last drum of the list with that number, or null.
    RollObject* FindDrum(int number) const;
    void OnButtonPressed(ButtonObj* button);
    void SetButtons(int alpha, bool enabled);
    void OpenBox(float fade);
    void SaveDrums();
    void LoadDrums();
    void PlaceDrums();
    void CheckSolved();
    void ShowAltar();
    void OnCylinderApplied();

    // ---- State for tests ----

    Drums GetDrums() const;
    const std::vector<RollObject*>& GetDrumList() const { return m_drums; }
    const std::vector<ButtonObj*>& GetButtons() const { return m_buttons; }
    // The button of drum `number`, the down one or the up one.
    ButtonObj* FindButton(int number, bool down) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }

private:
    std::vector<RollObject*> m_drums;
    std::vector<ButtonObj*> m_buttons;
    ButtonObj* m_lastPressed = nullptr;
    ApplyObj* m_applyObj = nullptr;
    bool m_solved = false;
};

} // namespace Tide
