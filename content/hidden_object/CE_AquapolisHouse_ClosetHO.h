#pragma once
#include "content/hidden_object/BellAndFlatironSearch.h"

#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// The search in the closet of the Aquapolis house. It works as the fisherman's room does
// (BellAndFlatironSearch): the bell hung on the bull figure frees it, and the flat iron knocks a
// picture aside and frees the float behind it. The bull's own line speaks in every difficulty mode.
// No ambience of its own. The reward is the valve.
class CE_AquapolisHouse_ClosetHO : public BellAndFlatironSearch {
public:
    static constexpr const char* kSceneId = "CE-AquapolisHouse-ClosetHO";
    static constexpr const char* kBackSceneId = "CE-AquapolisHouse";
    static constexpr const char* kRewardItem = "CE-VALVE";

    // ---- Scene objects ----

    static constexpr const char* kBull = "CE-AquapolisHouse-ClosetHO_bull-with-bell_o";
    static constexpr const char* kFloat = "CE-AquapolisHouse-ClosetHO_float_o";
    static constexpr const char* kFlatiron = "CE-AquapolisHouse-ClosetHO_flatiron_a";
    static constexpr const char* kFlatironShadow = "CE-AquapolisHouse-ClosetHO_flaitron-with-shadow_s";
    static constexpr const char* kBell = "CE-AquapolisHouse-ClosetHO_bell-for-bull_a";
    static constexpr const char* kPictureTarget = "CATCHER_PICTURE";
    static constexpr const char* kBullTarget = "CATCHER_BULL";
    static constexpr const char* kBullWithoutBell = "CE-AquapolisHouse-ClosetHO_bull-without-bell_f";
    static constexpr const char* kPictureVao = "VAO_PICTURE";

    // ---- Texts ----

    static constexpr const wchar_t* kBellText = L"BB_CE-AquapolisHouse-ClosetHO_bell";
    static constexpr const wchar_t* kFlatironText = L"BB_CE-AquapolisHouse-ClosetHO_flatiron";

    // ---- Fixed hint points ----

    static constexpr float kBellPointX = 772.71f, kBellPointY = 164.0f;
    static constexpr float kBullPointX = 305.88f, kBullPointY = 138.0f;
    static constexpr float kPicturePointX = 1047.53f, kPicturePointY = 142.0f;
    static constexpr float kFlatironPointX = 959.06f, kFlatironPointY = 582.0f;
    static constexpr float kFloatPointX = 936.47f, kFloatPointY = 155.0f;

    CE_AquapolisHouse_ClosetHO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the scene with its back scene and its list of objects to find.
    static QuenScene* Create(TideAppBase* app);
    // The twelve objects to find, the reward's object first.
    static const std::vector<std::string>& FindList();
};

} // namespace Tide
