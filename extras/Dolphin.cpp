/*
 * Runs the pool as a small state machine around the idle animation. A toy press or a thrown fish
 * sets m_pending, and PlayWithToy marks the trick as due and raises the GUI level; the idle's
 * markers or its end then call StartTrick, and the trick's end comes back through OnVaoFinished to
 * EndTrick, which restarts the idle. The ring adds two hoop moves, each closed by a scene event,
 * and its GUI level is released by the second one. Purchases go through OnToyPressed and OnYesNo
 * into the profile, from which Refresh restores them when the scene is built.
 */
#include "extras/Dolphin.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "engine/KLog.h"
#include "extras/DolphinBigObj.h"
#include "extras/DolphinDolphinToy.h"
#include "extras/DolphinExitButton.h"
#include "extras/SeaLifePictures.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "framework/cHeavenClouds.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuScene.h"
#include "menus/YesNoDlg.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

constexpr int kPoolWorld = 0;
constexpr int kPoolDialogLevel = 1;
// Input waits while the scene is on this level. OnVaoFinished sets it back to 0 after the whistle,
// ball and fish tricks, OnEvent after the ring's.
constexpr int kPoolBusyLevel = 1;
constexpr float kPoolLoopFadeIn = 5.0f;
constexpr float kPoolMusicFade = 0.3f;
constexpr float kPoolPurchaseFade = 0.3f;

struct ToyLook {
    const char* name;
    int price;
    const char* icon;
    float x, y, width, height;
    int layer;
    const char* image;
    const char* trick;
    const char* sound;
    const wchar_t* savedKey;
};
// Rows follow the enum Toy, because kToys, m_toys, m_tricks and m_priceTags share that index. A
// row's name also completes the dialog text ids, and its trick is the animation AddVao looks up.
const ToyLook kToys[Dolphin::kToyCount] = {
    {"Whistle", 10, "IMAGE_GUI-MENU-MenuDolphin_whistle_f", 146, 102, 52, 42, 4,
     "IMAGE_GUI-MENU-MenuDolphin_whistle-light_lm2", "DolphinTurnsRound", "misc/Bonus/whistle",
     L"IS_WHISTLE_BOUGHT"},
    {"Ball", 15, "IMAGE_GUI-MENU-MenuDolphin_ball_f", 147, 161, 50, 48, 5,
     "IMAGE_GUI-MENU-MenuDolphin_ball-light_lm2", "DolphinBall", "misc/Bonus/water_ball", L"IS_BALL_BOUGHT"},
    {"Fish", 20, "IMAGE_GUI-MENU-MenuDolphin_bucket_f", 147, 227, 54, 70, 6,
     "IMAGE_GUI-MENU-MenuDolphin_bucket-light_lm2", "DolphinFish", "misc/Bonus/fish", L"IS_FISH_BOUGHT"},
    {"Ring", 25, "IMAGE_GUI-MENU-MenuDolphin_ring_f", 146, 298, 56, 64, 7,
     "IMAGE_GUI-MENU-MenuDolphin_ring-light_lm2", "DolphinRound", "misc/Bonus/water_ring", L"IS_RING_BOUGHT"},
};

struct PoolPicture {
    const char* id;
    float x, y, width, height;
    int layer;
};
// The screen's pictures in their order; the named ones are picked out by their index below.
const PoolPicture kPoolPictures[] = {
    {"IMAGE_CE-Dolphin_button-ok-light_lm2", 1000, 640, 178, 190, 5},
    {"IMAGE_CE-Dolphin_bucket_f", 224, 571, 312, 390, 5},
    {"IMAGE_CE-Dolphin_rocks-patch_z", 640, 610, 1280, 316, 6},
    {"IMAGE_CE-Dolphin_stone-patch_z", 126, 363, 252, 172, 14},
    {"IMAGE_CE-Dolphin_corals-rock_f", 1206, 515, 148, 296, 4},
    {"IMAGE_CE-Dolphin_sea-dolphispring-patch_z", 454, 538, 908, 460, 20},
    {"IMAGE_CE-Dolphin_hoop-patch_z", 591, 280, 70, 240, 22},
    {"IMAGE_CE-Dolphin_hoop_f", 618, 200, 124, 400, 24},
    {"IMAGE_CE-Dolphin_bucket_z", 225, 632, 272, 272, 2},
    {"IMAGE_CE-Dolphin_fish_a", 285, 567, 164, 282, 4},
    {"IMAGE_CE-Dolphin_doldhine-with-ball-patch_f", 659, 513, 1230, 426, 18},
    {"IMAGE_CE-Dolphin_sea-patch-default_z", 623, 360, 458, 110, 27},
    {"IMAGE_CE-Dolphin_sea-patch_z", 1094, 485, 372, 494, 25},
    {"IMAGE_CE-Dolphin_rock_f", 640, 220, 1280, 114, 28},
    {"IMAGE_CE-Dolphin_background_f", 640, 90, 1280, 180, 30},
    {"IMAGE_CE-Dolphin_sky-patch_f", 640, 119, 1280, 126, 28},
    {"IMAGE_GUI-MENU-MenuDolphin_ring-text_f", 66, 300, 64, 26, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_whistle-text_f", 65, 107, 106, 26, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_ball-text_f", 64, 168, 64, 24, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_bucketwithfish-text_f", 63, 241, 122, 44, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_10_f", 205, 109, 78, 64, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_15_f", 207, 173, 74, 74, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_20_f", 206, 248, 76, 66, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_25_f", 207, 311, 80, 70, 9},
    {"IMAGE_GUI-MENU-MenuDolphin_frame2_f", 360, 212, 720, 424, 10},
    {"IMAGE_GUI-MENU-MenuDolphin_frame_f", 1131, 77, 288, 138, 6},
};
// Positions in kPoolPictures, counted from 0, so a row inserted or moved there shifts them. The
// four price tags must stay together in Toy order: the fish's is 20 + 2 = 22, the picture of its
// price 20.
enum PictureIndex {
    kExitLight = 0,
    kBucket = 1,
    kHoopPatch = 6,
    kHoop = 7,
    kBucketOverlay = 8,
    kFishInBucket = 9,
    kBallPatch = 10,
    kFirstPriceTag = 20,
};

struct PoolEffect {
    const char* name;
    int layer;
    bool looping;
};
// Each name the code passes to GetEffect has its row here, and the callers use the result
// directly. The looping SparksBall runs until OnVaoFinished stops it.
const PoolEffect kPoolEffects[] = {
    {"DolphinFountain", 22, false}, {"Sparks", 22, false},          {"SparksBall", 17, true},
    {"SparksFish", 22, false},      {"SparksFishFirst", 22, false}, {"SparksRound1", 22, false},
    {"SparksRound2", 22, false},    {"SparksTurnRound", 19, false}, {"WaterDolphin", 29, true},
};

// The idle's seven events and their ids.
constexpr int kIdleEvents[] = {-210, -220, -230, -240, -250, -260, -270};

} // namespace

// ---- Construction ----

Dolphin::Dolphin(TideAppBase* app) : XmlScene(app) {
    LoadSeaLifePictures();
    LoopSound("misc/Bonus/waves_loop", kPoolLoopFadeIn);
    // Only the music that plays is faded: a silent stream would only log a warning.
    if (MusicManager* music = AppServices::GetMusicManager())
        for (int stream = 4; stream <= 23; ++stream)
            if (music->IsStreamPlaying(stream)) music->FadeOutStream(stream, kPoolMusicFade);
    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);

    // Opened before Refresh, at the end of this constructor, reads the purchases and the money
    // from the profile.
    m_slot.emplace();

    m_moneyText = new Text(this);
    m_moneyText->Place(5, 1100, 82, 70, 2);
    AddToRender(m_moneyText, kPoolWorld);
    m_moneyText->SetFont(std::string("FONT_Georgia32Shadow"), 30.0f);
    m_moneyText->SetAlignment(1);

    std::vector<Sprite*> pictures;
    for (const PoolPicture& p : kPoolPictures) {
        pictures.push_back(AddPicture(p.id, p.x, p.y, p.width, p.height, p.layer));
        // True once, right after the first row: the light starts invisible and is handed to the
        // exit button before the other pictures are added.
        if (pictures.size() == kExitLight + 1) {
            pictures.back()->mAdditive = true;
            pictures.back()->SetAlpha(0);
            m_exit = new ExitButton(this, pictures.back());
        }
    }
    m_bucket = pictures[kBucket];
    m_hoop = pictures[kHoop];
    Sprite* hoopPatch = pictures[kHoopPatch];
    // Taken while the hoop still stands at its lowered place from the table. The patch lies 27 to
    // the left of the hoop's centre and 80 below it (591 - 618 and 280 - 200), and it has to keep
    // that offset when the hoop moves.
    const FPoint patchAt = m_hoop->WorldToLocal(hoopPatch->GetX(), hoopPatch->GetY());
    hoopPatch->AttachTo(m_hoop, false, false, false, true, patchAt.x, patchAt.y);
    m_hoopLoweredAt = FPoint{m_hoop->GetX(), m_hoop->GetY()};
    // The hoop is 400 high, so with its centre moved from y 200 to -200 it spans -400 to 0 and
    // hangs just above the window.
    m_hoopRaisedAt = FPoint{m_hoop->GetX(), m_hoop->GetY() - 400.0f};
    m_hoop->SetPosition(m_hoopRaisedAt.x, m_hoopRaisedAt.y);
    m_bucketOverlay = pictures[kBucketOverlay];
    m_fishSprite = pictures[kFishInBucket];
    m_ballPatch = pictures[kBallPatch];
    // Shown by StartTrick for the ball trick and hidden again when that trick ends.
    m_ballPatch->SetAlpha(0);
    for (int i = 0; i < kToyCount; ++i)
        m_priceTags[i] = pictures[kFirstPriceTag + i];

    for (int i = 0; i < kToyCount; ++i) {
        const ToyLook& look = kToys[i];
        Sprite* icon = AddPicture(look.icon, look.x, look.y, look.width, look.height, look.layer);
        auto* toy = new DolphinToy(this, icon);
        toy->Place(look.layer + 1, look.x, look.y, look.width, look.height);
        toy->SetImage(std::string(look.image));
        toy->SetToy(look.name, look.price);
        m_toys[i] = toy;
    }

    // Not looped on purpose of the flow: each round has to end in OnVaoFinished, which either
    // replays the idle or starts the due trick.
    m_idle = AddVao("DolphinIdle_nexf", 28, false);
    // OnVaoEventBegin answers these ids: -210 to -250 start particle effects, while -260 and -270
    // are the points inside a round where a due trick may begin.
    for (int id : kIdleEvents)
        m_idle->AddMarker(id, nullptr);
    // An empty name means that the data has no such animation; it is checked before each first
    // play here and in the tricks.
    if (!m_idle->GetAnimationName().empty()) m_idle->PlayAnimation(0.0f);
    const int trickLayers[kToyCount] = {21, 19, 26, 23};
    // In Toy order, like the layers above. Fish and ring have a second marker because each of them
    // starts two effects, one after the other.
    const std::vector<int> trickEvents[kToyCount] = {{-210}, {-210}, {-210, -220}, {-210, -220}};
    for (int i = 0; i < kToyCount; ++i) {
        m_tricks[i] = AddVao(kToys[i].trick, trickLayers[i], false);
        for (int id : trickEvents[i])
            m_tricks[i]->AddMarker(id, nullptr);
    }
    m_sea = AddVao("Sea", 29, true);
    if (!m_sea->GetAnimationName().empty()) m_sea->PlayAnimation(0.0f);
    m_trickDue = false;

    for (const PoolEffect& e : kPoolEffects) {
        // Widened character by character, which is enough for the plain ASCII names of the table.
        MagicParticleEffect* effect =
            CreateParticleEffect(std::wstring(e.name, e.name + std::char_traits<char>::length(e.name)),
                                 e.layer, e.looping ? 1 : 0, kPoolWorld);
        effect->SetName(e.name);
        // Effects wait stopped until an animation event starts them; WaterDolphin, started below,
        // is the exception and runs from the beginning.
        effect->Stop(true);
        m_effects.push_back(effect);
    }
    GetEffect("WaterDolphin")->Start();
    m_hoopRaised = true;

    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 426.0f, 230.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(2);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.04f, 0.06f);
    clouds->Start();

    // Comes last because it touches the toys, the price tags, the bucket sprites and the money
    // text, which all have to exist by now.
    Refresh();
}

Dolphin::~Dolphin() {
    // A pool closed some other way than its exit (the game quitting) still gives the slot back.
    m_slot.reset();
}

Sprite* Dolphin::AddPicture(const std::string& imageId, float x, float y, float width, float height,
                            int layer) {
    return AddSceneSprite(this, imageId, x, y, width, height, layer);
}

VertexAnimObj* Dolphin::AddVao(const std::string& name, int layer, bool looped) {
    VertexAnimObj* vao = MakeSeaLifeAnimation(this, "Dolphin", name, layer, looped);
    // Without the listener neither the idle nor a trick could report its end, and the pool would
    // stay on its busy level.
    vao->SetListener(this);
    AddToRender(vao, kPoolWorld);
    return vao;
}

MagicParticleEffect* Dolphin::GetEffect(const std::string& name) const {
    const std::wstring wide(name.begin(), name.end());
    for (MagicParticleEffect* effect : m_effects)
        if (effect->GetName() == wide) return effect;
    // Null for a name without a row in kPoolEffects. The comparison is exact, including upper and
    // lower case.
    return nullptr;
}

bool Dolphin::IsCarrying() const {
    // The carrier exists once the fish is bought, so before that the answer is false.
    return m_carrier != nullptr && m_carrier->IsCarrying();
}

// ---- Purchases ----

void Dolphin::Refresh() {
    // The fish is left out here because its purchase also brings the bucket, its overlay, the
    // loose fish and the carrier.
    for (int i : {kWhistle, kBall, kRing})
        if (GetProfileBool(kToys[i].savedKey, false)) {
            m_toys[i]->SetBought();
            m_priceTags[i]->SetAlpha(0);
        }
    if (GetProfileBool(kToys[kFish].savedKey, false)) {
        m_toys[kFish]->SetBought();
        for (Sprite* s : {m_bucket, m_bucketOverlay, m_fishSprite})
            s->SetAlpha(255);
        m_priceTags[kFish]->SetAlpha(0);
        // Built once: Refresh can be called again, and OnYesNo may already have made the carrier
        // in this visit.
        if (m_carrier == nullptr) m_carrier = new BigObj(this, m_fishSprite, m_bucket);
    } else {
        for (Sprite* s : {m_bucket, m_bucketOverlay, m_fishSprite})
            s->SetAlpha(0);
    }
    // A profile without the entry counts as no money.
    m_money = GetProfileInt(L"Money_count", 0);
    m_moneyText->SetText(std::to_wstring(m_money));
}

void Dolphin::SaveState() {
    // Writes the flags held by the toys and the current m_money, so a caller has to update both
    // before the call.
    for (int i = 0; i < kToyCount; ++i)
        SetProfileBool(kToys[i].savedKey, m_toys[i]->IsBought());
    SetProfileInt(L"Money_count", m_money);
    // A purchase is final at once: on disk before anything else can happen to the game.
    if (Profile* profile = Profile::GetInstance()) profile->Save();
}

void Dolphin::OnToyPressed(DolphinToy* toy) {
    const std::wstring name(toy->GetToyName().begin(), toy->GetToyName().end());
    // A bought toy plays without a question. Otherwise the price may use up the money exactly:
    // with 15 the ball (15) brings up the buy question, with 14 the message that the money is
    // short.
    if (toy->IsBought()) {
        m_pending = toy;
        PlayWithToy();
    } else if (toy->GetPrice() <= m_money) {
        new YesNoDlg(this, kPoolDialogLevel, kBuyQuestion, this, L"TT_DOLPHINE_TITLE",
                     L"TT_DOLPHIN_BUY_" + name, L"TT_OK", L"TT_CANCEL");
        // Remembered for OnYesNo, which gets the answer but not the toy.
        m_pending = toy;
    } else {
        new InfoDlg(this, kPoolDialogLevel, kNoMoneyMessage, this, L"TT_DOLPHINE_TITLE",
                    L"TT_HAVE_NOT_MONEY_FOR_" + name, L"TT_OK", true);
    }
}

void Dolphin::OnYesNo(int, bool yes) {
    // After a no, m_pending keeps the toy, but no trick follows, since PlayWithToy is what makes
    // one due.
    if (!yes || m_pending == nullptr) return;
    // Kept in a local because PlayWithToy can clear m_pending before it returns: with both the
    // idle and the trick missing from the data, the trick starts and ends within that call.
    DolphinToy* toy = m_pending;
    PlaySound("misc/Bonus/buy");
    // Flag and money change before SaveState, which reads both. With 40 in hand the fish (20)
    // leaves 20, and that is on disk before the trick begins.
    toy->SetBought();
    m_money -= toy->GetPrice();
    m_moneyText->SetText(std::to_wstring(m_money));
    SaveState();
    PlayWithToy();
    if (toy == m_toys[kFish]) {
        for (Sprite* s : {m_bucket, m_bucketOverlay, m_fishSprite})
            s->FadeTo(255, kPoolPurchaseFade, 0);
        m_priceTags[kFish]->FadeTo(0, kPoolPurchaseFade, 0);
        if (m_carrier == nullptr) m_carrier = new BigObj(this, m_fishSprite, m_bucket);
    } else {
        for (int i = 0; i < kToyCount; ++i)
            if (m_toys[i] == toy) m_priceTags[i]->FadeTo(0, kPoolPurchaseFade, 0);
    }
}

// ---- Tricks ----

void Dolphin::PlayWithToy() {
    // Raised before a trick can start, because a trick that ends at once sets the level back to 0
    // within this call.
    SetGuiLevel(kPoolBusyLevel);
    m_trickDue = true;
    if (m_pending == m_toys[kRing]) {
        // Move and event take the same 1.5 seconds, so OnEvent marks the hoop as lowered when it
        // arrives. Until then StartTrick refuses the ring and the idle goes on.
        m_hoop->MoveToEased(0, kHoopSeconds, m_hoopLoweredAt.x, m_hoopLoweredAt.y);
        PostSceneEvent(kHoopEvent, kHoopSeconds);
    }
    // Without its idle in the data the dolphin has no start point to wait for.
    if (m_idle->GetAnimationName().empty()) StartTrick();
}

void Dolphin::ThrowFish() {
    // Needs no purchase check, as the carrier is created for a bought fish.
    m_pending = m_toys[kFish];
    PlayWithToy();
}

bool Dolphin::StartTrick() {
    auto play = [](VertexAnimObj* vao) {
        if (!vao->GetAnimationName().empty()) vao->PlayAnimation(0.0f);
    };
    if (m_pending == m_toys[kBall]) {
        play(m_tricks[kBall]);
        PlaySound("misc/Bonus/water_ball");
        m_idle->StopAnimation(true);
        m_ballPatch->SetAlpha(255);
    } else if (m_pending == m_toys[kFish]) {
        play(m_tricks[kFish]);
        PlaySound("misc/Bonus/fish");
        m_idle->StopAnimation(true);
    } else if (m_pending == m_toys[kRing]) {
        // Returns before anything is touched: m_pending and m_trickDue stay set, so the idle's
        // next start point or its end tries again.
        if (m_hoopRaised) return false;
        m_idle->StopAnimation(true);
        play(m_tricks[kRing]);
        PlaySound("misc/Bonus/water_ring");
    } else if (m_pending == m_toys[kWhistle]) {
        play(m_tricks[kWhistle]);
        m_idle->StopAnimation(true);
        PlaySound("misc/Bonus/whistle");
    } else {
        return false;
    }
    // A trick whose animation is missing from the data ends at once, so that the pool goes on.
    for (int i = 0; i < kToyCount; ++i)
        if (m_pending == m_toys[i] && m_tricks[i]->GetAnimationName().empty()) OnVaoFinished(m_tricks[i]);
    // Also true for a trick that has already ended: EndTrick has restarted the idle by then, and
    // OnVaoFinished must not start it a second time.
    return true;
}

void Dolphin::EndTrick() {
    // The flag stays set for the whole trick and is cleared here; otherwise the restarted idle
    // would start a trick again at its next start point.
    m_trickDue = false;
    if (!m_idle->GetAnimationName().empty()) m_idle->PlayAnimation(0.0f);
    m_pending = nullptr;
}

void Dolphin::OnVaoFinished(VertexAnimObj* animation) {
    if (animation == m_idle) {
        // Relies on short-circuiting: StartTrick is tried when a trick is due, and the idle plays
        // another round if none is due or the hoop is not down yet.
        if (!m_trickDue || !StartTrick()) m_idle->PlayAnimation(0.0f);
        return;
    }
    if (animation == m_tricks[kRing]) {
        // The dolphin is back in its idle while the hoop still rises, yet the GUI level is kept:
        // OnEvent releases it 1.5 seconds later, so no toy can be used while the hoop is on its
        // way.
        EndTrick();
        m_hoop->MoveToEased(0, kHoopSeconds, m_hoopRaisedAt.x, m_hoopRaisedAt.y);
        PostSceneEvent(kHoopEvent, kHoopSeconds);
        return;
    }
    for (int i : {kBall, kFish, kWhistle})
        if (animation == m_tricks[i]) {
            SetGuiLevel(0);
            if (i == kBall) {
                // The one looping effect among those of the tricks, so it has to be stopped by
                // hand.
                GetEffect("SparksBall")->Stop(true);
                m_ballPatch->SetAlpha(0);
            }
            EndTrick();
            return;
        }
}

void Dolphin::AttachEffect(const std::string& name, BaseGameObj* marker, bool atOrigin) {
    MagicParticleEffect* effect = GetEffect(name);
    if (marker != nullptr) {
        // The same effect is attached again and again, DolphinFountain for instance at both -210
        // and -240, so it first lets go of its former marker.
        effect->Detach();
        // At the origin the effect jumps onto the marker; otherwise its present place is converted
        // into the marker's coordinates and it keeps its distance. With no marker it starts where
        // it stands.
        const FPoint at =
            atOrigin ? FPoint{0.0f, 0.0f} : marker->WorldToLocal(effect->GetX(), effect->GetY());
        effect->AttachTo(marker, false, false, false, false, at.x, at.y);
    }
    effect->Start();
}

void Dolphin::OnVaoEventBegin(VertexAnimObj* animation, BaseGameObj* marker, int eventId, int) {
    if (animation == m_idle) {
        if (eventId == -210 || eventId == -240) AttachEffect("DolphinFountain", marker, true);
        if (eventId == -220 || eventId == -230 || eventId == -250) AttachEffect("Sparks", marker, true);
        // The result can be ignored: if the hoop is not down yet, the idle plays on to its next
        // chance.
        if ((eventId == -260 || eventId == -270) && m_trickDue) StartTrick();
    } else if (animation == m_tricks[kBall] && eventId == -210) {
        AttachEffect("SparksBall", marker, true);
    } else if (animation == m_tricks[kFish]) {
        // These effects, like the ring's below, are not tied to the marker and start at their own
        // place.
        if (eventId == -210) GetEffect("SparksFishFirst")->Start();
        if (eventId == -220) GetEffect("SparksFish")->Start();
    } else if (animation == m_tricks[kRing]) {
        if (eventId == -210) GetEffect("SparksRound1")->Start();
        if (eventId == -220) GetEffect("SparksRound2")->Start();
    } else if (animation == m_tricks[kWhistle] && eventId == -210) {
        AttachEffect("SparksTurnRound", marker, false);
    }
}

void Dolphin::OnEvent(int id) {
    if (id != kHoopEvent) return;
    // One event belongs to each hoop move, so the flag flips in step: the first makes it false and
    // lets the ring trick start, the second makes it true and gives input back. A move without its
    // event would turn the meaning round.
    m_hoopRaised = !m_hoopRaised;
    if (m_hoopRaised) SetGuiLevel(0);
}

// ---- Leaving ----

void Dolphin::Leave() {
    // A second call does nothing, so the slot and the screen change are handled once. No saving is
    // needed here, since OnYesNo saves each purchase as it happens.
    if (m_leaving) return;
    m_leaving = true;
    m_slot.reset();
    // Asked for before the screen change, so that the request is in place when the main menu
    // opens.
    MainMenuScene::RequestMarineMenu();
    if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->FadeOutAllLoopingSamples();
    if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenMainMenu, true);
    m_closing = true;
}

} // namespace Tide
