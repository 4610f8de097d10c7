#pragma once
#include "core/FPoint.h"
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>

namespace Tide {

class DreamInteractiveObjExt;
class TideAppBase;

// The search in which two of the objects are out of reach at first: a bull figure stands behind a
// cover until a bell is hung on it, and another object lies behind a picture until a flat iron
// knocks the picture aside. The bell frees the bull at once (its cover fades while the picture is
// locked for half a second); the flat iron plays the picture's animation and the step counts only
// when it has ended, so a scene left meanwhile comes back with the flat iron at its place. The
// fisherman's room and the closet of the Aquapolis house are such searches, each with its own
// names, lines and hint points.
//
// Saved (scene-scoped): "IS_BELL_USED" at the drop; "IS_FLATIRON_USED" and "IS_FLATIRON_VAO_USED"
// together when the picture's animation has ended.
class BellAndFlatironSearch : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const wchar_t* kBellUsedKey = L"IS_BELL_USED";
    static constexpr const wchar_t* kFlatironUsedKey = L"IS_FLATIRON_USED";
    static constexpr const wchar_t* kFlatironVaoKey = L"IS_FLATIRON_VAO_USED";
    static constexpr const char* kBellSound = "CH1-FishermanRoom/move_metal_latch";
    static constexpr const char* kFlatironSound = "CH1-FishermanRoom/latch_iron";
    static constexpr float kStepFade = 0.5f;

    // Where a hint about a blocked object points: before its step, at the place of the tool (the
    // sparkles flying to the step's target); after it, at the freed object.
    struct HintPoints {
        FPoint before;
        FPoint effect;
        FPoint after;
    };
    // The names of one such search.
    struct Layout {
        const char* bull;           // the findable bull, blocked until the bell is hung
        const char* hidden;         // the findable object behind the picture
        const char* flatiron;       // the flat iron's picture
        const char* flatironShadow; // its shadow, or null
        const char* bell;           // the bell's picture (it has no shadow)
        const char* pictureTarget;  // the flat iron's target
        const char* bullTarget;     // the bell's target
        const char* bullCover;      // what covers the bull until the bell is hung
        const char* pictureVao;     // the picture knocked aside
        const wchar_t* bellText;
        const wchar_t* flatironText;
        // The bull's line shows in every difficulty mode; otherwise it follows the wrong-item rule.
        bool bellTextAlways;
        HintPoints bullHint;
        HintPoints hiddenHint;
    };

    BellAndFlatironSearch(TideAppBase* app, const std::string& backSceneId, const Layout& layout);

    // ---- Overrides ----

    // The base search, the flat iron and the bell, and both steps restored at once.
    void InitScene() override;
    // A blocked object picked points the way to free it.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    // A target clicked without its tool speaks its line.
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps (the scene start with fade 0, the live action with a short fade) ----

    void RestoreBell(float fadeTime);
    void RestoreFlatiron(float fadeTime);

    DreamInteractiveObjExt* GetBell() const { return m_bell; }
    DreamInteractiveObjExt* GetFlatiron() const { return m_flatiron; }
    const Layout& GetLayout() const { return m_layout; }

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);

    Layout m_layout;
    DreamInteractiveObjExt* m_bell = nullptr;
    DreamInteractiveObjExt* m_flatiron = nullptr;
};

} // namespace Tide
