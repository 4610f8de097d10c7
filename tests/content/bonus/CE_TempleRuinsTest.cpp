// The temple ruins entered at every saved step of their places, on the real scene of the sample tree,
// in the bonus chapter's save slot: the luminaire (oyster, sphere, cage, lantern taken, shell), the
// fish, the kraken's cage (key in, turned, its search complete), the chest (forced, gems and scepter
// in either order) and the light-beam game's states. The look (which catchers answer, which pictures
// show, the open close-up's catchers and pictures) and the hint button's answer are rebuilt from the
// saved steps alone.
#include "content/bonus/CE_TempleRuins.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Ruins = Tide::CE_TempleRuins;

// The scene is compared by these names alone, so a catcher added to the temple goes unchecked
// until it is listed here. Each catchersOn text of the cases names a part of this list.
const std::vector<std::string> kRuinsCatchers = {"CATCHER_FISH", "CATCHER_MG", "CATCHER_CHEST",
                                                 "CATCHER_CAGE", "CATCHER_HO", "CATCHER_LUMINARIE"};
// The rows need not follow this order: "arrived" names lantern_f before Shelli_f, while here
// Shelli_f comes first. The comparison must therefore not depend on position.
const std::vector<std::string> kRuinsPictures = {
    "CE-TempleRuins_crown-zapchacti_f", "CE-TempleRuins_sunduk_f",     "CE-TempleRuins_sunduk-close_f",
    "CE-TempleRuins_cover-up_f",        "CE-TempleRuins_Zamok-open_f", "CE-TempleRuins_skipetr_f",
    "CE-TempleRuins_doors_f",           "CE-TempleRuins_doors-open_f", "CE-TempleRuins_Shelli_f",
    "CE-TempleRuins_lantern_f",         "CE-TempleRuins_lantern2_f",   "CE-TempleRuins_lantern3_f",
    "CE-TempleRuins_light-5_lm2",       "CE-TempleRuins_light-4_lm2"};
// One list serves the chest's, the cage's and the luminaire's close-ups. Whichever is open is
// asked about every name, so a row expects only the few that belong to its own close-up and step.
const std::vector<std::string> kRuinsCloseUpCatchers = {
    "CATCHER_CROWBAR",      "CATCHER_GEMS",           "CATCHER_SCIPETR", "CATCHER_KEY1",
    "CATCHER_KEY2",         "CATCHER_OYSTER",         "CATCHER_SPHERE",  "CATCHER_SPHERE_SET",
    "CATCHER_LUMINAIRE_CU", "CATCHER_LUMINARIE_NOTES"};
// ChestCU, KrakenCageCU and LuminaireCU in the names tell which close-up a picture belongs to.
const std::vector<std::string> kRuinsCloseUpPictures = {
    "CE-TempleRuins-ChestCU_chest-close_f",        "CE-TempleRuins-ChestCU_CE-GEMS_f",
    "CE-TempleRuins-ChestCU_CE-SCEPTER_f",         "CE-TempleRuins-KrakenCageCU_key_f",
    "CE-TempleRuins-KrakenCageCU_openwithkey_f",   "CE-TempleRuins-KrakenCageCU_thedoorisopen_f",
    "CE-TempleRuins-LuminaireCU_CE-OYSTER_f",      "CE-TempleRuins-LuminaireCU_lantern-open_f",
    "CE-TempleRuins-LuminaireCU_lantern-sphere_f", "CE-TempleRuins-LuminaireCU_lantern-close_f"};

// The hint actions a saved step marks done once it has reached the value.
struct RuinsStepHint {
    // Without the scene's prefix, as in a row's steps.
    const wchar_t* key;
    // The lowest saved value that counts as done, so a higher value marks the earlier actions as
    // well.
    int atLeast;
    int hint;
};
// A key may stand here several times. kSphereKey saved as 1 marks kHintSphere alone; saved as 2 it
// passes both thresholds and marks kHintSphere and kHintCage. kFishKey at 1 marks two actions at
// once. The search has no entry, since its result is not a step of the temple but comes in a row's
// others.
const RuinsStepHint kHintOfRuinsStep[] = {
    {Ruins::kOysterKey, 1, Ruins::kHintOyster},       {Ruins::kNoteKey, 1, Ruins::kHintLuminaireNote},
    {Ruins::kSphereKey, 1, Ruins::kHintSphere},       {Ruins::kSphereKey, 2, Ruins::kHintCage},
    {Ruins::kLuminaireKey, 1, Ruins::kHintLuminaire}, {Ruins::kFishKey, 1, Ruins::kHintFish},
    {Ruins::kFishKey, 1, Ruins::kHintFish2},          {Ruins::kKeyKey, 1, Ruins::kHintKeyIn},
    {Ruins::kKeyKey, 2, Ruins::kHintKeyTurned},       {Ruins::kCrowbarKey, 1, Ruins::kHintChest},
    {Ruins::kGemsKey, 1, Ruins::kHintGems},           {Ruins::kScepterKey, 1, Ruins::kHintScepter},
};

// Being negative, it makes ExpectRow pass over the hint button; hintNode is null in the rows that
// use it.
constexpr int kRuinsHintNotAsked = -2;

using RuinsInts = std::vector<std::pair<const wchar_t*, int>>;
using RuinsFlags = std::vector<const wchar_t*>;

// Takes base by value, so the shared constant handed in stays as it is. The added pairs come last
// and are saved last, so they have the final word if a key is given twice.
RuinsInts RuinsWith(RuinsInts base, const RuinsInts& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}
// The same for flags. Only the pointers are copied, so the texts behind them must live as long as
// the table does.
RuinsFlags RuinsWith(RuinsFlags base, const RuinsFlags& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

struct RuinsLookCase {
    const char* name;
    RuinsInts steps;  // scene ints of the temple
    RuinsFlags flags; // scene bools of the temple set true (one-time fades played, the shell)
    // Unlike steps and flags, these keys are written whole, with their scene's name in front,
    // because ExpectRow saves them without adding a prefix.
    RuinsInts others; // profile values of other scenes (the game's state, the search's result)
    RuinsFlags otherFlags;
    // Handed to Revisit. Some rows need an item for the hint they expect, such as kCageKey with
    // kHintKeyIn or kCrowbar with kHintChest.
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    // The temple's catcher the hint must point at; read only when hint is zero or more.
    const char* hintNode;
    const char* opener; // the temple's catcher of the close-up looked into; null: none is opened
    const char* closeUp;
    const char* closeUpCatchersOn;
    // Read only when opener is set. An empty text then says that none of the listed pictures may
    // show, as in the luminaire's close-up once the lantern is taken.
    const char* closeUpShown;
};

// The pictures of the "oyster taken" row. Shelli_f, which "arrived" shows as well, is gone there
// although kShellKey is not set: it goes with the oyster's step.
constexpr const char* kRuinsStart = "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f CE-TempleRuins_lantern_f";
// The luminaire done with: the oyster and the lantern taken, the note read, the shell taken.
const RuinsInts kLuminaireDone = {{Ruins::kOysterKey, 1},
                                  {Ruins::kNoteKey, 1},
                                  {Ruins::kSphereKey, 2},
                                  {Ruins::kLuminaireKey, 1},
                                  {Ruins::kFishKey, 1}};
// The row with the lantern taken but kShellKey unset still expects CATCHER_LUMINARIE to answer;
// the rows built on these flags do not.
const RuinsFlags kLuminaireDoneFlags = {Ruins::kOysterFaded, Ruins::kLanternFaded, Ruins::kShellKey};
// Within one source file these constants are initialized in the order they are written, so each
// has to stay below the ones it is built from. kKeyKey at 2 swaps CATCHER_CAGE for CATCHER_HO and
// doors_f for doors-open_f.
const RuinsInts kCageOpen = RuinsWith(kLuminaireDone, {{Ruins::kKeyKey, 2}});
// The result belongs to the search's own scene, so it goes into others under its full key. Once it
// is saved, CATCHER_HO is expected to stop answering.
const RuinsInts kSearchDone = {{L"CE-TempleRuins-Cage-HO_complete_no_object_name", 1}};
const RuinsInts kChestOpen = RuinsWith(kCageOpen, {{Ruins::kCrowbarKey, 1}});
const RuinsFlags kChestOpenFlags = RuinsWith(kLuminaireDoneFlags, {Ruins::kChestFaded});
// The temple once the scepter is gone. "chest forced" and "gems taken" list the same four and
// skipetr_f: taking the gems changes the close-up's pictures only, taking the scepter changes the
// temple's too.
constexpr const char* kChestOpenPictures =
    "CE-TempleRuins_sunduk-close_f CE-TempleRuins_cover-up_f CE-TempleRuins_Zamok-open_f "
    "CE-TempleRuins_doors-open_f";

// Each row is a whole saved state, not a change to the row before it. For "key in" the steps are
// kLuminaireDone and kKeyKey at 1: they mark the luminaire's and the fish's actions and kHintKeyIn
// done, so kHintKeyTurned is expected at CATCHER_CAGE, and the cage's close-up opens with
// CATCHER_KEY2 and the key's picture. Gems and scepter are each tried as the first one taken,
// since neither waits for the other.
const RuinsLookCase kRuinsCases[] = {
    {"arrived",
     {},
     {},
     {},
     {},
     {},
     "CATCHER_FISH CATCHER_MG CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f CE-TempleRuins_lantern_f CE-TempleRuins_Shelli_f",
     Ruins::kHintOyster,
     "CATCHER_LUMINARIE",
     "CATCHER_LUMINARIE",
     Ruins::kLuminaireCloseUp,
     "CATCHER_OYSTER CATCHER_SPHERE",
     "CE-TempleRuins-LuminaireCU_CE-OYSTER_f CE-TempleRuins-LuminaireCU_lantern-open_f "
     "CE-TempleRuins-LuminaireCU_lantern-sphere_f CE-TempleRuins-LuminaireCU_lantern-close_f"},
    {"oyster taken",
     {{Ruins::kOysterKey, 1}},
     {Ruins::kOysterFaded},
     {},
     {},
     {},
     "CATCHER_FISH CATCHER_MG CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     kRuinsStart,
     Ruins::kHintLuminaireNote,
     "CATCHER_LUMINARIE",
     "CATCHER_LUMINARIE",
     Ruins::kLuminaireCloseUp,
     "CATCHER_SPHERE CATCHER_LUMINARIE_NOTES",
     "CE-TempleRuins-LuminaireCU_lantern-open_f CE-TempleRuins-LuminaireCU_lantern-sphere_f "
     "CE-TempleRuins-LuminaireCU_lantern-close_f"},
    // With the sphere in, the temple's lantern is left as the scene file has it until the close-up
    // opens.
    {"sphere in",
     {{Ruins::kOysterKey, 1}, {Ruins::kNoteKey, 1}, {Ruins::kSphereKey, 1}},
     {Ruins::kOysterFaded, Ruins::kLanternFaded},
     {},
     {},
     {},
     "CATCHER_FISH CATCHER_MG CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f CE-TempleRuins_lantern_f CE-TempleRuins_lantern2_f "
     "CE-TempleRuins_lantern3_f CE-TempleRuins_light-5_lm2 CE-TempleRuins_light-4_lm2",
     Ruins::kHintCage,
     "CATCHER_LUMINARIE",
     "CATCHER_LUMINARIE",
     Ruins::kLuminaireCloseUp,
     "CATCHER_SPHERE_SET CATCHER_LUMINARIE_NOTES",
     "CE-TempleRuins-LuminaireCU_lantern-sphere_f CE-TempleRuins-LuminaireCU_lantern-close_f"},
    {"lantern's cage closed",
     {{Ruins::kOysterKey, 1}, {Ruins::kNoteKey, 1}, {Ruins::kSphereKey, 2}},
     {Ruins::kOysterFaded, Ruins::kLanternFaded},
     {},
     {},
     {},
     "CATCHER_FISH CATCHER_MG CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f CE-TempleRuins_lantern_f CE-TempleRuins_lantern2_f "
     "CE-TempleRuins_lantern3_f CE-TempleRuins_light-5_lm2 CE-TempleRuins_light-4_lm2",
     Ruins::kHintLuminaire,
     "CATCHER_LUMINARIE",
     "CATCHER_LUMINARIE",
     Ruins::kLuminaireCloseUp,
     "CATCHER_LUMINAIRE_CU CATCHER_LUMINARIE_NOTES",
     "CE-TempleRuins-LuminaireCU_lantern-close_f"},
    // The lantern taken: the temple's lantern and lights go in every case.
    {"luminaire taken, the shell still there",
     {{Ruins::kOysterKey, 1}, {Ruins::kNoteKey, 1}, {Ruins::kSphereKey, 2}, {Ruins::kLuminaireKey, 1}},
     {Ruins::kOysterFaded, Ruins::kLanternFaded},
     {},
     {},
     {Ruins::kLuminaire},
     "CATCHER_FISH CATCHER_MG CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f",
     Ruins::kHintFish2,
     "CATCHER_FISH",
     "CATCHER_LUMINARIE",
     Ruins::kLuminaireCloseUp,
     "CATCHER_LUMINARIE_NOTES",
     ""},
    {"fish caught, the luminaire done with",
     kLuminaireDone,
     kLuminaireDoneFlags,
     {},
     {},
     {Ruins::kCageKey},
     "CATCHER_MG CATCHER_CHEST CATCHER_CAGE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f",
     Ruins::kHintKeyIn,
     "CATCHER_CAGE",
     "CATCHER_CAGE",
     Ruins::kCageCloseUp,
     "CATCHER_KEY1",
     ""},
    {"key in",
     RuinsWith(kLuminaireDone, {{Ruins::kKeyKey, 1}}),
     kLuminaireDoneFlags,
     {},
     {},
     {},
     "CATCHER_MG CATCHER_CHEST CATCHER_CAGE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f",
     Ruins::kHintKeyTurned,
     "CATCHER_CAGE",
     "CATCHER_CAGE",
     Ruins::kCageCloseUp,
     "CATCHER_KEY2",
     "CE-TempleRuins-KrakenCageCU_key_f"},
    {"key turned, the cage open",
     kCageOpen,
     kLuminaireDoneFlags,
     {},
     {},
     {},
     "CATCHER_MG CATCHER_CHEST CATCHER_HO",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors-open_f",
     Ruins::kHintSearch,
     "CATCHER_HO",
     nullptr,
     nullptr,
     "",
     ""},
    {"cage's search complete",
     kCageOpen,
     kLuminaireDoneFlags,
     kSearchDone,
     {},
     {Ruins::kCrowbar},
     "CATCHER_MG CATCHER_CHEST",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors-open_f",
     Ruins::kHintChest,
     "CATCHER_CHEST",
     "CATCHER_CHEST",
     Ruins::kChestCloseUp,
     "CATCHER_CROWBAR",
     "CE-TempleRuins-ChestCU_chest-close_f CE-TempleRuins-ChestCU_CE-GEMS_f "
     "CE-TempleRuins-ChestCU_CE-SCEPTER_f"},
    {"chest forced",
     kChestOpen,
     kChestOpenFlags,
     kSearchDone,
     {},
     {},
     "CATCHER_MG CATCHER_CHEST",
     "CE-TempleRuins_sunduk-close_f CE-TempleRuins_cover-up_f CE-TempleRuins_Zamok-open_f "
     "CE-TempleRuins_skipetr_f CE-TempleRuins_doors-open_f",
     Ruins::kHintGems,
     "CATCHER_CHEST",
     "CATCHER_CHEST",
     Ruins::kChestCloseUp,
     "CATCHER_GEMS CATCHER_SCIPETR",
     "CE-TempleRuins-ChestCU_CE-GEMS_f CE-TempleRuins-ChestCU_CE-SCEPTER_f"},
    {"gems taken",
     RuinsWith(kChestOpen, {{Ruins::kGemsKey, 1}}),
     RuinsWith(kChestOpenFlags, {Ruins::kGemsFaded}),
     kSearchDone,
     {},
     {},
     "CATCHER_MG CATCHER_CHEST",
     "CE-TempleRuins_sunduk-close_f CE-TempleRuins_cover-up_f CE-TempleRuins_Zamok-open_f "
     "CE-TempleRuins_skipetr_f CE-TempleRuins_doors-open_f",
     Ruins::kHintScepter,
     "CATCHER_CHEST",
     "CATCHER_CHEST",
     Ruins::kChestCloseUp,
     "CATCHER_SCIPETR",
     "CE-TempleRuins-ChestCU_CE-SCEPTER_f"},
    {"scepter taken first",
     RuinsWith(kChestOpen, {{Ruins::kScepterKey, 1}}),
     RuinsWith(kChestOpenFlags, {Ruins::kScepterFaded}),
     kSearchDone,
     {},
     {},
     "CATCHER_MG CATCHER_CHEST",
     kChestOpenPictures,
     Ruins::kHintGems,
     "CATCHER_CHEST",
     "CATCHER_CHEST",
     Ruins::kChestCloseUp,
     "CATCHER_GEMS",
     "CE-TempleRuins-ChestCU_CE-GEMS_f"},
    {"chest emptied",
     RuinsWith(kChestOpen, {{Ruins::kGemsKey, 1}, {Ruins::kScepterKey, 1}}),
     RuinsWith(kChestOpenFlags, {Ruins::kGemsFaded, Ruins::kScepterFaded}),
     kSearchDone,
     {},
     {},
     "CATCHER_MG",
     kChestOpenPictures,
     kRuinsHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    // The light-beam game: the crown's parts show once they are in, until the game is won.
    {"game with the crown's parts in",
     {},
     {},
     {{L"CE-TempleRuinsMG_GAME_STATE", 0}},
     {L"CE-TempleRuinsMG_isInsertParts"},
     {},
     "CATCHER_FISH CATCHER_MG CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     "CE-TempleRuins_crown-zapchacti_f CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f "
     "CE-TempleRuins_lantern_f "
     "CE-TempleRuins_Shelli_f",
     kRuinsHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"game won",
     {},
     {},
     {{L"CE-TempleRuinsMG_GAME_STATE", 1}},
     {L"CE-TempleRuinsMG_isInsertParts"},
     {},
     "CATCHER_FISH CATCHER_CHEST CATCHER_CAGE CATCHER_LUMINARIE",
     "CE-TempleRuins_sunduk_f CE-TempleRuins_doors_f CE-TempleRuins_lantern_f CE-TempleRuins_Shelli_f",
     kRuinsHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
};

class TempleRuinsLook : public testsupport::LocationRevisit {
protected:
    // Saves the row's state, enters the temple, then checks the look, the hint and last the
    // close-up. The hint is asked before the close-up opens because hintNode names a catcher of
    // the temple itself. A failed EXPECT lets the row go on, a failed ASSERT ends it.
    void ExpectRow(const RuinsLookCase& c) {
        // A failed ASSERT inside a called function leaves only that function, so the wrapper is
        // needed to stop here as well; otherwise the checks below could run on a scene that was
        // not entered properly.
        ASSERT_NO_FATAL_FAILURE(Revisit(
            "temple-ruins-look", Ruins::kSceneId, c.items, {Ruins::kHintSphere, Ruins::kHintSearch}, [&] {
                // The slot is chosen before the first write, or the steps would go to whichever
                // slot was current.
                Tide::SetSaveSlot(1);
                for (const auto& [key, value] : c.steps) {
                    Tide::SetProfileInt(std::wstring(L"CE-TempleRuins_") + key, value);
                    // Marks what has been played to reach this value; left open, a finished action
                    // could be what the hint button answers. The keys are compared as
                    // std::wstring, by content, since comparing two wchar_t pointers would compare
                    // addresses.
                    for (const RuinsStepHint& h : kHintOfRuinsStep)
                        if (std::wstring(h.key) == key && value >= h.atLeast) MarkHintsDone({h.hint});
                }
                // No hint action is marked for these: they record fades already played and the
                // shell.
                for (const wchar_t* key : c.flags)
                    Tide::SetProfileBool(std::wstring(L"CE-TempleRuins_") + key, true);
                for (const auto& [key, value] : c.others)
                    Tide::SetProfileInt(key, value);
                for (const wchar_t* key : c.otherFlags)
                    Tide::SetProfileBool(key, true);
            }));
        ASSERT_NE(Here<Ruins>(), nullptr) << "the temple's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kRuinsCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kRuinsPictures), testsupport::Words(c.shown));
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Rows without an opener end here, such as "key turned, the cage open", where CATCHER_CAGE
        // no longer answers.
        if (c.opener == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        // The pointer is dereferenced below, so null has to end the row here.
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kRuinsCloseUpCatchers),
                  testsupport::Words(c.closeUpCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kRuinsCloseUpPictures), testsupport::Words(c.closeUpShown));
    }
};

TEST_F(TempleRuinsLook, EverySavedStepRebuildsTheSameLook) {
    for (const RuinsLookCase& c : kRuinsCases) {
        // Adds the row's name to each failure reported in this pass; without it, failures of
        // different rows would point at the same lines and look alike.
        SCOPED_TRACE(c.name);
        // Not wrapped in ASSERT_NO_FATAL_FAILURE, so a row that breaks off does not end the loop
        // and the remaining rows are still tried.
        ExpectRow(c);
    }
}

} // namespace
