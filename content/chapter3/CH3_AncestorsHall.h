#pragma once
#include "scenes/KeySceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// The ancestors' hall, behind the tablet doors of the Aquapolis centre. Four close-ups: the water
// basin that fills the empty projector lens; the scrolls, where the complete decoder lights up the
// column's code; the column, whose eight symbols pressed in that code's order open it for the
// source cap; and the memory storage, whose flaps the lever plate opens for the memory card and a
// pearl. The ancestors' table is a search of its own.
//
// Nothing is kept in memory but the open column's chips and the order they were pressed in: the
// saved values rebuild every place through its restore routine at every entry.
class CH3_AncestorsHall : public KeySceneBase {
public:
    class Chip;

    static constexpr const char* kSceneId = "CH3-AncestorsHall";
    static constexpr const char* kBackSceneId = "CH3-AquapolisCenter";
    static constexpr const char* kSearchId = "CH3-AncestorsHall-TableHO";
    static constexpr const char* kWaterCloseUp = "CH3-Ancestors-hall-CU-water";
    static constexpr const char* kScrollsCloseUp = "CH3-Ancestors-hall-CU-scrolls";
    static constexpr const char* kColumnCloseUp = "CH3-Ancestors-hall-CU-column";
    static constexpr const char* kStorageCloseUp = "CH3-Ancestors-hall-CU-Memory-storage";
    // The part of a node name that makes it one of the column's chips.
    static constexpr const char* kChipNode = "CH3-Ancestors-hall-CU-column_symbol-";

    // ---- Saved state (scene values) ----
    static constexpr const wchar_t* kLensKey = L"isUseLens";
    static constexpr const wchar_t* kDecoderKey = L"isUseDecoder";
    static constexpr const wchar_t* kWinKey = L"isWinPos";
    static constexpr const wchar_t* kCapTakenKey = L"isTakeSource";
    static constexpr const wchar_t* kLeverKey = L"isUseCrutilka";
    static constexpr const wchar_t* kCardTakenKey = L"isTakeMemory";
    static constexpr const wchar_t* kPearlTakenKey = L"isTakePearl";
    static constexpr const char* kChipClickedFormat = "CHIP_CLICK %d";
    static constexpr const char* kClickFormat = "TYPE %d";
    static constexpr const wchar_t* kClickCountKey = L"TYPE_SIZE";

    // ---- Items ----
    static constexpr const wchar_t* kEmptyLens = L"CH3-EMPTY-PROJECTOR-LENS";
    static constexpr const wchar_t* kLens = L"CH3-LENS";
    static constexpr const wchar_t* kDecoder = L"CH3-DECODER";
    static constexpr const wchar_t* kPlate = L"CH3-PLATE";
    static constexpr const wchar_t* kSourceCap = L"CH3-SOURCE-CAP";
    static constexpr const wchar_t* kMemoryCard = L"CH3-MEMORY-CARD";

    // ---- Hint actions ----
    static constexpr int kHintDecoder = 257;
    static constexpr int kHintLens = 258;
    static constexpr int kHintPlate = 259;
    static constexpr int kHintCard = 260;
    static constexpr int kHintColumn = 261;
    static constexpr int kHintCap = 262;
    static constexpr int kHintSearch = 263;

    static constexpr int kScrollsNote = 38;
    static constexpr int kDecoderNote = 43;

    // The chip numbers in the order that opens the column.
    static constexpr int kCode[8] = {7, 0, 5, 1, 4, 3, 2, 6};

    CH3_AncestorsHall(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    BaseGameObj* CreateObjectEx(const std::string& objectName, const SceneNodeRecord& node) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnImagePlayerFinished(ImagePlayer* player) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;

    // A chip of the open column was pressed.
    void OnChipClicked(Chip* chip);

    // ---- Restore routines ----

    void RestoreMainView();
    void RestoreColumnCloseUp(float fade);
    void RestoreStorageCloseUp(float fade);
    void RestoreScrollsCloseUp(float fade);

    // ---- State for tests ----

    const std::vector<Chip*>& GetChips() const { return m_chips; }
    const std::vector<int>& GetClicks() const { return m_clicks; }

private:
    void SaveChipState();
    void LoadChipState();
    void HideHeld();
    void ShowHeld();
    void ConsumeHeld();
    void Give(const wchar_t* item);
    void LensFilled();
    void LeverTurned();

    // The open column's chips (owned by its close-up) and the chip numbers of the current attempt.
    std::vector<Chip*> m_chips;
    std::vector<int> m_clicks;
};

} // namespace Tide
