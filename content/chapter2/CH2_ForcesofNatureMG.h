#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class PickUpObject;
class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The box in the crystal cave. Its latch needs three figurines (gold, silver, copper), put in at the
// lock area in any order and over several visits. Then the latch opens, the tiles inside are shuffled
// and the player takes them off in pairs of the same kind: a tile can be taken when nothing lies on it
// and one of its sides is free. With the last pair gone the inner cover fades and the crystal can be
// taken, which wins the game.
//
// Each tile comes from a node named "CH2-ForcesofNatureMG_pos-" followed by its level, row and column
// ("CH2-ForcesofNatureMG_pos-2-3-12_f": level 2, row 3, column 12). The board's rules work on plain
// records (Tile), so they run without a scene.
class CH2_ForcesofNatureMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Fishka;

    static constexpr const char* kSceneId = "CH2-ForcesofNatureMG";
    static constexpr const char* kBackSceneId = "CH2-CrystalCave";
    static constexpr const char* kTilePrefix = "CH2-ForcesofNatureMG_pos-";
    // The shuffle draws list positions 0..63, so a board has at least this many tiles.
    static constexpr int kMinTiles = 64;
    static constexpr int kKinds = 12;
    static constexpr int kShuffleSeed = 88888;
    static constexpr int kShuffleExchanges = 500;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kGoldMan = L"CH2-GOLD-MAN";
    static constexpr const wchar_t* kSilverMan = L"CH2-SILVER-MAN";
    static constexpr const wchar_t* kCopperMan = L"CH2-COPPER-MAN";
    static constexpr const wchar_t* kCrystalItem = L"CH2-CAVE-CRYSTAL";
    static constexpr const wchar_t* kRulesText = L"CH2_ForcesofNatureMG_DESCRIPTION";
    static constexpr const char* kInsertSound = "CH2-CrystalCave/insert_metal_hard";
    static constexpr const char* kLatchSound = "CH2-CrystalCave/open_mg_majong";
    static constexpr const char* kSelectSound = "CH2-CrystalCave/plastic_select_click";
    static constexpr const char* kRemoveSound = "CH2-CrystalCave/plastic_remove_click";
    static constexpr const char* kLastPairSound = "CH2-CrystalCave/open_wood";
    static constexpr int kHintGoldMan = 194;
    static constexpr int kHintSilverMan = 195;
    static constexpr int kHintCopperMan = 196;
    static constexpr int kHintCrystal = 492;
    static constexpr int kCrystalAchievement = 12;
    static constexpr int kCrystalAchievementMode = 2;

    // ---- Saved values ----

    // Profile ints (not scene-scoped): 1 once the figurine is in its socket.
    static constexpr const wchar_t* kGoldManKey = L"isCrimsonFlowerMgGoldMan";
    static constexpr const wchar_t* kSilverManKey = L"isCrimsonFlowerMgSilverMan";
    static constexpr const wchar_t* kCopperManKey = L"isCrimsonFlowerMgCopperMan";
    // Scene ints of tile `index` (its list position).
    static std::wstring TileKey(const char* value, int index);

    // ---- Named objects ----

    static constexpr const char* kBoxCover = "CH2-CrimsonFlowerMG_box-cover_f";
    static constexpr const char* kLatchVao = "LATCH_VAO";
    static constexpr const char* kGoldManSocket = "CH2-CrimsonFlowerMG_gold-man_f";
    static constexpr const char* kSilverManSocket = "CH2-CrimsonFlowerMG_silver-man_f";
    static constexpr const char* kCopperManSocket = "CH2-CrimsonFlowerMG_copper-man_f";
    static constexpr const char* kInnerCover = "CH2-CrimsonFlowerMG_box-close-patch_f";
    static constexpr const char* kCrystal = "inv_CH2-CAVE-CRYSTAL_o";
    // The picture of tile kind 1..12.
    static std::string KindImage(int kind);

    enum Event { kEventLeave = 0, kEventLoadTiles = 1 };

    // ---- The board's rules ----

    // One tile: what it is, where it lies, whether it is off the board or picked.
    struct Tile {
        int kind = 0;
        int level = 0;
        int row = 0;
        int column = 0;
        int layer = 0;
        float x = 0.0f;
        float y = 0.0f;
        bool removed = false;
        bool selected = false;
    };
    // Reads level, row and column from a tile node's name; false when the name is no tile's or a
    // number lies outside levels 1..3, rows 1..6, columns 1..14.
    static bool ParseTileName(const std::string& name, int& level, int& row, int& column);
    // The tile a node of that level, row and column makes: its kind, layer and the column it is
    // tested with.
    static Tile MakeTile(int level, int row, int column);
    // Nothing that is still on the board lies on tile `i`.
    static bool IsUncovered(const std::vector<Tile>& tiles, size_t i);
    // All tiles left of `i`, or all right of it, are off the board (or there are none).
    static bool IsSideFree(const std::vector<Tile>& tiles, size_t i);
    static bool CanTake(const std::vector<Tile>& tiles, size_t i) {
        return !tiles[i].removed && IsUncovered(tiles, i) && IsSideFree(tiles, i);
    }
    static bool AllRemoved(const std::vector<Tile>& tiles);
    // The fixed shuffle: tiles of the same level exchange places, the same way every time.
    static void Shuffle(std::vector<Tile>& tiles);
    // Whether saved tiles describe a board these tiles can make: every tile keeps its level, the
    // places are those of the scene file, each taken once, and each kind has an even number off
    // the board. `why` tells what is wrong.
    static bool IsPlausible(const std::vector<Tile>& original, const std::vector<Tile>& saved,
                            std::string& why);

    explicit CH2_ForcesofNatureMG(TideAppBase* app);
    ~CH2_ForcesofNatureMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;

    // ---- The board ----

    bool AllTilesRemoved() const { return AllRemoved(m_board); }
    void SaveTiles();
    // Reads the saved board; a damaged one is logged and replaced by a fresh shuffle.
    void LoadTiles();
    void ShuffleTiles();
    void RestoreTiles();
    void HideInsertedFigures();
    // A single left click on tile `index`.
    void OnTileClicked(int index);

    // ---- State for tests ----

    const std::vector<Tile>& GetBoard() const { return m_board; }
    const std::vector<Fishka*>& GetTiles() const { return m_tiles; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    int GetSelectedCount() const { return m_selectedCount; }

private:
    friend class ApplyObj;
    // Puts the tiles' pictures where the board says.
    void ShowBoard();
    void PutIn(const std::wstring& item);
    bool AllFiguresIn() const;
    void OpenLatch();
    void RevealCrystal();

    std::vector<Fishka*> m_tiles;
    std::vector<Tile> m_board;
    // The board as the scene file lays it out.
    std::vector<Tile> m_original;
    int m_selectedCount = 0;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
