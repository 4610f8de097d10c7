#pragma once
#include "scenes/DynamicHidenScene.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The search behind the showcase's planks in the city outskirts: a chain of nine steps, each found
// object used on a spot of the picture whose animation brings out the next. The scoop takes sand,
// the sand lights the bottle and frees the scissors, the scissors cut out a magic stick, the stick
// on the balloon and hat brings out paint, the paint on the scales a brush, the brush mixed with the
// paint paints the cufflinks, and the raven trades them for the gold, which completes the search
// with the gold cufflinks as its reward.
//
// Each step animation's end is kept as a scene bool; RestoreState shows the picture the bools and
// the steps' saved states describe, at every entry and after some steps.
class CH1_CityOutskirts_DHO : public DynamicHidenScene {
public:
    static constexpr const char* kSceneId = "CH1-CityOutskirts-HO";
    static constexpr const char* kBackSceneId = "CH1-CityOutskirts";
    static constexpr const char* kRewardItem = "CH1-GOLD-CUFFLINKS";

    // The steps, in the order of the panel.
    static constexpr const char* kTakeScoop = "CH1-CityOutskirts-HO_TakeScoop";
    static constexpr const char* kScopeTakeSand = "CH1-CityOutskirts-HO_ScopeTakeSand";
    static constexpr const char* kTakeScissors = "CH1-CityOutskirts-HO_TakeScissors";
    static constexpr const char* kTakeMagicStick = "CH1-CityOutskirts-HO_TakeMagicStick";
    static constexpr const char* kTakePaint = "CH1-CityOutskirts-HO_TakePaint";
    static constexpr const char* kTakeBrush = "CH1-CityOutskirts-HO_TakeBrush";
    static constexpr const char* kBrushPaint = "CH1-CityOutskirts-HO_BrushPaint";
    static constexpr const char* kPaintCufflinks = "CH1-CityOutskirts-HO_PaintCufflinks";
    static constexpr const char* kTakeGold = "CH1-CityOutskirts-HO_TakeGold";

    // The spots the steps are used on.
    static constexpr const char* kSandCatcher = "CH1-CityOutskirts-HO_ScopeTakeSand_c";
    static constexpr const char* kBottleCatcher = "CH1-CityOutskirts-HO_SandToBottle_c";
    static constexpr const char* kCutCatcher = "CH1-CityOutskirts-HO_ScissorsCut_c";
    static constexpr const char* kBalloonCatcher = "CH1-CityOutskirts-HO_ShowPaint_c";
    static constexpr const char* kScalesCatcher = "CH1-CityOutskirts-HO_ShowBrush_c";
    static constexpr const char* kMixCatcher = "CH1-CityOutskirts-HO_BrushPaint_c";
    static constexpr const char* kCufflinksCatcher = "CH1-CityOutskirts-HO_PaintCufflinks_c";
    static constexpr const char* kRavenCatcher = "CH1-CityOutskirts-HO_TakeGold_c";

    // The scene bools: the end of each step's animation.
    static constexpr const wchar_t* kSandScopeKey = L"IsSandScope";
    static constexpr const wchar_t* kScissorsKey = L"IsScissors";
    static constexpr const wchar_t* kMagicStickKey = L"IsMagicStick";
    static constexpr const wchar_t* kTakePaintKey = L"IsTakePaint";
    static constexpr const wchar_t* kTakeBrushKey = L"IsTakeBrush";
    static constexpr const wchar_t* kBrushPaintKey = L"IsBrushPaint";
    static constexpr const wchar_t* kPaintCufflinksKey = L"IsPaintCufflinks";
    static constexpr const wchar_t* kTakeGoldKey = L"IsTakeGold";

    // The scene's own events.
    static constexpr int kBottleLightEvent = 0;
    static constexpr int kBottleLightOffEvent = 1;

    CH1_CityOutskirts_DHO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the back scene, the steps and the reward of the scene table.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherUsed(const std::string& catcherName) override;
    // A spot clicked with an empty hand while its object waits in the panel: the line asking for it.
    void OnObjectNeeded(const std::string& catcherName) override;
    // The sand in the scoop sparkles while it is held.
    void OnObjectSelected(DynamicObject* object) override;
    void OnObjectDeselected(DynamicObject* object) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // Brings the picture in line with the step bools; `fadeTime` for the few fades it makes.
    void RestoreState(float fadeTime);

private:
    bool Flag(const wchar_t* key) const;
    void HideAtOnce(const std::string& name);
    void SetAlphaOf(const std::string& name, int alpha);
};

} // namespace Tide
