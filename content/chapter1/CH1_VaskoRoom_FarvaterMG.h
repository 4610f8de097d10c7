#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The fairway chart in the antagonist's room: a painting puzzle in a box. The paint set laid on the
// tray unlocks it; the brush is dipped into one of four pots (the water jar rinses it) and each of
// the 18 fields of the chart is painted in its own colour (fields 17 and 18 are one field). Nine
// fields carry a piece of the route, shown while the field is right. With every field right the box's
// cover swings open on the minefield map and a billiard ball; the map is opened and taken, and the
// game sends the player back.
//
// The game goes on in its scene after the solution: "GAME_STATE" 4 while the map waits, 1 once it is
// taken. The colours live in "COLOR_FRAME_1" .. "COLOR_FRAME_18".
class CH1_VaskoRoom_FarvaterMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Brush;
    class Frame;

    static constexpr const char* kSceneId = "CH1-VaskoRoom-FarvaterMG";
    static constexpr const char* kBackSceneId = "CH1-VascoRoom";
    static constexpr int kFrameCount = 18;

    // Colour codes.
    enum Colour { kClean = 0, kBlue = 1, kGreen = 2, kRed = 3, kYellow = 4 };

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kPaintSet = L"CH1-PAINT-SET";
    static constexpr const wchar_t* kMapItem = L"CH3-MINEFIELD-MAP";
    static constexpr const wchar_t* kRulesText = L"CH1_VaskoRoom_FarvaterMG_RULES";
    static constexpr const wchar_t* kNeedPaintsText = L"CH1_VaskoRoom_FarvaterMG_NEED_PAINTS";
    static constexpr const char* kInsertSound = "CH1-VascoRoom/insert_paint";
    static constexpr const char* kPaintSound = "CH1-VascoRoom/paint_sector";
    static constexpr const char* kBrushSound = "CH1-VascoRoom/brush_paint";
    static constexpr const char* kBoxSound = "CH1-VascoRoom/open_metal_small_box";
    static constexpr int kHintPaints = 280;
    static constexpr int kHintSolved = 281;
    static constexpr int kHintMap = 282;

    // ---- Saved values ----

    static constexpr const wchar_t* kPaintsSetKey = L"IS_PAINTS_SET";
    static constexpr const wchar_t* kMapShowedKey = L"IS_MAP_SHOWED";
    static std::wstring FrameKey(int number);

    // ---- Named objects ----

    static constexpr const char* kBrushAtRest = "CH1-VaskoRoom-FarvaterMG_brush_a";
    static constexpr const char* kBackGlass = "CH1-VaskoRoom-FarvaterMG_back-glass_f";
    static constexpr const char* kGlass = "CH1-VaskoRoom-FarvaterMG_glass_f";
    static constexpr const char* kCover = "CH1-VaskoRoom-FarvaterMG_ship-cover-close_f";
    static constexpr const char* kMapFolded = "CH1-VaskoRoom-FarvaterMG_CH3-MINEFIELD-MAP_f";
    static constexpr const char* kMapOpen = "CH1-VaskoRoom-FarvaterMG_CH3-MINEFIELD-MAP-open_f";
    static constexpr const char* kBall = "inv_CH3-BILLIARD-BALL_o";
    static constexpr const char* kMapCatcher = "CATHCER_MAP";
    static constexpr const char* kJarCatcher = "CATHCER_BANKA";
    static std::string FramePicture(int number);
    static std::string RoutePicture(int number);

    // ---- Timed events ----

    enum Event {
        kEventSolved = 0,
        kEventOpenBox = 1,
        kEventDone = 2,
        kEventLeave = 3,
        kEventMapTaken = 4,
        kEventRestore = 5,
        kEventBrushSound = 6,
    };

    // ---- The chart's rules ----

    // A pot: its colour, catcher, tassel animation, where the brush's pointer goes, and how long the
    // dip takes until the brush is heard.
    struct Dip {
        int code;
        const char* catcher;
        const char* tassel;
        float x, y;
        float seconds;
    };
    static const std::array<Dip, 4>& Dips();
    // The dip of a colour, or none.
    static const Dip* FindDip(int code);
    static constexpr float kRestX = 449.88f;
    static constexpr float kRestY = 583.0f;
    // The colour a frame (1 .. 18) must have, 0 outside.
    static int TargetColor(int number);
    static bool HasRoute(int number);
    // The frame painted along with `number` (17 and 18 are one field), 0 for the others.
    static int PartnerFrame(int number);
    // Whether every frame has its colour; colours[i] is frame i + 1.
    static bool IsSolved(const std::array<int, kFrameCount>& colours);
    // The tint of a colour code (r, g, b, a).
    static std::array<int, 4> Tint(int code);

    explicit CH1_VaskoRoom_FarvaterMG(TideAppBase* app);
    ~CH1_VaskoRoom_FarvaterMG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;

    // ---- The chart ----

    void CreatePieces();
    void RestoreChartBox();
    void SetToolsActive(bool on);
    void SaveFrames();
    bool IsSolved() const;
    // A frame was pressed: painted with the brush's colour (and its partner), saved, checked.
    void Paint(Frame* frame);
    // The paint set was laid on the tray.
    void PutPaints();

    // ---- State for tests and the pieces ----

    Brush* GetBrush() const { return m_brush; }
    Frame* GetFrame(int number) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    bool IsDipRunning() const { return m_dipRunning; }
    void SetDipRunning(bool running) { m_dipRunning = running; }
    static bool ArePaintsSet();

private:
    void DeletePieces();

    ApplyObj* m_applyObj = nullptr;
    std::vector<Frame*> m_frames;
    Brush* m_brush = nullptr;
    bool m_dipRunning = false;
    bool m_solvedPosted = false;
};

} // namespace Tide
