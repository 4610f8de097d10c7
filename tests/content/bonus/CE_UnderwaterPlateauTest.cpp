// The bonus chapter's underwater plateau entered at every saved step, on the real scene of the sample
// tree in the bonus chapter's save slot: the stone's anchor and sea horse and its pliers, the statue's
// scepter and figurine, the boat's chain, its lift and its rivet, the ride before and after the rivet,
// the urchin pushed away and its welding gun taken, the fish caught. The look (which catchers answer,
// which pictures show, the close-ups as they open), the whistle's two hint actions and the hint
// button's answer come from the saved values alone.
#include "content/bonus/CE_UnderwaterPlateau.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hints/HintObj.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Plateau = Tide::CE_UnderwaterPlateau;

// Each row expects exactly one of the last three: CATCHER_CLICK_DOLPHIN while the boat lies on the
// bottom, CATCHER_CLICK_DOLPHIN1 once it is lifted, and CATCHER_FORWARD after the ride.
const std::vector<std::string> kPlateauCatchers = {
    "CATCHER_STONE", "CATCHER_STATUE",        "CATCHER_BOAT",           "CATCHER_URCHIN",
    "CATCHER_FISH",  "CATCHER_CLICK_DOLPHIN", "CATCHER_CLICK_DOLPHIN1", "CATCHER_FORWARD"};
// chain_f and chains_f take turns: the second replaces the first once the chain is pulled.
// SeaUrchinCU_bg-patch_f is in no row's shown text, so it is listed to prove that it stays hidden
// at every step.
const std::vector<std::string> kPlateauPictures = {
    "CE-UnderwaterPlateau_deflated-boat_f",        "CE-UnderwaterPlateau_chain_f",
    "CE-UnderwaterPlateau_chains_f",               "CE-UnderwaterPlateau_stone_f",
    "CE-UnderwaterPlateau_stone-sea-shore_f",      "CE-UnderwaterPlateau_stone-ancor-sea-shore_f",
    "CE-UnderwaterPlateau_sculpture-patch_f",      "CE-UnderwaterPlateau_echinus_f",
    "CE-UnderwaterPlateau_welding-gun_f",          "CE-UnderwaterPlateau_dolphine-shadow_f",
    "CE-UnderwaterPlateau_dolphine-under-stone_f", "CE-UnderwaterPlateau-SeaUrchinCU_bg-patch_f",
    "DOLPHIN_VAO"};

// One expected state of an opened close-up, kept apart from the rows so that several can point at
// the same one. It brings its own name lists because names repeat between scenes: CATCHER_URCHIN
// is a catcher of the plateau and of the urchin's close-up.
struct PlateauCloseUpLook {
    // The plateau's catcher that opens the close-up, not one inside it.
    const char* catcher;
    const char* closeUp;
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
    const char* catchersOn;
    const char* shown;
};

// The boat's three steps in order. Each of the boat's looks below expects exactly one of them to
// answer, so a later step can't be played early.
const std::vector<std::string> kBoatCatchers = {"CATCHER_CHAIN", "CATCHER_BALLON", "CATCHER_RIVET"};
// boat-2_f, boat-3_f, balloon-1_f and rope_f are expected in none of the looks: whatever the saved
// step, the close-up must open without them.
const std::vector<std::string> kBoatPictures = {
    "CE-UnderwaterPlateau-BoatCU_boat-1_f", "CE-UnderwaterPlateau-BoatCU_boat-2_f",
    "CE-UnderwaterPlateau-BoatCU_boat-3_f", "CE-UnderwaterPlateau-BoatCU_chain_f",
    "CE-UnderwaterPlateau-BoatCU_chain-2_f", "CE-UnderwaterPlateau-BoatCU_stone_f",
    "CE-UnderwaterPlateau-BoatCU_balloon-1_f", "CE-UnderwaterPlateau-BoatCU_rope_f"};
const std::vector<std::string> kStoneCatchers = {"CATCHER_ANHOR", "CATCHER_TAKEANHOR", "CATCHER_PLIERS"};
const std::vector<std::string> kStonePictures = {"CE-UnderwaterPlateau-StoneCU_anchor_f",
                                                 "CE-UnderwaterPlateau-StoneCU_seahorse_f"};
const std::vector<std::string> kStatueCatchers = {"CATCHER_SCIPETR", "CATCHER_FIGURINE"};
// Expected hidden in the one statue look below, where kStatueKey is 1.
const std::vector<std::string> kStatuePictures = {"CH3-Underwater-plateau-brokenstatueCU_openhand_f"};
const std::vector<std::string> kUrchinCatchers = {"CATCHER_URCHIN", "CATCHER_PISTOLE"};
const std::vector<std::string> kUrchinPictures = {"SPIKES_VAO"};

const PlateauCloseUpLook kBoatSunk = {
    "CATCHER_BOAT", Plateau::kBoatCloseUp, kBoatCatchers, kBoatPictures, "CATCHER_CHAIN",
    "CE-UnderwaterPlateau-BoatCU_boat-1_f CE-UnderwaterPlateau-BoatCU_chain_f CE-UnderwaterPlateau-BoatCU_stone_f"};
// Against kBoatSunk, chain_f and stone_f are gone and chain-2_f has come in, while boat-1_f stays
// until the boat is lifted.
const PlateauCloseUpLook kChainPulled = {"CATCHER_BOAT", Plateau::kBoatCloseUp, kBoatCatchers, kBoatPictures,
                                         "CATCHER_BALLON",
                                         "CE-UnderwaterPlateau-BoatCU_boat-1_f CE-UnderwaterPlateau-BoatCU_chain-2_f"};
// Used by two rows, before and after the ride: as long as the rivet is not taken, the ride changes
// nothing in this close-up. The empty text means that all eight boat pictures are hidden.
const PlateauCloseUpLook kBoatLifted = {"CATCHER_BOAT", Plateau::kBoatCloseUp, kBoatCatchers, kBoatPictures,
                                        "CATCHER_RIVET", ""};
const PlateauCloseUpLook kStoneBare = {"CATCHER_STONE", Plateau::kStoneCloseUp, kStoneCatchers, kStonePictures,
                                       "CATCHER_ANHOR CATCHER_TAKEANHOR CATCHER_PLIERS",
                                       "CE-UnderwaterPlateau-StoneCU_seahorse_f"};
// kAnchorKey at 1: CATCHER_ANHOR stops answering and the anchor's picture joins the sea horse's.
const PlateauCloseUpLook kAnchorSet = {
    "CATCHER_STONE", Plateau::kStoneCloseUp, kStoneCatchers, kStonePictures, "CATCHER_TAKEANHOR CATCHER_PLIERS",
    "CE-UnderwaterPlateau-StoneCU_anchor_f CE-UnderwaterPlateau-StoneCU_seahorse_f"};
// kAnchorKey at 2: the sea horse's picture and CATCHER_TAKEANHOR go, and CATCHER_ANHOR answers
// again. CATCHER_PLIERS answers in all three of the stone's looks, so it does not depend on this
// key.
const PlateauCloseUpLook kSeaHorseTaken = {"CATCHER_STONE", Plateau::kStoneCloseUp, kStoneCatchers,
                                           kStonePictures,  "CATCHER_ANHOR CATCHER_PLIERS",
                                           "CE-UnderwaterPlateau-StoneCU_anchor_f"};
const PlateauCloseUpLook kHandOpen = {"CATCHER_STATUE", Plateau::kStatueCloseUp, kStatueCatchers, kStatuePictures,
                                      "CATCHER_FIGURINE", ""};
const PlateauCloseUpLook kUrchinAway = {"CATCHER_URCHIN", Plateau::kUrchinCloseUp, kUrchinCatchers,
                                        kUrchinPictures,  "CATCHER_PISTOLE", ""};

struct PlateauLookCase {
    const char* name;
    // Keys without the scene's prefix; a key left out is a step not played. kAnchorKey, kStatueKey
    // and kGlovesKey count up to 2, the others used here stop at 1.
    std::vector<std::pair<const wchar_t*, int>> ints; // scene ints of the plateau
    int ridden;                                       // the profile's "Is_Video_Played2"
    std::vector<std::wstring> items;
    int hint; // the one hint action left open, which the button must show; -1 for none
    // Null in the rows whose hint is -1, where it is not read.
    const char* hintNode;
    const char* catchersOn;
    const char* shown;
    const PlateauCloseUpLook* closeUp; // null: none is opened
};

// The plateau's pictures by place, as nobody has touched them.
#define BOAT                                                                                         \
    "CE-UnderwaterPlateau_deflated-boat_f CE-UnderwaterPlateau_chain_f CE-UnderwaterPlateau_stone_f " \
    "CE-UnderwaterPlateau_dolphine-shadow_f CE-UnderwaterPlateau_dolphine-under-stone_f "
// The space at the end matters: adjacent literals are joined by the compiler, and without it the
// last name would run into the first name of the next macro and become one unknown word. These are
// macros because only literals join this way.
#define STONE "CE-UnderwaterPlateau_stone-sea-shore_f CE-UnderwaterPlateau_stone-ancor-sea-shore_f "
// Left out of the row with the statue's hand open (kStatueKey at 1) and back again once the
// figurine is taken (kStatueKey at 2).
#define STATUE "CE-UnderwaterPlateau_sculpture-patch_f "
// The two part at the urchin's first step: with kGlovesKey at 1 only welding-gun_f is left, at 2
// neither is.
#define URCHIN "CE-UnderwaterPlateau_echinus_f CE-UnderwaterPlateau_welding-gun_f "
// The five places still to be finished. A row that has finished one writes its list out without
// that place's catcher.
#define CLOSE_UPS "CATCHER_STONE CATCHER_STATUE CATCHER_BOAT CATCHER_URCHIN CATCHER_FISH "
// The boat risen and the dolphin free beside it.
#define LIFTED "CE-UnderwaterPlateau_dolphine-shadow_f DOLPHIN_VAO "

// Places not named in a row's ints stand untouched, so each place is tried by itself. The
// dolphin's rows build up: lifting the boat brings DOLPHIN_VAO and leaves dolphine-shadow_f,
// taking the rivet removes the shadow and CATCHER_BOAT, and the ride removes DOLPHIN_VAO and opens
// CATCHER_FORWARD. A ride before the rivet leaves CATCHER_BOAT answering, so the rivet can still
// be fetched.
const PlateauLookCase kPlateauCases[] = {
    {"nothing done yet", {}, 0, {}, Plateau::kHintChain, "CATCHER_BOAT", CLOSE_UPS "CATCHER_CLICK_DOLPHIN",
     BOAT STONE STATUE URCHIN, &kBoatSunk},
    {"nothing done yet, the stone", {}, 0, {Plateau::kAnchorImage}, Plateau::kHintAnchor, "CATCHER_STONE",
     CLOSE_UPS "CATCHER_CLICK_DOLPHIN", BOAT STONE STATUE URCHIN, &kStoneBare},
    {"the anchor image set", {{Plateau::kAnchorKey, 1}}, 0, {}, Plateau::kHintSeaHorse, "CATCHER_STONE",
     CLOSE_UPS "CATCHER_CLICK_DOLPHIN", BOAT "CE-UnderwaterPlateau_stone-ancor-sea-shore_f " STATUE URCHIN,
     &kAnchorSet},
    {"the sea horse taken", {{Plateau::kAnchorKey, 2}}, 0, {Plateau::kRustyPliers}, Plateau::kHintPliers,
     "CATCHER_STONE", CLOSE_UPS "CATCHER_CLICK_DOLPHIN", BOAT STATUE URCHIN, &kSeaHorseTaken},
    {"the stone finished", {{Plateau::kAnchorKey, 2}, {Plateau::kPliersKey, 1}}, 0, {}, -1, nullptr,
     "CATCHER_STATUE CATCHER_BOAT CATCHER_URCHIN CATCHER_FISH CATCHER_CLICK_DOLPHIN", BOAT STATUE URCHIN,
     nullptr},
    {"the statue's hand open", {{Plateau::kStatueKey, 1}}, 0, {}, Plateau::kHintFigurine, "CATCHER_STATUE",
     CLOSE_UPS "CATCHER_CLICK_DOLPHIN", BOAT STONE URCHIN, &kHandOpen},
    {"the figurine taken", {{Plateau::kStatueKey, 2}}, 0, {}, -1, nullptr,
     "CATCHER_STONE CATCHER_BOAT CATCHER_URCHIN CATCHER_FISH CATCHER_CLICK_DOLPHIN", BOAT STONE STATUE URCHIN,
     nullptr},
    {"the chain pulled", {{Plateau::kChainKey, 1}}, 0, {Plateau::kBalloon}, Plateau::kHintBalloon, "CATCHER_BOAT",
     CLOSE_UPS "CATCHER_CLICK_DOLPHIN",
     "CE-UnderwaterPlateau_deflated-boat_f CE-UnderwaterPlateau_chains_f CE-UnderwaterPlateau_stone_f "
     "CE-UnderwaterPlateau_dolphine-shadow_f CE-UnderwaterPlateau_dolphine-under-stone_f " STONE STATUE URCHIN,
     &kChainPulled},
    {"the boat lifted, the rivet under it",
     {{Plateau::kChainKey, 1}, {Plateau::kBalloonKey, 1}, {Plateau::kDolphinKey, 1}}, 0, {}, Plateau::kHintRivet,
     "CATCHER_BOAT", CLOSE_UPS "CATCHER_CLICK_DOLPHIN1", LIFTED STONE STATUE URCHIN, &kBoatLifted},
    {"the boat lifted: the whistle calls the free dolphin",
     {{Plateau::kChainKey, 1}, {Plateau::kBalloonKey, 1}, {Plateau::kDolphinKey, 1}}, 0, {Plateau::kWhistle},
     Plateau::kHintWhistle, "CATCHER_CLICK_DOLPHIN1", CLOSE_UPS "CATCHER_CLICK_DOLPHIN1",
     LIFTED STONE STATUE URCHIN, nullptr},
    {"the rivet taken, the ride still to come",
     {{Plateau::kChainKey, 1}, {Plateau::kBalloonKey, 1}, {Plateau::kDolphinKey, 1}, {Plateau::kRivetKey, 1}}, 0,
     {Plateau::kWhistle}, Plateau::kHintWhistleFree, "CATCHER_CLICK_DOLPHIN1",
     "CATCHER_STONE CATCHER_STATUE CATCHER_URCHIN CATCHER_FISH CATCHER_CLICK_DOLPHIN1",
     "DOLPHIN_VAO " STONE STATUE URCHIN, nullptr},
    {"ridden after the rivet: the dolphin is gone, the way on is open",
     {{Plateau::kChainKey, 1}, {Plateau::kBalloonKey, 1}, {Plateau::kDolphinKey, 1}, {Plateau::kRivetKey, 1}}, 1,
     {}, -1, nullptr, "CATCHER_STONE CATCHER_STATUE CATCHER_URCHIN CATCHER_FISH CATCHER_FORWARD",
     STONE STATUE URCHIN, nullptr},
    {"ridden before the rivet: the boat still holds it",
     {{Plateau::kChainKey, 1}, {Plateau::kBalloonKey, 1}, {Plateau::kDolphinKey, 1}}, 1, {}, Plateau::kHintRivet,
     "CATCHER_BOAT", CLOSE_UPS "CATCHER_FORWARD", STONE STATUE URCHIN, &kBoatLifted},
    {"the urchin pushed away", {{Plateau::kGlovesKey, 1}}, 0, {}, Plateau::kHintWeldingGun, "CATCHER_URCHIN",
     CLOSE_UPS "CATCHER_CLICK_DOLPHIN",
     BOAT STONE STATUE "CE-UnderwaterPlateau_welding-gun_f",
     &kUrchinAway},
    {"the welding gun taken", {{Plateau::kGlovesKey, 2}}, 0, {}, -1, nullptr,
     "CATCHER_STONE CATCHER_STATUE CATCHER_BOAT CATCHER_FISH CATCHER_CLICK_DOLPHIN", BOAT STONE STATUE, nullptr},
    {"the fish caught", {{Plateau::kFishKey, 1}}, 0, {}, -1, nullptr,
     "CATCHER_STONE CATCHER_STATUE CATCHER_BOAT CATCHER_URCHIN CATCHER_CLICK_DOLPHIN", BOAT STONE STATUE URCHIN,
     nullptr},
};

#undef BOAT
#undef STONE
#undef STATUE
#undef URCHIN
#undef CLOSE_UPS
#undef LIFTED

class BonusPlateauLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const PlateauLookCase& c) {
        // The first and the last hint action left open. A row's hint of 5, say, gives the range 5
        // to 5, a single action; for -1 the range 0 to -1 is empty, as its end lies before its
        // start.
        const OpenHints open = c.hint >= 0 ? OpenHints{c.hint, c.hint} : OpenHints{0, -1};
        ASSERT_NO_FATAL_FAILURE(Revisit("bonus-plateau-look", Plateau::kSceneId, c.items, open, [&] {
            Tide::SetSaveSlot(1);
            const std::wstring scope = L"CE-UnderwaterPlateau_";
            // Without this the entry would count as the first one and the intro would be due,
            // which the hideWorld check below rules out.
            Tide::SetProfileInt(scope + Plateau::kIntroSeenKey, 1);
            for (const auto& [key, value] : c.ints) {
                Tide::SetProfileInt(scope + key, value);
                // A pulled chain was seen changing when it was pulled: now it changes at once.
                if (std::wstring(key) == Plateau::kChainKey) Tide::SetProfileBool(scope + Plateau::kChainFadedKey, true);
            }
            // Saved without the scope in front: this key and kExitingKey are the profile's own and
            // not the plateau's.
            Tide::SetProfileInt(Plateau::kRideSeenKey, c.ridden);
            // Cleared first, so that the true expected after entering can only come from the entry
            // itself and not from an earlier row.
            Tide::SetProfileBool(Plateau::kExitingKey, false);
            // The whistle's two actions as a player brings them: the second is still open.
            Tide::SetProfileInt(Tide::HintObj::DoneKey(Plateau::kHintWhistleFree), 0);
            // Open only in the row that expects this very action; in the others it is saved as
            // done, so that it can't be the button's answer in place of the row's own hint.
            Tide::SetProfileInt(Tide::HintObj::DoneKey(Plateau::kHintWhistle), c.hint == Plateau::kHintWhistle ? 0 : 1);
        }));
        ASSERT_NE(Here<Plateau>(), nullptr) << "the plateau's own class plays it";
        EXPECT_FALSE(m_scene->hideWorld) << "the intro has been seen";
        EXPECT_TRUE(Tide::GetProfileBool(Plateau::kExitingKey, false)) << "written at every entry";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kPlateauCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kPlateauPictures), testsupport::Words(c.shown));
        // The whistle's first action stands done until the rivet is taken, the second after the ride.
        bool rivet = false;
        // A row that doesn't name kRivetKey leaves rivet false, the same as a rivet not yet taken.
        for (const auto& [key, value] : c.ints)
            if (std::wstring(key) == Plateau::kRivetKey) rivet = value == 1;
        // The setup saved this action as open, so where done is expected the entry must have
        // written it. No rivet gives done; rivet and no ride gives open, the one moment the action
        // can be played; rivet and ride gives done again.
        EXPECT_EQ(Done(Plateau::kHintWhistleFree), !rivet || c.ridden == 1);
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // The checks above are about the plateau alone; the close-up is opened last, since it
        // changes what is on the screen.
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        // Asked with the close-up's own lists, so names of the other close-ups play no part.
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers), testsupport::Words(c.closeUp->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUp->shown));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "opening a close-up holds no input";
    }
};

TEST_F(BonusPlateauLook, EverySavedStepRebuildsTheSameLook) {
    for (const PlateauLookCase& c : kPlateauCases) {
        SCOPED_TRACE(c.name);
        // Stops the test at the first row that breaks off with a failed ASSERT. Rows with only
        // failed EXPECT lines are reported and the loop goes on.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
}

} // namespace

namespace {

// The close-ups greet the player with their own line in every mode (the statue's and the urchin's
// too); an empty hand at the statue's hand gets its own remark only in casual mode.
TEST_F(BonusPlateauLook, CloseUpGreetingsShowInEveryMode) {
    // The table pairs each place's catcher with its close-up and the line expected on opening. The
    // first lambda prepares the saved state, with the intro seen; the second gets the greeting and
    // the mode and adds the statue's extra check.
    ExpectGreetingsInEveryMode(
        "bonus-plateau-greetings", Plateau::kSceneId,
        {{"CATCHER_STONE", Plateau::kStoneCloseUp, L"BB_CE_UNDERWATER_PLATEAU_STONE_CU"},
         {"CATCHER_STATUE", Plateau::kStatueCloseUp, L"BB_CE_UNDERWATER_PLATEAU_STATUE_CU"},
         {"CATCHER_BOAT", Plateau::kBoatCloseUp, L"BB_CE_UNDERWATER_PLATEAU_BOAT_CU"},
         {"CATCHER_URCHIN", Plateau::kUrchinCloseUp, L"BB_CE_UNDERWATER_PLATEAU_URCHIN_CU"}},
        [] { Tide::SetProfileInt(std::wstring(L"CE-UnderwaterPlateau_") + Plateau::kIntroSeenKey, 1); },
        [this](const CloseUpGreeting& g, int mode) {
            // The hand's remark is checked at the statue alone; for the other three close-ups the
            // greeting is enough. Building a std::string makes this a comparison of texts and not
            // of addresses.
            if (std::string(g.closeUp) != Plateau::kStatueCloseUp) return;
            ASSERT_TRUE(m_player->Click("shelf:CATCHER_SCIPETR")) << m_player->LastError();
            // Comparing two truth values tests both directions in one line: in casual mode the
            // remark must be there, and in any other mode it must not.
            EXPECT_EQ(MessageKey() == L"BB_CE_UNDERWATER_PLATEAU_USE_SCEPTER", mode == Tide::kHardModeCasual);
        });
}

} // namespace
