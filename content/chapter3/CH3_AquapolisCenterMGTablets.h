#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <utility>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class QuenScene;
class TideAppBase;

// The tablet doors of the Aquapolis centre. Two doors cover a board of 17 medals until the three
// tablets have been set into them, in any order and over any number of visits. Behind the doors
// the medals stand on 17 cells joined by fixed paths, one of them the empty place: a picked medal
// moves onto the empty place when their cells are joined. With every marked cell holding a medal of
// its kind the hidden symbols show and the player is sent back to the centre.
//
// The medal list is kept in cell order: slot i holds the medal on cell i + 1. The rules below work
// on the medals' kinds in slot order, so they run without a scene.
class CH3_AquapolisCenterMGTablets : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Chip;

    static constexpr const char* kSceneId = "CH3-AquapolisCenterMGTablets";
    static constexpr const char* kBackSceneId = "CH3-AquapolisCenter";
    static constexpr int kCells = 17;
    enum Kind {
        kTurtle = 0,
        kShip = 1,
        kStar = 2,
        kFish = 3,
        kHorse = 4,
        kConch = 5,
        kShell = 6,
        kEmpty = 7
    };
    // Where the empty place stands, whatever its node says.
    static constexpr float kEmptyX = 643.53f;
    static constexpr float kEmptyY = 297.0f;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kTablet1 = L"CH3-TABLET1";
    static constexpr const wchar_t* kTablet2 = L"CH3-TABLET2";
    static constexpr const wchar_t* kTablet3 = L"CH3-TABLET3";
    static constexpr const wchar_t* kRulesText = L"CH3_AQUAPOLIS_CENTER_MG_TABLETS_DESCRIPTION";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
    static constexpr const char* kTabletSound = "CH3-AquapolisCenter/insert_medal_2";
    static constexpr const char* kOpenSound = "CH3-AquapolisCenter/open_mg";
    static constexpr const char* kClickSound = "CH3-AquapolisCenter/click_medal";
    static constexpr const char* kMoveSound = "CH3-AquapolisCenter/move_medal";
    static constexpr int kHintTablet1 = 311;
    static constexpr int kHintTablet2 = 312;
    static constexpr int kHintTablet3 = 313;
    static constexpr int kHintWon = 314;

    // ---- Saved values ----

    static constexpr const wchar_t* kTabletKeys[3] = {L"IS_USED_TABLE1", L"IS_USED_TABLE2",
                                                      L"IS_USED_TABLE3"};
    static constexpr const wchar_t* kOpenKey = L"isOpenGame";
    // Scene ints of list slot `slot`: "FISHKA_ID %d", "FISHKA_POS_ID %d", "FISHKA_POS_X %d",
    // "FISHKA_POS_Y %d".
    static std::wstring ChipKey(const char* value, int slot);

    // ---- Named objects ----

    static constexpr const char* kPrefix = "CH3-AquapolisCenterMGTablets";
    static constexpr const char* kSymbolName = "CH3-AquapolisCenterMGTablets_simbol";
    static constexpr const char* kTabletNodes[3] = {"CH3-AquapolisCenterMGTablets_CH3-TABLET1_f",
                                                    "CH3-AquapolisCenterMGTablets_CH3-TABLET2_f",
                                                    "CH3-AquapolisCenterMGTablets_CH3-TABLET3_f"};
    static constexpr const char* kTabletSecondNodes[3] = {"CH3-AquapolisCenterMGTablets_CH3-TABLET1-poz2_f",
                                                          "CH3-AquapolisCenterMGTablets_CH3-TABLET2-poz2_f",
                                                          "CH3-AquapolisCenterMGTablets_CH3-TABLET3-poz2_f"};
    static constexpr const char* kDoorNodes[4] = {
        "CH3-AquapolisCenterMGTablets_door-right-poz2_f", "CH3-AquapolisCenterMGTablets_door-right-poz1_f",
        "CH3-AquapolisCenterMGTablets_door-left-poz2_f", "CH3-AquapolisCenterMGTablets_door-left-poz1_f"};

    enum Event { kEventLeave = 0, kEventAfterReset = 1, kEventAfterSkip = 2, kEventDoorsOpen = 3 };

    // ---- The board's rules ----

    // Whether a path joins the two cells (1..17).
    static bool IsAdjacent(int cellA, int cellB);
    // The kind cell (1..17) must hold for the win; -1 for the cells without a requirement.
    static int RequiredKind(int cell);
    // Every cell with a requirement holds a medal of its kind (`kinds` in slot order).
    static bool IsSolvedBoard(const std::vector<int>& kinds);
    // The four fixed exchanges of list slots that make the starting board from the solved one
    // (slots past the end are left out).
    static constexpr std::array<std::array<int, 2>, 4> kScramble = {{{2, 13}, {7, 14}, {5, 9}, {11, 3}}};
    template <class T> static void ScrambleBoard(std::vector<T>& slots) {
        for (const auto& pair : kScramble)
            if (size_t(pair[0]) < slots.size() && size_t(pair[1]) < slots.size())
                std::swap(slots[size_t(pair[0])], slots[size_t(pair[1])]);
    }
    // A move: the medal in slot `picked` goes onto the empty place in slot `empty` when their cells
    // are joined (`kinds` in slot order); false, and nothing changes, otherwise.
    static bool MoveToEmpty(std::vector<int>& kinds, int picked, int empty);
    // Whether saved indices and cells are ones the board can have: every index once, each cell the
    // slot's own. `why` tells what is wrong.
    static bool IsPlausible(const std::vector<int>& indices, const std::vector<int>& cells, int medals,
                            std::string& why);

    explicit CH3_AquapolisCenterMGTablets(TideAppBase* app);
    ~CH3_AquapolisCenterMGTablets() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;

    // ---- The board ----

    bool IsSolved();
    void ScrambleChips();
    void PlaceChipsHome();
    void SaveChips();
    // Reads the saved board; a damaged one is logged and replaced by the starting board.
    void LoadChips();
    void UpdateTablets(float fadeSeconds);
    void OnWin();
    // A single left click on a medal.
    void OnChipClicked(Chip* chip);

    // ---- State for tests ----

    const std::vector<Chip*>& GetChips() const { return m_chips; }
    const std::vector<AnimSprite*>& GetSymbols() const { return m_symbols; }
    // The kinds in slot order.
    std::vector<int> GetKinds() const;
    // The indices in slot order.
    std::vector<int> GetIndices() const;
    // The medal of that index, or null.
    Chip* FindChip(int index) const;
    // The slot of the empty place, or -1.
    int EmptySlot() const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    int GetPickCount() const { return m_pickCount; }
    static bool IsTabletUsed(int tablet);

private:
    friend class ApplyObj;
    struct Home {
        int kind;
        float x;
        float y;
        int index;
    };
    void PlaceTablet(const std::wstring& item);
    void OpenDoors();
    void ExchangeSlots(int a, int b);
    void SetCellsFromSlots();
    void FadeChipsIn();
    // The list sorted by index, each medal on its home place, none faded.
    void PutChipsHome();

    std::vector<Home> m_homes;
    std::vector<AnimSprite*> m_symbols;
    std::vector<Chip*> m_chips;
    int m_counter = 0;
    int m_pickCount = 0;
    Chip* m_picked = nullptr;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
