#pragma once
#include "core/FPoint.h"
#include "scenes/MiniGameSceneBase.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

class AnimSprite;
class MovieObj;
class PickUpObject;
class QuenScene;
class TideAppBase;

// The cube machine of the Aquapolis centre. The decoder lies on its front; once it is taken the cube
// can be set into the machine, and the 26 figures of its face come to light, shuffled. Two figures of
// the same kind (mermaid, fish, octopus) exchange their cells when both are picked; three figures never
// move. With every figure home the machine plays its movie, the grid and the cage show, and the cage
// is taken with an empty hand; a second later the player is back in the centre.
//
// The board is a list of figures in cell order: slot i is cell i, and the figure in slot i stands on
// the home place of cell i. The rules below work on the figures' ids in slot order, so they run
// without a scene.
class CH3_AquapolisCenterMGCube : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Fishka;

    static constexpr const char* kSceneId = "CH3-AquapolisCenterMGCube";
    static constexpr const char* kBackSceneId = "CH3-AquapolisCenter";
    static constexpr int kFigures = 26;
    static constexpr int kShuffleExchanges = 30;
    enum Kind { kMermaid = 0, kFish = 1, kOctopus = 2 };

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kCube = L"CH3-CUBE";
    static constexpr const wchar_t* kDecoder = L"CH3-DECODER";
    static constexpr const wchar_t* kCage = L"CH3-CAGE";
    static constexpr const wchar_t* kRulesText = L"CH3_AQUAPOLIS_CENTER_MG_CUBE_DESCRIPTION";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
    static constexpr const char* kSelectSound = "CH3-AquapolisCenter/select_mg";
    static constexpr const char* kMoveSound = "CH3-AquapolisCenter/move_mg";
    static constexpr const char* kWinBlockSound = "CH3-AquapolisCenter/mg_win_block";
    static constexpr const char* kCubeSound = "CH3-AquapolisCenter/insert_put_stone_on_rock";
    static constexpr const char* kLockedSound = "CH3-AquapolisCenter/click_stone_rock_statue";
    static constexpr int kHintCube = 299;
    static constexpr int kHintDecoder = 300;
    static constexpr int kHintWon = 301;
    static constexpr int kHintCage = 302;

    // ---- Saved values ----

    // Profile bool (not scene-scoped), read by the centre too.
    static constexpr const wchar_t* kDecoderKey = L"isTakeDecoder";
    // Scene ints of list slot `slot`: "FISHKA_POS_ID %d", "FISHKA_POS_X %d", "FISHKA_POS_Y %d".
    static std::wstring FigureKey(const char* value, int slot);

    // ---- Named objects ----

    static constexpr const char* kFishName = "CH3-AquapolisCenterMGCube_iso-fish-right";
    static constexpr const char* kMermaidName = "CH3-AquapolisCenterMGCube_iso-mermaid-left";
    static constexpr const char* kOctopusName = "CH3-AquapolisCenterMGCube_octopus-top";
    static constexpr const char* kDark = "CH3-AquapolisCenterMGCube_dark";
    static constexpr const char* kGrid = "CH3-AquapolisCenterMGCube_back-of-the-grid_f";
    static constexpr const char* kCageNode = "CH3-AquapolisCenterMGCube_cage_f";
    static constexpr const char* kBackground = "CH3-AquapolisCenterMGCube_background_f";
    static constexpr const char* kDecoderPickUp = "inv_CH3-DECODER_o";
    static constexpr const char* kMovie = "VIDEO_FULL";

    enum Event { kEventLeave = 1 };

    // ---- The board's rules ----

    // Figures 2, 12 and 13 never move.
    static bool IsFixed(int id) { return id == 2 || id == 12 || id == 13; }
    // Every slot holds the figure of its own id.
    static bool IsSolvedBoard(const std::vector<int>& slots);
    // The figures in slots a and b exchange their cells when they are of one kind (`kinds` by id);
    // false, and nothing changes, otherwise.
    static bool ExchangeIfSameKind(std::vector<int>& slots, const std::vector<int>& kinds, int a, int b);
    // The shuffle: draws two slots at a time and exchanges the figures there when they move and are
    // of one kind, until kShuffleExchanges exchanges are made (a slot drawn twice counts). The
    // exchanges made, in order. A board without a figure that moves is left as it is.
    static std::vector<std::pair<int, int>> ShuffleBoard(std::vector<int>& slots,
                                                         const std::vector<int>& kinds, std::mt19937& random);
    // Whether a saved order is one the board can have: every id once, each on a slot of its kind,
    // the fixed ones at home. `why` tells what is wrong.
    static bool IsPlausible(const std::vector<int>& slots, const std::vector<int>& kinds, std::string& why);

    // Every shuffle from now on draws from this seed (tests); cleared, the program's generator
    // seeds it.
    static void SetShuffleSeed(uint32_t seed);
    static void ClearShuffleSeed();

    explicit CH3_AquapolisCenterMGCube(TideAppBase* app);
    ~CH3_AquapolisCenterMGCube() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnMovieFinished(MovieObj* movie) override;

    // ---- The board ----

    void ShuffleFigures();
    bool IsSolved() const;
    void SaveFigures();
    // Reads the saved board; a damaged one is logged and replaced by a fresh shuffle.
    void LoadFigures();
    // A single left click on a figure.
    void OnFigureClicked(Fishka* figure);

    // ---- State for tests ----

    // The figures in slot order.
    const std::vector<Fishka*>& GetFigures() const { return m_figures; }
    // The ids in slot order.
    std::vector<int> GetSlots() const;
    // The kind of each id.
    const std::vector<int>& GetKinds() const { return m_kinds; }
    const std::vector<FPoint>& GetHomes() const { return m_homes; }
    // The figure whose home is cell `id`, or null.
    Fishka* FindFigure(int id) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    int GetPickCount() const { return m_pickCount; }

private:
    friend class ApplyObj;
    // The figures in slots a and b exchange their places and slots.
    void ExchangeSlots(int a, int b);
    void SetBoardAlpha(int alpha);
    void FadeBoardIn(float seconds);
    void MakeApplyObj();
    void ApplyCube();
    void TakeCage();
    void SeedRandom();

    std::vector<Fishka*> m_figures;
    std::vector<int> m_kinds;
    std::vector<FPoint> m_homes;
    std::vector<BaseGameObj*> m_extras;
    int m_nextId = 0;
    int m_pickCount = 0;
    ApplyObj* m_applyObj = nullptr;
    std::mt19937 m_random;

    static bool s_seedFixed;
    static uint32_t s_seed;
};

} // namespace Tide
