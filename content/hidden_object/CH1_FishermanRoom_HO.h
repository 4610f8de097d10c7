#pragma once
#include "content/hidden_object/BellAndFlatironSearch.h"

#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// The search in the fisherman's room. Two of its objects are out of reach at first: the bull figure
// sits behind a patch until the bell is hung on it, and the photo lies behind a picture until the
// flat iron knocks the picture aside (the mechanism of BellAndFlatironSearch). The room plays its
// home ambience. The reward is the jack.
class CH1_FishermanRoom_HO : public BellAndFlatironSearch {
public:
    static constexpr const char* kSceneId = "CH1-FishermanRoomHO";
    static constexpr const char* kBackSceneId = "CH1-FishermanRoom";
    static constexpr const char* kRewardItem = "CH1-JACK";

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

    // ---- Texts, ambient ----

    static constexpr const wchar_t* kBellText = L"BB_CH1-FishermanRoomHO_bell";
    static constexpr const wchar_t* kFlatironText = L"BB_CH1-FishermanRoomHO_flatiron";
    // Named without its extension; the music layer finds the file.
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_home";

    // ---- Fixed hint points ----

    static constexpr float kBullPointX = 978.0f, kBullPointY = 150.0f;
    static constexpr float kBellPointX = 512.0f, kBellPointY = 158.0f;
    static constexpr float kFlatironPointX = 321.0f, kFlatironPointY = 589.0f;
    static constexpr float kPicturePointX = 229.65f, kPicturePointY = 117.0f;
    static constexpr float kPhotoPointX = 338.0f, kPhotoPointY = 166.0f;

    CH1_FishermanRoom_HO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the scene with its back scene and its list of objects to find.
    static QuenScene* Create(TideAppBase* app);
    // The twelve objects to find, the reward's object first.
    static const std::vector<std::string>& FindList();

    // The shared search, then the ambient.
    void InitScene() override;
};

} // namespace Tide
