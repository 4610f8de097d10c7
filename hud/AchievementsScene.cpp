/*
 * Shows the achievements as places in one painted picture, each place tied to a counter and a
 * threshold. The constructor switches the profile to the achievement save slot, loads the
 * resources, then adds lights, background, the places with their two sprites each, and the grass.
 * The earlier slot is remembered and must be put back exactly once, either when the leave event
 * arrives or, failing that, in the destructor. The leave event also names the main menu as the
 * next screen and starts the fade-out.
 */
#include "hud/AchievementsScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/QuenApp.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsSceneAchieveHint.h"
#include "hud/AchievementsSceneAchieveObj.h"
#include "hud/AchievementsSceneExitBtn.h"
#include "scenes/SceneLightMap.h"
#include "scenes/ShadowSceneWidget.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

// The level to which this code adds its sprites, lights and grass.
constexpr int kWorld = 0;
constexpr int kLeavingGuiLevel = 3;
// Milliseconds, unlike the pop-up's fade times, which are in seconds.
constexpr float kLeaveFadeMs = 600.0f;
constexpr float kLeaveDelayMs = 100.0f;
// The warning in AddGrass spells this name out again, so the two must be changed together.
const wchar_t* const kGrassAnimation = L"achieve_Trava";

} // namespace

// The table is built at the first call and shared by every later one, so the returned reference
// stays valid. It holds 22 places: the 23 pairs of AchievementThresholds less counter 2. Rows name
// the threshold itself and not the tier: the place for tier 1 of counter 4 is written {4, 3}. Each
// counter and threshold should match a pair there, because a counter is only reported as earned
// when it hits one of those values.
const std::vector<AchievementsScene::Entry>& AchievementsScene::Entries() {
    // Counter 2 (all achievements) has no place of its own.
    static const std::vector<Entry> entries = {
        {0,
         1,
         L"TT_ACHIEVE_COLLECTED_ALL_HIDDEN_ITEMS",
         {L"IMAGE_Achivments_turtles-02_f", 1072, 415, 394, 324, 27},
         {L"IMAGE_Achivments_turtles-01_f", 1084, 439, 310, 196, 27}},
        {1,
         1,
         L"TT_ACHIEVE_COMPLETE_SE",
         {L"IMAGE_Achivments_done-SE-02_f", 270, 500, 326, 288, 27},
         {L"IMAGE_Achivments_done-SE-01_f", 270, 505, 246, 204, 27}},
        {3,
         1,
         L"TT_ACHIEVE_COMPLETE_CE",
         {L"IMAGE_Achivments_done-CE-02_f", 711, 485, 192, 140, 27},
         {L"IMAGE_Achivments_done-CE-01_f", 710, 482, 226, 166, 27}},
        {5,
         1,
         L"TT_ACHIEVE_COMPLETE_GAME",
         {L"IMAGE_Achivments_done-CE-SE-02_f", 460, 543, 160, 116, 28},
         {L"IMAGE_Achivments_done-CE-SE-01_f", 456, 540, 180, 136, 28}},
        {7,
         1,
         L"TT_ACHIEVE_FRIENDS_WITH_DOLPHINS",
         {L"IMAGE_Achivments_friendship-dolphin-02_f", 824, 206, 140, 294, 28},
         {L"IMAGE_Achivments_friendship-dolphin-01_f", 824, 198, 172, 314, 28}},
        {8,
         1,
         L"TT_ACHIEVE_DOLORES_REMEMBERED",
         {L"IMAGE_Achivments_remember-Dolores-02_f", 546, 429, 114, 120, 27},
         {L"IMAGE_Achivments_remember-Dolores-01_f", 534, 416, 114, 128, 27}},
        {9,
         1,
         L"TT_ACHIEVE_REMEMBER_VASCO",
         {L"IMAGE_Achivments_rememberVasco-02_f", 392, 133, 418, 266, 28},
         {L"IMAGE_Achivments_rememberVasco-01_f", 383, 98, 294, 196, 28}},
        {10,
         1,
         L"TT_ACHIEVE_GOT_SCARLET_FLOWER",
         {L"IMAGE_Achivments_found-flower-02_f", 625, 706, 196, 124, 25},
         {L"IMAGE_Achivments_found-flower-01_f", 630, 699, 132, 138, 25}},
        {11,
         1,
         L"TT_ACHIEVE_CREATED_DOLPHIN_WHISTLE",
         {L"IMAGE_Achivments_create-whistle-02_f", 337, 369, 214, 220, 28},
         {L"IMAGE_Achivments_create-whistle-01_f", 358, 386, 106, 142, 28}},
        {12,
         1,
         L"TT_ACHIEVE_GET_CRYSTAL",
         {L"IMAGE_Achivments_found-crystall-02_f", 642, 360, 404, 348, 27},
         {L"IMAGE_Achivments_found-crystall-01_f", 647, 365, 236, 140, 27}},
        {13,
         1,
         L"TT_ACHIEVE_REMEMBERED_BALTHAZAR",
         {L"IMAGE_Achivments_remember-Baltazar-02_f", 855, 366, 270, 260, 27},
         {L"IMAGE_Achivments_remember-Baltazar-01_f", 832, 362, 234, 250, 27}},
        {14,
         1,
         L"TT_ACHIEVE_REPAIRED_SOURCE",
         {L"IMAGE_Achivments_clean-spring-02_f", 235, 347, 316, 462, 27},
         {L"IMAGE_Achivments_clean-spring-01_f", 207, 355, 138, 400, 27}},
        {15,
         1,
         L"TT_ACHIEVE_DOLORES_SAVED",
         {L"IMAGE_Achivments_rescue-Dolores-02_f", 1075, 555, 150, 156, 27},
         {L"IMAGE_Achivments_rescue-Dolores-01_f", 1076, 536, 116, 152, 27}},
        {16,
         1,
         L"TT_ACHIEVE_VASCO_DEFEATED",
         {L"IMAGE_Achivments_win-Vasco-02_f", 1025, 268, 170, 140, 28},
         {L"IMAGE_Achivments_win-Vasco-01_f", 1014, 267, 176, 166, 28}},
        {4,
         1,
         L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_1",
         {L"IMAGE_Achivments_HO-noSkip-02_f", 671, 645, 172, 224, 27},
         {L"IMAGE_Achivments_HO-noSkip-01_f", 663, 607, 186, 180, 27}},
        {4,
         3,
         L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_3",
         {L"IMAGE_Achivments_3-HO-noSkip-02_f", 913, 544, 256, 254, 27},
         {L"IMAGE_Achivments_3-HO-noSkip-01_f", 883, 521, 228, 242, 27}},
        {4,
         5,
         L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_5",
         {L"IMAGE_Achivments_5-HO-noSkip-02_f", 783, 608, 280, 216, 27},
         {L"IMAGE_Achivments_5-HO-noSkip-01_f", 802, 613, 216, 148, 27}},
        {4,
         10,
         L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_10",
         {L"IMAGE_Achivments_10-HO-noSkip-02_f", 844, 689, 216, 128, 27},
         {L"IMAGE_Achivments_10-HO-noSkip-01_f", 838, 681, 234, 146, 27}},
        {6,
         1,
         L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_1",
         {L"IMAGE_Achivments_MG-noSkip-02_f", 360, 244, 42, 42, 28},
         {L"IMAGE_Achivments_MG-noSkip-01_f", 361, 243, 74, 74, 28}},
        {6,
         3,
         L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_3",
         {L"IMAGE_Achivments_3-MG-noSkip-02_f", 396, 218, 42, 42, 28},
         {L"IMAGE_Achivments_3-MG-noSkip-01_f", 397, 215, 62, 62, 28}},
        {6,
         5,
         L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_5",
         {L"IMAGE_Achivments_5-MG-noSkip-02_f", 442, 246, 40, 38, 28},
         {L"IMAGE_Achivments_5-MG-noSkip-01_f", 443, 245, 72, 70, 28}},
        {6,
         10,
         L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_10",
         {L"IMAGE_Achivments_10-MG-noSkip-02_f", 479, 224, 38, 34, 28},
         {L"IMAGE_Achivments_10-MG-noSkip-01_f", 479, 223, 70, 68, 28}},
    };
    return entries;
}

// ---- Construction ----

AchievementsScene::AchievementsScene(QuenApp* app) : XmlScene(app) {
    // The counters live in save slot 2.
    m_previousSaveSlot = Profile::GetInstance()->GetSaveSlot();
    // The old slot has to be read before this switch, or there would be nothing to go back to.
    // While slot 2 is current, AchievementThresholds reads counters directly, without switching
    // there and back each time.
    SetSaveSlot(AchievementThresholds::kAchievementSlot);

    // Comes before the sprites that name their images. Without a resource manager the load is
    // skipped and the scene is still built.
    if (ResourceManager* resources = AppServices::GetResourceManager()) resources->LoadResources(L"achieve");
    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);

    m_hint = new AchieveHint(this);
    m_exitButton = new ExitBtn(this);

    // Positions are centres: 203, 134 with 406 x 268 starts exactly at the top left corner of the
    // screen. The lights come in two overlapping pairs, on layers 8 and 9.
    AddSceneLightMap(L"IMAGE_Achivments_normal-shine-1_lm2", 203, 134, 406, 268, 8);
    AddSceneLightMap(L"IMAGE_Achivments_normal-hine-2_lm2", 199, 139, 398, 278, 8);
    AddSceneLightMap(L"IMAGE_Achivments_normal-light-1_lm2", 581, 110, 496, 220, 9);
    AddSceneLightMap(L"IMAGE_Achivments_normal-ight-2_lm2", 557, 111, 512, 222, 9);

    // Centred at 640, 384 with 1280 x 768, so it fills the design space. Its layer, 30, is the
    // highest number used here; the grass has 29, the achievement pictures 25 to 28 and the lights
    // 8 and 9.
    AddSceneSprite(Picture{L"IMAGE_Achivments_background_f", 640, 384, 1280, 768, 30});

    // Each place is an object without a picture of its own here; its two sprites are ordinary
    // scene sprites handed to it through SetImages.
    for (const Entry& entry : Entries()) {
        auto* place = new AchieveObj(this, entry.counter, entry.threshold, entry.textKey);
        AddAchieveObj(place);
        // Both sprites go into the scene whether or not the achievement is earned, so the table
        // row alone fixes their position, size and layer.
        Sprite* earned = AddSceneSprite(entry.earned);
        Sprite* hover = AddSceneSprite(entry.hover);
        place->SetImages(earned, hover);
    }

    AddGrass();
    AddSceneSprite(Picture{L"IMAGE_Achivments_vao-patch1_f", 672, 286, 108, 164, 28});
    AddSceneSprite(Picture{L"IMAGE_Achivments_vao-patch2_f", 230, 302, 144, 126, 28});

    // Runs as a separate pass once every place has its sprites, so that no place is asked for its
    // look before SetImages.
    for (AchieveObj* place : m_entries)
        place->UpdateLook(false, 0.0f);
}

AchievementsScene::~AchievementsScene() {
    // A screen closed some other way (the game quitting) still leaves the player's slot as it was.
    RestoreSaveSlot();
}

// The list keeps the order of the table and is what the constructor walks for the first look.
void AchievementsScene::AddAchieveObj(AchieveObj* entry) {
    m_entries.push_back(entry);
}

// Returns the sprite so that a place can be given it; the background and the patches ignore the
// result.
Sprite* AchievementsScene::AddSceneSprite(const Picture& picture) {
    auto* sprite = new Sprite(this);
    sprite->SetImage(picture.id);
    sprite->SetPosition(picture.x, picture.y);
    sprite->SetSize(picture.width, picture.height);
    sprite->SetLayer(picture.layer);
    AddToRender(sprite, kWorld);
    return sprite;
}

// The counterpart of AddSceneSprite for glowing pictures: additive, with the same flicker settings
// for every light. Start comes last, after the light is set up and added to the scene.
void AchievementsScene::AddSceneLightMap(const wchar_t* imageId, float x, float y, float width, float height,
                                         int layer) {
    auto* light = new SceneLightMap(this);
    light->SetImage(imageId);
    light->mAdditive = true;
    light->SetPosition(x, y);
    light->SetSize(width, height);
    light->SetLayer(layer);
    light->SetRegularFlicker(128, 250, 0.9f, 0.7f);
    AddToRender(light, kWorld);
    light->Start();
}

void AchievementsScene::AddGrass() {
    // Without the animation in the tree the screen goes on without its grass.
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    // The manager is tested first, so the lookup is never made through a null pointer. Both
    // failures end in the same warning, even when it is the manager that is missing.
    if (manager == nullptr || manager->PeekAnimation(kGrassAnimation) == nullptr) {
        logMessage(
            "Tide::AchievementsScene : WARNING : vertex animation \"achieve_Trava\" not found; the screen "
            "has no grass.");
        return;
    }
    auto* grass = new VertexAnimObj(this);
    grass->SetLayer(29);
    grass->SetVertexAnimationName(kGrassAnimation);
    grass->SetLoop(true);
    // Follows SetVertexAnimationName, because the object is fitted to the animation named there.
    // No position or size is given by hand, unlike for the sprites.
    grass->FitToAnimation();
    AddToRender(grass, kWorld);
    grass->PlayAnimation(0.0f);
}

// ---- Leaving ----

void AchievementsScene::RestoreSaveSlot() {
    // Entering from slot 0, the constructor switches to 2 and the leave event back to 0; the
    // destructor's later call then stops here. Without the flag it would force slot 0 again even
    // if another slot had been chosen in the meantime.
    if (m_slotRestored) return;
    m_slotRestored = true;
    // Coming from slot 2 itself, or finding the old slot already current, needs no switch.
    if (Profile::GetInstance()->GetSaveSlot() != m_previousSaveSlot) SetSaveSlot(m_previousSaveSlot);
}

void AchievementsScene::OnEvent(int id) {
    if (id != kLeaveEvent) return;
    // Done at the start of leaving and not left to the destructor, so the player's own slot is
    // already current when the next screen is requested and during the fade.
    RestoreSaveSlot();
    // Without the game services no next screen is set, but the level change and the fade still
    // run.
    if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenMainMenu, false);
    // Moves the scene's GUI level away from 0, where the pictures were added, for the time of the
    // fade.
    SetGuiLevel(kLeavingGuiLevel);
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, this, nullptr, kLeaveFadeMs, kLeaveDelayMs);
}

} // namespace Tide
