/*
 * Builds the aquarium screen and runs its shop, purchases and feedings. The constructor opens the
 * save slot, reads the money and bought flags, creates the tank's pictures, animations and effects
 * up front, and lets Refresh derive what shows from the flags. A confirmed purchase sets and saves
 * the item's flag, takes the price and runs Refresh again, so the tank is the same after buying as
 * after reloading. Feeding is a chain of two scene events, started by buying the feeder or by
 * clicking it. Leave gives the save slot back before the main menu is requested.
 */
#include "extras/Aquarium.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "engine/KLog.h"
#include "extras/AquariumExitButton.h"
#include "extras/AquariumFeederEat.h"
#include "extras/AquariumFish.h"
#include "extras/AquariumInventoryItem.h"
#include "extras/SeaLifePictures.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuScene.h"
#include "menus/YesNoDlg.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <chrono>
#include <cstdio>

namespace Tide {

namespace {

constexpr int kAquariumWorld = 0;
constexpr float kLoopFadeIn = 5.0f;
constexpr float kMusicFade = 0.3f;
// Both ends are included in the fade loop, so streams 4 to 23 are checked.
constexpr int kFirstMusicStream = 4;
constexpr int kLastMusicStream = 23;
constexpr float kFirstFeedingDelay = 0.01f;
constexpr float kFishToFeederDelay = 0.5f;
// Only fish left of this x are sent to the feeder. Both feeding points in AquariumFish.cpp, at x
// 852.71 and 900.47, lie to the right of it, so a fish facing forward gets there without turning.
constexpr float kFeederX = 750.0f;

// The shop, in its order.
const Aquarium::InventoryItem::Look kShop[] = {
    {"TT_CASTLE", 50, "IMAGE_CE-AQUARIUM_castleinventory_f", 375, 724, 52, 64,
     "IMAGE_CE-AQUARIUM_castlelight_lm2", 375, 724, 52, 64, "IMAGE_CE-AQUARIUM_castle_z", 665, 365, 608, 588,
     16},
    {"TT_LAMP", 10, "IMAGE_CE-AQUARIUM_lampinventory_f", 465, 724, 60, 60, "IMAGE_CE-AQUARIUM_lamplight_lm2",
     465, 708, 58, 30, "IMAGE_CE-AQUARIUM_lamp2_z", 665, 87, 446, 116, 10},
    {"TT_CORALS", 25, "IMAGE_CE-AQUARIUM_coralinventory_f", 555, 724, 64, 64,
     "IMAGE_CE-AQUARIUM_corallight_lm2", 555, 721, 62, 58, "IMAGE_CE-AQUARIUM_corals_z", 671, 554, 808, 322,
     17},
    {"TT_OXYGEN", 15, "IMAGE_CE-AQUARIUM_oxygeninventory_f", 645, 724, 58, 66,
     "IMAGE_CE-AQUARIUM_oxygenllight_lm2", 645, 723, 56, 64, "IMAGE_CE-AQUARIUM_oxygen_z", 1090, 240, 140,
     480, 22},
    {"TT_WEED", 30, "IMAGE_CE-AQUARIUM_weedinventory_f", 735, 724, 62, 68, "IMAGE_CE-AQUARIUM_weedlight_lm2",
     735, 723, 62, 64, "IMAGE_CE-AQUARIUM_weeds_z", 659, 458, 818, 420, 18},
    {"TT_FEED", 5, "IMAGE_CE-AQUARIUM_feederinventory_f", 825, 725, 58, 62,
     "IMAGE_CE-AQUARIUM_feederlight_lm2", 825, 723, 54, 60, "IMAGE_CE-AQUARIUM_feeder_z", 912, 144, 90, 248,
     20},
    {"TT_FILTER", 20, "IMAGE_CE-AQUARIUM_filterinventory_f", 915, 725, 56, 66,
     "IMAGE_CE-AQUARIUM_filterlight_lm2-", 915, 722, 54, 60, "IMAGE_CE-AQUARIUM_filter_z", 304, 121, 192, 242,
     21},
};

// x and y are the centre: the background at 640, 384 with size 1280 by 768 covers 0 to 1280 and 0
// to 768. A higher layer lies further back, the background at 30 being behind the rest and the
// shop panel at 8 near the front.
struct Picture {
    const char* id;
    float x, y, width, height;
    int layer;
    bool additive;
};

const Picture kFixed[] = {
    {"IMAGE_CE-AQUARIUM_background_f", 640, 384, 1280, 768, 30, false},
    {"IMAGE_CE-AQUARIUM_reflection_f", 640, 384, 1280, 768, 15, false},
    {"IMAGE_CE-AQUARIUM_inventorypanel_f", 692, 685, 860, 166, 8, false},
    {"IMAGE_CE-AQUARIUM_zaplata_f", 660, 55, 708, 110, 9, false},
    {"IMAGE_CE-AQUARIUM_rocks-patch_f", 678, 620, 584, 70, 26, false},
};

// The decorations the bought items show, hidden at first.
const Picture kDecorations[] = {
    {"IMAGE_CE-AQUARIUM_castle_f", 665, 365, 608, 588, 25, false},
    {"IMAGE_CE-AQUARIUM_zaplataenter_f", 717, 494, 176, 188, 23, false},
    {"IMAGE_CE-AQUARIUM_lamp_f", 665, 87, 446, 116, 13, false},
    {"IMAGE_CE-AQUARIUM_coralsahead_f", 633, 619, 732, 192, 19, false},
    {"IMAGE_CE-AQUARIUM_coralsback_f", 808, 539, 534, 290, 28, false},
    {"IMAGE_CE-AQUARIUM_coralzaplata_f", 637, 530, 190, 202, 27, false},
    {"IMAGE_CE-AQUARIUM_oxygen_f", 1097, 240, 152, 480, 22, false},
    {"IMAGE_CE-AQUARIUM_filter_f", 299, 133, 250, 266, 21, false},
    {"IMAGE_CE-AQUARIUM_zaplatarocks_f", 638, 592, 268, 42, 23, false},
};
const Picture kLights[] = {
    {"IMAGE_CE-AQUARIUM_light_lm2", 655, 186, 676, 372, 14, true},
    {"IMAGE_CE-AQUARIUM_light2_lm2", 598, 332, 1004, 664, 12, true},
};

// point indexes both the left and the right point table of Fish. forward picks which of the two is
// the start: Fish3, with false and 2, starts at the right point 1036.24, 298 and swims towards the
// left point 241.88, 382.
struct FishStart {
    const char* name;
    bool forward;
    float speed;
    int point;
};
// The order is the fish index used by CreateFish and GetFish. The first two are always present;
// the lamp brings index 2, the filter 3 and the weed 4.
const FishStart kFishStarts[Aquarium::kFishCount] = {
    {"Fish", true, 0.5f, 0},  {"Fish2", true, 1.0f, 1},   {"Fish3", false, 0.85f, 2},
    {"Fish4", true, 1.1f, 3}, {"Fish5", false, 0.75f, 4},
};

} // namespace

// ---- Construction ----

Aquarium::Aquarium(TideAppBase* app)
    : XmlScene(app),
      m_random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())) {
    LoadSeaLifePictures();
    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
    LoopSound("misc/Bonus/bubbles_loop", kLoopFadeIn);
    // Only the music that plays is faded: a silent stream would only log a warning.
    if (MusicManager* music = AppServices::GetMusicManager())
        for (int stream = kFirstMusicStream; stream <= kLastMusicStream; ++stream)
            if (music->IsStreamPlaying(stream)) music->FadeOutStream(stream, kMusicFade);

    // The slot must be current before the first profile read, since the money and the bought flags
    // below come from it.
    m_slot.emplace();
    m_money = GetProfileInt(L"Money_count", 0);

    for (const InventoryItem::Look& look : kShop) {
        // The saved key drops the three characters of "TT_" from the text key: "TT_CASTLE" becomes
        // "isCASTLEUsed". Renaming a text key in kShop would therefore lose the purchase stored
        // under the old name.
        const std::wstring key =
            L"is" +
            std::wstring(look.textKey + 3, look.textKey + std::char_traits<char>::length(look.textKey)) +
            L"Used";
        auto item = std::make_unique<InventoryItem>(this, look, GetProfileBool(key, false));
        item->ApplyUsed();
        m_items.push_back(std::move(item));
    }

    for (const Picture& p : kFixed)
        AddPicture(p.id, p.x, p.y, p.width, p.height, p.layer);
    AddVao("WaterLine", 16, true);
    AddPicture("IMAGE_GUI-MENU-MenuDolphin_frame_f", 1131, 77, 288, 138, 6);
    m_moneyText = new Text(this);
    m_moneyText->Place(5, 1100, 82, 70, 2);
    AddToRender(m_moneyText, kAquariumWorld);
    m_moneyText->SetFont(std::string("FONT_Georgia32Shadow"), 30.0f);
    m_moneyText->SetAlignment(1);
    m_moneyText->SetText(std::to_wstring(m_money));
    m_exit = new ExitButton(this);
    // Recording these sprites is what lets GetDecoration, and through it Refresh, find them. The
    // fixed pictures above are not recorded, so Refresh cannot hide them.
    for (const Picture& p : kDecorations)
        m_decorations.push_back(AddPicture(p.id, p.x, p.y, p.width, p.height, p.layer));
    m_feeder = new FeederEat(this);
    m_feeder->SetActive(false, false);
    for (const Picture& p : kLights)
        m_decorations.push_back(AddPicture(p.id, p.x, p.y, p.width, p.height, p.layer, true));
    // Covers the lights as well, which were added to the same list. Refresh raises the ones whose
    // item is bought.
    for (Sprite* decoration : m_decorations)
        decoration->SetAlpha(0);
    AddVao("ActiniaAquarium", 18, true);
    AddVao("LeavesAquarium", 23, true);
    AddVao("LeavesSecondAquarium", 27, true);
    AddEffect("AirAquarium", 22, true);
    // Runs whatever is bought, unlike AirAquarium, which waits for the oxygen item, and Feed,
    // which waits for a feeding.
    AddEffect("Aquarium02", 29, true)->Start();
    AddEffect("Feed", 22, false);
    if (IsBought("OXYGEN")) GetEffect("AirAquarium")->Start();

    CreateFish(0);
    CreateFish(1);
    // Has to come after the feeder and the effects exist, because Refresh uses both without a null
    // check. A duration of 0 shows the saved purchases without a visible fade.
    Refresh(0.0f);
    if (IsBought("FEED")) m_feeder->SetActive(true, true);
}

Aquarium::~Aquarium() {
    // The shop items go first; the scene's objects follow with the scene. A screen closed some
    // other way than its exit (the game quitting) still gives the player's slot back.
    m_items.clear();
    // After Leave the optional is already empty and this does nothing.
    m_slot.reset();
}

// The sprite is not recorded here; a caller that wants GetDecoration to find it puts the returned
// pointer into m_decorations.
Sprite* Aquarium::AddPicture(const std::string& imageId, float x, float y, float width, float height,
                             int layer, bool additive) {
    Sprite* sprite = AddSceneSprite(this, imageId, x, y, width, height, layer);
    sprite->mAdditive = additive;
    return sprite;
}

// An object with an empty animation name has nothing to play, so it is not started, but it is
// still recorded and can be returned by GetAnimation.
VertexAnimObj* Aquarium::AddVao(const std::string& name, int layer, bool looped) {
    VertexAnimObj* vao = MakeSeaLifeAnimation(this, "Aquarium", name, layer, looped);
    AddToRender(vao, kAquariumWorld);
    if (!vao->GetAnimationName().empty()) vao->PlayAnimation(0.0f);
    m_animations.push_back(vao);
    return vao;
}

// The effect is created stopped, so the caller or a later event decides when it starts. The name
// set here is the one GetEffect compares. Widening it character by character suits plain ASCII
// names only.
MagicParticleEffect* Aquarium::AddEffect(const std::string& name, int layer, bool looping) {
    MagicParticleEffect* effect =
        CreateParticleEffect(std::wstring(name.begin(), name.end()), layer, looping ? 1 : 0, kAquariumWorld);
    effect->SetName(name);
    effect->Stop(true);
    m_effects.push_back(effect);
    return effect;
}

void Aquarium::CreateFish(int index) {
    // Refresh asks for the same fish after each purchase; this check keeps the one already
    // swimming instead of adding a second. The index must be 0 to 4.
    if (m_fish[index] != nullptr) return;
    const FishStart& f = kFishStarts[index];
    const FPoint left = Fish::kLeftPoints[f.point], right = Fish::kRightPoints[f.point];
    m_fish[index] = f.forward ? new Fish(this, f.name, true, f.speed, left, right)
                              : new Fish(this, f.name, false, f.speed, right, left);
}

// The distribution includes both its ends, hence count - 1: a count of 7 gives 0 to 6. The count
// must be at least 1.
int Aquarium::RandomIndex(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(m_random);
}

// ---- Lookup ----

Aquarium::InventoryItem* Aquarium::GetItem(const std::string& word) const {
    for (const auto& item : m_items)
        if (item->GetWord() == word) return item.get();
    return nullptr;
}

// An unknown word counts as not bought, so a misspelt word leaves its decoration hidden without
// any message.
bool Aquarium::IsBought(const std::string& word) const {
    const InventoryItem* item = GetItem(word);
    return item != nullptr && item->IsBought();
}

// Searches only the recorded decorations and lights, by exact image name, and gives null for any
// other picture.
Sprite* Aquarium::GetDecoration(const std::string& imageId) const {
    const std::wstring wide(imageId.begin(), imageId.end());
    for (Sprite* sprite : m_decorations)
        if (sprite->GetImageId() == wide) return sprite;
    return nullptr;
}

VertexAnimObj* Aquarium::GetAnimation(const std::string& name) const {
    const std::wstring wide(name.begin(), name.end());
    for (VertexAnimObj* vao : m_animations)
        if (vao->GetName() == wide) return vao;
    return nullptr;
}

MagicParticleEffect* Aquarium::GetEffect(const std::string& name) const {
    const std::wstring wide(name.begin(), name.end());
    for (MagicParticleEffect* effect : m_effects)
        if (effect->GetName() == wide) return effect;
    return nullptr;
}

// ---- Purchases ----

void Aquarium::OnYesNo(int id, bool yes) {
    if (id != kBuyQuestion) return;
    if (!yes) {
        // Clearing the mark on all items makes sure that a later yes cannot buy the item refused
        // now.
        for (const auto& item : m_items)
            item->SetPending(false);
        return;
    }
    PlaySound("misc/Bonus/buy");
    InventoryItem* bought = nullptr;
    // The question carries no item, so the pending mark tells which one it was about. The first
    // marked item in shop order is taken.
    for (const auto& item : m_items)
        if (item->IsPending()) {
            bought = item.get();
            break;
        }
    if (bought == nullptr) return;
    // The flag is set before Refresh, which reads it, and stored before SpendMoney, whose save
    // then writes the flag and the reduced money together.
    bought->SetBought(true);
    bought->SetPending(false);
    bought->ApplyUsed();
    SetProfileBool(bought->SavedKey(), true);
    SpendMoney(bought->GetPrice());
    Refresh(InventoryItem::kFadeSeconds);
    if (bought->GetWord() == "FEED") {
        // Must follow Refresh, which makes a bought feeder clickable. Rest turns clicking off
        // again while the first, automatic feeding runs.
        m_feeder->Rest();
        PostSceneEvent(kFeedEvent, kFirstFeedingDelay);
    }
}

// The price is expected to be covered by the balance, as the subtraction does not check it: 60
// less a castle at 50 leaves 10.
void Aquarium::SpendMoney(int price) {
    m_money -= price;
    m_moneyText->SetText(std::to_wstring(m_money));
    SetProfileInt(L"Money_count", m_money);
    // A purchase is final at once: on disk before anything else can happen to the game.
    if (Profile* profile = Profile::GetInstance()) profile->Save();
}

// Accepts null, so the results of GetDecoration and GetAnimation can be passed straight in.
void Aquarium::ShowDecoration(BaseGameObj* obj, bool shown, float fadeSeconds) {
    if (obj != nullptr) obj->FadeTo(shown ? 255 : 0, fadeSeconds, 0);
}

// Sets the tank from the bought flags alone and not from what changed, so it serves both the first
// display and each purchase. Only the fades use t; the feeder switches at once.
void Aquarium::Refresh(float t) {
    auto show = [this, t](const char* id, bool shown) { ShowDecoration(GetDecoration(id), shown, t); };
    auto showVao = [this, t](const char* name, bool shown) { ShowDecoration(GetAnimation(name), shown, t); };
    const bool castle = IsBought("CASTLE");
    show("IMAGE_CE-AQUARIUM_castle_f", castle);
    show("IMAGE_CE-AQUARIUM_zaplataenter_f", castle);
    // The leaves and the rock patch need both castle and weed. Without the castle they are hidden
    // here; with it they are left to the weed branch below, which shows or hides them.
    if (!castle) {
        showVao("LeavesAquarium", false);
        show("IMAGE_CE-AQUARIUM_zaplatarocks_f", false);
    }
    const bool lamp = IsBought("LAMP");
    show("IMAGE_CE-AQUARIUM_lamp_f", lamp);
    show("IMAGE_CE-AQUARIUM_light_lm2", lamp);
    show("IMAGE_CE-AQUARIUM_light2_lm2", lamp);
    if (lamp) CreateFish(2);
    const bool corals = IsBought("CORALS");
    showVao("ActiniaAquarium", corals);
    show("IMAGE_CE-AQUARIUM_coralsahead_f", corals);
    show("IMAGE_CE-AQUARIUM_coralsback_f", corals);
    show("IMAGE_CE-AQUARIUM_coralzaplata_f", corals);
    const bool feed = IsBought("FEED");
    m_feeder->SetActive(feed, feed);
    const bool filter = IsBought("FILTER");
    show("IMAGE_CE-AQUARIUM_filter_f", filter);
    // The water line stays visible either way; the filter only decides whether it moves. AddVao
    // has already started it, so without the filter it has to be stopped here.
    if (VertexAnimObj* water = GetAnimation("WaterLine")) {
        if (filter) {
            if (!water->GetAnimationName().empty()) water->PlayAnimation(0.0f);
        } else {
            water->StopAnimation(false);
        }
    }
    if (filter) CreateFish(3);
    const bool oxygen = IsBought("OXYGEN");
    show("IMAGE_CE-AQUARIUM_oxygen_f", oxygen);
    if (oxygen) {
        LoopSound("misc/Bonus/filter_loop", kLoopFadeIn);
        GetEffect("AirAquarium")->Start();
    }
    const bool weed = IsBought("WEED");
    if (weed) {
        showVao("LeavesSecondAquarium", true);
        CreateFish(4);
        if (castle) {
            showVao("LeavesAquarium", true);
            show("IMAGE_CE-AQUARIUM_zaplatarocks_f", true);
        }
    } else {
        showVao("LeavesAquarium", false);
        showVao("LeavesSecondAquarium", false);
        show("IMAGE_CE-AQUARIUM_zaplatarocks_f", false);
    }
    LayoutShopIcons();
}

// Closes the gaps left by bought items, keeping shop order. With castle and lamp bought, corals
// stand at x 375 and oxygen at 463.5.
void Aquarium::LayoutShopIcons() {
    float x = kShopLeft;
    for (const auto& item : m_items) {
        if (item->IsBought()) continue;
        // Icon and light share x but keep their own y, which can differ: the lamp's icon is at 724
        // and its light at 708.
        item->GetIcon()->SetPosition(x, item->GetIcon()->GetY());
        item->GetLight()->SetPosition(x, item->GetLight()->GetY());
        x += kShopStep;
    }
}

// ---- Feeding ----

void Aquarium::OnEvent(int id) {
    // The food effect starts first and the fish react 0.5 s later, through the second event.
    if (id == kFeedEvent) {
        PlaySound("misc/Bonus/feed_fish");
        GetEffect("Feed")->Start();
        PostSceneEvent(kFishToFeederEvent, kFishToFeederDelay);
    } else if (id == kFishToFeederEvent) {
        for (Fish* fish : m_fish)
            if (fish != nullptr && fish->GetDepth() != 24 && fish->GetX() < kFeederX && fish->IsForward())
                fish->SwimToFeeder();
    }
}

// ---- Leaving ----

void Aquarium::Leave() {
    // A second call would repeat the menu request and the screen change, so only the first one
    // acts.
    if (m_leaving) return;
    m_leaving = true;
    m_slot.reset();
    MainMenuScene::RequestMarineMenu();
    // Ends the looping sounds begun here, the bubbles and, with the oxygen item, the filter loop.
    if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->FadeOutAllLoopingSamples();
    if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenMainMenu, true);
    m_closing = true;
}

} // namespace Tide
