/*
 * Runs the credits screen: a fixed backdrop with lamps, bubbles and figures, over which a long
 * column of logos and texts rolls upwards. The constructor builds everything, attaches the entries
 * to one invisible anchor and posts two events, one that starts the roll and one that ends the
 * screen after kRollSeconds. Only the anchor is moved; the entries follow it. Every way out goes
 * through kFadeOutEvent in OnEvent, where m_leaving lets the exit happen once.
 */
#include "menus/CreditsScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "menus/CreditsSceneExitBtn.h"
#include "menus/CreditsSceneTitleCloud.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneLightMap.h"
#include "scenes/ShadowSceneWidget.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <utility>

namespace Tide {

namespace {

constexpr int kCreditsWorld = 0;
constexpr int kCreditsLeavingGuiLevel = 3;
constexpr float kLeaveFadeMs = 600.0f;
constexpr float kLeaveDelayMs = 100.0f;
constexpr int kCreditsMusicStream = 4;
constexpr float kCreditsMusicFade = 0.3f;
constexpr int kCreditsLoopOn = 1;
// Lies between the background at 30 and the patches at 21, 17 and 16, so the roll has its own
// place in the layer order.
constexpr int kEntryLayer = 23;
// Added to each table height, which starts the first entry's centre below the 768-high background.
constexpr float kEntryOffset = 300.0f;
constexpr const wchar_t* kEntourage = L"CRMEntourage";

// Entry id and its height on the roll.
constexpr std::pair<int, float> kEntryHeights[] = {
    {50, 540},  {51, 780},  {52, 874},  {53, 1089}, {54, 1252}, {55, 1403}, {57, 1575}, {58, 1707},
    {82, 1969}, {59, 2106}, {60, 2223}, {61, 2583}, {62, 2693}, {80, 3424}, {63, 3575}, {65, 3834},
    {64, 3953}, {66, 4368}, {68, 4767}, {69, 4897}, {70, 5035}, {81, 5228}, {72, 5560}, {73, 5729},
    {74, 6002}, {67, 6217}, {75, 6509}, {76, 6635}, {77, 6762}, {78, 6920}, {79, 7058},
};

// One entry of the roll in its order: a logo (image, size) or a text (key).
struct Entry {
    bool logo;
    const char* id;
    // Read for logos only; text entries leave both at zero.
    float width, height;
    int entryId;
};
// This is the order of creation, while the place on the roll comes from kEntryHeights: entry 67 is
// listed before 74, yet its height of 6217 puts it below 74 at 6002. A new entry needs a row in
// both tables.
constexpr Entry kEntries[] = {
    {true, "IMAGE_Credits_QUENlogo_f", 236, 192, 50},
    {true, "IMAGE_Credits_logo_f", 704, 168, 51},
    {true, "IMAGE_Credits_collectorlogo_f", 238, 14, 52},
    {false, "TT_CREDITS_DIRECTOR", 0, 0, 53},
    {false, "TT_CREDITS_PRODUCER", 0, 0, 54},
    {false, "TT_CREDITS_SCREEN_WRITERS", 0, 0, 55},
    {false, "TT_CREDITS_LEAD_GAME_DESIGNER", 0, 0, 57},
    {false, "TT_CREDITS_GAME_DESIGN", 0, 0, 58},
    {false, "TT_CREDITS_TECHTICAL_DIRECTOR", 0, 0, 82},
    {false, "TT_CREDITS_LEAD_PROGRAMMER", 0, 0, 59},
    {false, "TT_CREDITS_PROGRAMMERS", 0, 0, 60},
    {false, "TT_CREDITS_ART_DIRECTOR", 0, 0, 61},
    {false, "TT_CREDITS_ARTISTS", 0, 0, 62},
    {false, "TT_CREDITS_SCENE_CUTTER", 0, 0, 80},
    {false, "TT_CREDITS_QA", 0, 0, 63},
    {false, "TT_CREDITS_LEAD_ANIMATOR", 0, 0, 65},
    {false, "TT_CREDITS_3D_TEAM", 0, 0, 64},
    {false, "TT_CREDITS_THANKS", 0, 0, 66},
    {false, "TT_CREDITS_MUSIC_AND_SOUND", 0, 0, 68},
    {true, "IMAGE_Credits_musiclogo_f", 172, 130, 69},
    // The outside companies: the music studio, the particle library's maker, the publisher.
    {false, "TT_CREDITS_MUSIC_STUDIO", 0, 0, 70},
    {false, "TT_CREDITS_MUSIC_STUDIO_STAFF", 0, 0, 81},
    {false, "TT_CREDITS_PARTICLES", 0, 0, 72},
    {true, "IMAGE_Credits_particleslogo_f", 180, 90, 73},
    {true, "IMAGE_Credits_publisherlogo_f", 236, 120, 67},
    {false, "TT_CREDITS_PUBLISHER_1", 0, 0, 74},
    {false, "TT_CREDITS_PUBLISHER_2", 0, 0, 75},
    {false, "TT_CREDITS_PUBLISHER_3", 0, 0, 76},
    {false, "TT_CREDITS_PUBLISHER_4", 0, 0, 77},
    {false, "TT_CREDITS_PUBLISHER_5", 0, 0, 78},
    {false, "TT_CREDITS_PUBLISHER_6", 0, 0, 79},
};

} // namespace

// ---- Construction ----

CreditsScene::CreditsScene(TideAppBase* app) : XmlScene(app) {
    // Loaded before any sprite below asks for its image by name. Each service is checked for null,
    // so the screen can also be built without resources, music or game services.
    if (ResourceManager* resources = AppServices::GetResourceManager()) resources->LoadResources(L"credits");
    if (MusicManager* music = AppServices::GetMusicManager()) music->FadeOutAllStreams(kCreditsMusicFade);
    // Comes after the fade-out of all streams, so that request is made before the credits stream
    // starts.
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(kCreditsMusicStream, kCreditsMusicFade, true, false);
    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);

    m_exitButton = new ExitBtn(this);
    AddEntourage();
    AddParticles(L"credits/Bubbles1");
    AddParticles(L"credits/Bubbles2");

    AddSceneSprite(this, "IMAGE_Credits_background_f", 640, 384, 1280, 768, 30);
    AddSceneSprite(this, "IMAGE_Credits_grass_patch_f", 1211, 662, 138, 212, 17);
    AddSceneSprite(this, "IMAGE_Credits_back_patch_f", 640, 506, 1280, 524, 21);
    AddSceneSprite(this, "IMAGE_Credits_patch_f", 259, 577, 518, 382, 16);
    AddLampLight(L"IMAGE_Credits_lamp_light_1_sma", 866, 518, 708, 500);
    AddLampLight(L"IMAGE_Credits_lamp_light_2_sma", 866, 520, 708, 496);

    // A plain object without a picture that carries the whole roll. It has to stand at its
    // starting place before AttachEntries measures offsets from it.
    m_anchor = new BaseGameObj(this);
    m_anchor->Place(1, 640, 0, 1, 1);
    AddToRender(m_anchor, kCreditsWorld);

    for (const Entry& entry : kEntries) {
        if (entry.logo)
            AddLogoEntry(entry.id, entry.width, entry.height, entry.entryId);
        else
            AddTextEntry(entry.id, entry.entryId);
    }
    // Must follow the loop, since it only reaches entries already in m_texts and m_logos. One
    // added later would stay still while the others roll.
    AttachEntries();
    PostSceneEvent(kRollEvent, 0.0f);
    // The screen ends on this timer, not on the anchor's arrival, so a change of roll speed or
    // length calls for a matching kRollSeconds.
    PostSceneEvent(kLeaveEvent, kRollSeconds);
}

CreditsScene::~CreditsScene() = default;

// Additive blending makes the picture brighten what lies beneath it instead of covering it.
void CreditsScene::AddLampLight(const wchar_t* imageId, float x, float y, float width, float height) {
    auto* light = new SceneLightMap(this);
    light->SetImage(imageId);
    light->mAdditive = true;
    light->Place(15, x, y, width, height);
    light->SetRegularFlicker(255, 150, 3.0f, 0.3f);
    AddToRender(light, kCreditsWorld);
}

void CreditsScene::AddParticles(const wchar_t* name) {
    // The effect's pointer is not kept, so nothing in this class can stop it later.
    CreateParticleEffect(name, 22, kCreditsLoopOn, kCreditsWorld)->Start();
}

void CreditsScene::AddEntourage() {
    // Without the animation in the tree the screen goes on without its figures.
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    // Checked before the object is made, so no empty figure object enters the render list.
    if (manager == nullptr || manager->PeekAnimation(kEntourage) == nullptr) {
        logMessage(
            "Tide::CreditsScene : WARNING : vertex animation \"CRMEntourage\" not found; the screen has "
            "no figures.");
        return;
    }
    auto* figures = new VertexAnimObj(this);
    figures->SetLayer(19);
    figures->SetVertexAnimationName(kEntourage);
    figures->SetLoop(true);
    figures->FitToAnimation();
    AddToRender(figures, kCreditsWorld);
    figures->PlayAnimation(0.0f);
}

// ---- Entries ----

float CreditsScene::GetEntryY(int entryId) {
    // Linear search by id, as the table is ordered by height and not by id. Entry 50 gives 540 +
    // 300 = 840.
    for (const auto& [id, height] : kEntryHeights)
        if (id == entryId) return height + kEntryOffset;
    // Returned as it is, without kEntryOffset, for an id that has no row in the table.
    return kUnknownEntryY;
}

void CreditsScene::AddTextEntry(const std::string& key, int entryId) {
    // The cloud must have its position when its constructor returns, because AttachEntries reads
    // it to work out the offset.
    m_texts.push_back(new TitleCloud(this, key, entryId));
}

void CreditsScene::AddLogoEntry(const std::string& imageId, float width, float height, int entryId) {
    auto* logo = new AnimSprite(this);
    logo->SetImage(imageId);
    logo->Place(kEntryLayer, 640, GetEntryY(entryId), width, height);
    AddToRender(logo, kCreditsWorld);
    m_logos.push_back(logo);
}

void CreditsScene::AttachEntries() {
    auto attach = [this](BaseGameObj* entry) {
        // Turns the entry's world position into an offset from the anchor, so attaching keeps it
        // where it already stands.
        const FPoint offset = m_anchor->WorldToLocal(entry->GetX(), entry->GetY());
        entry->AttachTo(m_anchor, false, false, false, true, offset.x, offset.y);
    };
    for (TitleCloud* text : m_texts)
        attach(text);
    for (AnimSprite* logo : m_logos)
        attach(logo);
}

// ---- Events ----

void CreditsScene::OnEvent(int id) {
    switch (id) {
    case kLeaveEvent:
        // Called directly rather than posted, so the timed exit runs at once and passes the same
        // m_leaving check.
        OnEvent(kFadeOutEvent);
        break;
    case kFadeOutEvent:
        // The timer may still fire after an exit has begun; without this check a second fade would
        // start and the next screen would be set again.
        if (m_leaving) return;
        m_leaving = true;
        if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenMainMenu, true);
        SetGuiLevel(kCreditsLeavingGuiLevel);
        new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, this, nullptr, kLeaveFadeMs, kLeaveDelayMs);
        break;
    case kRollEvent:
        // The anchor starts at y 0, so the full move lifts the roll by 10000. The lowest table
        // height, 7058 + 300 = 7358, would end at -2642, well above the top edge.
        m_anchor->MoveTo(kRollSpeed, true, 640, -10000);
        break;
    default:
        break;
    }
}

} // namespace Tide
