#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search in the fisherman's room. Two of its objects are out of reach at first: the bull figure
// sits behind a patch until the bell is hung on it, and the photo lies behind a picture until the
// flat iron knocks the picture aside. The bell frees the bull at once (its patch fades away while
// the picture is locked for half a second); the flat iron plays the picture's animation and the
// step counts only when it has ended, so a scene left meanwhile comes back with the flat iron at its
// place. The reward is the jack.
//
// Saved (scene-scoped): "IS_BELL_USED" at the drop; "IS_FLATIRON_USED" and "IS_FLATIRON_VAO_USED"
// together when the picture's animation has ended.
class CH1_FishermanRoom_HO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH1-FishermanRoomHO";
    static constexpr const char* kBackSceneId = "CH1-FishermanRoom";
    static constexpr const char* kRewardItem = "CH1-JACK";

    // ---- Saved state ----

    static constexpr const wchar_t* kBellUsedKey = L"IS_BELL_USED";
    static constexpr const wchar_t* kFlatironUsedKey = L"IS_FLATIRON_USED";
    static constexpr const wchar_t* kFlatironVaoKey = L"IS_FLATIRON_VAO_USED";

    // ---- Scene objects ----

    static constexpr const char* kBull = "CH1-FishermanRoomHO_bull_o";
    static constexpr const char* kPhoto = "CH1-FishermanRoomHO_photo_o";
    static constexpr const char* kFlatiron = "CH1-FishermanRoomHO_flatiron_a";
    static constexpr const char* kFlatironShadow = "CH1-FishermanRoomHO_flatiron_s";
    static constexpr const char* kBell = "CH1-FishermanRoomHO_bell-for-bull_a";
    static constexpr const char* kPictureTarget = "CATHCER_PICTURE_TARGET";
    static constexpr const char* kBullTarget = "CATHCER_BULL_TARGET";
    static constexpr const char* kBullPatch = "CH1-FishermanRoomHO_bull-patch_f";
    static constexpr const char* kPictureVao = "VAO_PICTURE";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kBellSound = "CH1-FishermanRoom/move_metal_latch";
    static constexpr const char* kFlatironSound = "CH1-FishermanRoom/latch_iron";
    static constexpr const wchar_t* kBellText = L"BB_CH1-FishermanRoomHO_bell";
    static constexpr const wchar_t* kFlatironText = L"BB_CH1-FishermanRoomHO_flatiron";
    // Named without its extension; the music layer finds the file.
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_home";

    // ---- Fixed hint points ----

    static constexpr float kBullPointX = 978.0f, kBullPointY = 150.0f;
    static constexpr float kBellPointX = 512.0f, kBellPointY = 158.0f;
    static constexpr float kFlatironPointX = 321.0f, kFlatironPointY = 624.0f;
    static constexpr float kPicturePointX = 229.65f, kPicturePointY = 117.0f;
    static constexpr float kPhotoPointX = 338.0f, kPhotoPointY = 166.0f;

    static constexpr float kStepFade = 0.5f;

    CH1_FishermanRoom_HO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the scene with its back scene and its list of objects to find.
    static QuenScene* Create(TideAppBase* app);
    // The twelve objects to find, the reward's object first.
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    // The base search, the ambient, the flat iron and the bell, and both steps restored at once.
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

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);

    DreamInteractiveObjExt* m_bell = nullptr;
    DreamInteractiveObjExt* m_flatiron = nullptr;
};

} // namespace Tide
