// The sea hall entered at every saved step of its script, on the real scene of the sample tree:
// Vasco's speech, the smoke bomb, the gas mask, the pocket emptied, the two sources in either order,
// the scepter taken, and the search's completion. The look (which catchers answer, which pictures
// show, the scepter's close-up) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter3/CH3_SeaHall.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_SeaHall;

namespace {

using Hall = CH3_SeaHall;

// The rows' catchersOn names those of these expected to answer, so a catcher left out of this list
// goes unchecked. CATCHER and CATHCER both occur, and the text has to match the scene's node
// names.
const std::vector<std::string> kHallCatchers = {"CATHCER_HIDDEN", "CATCHER_VascoCU", "CATHCER_BOMB",
                                                "CATCHER_PocketCU", "CATCHER_PoseidonScepterCU"};
const std::vector<std::string> kHallPictures = {"CH3-Sea-hall_Vasco-stands_f",
                                                "vasco",
                                                "shadow",
                                                "CH3-Sea-hall_protivigas_f",
                                                "CH3-Sea-hall_trezubets_f",
                                                "CH3-Sea-hall_red-stone_f",
                                                "CH3-Sea-hall_blue-stone_f"};
const std::vector<std::string> kScepterCatchers = {"CATHCER_PUT_SOURCE"};
// A patch picture shows while its source is still out: with the Source of Aquapolis in, the row
// expects the earth patch alone.
const std::vector<std::string> kScepterPictures = {
    "CH3-Sea-hall-CU-Poseidon-scepter_earth-source-patch_f",
    "CH3-Sea-hall-CU-Poseidon-scepter_aquapolice-source-patch_f"};

// The search has no entry here: its hint action is left for the entry to mark, which ExpectRow
// then checks.
const std::pair<const wchar_t*, int> kHintOfHallStep[] = {
    {Hall::kSpeechKey, Hall::kHintSpeech},
    {Hall::kBombKey, Hall::kHintBomb},
    {Hall::kMaskKey, Hall::kHintMask},
    {Hall::kSourceTakenKey, Hall::kHintSource},
    {Hall::kEarthInKey, Hall::kHintEarthIn},
    {Hall::kAquapolisInKey, Hall::kHintAquapolisIn},
    {Hall::kScepterTakenKey, Hall::kHintScepter},
};

// Any negative value makes ExpectRow skip the hint check; the row with the scepter taken uses it
// and leaves hintNode null.
constexpr int kHallHintNotAsked = -2;

struct HallLookCase {
    const char* name;
    // Keys without their scene prefix, which ExpectRow adds; a row spells out its whole history
    // instead of building on the row before.
    std::vector<const wchar_t*> steps;
    bool searched;
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
    const char* scepterCatchersOn; // null: the scepter's close-up is not opened
    // Read after the null check on scepterCatchersOn, so it has to be set whenever that one is.
    const char* scepterShown;
};

const char* const kStanding = "CH3-Sea-hall_Vasco-stands_f CH3-Sea-hall_trezubets_f";
// Once the bomb is thrown the standing picture gives way to vasco and shadow, which stay through
// every later row.
const char* const kInSmoke = "vasco shadow CH3-Sea-hall_trezubets_f";
const char* const kMasked = "vasco shadow CH3-Sea-hall_protivigas_f CH3-Sea-hall_trezubets_f";
const char* const kBothSockets = "CH3-Sea-hall-CU-Poseidon-scepter_earth-source-patch_f "
                                 "CH3-Sea-hall-CU-Poseidon-scepter_aquapolice-source-patch_f";

// The rows follow the script. "Vasco has spoken" and "searched" save the same steps and differ in
// the search's end and the bomb among the items: CATHCER_HIDDEN stops answering and the hint moves
// from kHintSearch to kHintBomb. Between the two sources the hint follows the one held: with the
// Source of Aquapolis among the items it is kHintAquapolisIn, and with that one in and the Source
// of Earth held it is kHintEarthIn.
const HallLookCase kHallCases[] = {
    {"arrived",
     {},
     false,
     {},
     "CATHCER_HIDDEN CATCHER_VascoCU",
     kStanding,
     Hall::kHintSpeech,
     "CATCHER_VascoCU",
     nullptr,
     nullptr},
    {"Vasco has spoken",
     {Hall::kSpeechKey},
     false,
     {},
     "CATHCER_HIDDEN CATHCER_BOMB",
     kStanding,
     Hall::kHintSearch,
     "CATHCER_HIDDEN",
     nullptr,
     nullptr},
    {"searched",
     {Hall::kSpeechKey},
     true,
     {Hall::kSmokeBomb},
     "CATHCER_BOMB",
     kStanding,
     Hall::kHintBomb,
     "CATHCER_BOMB",
     nullptr,
     nullptr},
    {"bomb thrown",
     {Hall::kSpeechKey, Hall::kBombKey},
     true,
     {Hall::kGasMask},
     "CATHCER_BOMB",
     kInSmoke,
     Hall::kHintMask,
     "CATHCER_BOMB",
     nullptr,
     nullptr},
    {"mask on",
     {Hall::kSpeechKey, Hall::kBombKey, Hall::kMaskKey},
     true,
     {Hall::kSourceOfEarth},
     "CATCHER_PocketCU CATCHER_PoseidonScepterCU",
     kMasked,
     Hall::kHintSource,
     "CATCHER_PocketCU",
     "CATHCER_PUT_SOURCE",
     kBothSockets},
    {"pocket emptied",
     {Hall::kSpeechKey, Hall::kBombKey, Hall::kMaskKey, Hall::kSourceTakenKey},
     true,
     {Hall::kSourceOfAquapolis},
     "CATCHER_PoseidonScepterCU",
     kMasked,
     Hall::kHintAquapolisIn,
     "CATCHER_PoseidonScepterCU",
     "CATHCER_PUT_SOURCE",
     kBothSockets},
    {"Source of Aquapolis in first",
     {Hall::kSpeechKey, Hall::kBombKey, Hall::kMaskKey, Hall::kSourceTakenKey, Hall::kAquapolisInKey},
     true,
     {Hall::kSourceOfEarth},
     "CATCHER_PoseidonScepterCU",
     "vasco shadow CH3-Sea-hall_protivigas_f CH3-Sea-hall_trezubets_f CH3-Sea-hall_blue-stone_f",
     Hall::kHintEarthIn,
     "CATCHER_PoseidonScepterCU",
     "CATHCER_PUT_SOURCE",
     "CH3-Sea-hall-CU-Poseidon-scepter_earth-source-patch_f"},
    {"both sources in",
     {Hall::kSpeechKey, Hall::kBombKey, Hall::kMaskKey, Hall::kSourceTakenKey, Hall::kEarthInKey,
      Hall::kAquapolisInKey},
     true,
     {},
     "CATCHER_PoseidonScepterCU",
     "vasco shadow CH3-Sea-hall_protivigas_f CH3-Sea-hall_trezubets_f CH3-Sea-hall_red-stone_f "
     "CH3-Sea-hall_blue-stone_f",
     Hall::kHintScepter,
     "CATCHER_PoseidonScepterCU",
     "",
     ""},
    {"scepter taken",
     {Hall::kSpeechKey, Hall::kBombKey, Hall::kMaskKey, Hall::kSourceTakenKey, Hall::kEarthInKey,
      Hall::kAquapolisInKey, Hall::kScepterTakenKey},
     true,
     {},
     "",
     "vasco shadow CH3-Sea-hall_protivigas_f",
     kHallHintNotAsked,
     nullptr,
     nullptr,
     nullptr},
};

class SeaHallLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const HallLookCase& c) {
        // The callback writes the saved state that the entry has to rebuild from. The wrapper is
        // needed because a fatal failure inside Revisit returns from Revisit alone; without it the
        // checks below would run on a scene that was not set up.
        ASSERT_NO_FATAL_FAILURE(
            Revisit("sea-hall-look", Hall::kSceneId, c.items, {Hall::kHintSpeech, Hall::kHintSearch}, [&] {
                for (const wchar_t* key : c.steps) {
                    Tide::SetProfileBool(std::wstring(L"CH3-SeaHall_") + key, true);
                    // Marks the step's hint action done, as playing it would. The keys are
                    // compared as wstrings because comparing two wchar_t pointers would compare
                    // addresses.
                    for (const auto& [step, hint] : kHintOfHallStep)
                        if (std::wstring(step) == key) MarkHintsDone({hint});
                }
                // The search's end is a number under a key of its own, not a bool with the hall's
                // prefix. kHintSearch is not marked here, so the check below shows the entry doing
                // it.
                if (c.searched) Tide::SetProfileInt(L"CH3-Sea-Hall-HO_complete_no_object_name", 1);
            }));
        ASSERT_NE(Here<Hall>(), nullptr) << "the hall's own class plays it";
        // The callback does not write this key, and the default of false makes a missing value
        // fail.
        EXPECT_TRUE(Tide::GetProfileBool(Hall::kVisitedKey, false));
        EXPECT_EQ(Done(Hall::kHintSearch), c.searched) << "the search's end is read at every entry";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kHallCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kHallPictures), testsupport::Words(c.shown));
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // The hall's own look is checked before this point, while the row has opened no close-up
        // yet.
        if (c.scepterCatchersOn == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PoseidonScepterCU", Hall::kScepterCloseUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kScepterCatchers),
                  testsupport::Words(c.scepterCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kScepterPictures), testsupport::Words(c.scepterShown));
    }
};

// ExpectRow is called without a check for fatal failures, so a row that stops early is reported
// under its name and the next rows still run.
TEST_F(SeaHallLook, EverySavedStepRebuildsTheSameLook) {
    for (const HallLookCase& c : kHallCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

} // namespace
