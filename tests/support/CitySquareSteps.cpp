/*
 * Plays the bonus chapter's last location, from picking up items to the credits. The kraken step
 * has to come before the crown, because it opens the statue's close-up where the crown is used.
 * Both start a cut-scene whose end, not its start, saves the result, so an interrupted run may
 * find the item unused and must use it again. After the final movie the square is gone, and the
 * last checks read the profile.
 */
#include "tests/support/CitySquareSteps.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/bonus/CE_CitySquare.h"
#include "hud/InventoryPanel.h"
#include "framework/WidgetManager.h"
#include "menus/CreditsScene.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using Square = Tide::CE_CitySquare;

// Builds the lookup name of an object inside the open close-up.
std::string Shelf(const char* name) {
    return std::string("shelf:") + name;
}

} // namespace

bool CitySquareSteps::CreditsShown() const {
    // The credits are looked for by class among the widget manager's children, not as the current
    // scene.
    for (Tide::Widget* w : m_game->app().GetWidgetManager()->Children())
        if (dynamic_cast<Tide::CreditsScene*>(w) != nullptr) return true;
    return false;
}

void CitySquareSteps::WaitForCredits() {
    // Steps the game directly, since the crown step has already let the player go when it calls
    // this. It gives up after 3000 frames, and the check below then fails.
    for (int frame = 0; frame < 3000 && !CreditsShown(); ++frame)
        m_game->Frames(1);
    ASSERT_TRUE(CreditsShown()) << "the ending leads to the credits";
}

void CitySquareSteps::CitySquareCrowbar() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Square::kHintCrowbar, Square::kCrowbarCatcher));
    ASSERT_TRUE(m_player->Click(Square::kCrowbarCatcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Square::kCrowbar));
    EXPECT_TRUE(Done(Square::kHintCrowbar));
    EXPECT_TRUE(Saved(Square::kCrowbarTakenKey));
    EXPECT_FALSE(Answers(Square::kCrowbarCatcher));
    // The item reaches the panel on its own, apart from the fading of its picture on the ground,
    // so the fade gets a separate wait.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("CE-CitySquare_CE-CROWBAR_o") == 0; }, 200,
                                    "the crowbar's picture fades"))
        << m_player->LastError();
}

void CitySquareSteps::CitySquareFigurine() {
    // No catcher here: the hint and the click both go to the item's picture itself.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Square::kHintFigurine, "inv_CE-BOREAN-FIGURINE1_o"));
    ASSERT_TRUE(m_player->Click("inv_CE-BOREAN-FIGURINE1_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Square::kFigurine));
    EXPECT_TRUE(Done(Square::kHintFigurine));
}

void CitySquareSteps::CitySquareKraken() {
    // Three catchers share this spot. Until the radio is used the statue and the kraken answer
    // with lines and the close-up's catcher is off; afterwards it is the other way round.
    EXPECT_FALSE(Answers(Square::kStatueCloseUpCatcher)) << "the kraken guards the statue";
    ASSERT_TRUE(m_player->Click(Square::kStatueCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_CITY_SQUARE_STATUE_CANT_ACCESS");
    ASSERT_TRUE(m_player->Click(Square::kKrakenCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_CITY_SQUARE_USE_PORTABLE_RADIO");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Square::kHintRadio, Square::kKrakenCatcher));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Square::kRadio));
    ASSERT_TRUE(m_player->Click(Square::kKrakenCatcher)) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr) << "the kraken's cut-scene";
    EXPECT_EQ(OpenMonolog()->GetId(), Square::kKrakenMonolog);
    EXPECT_FALSE(Square::IsRadioUsed()) << "the kraken goes when the movie is over";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the kraken's cut-scene"));
    // The radio is used again only if the interrupted run came back with no monologue open and
    // nothing saved. If the use was already saved, or the cut-scene is still open, a second use
    // would be wrong and is passed over.
    if (m_interrupted && OpenMonolog() == nullptr && !Square::IsRadioUsed()) {
        // Continued before the kraken went: the radio is still the player's, and drives it off again.
        ASSERT_NO_FATAL_FAILURE(HoldInView(Square::kRadio));
        ASSERT_TRUE(m_player->Click(Square::kKrakenCatcher)) << m_player->LastError();
        ASSERT_NE(OpenMonolog(), nullptr) << "the kraken's cut-scene again";
    }
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the kraken's movie ends its cut-scene"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Square::kRadio)) << "the radio is used up";
    EXPECT_TRUE(Done(Square::kHintRadio));
    EXPECT_TRUE(Square::IsRadioUsed());
    EXPECT_FALSE(Answers(Square::kKrakenCatcher));
    EXPECT_FALSE(Answers(Square::kStatueCatcher));
    EXPECT_TRUE(Answers(Square::kStatueCloseUpCatcher));
    // The kraken's body gives way to the fight and the submarine; these pictures show that the
    // location itself has changed, besides its catchers.
    EXPECT_EQ(Alpha("CE-CitySquare_body_f"), 0);
    EXPECT_GT(Alpha("VAO_KRAKEN_FIGHT"), 0);
    EXPECT_GT(Alpha("VAO_SUBMARINE"), 0);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

void CitySquareSteps::CitySquareCrown() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Square::kHintCrown, Square::kStatueCloseUpCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Square::kStatueCloseUpCatcher, Square::kStatueCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_CITY_SQUARE_OPEN_CU_STATUE");
    // First with an empty hand: the spot only talks, and the same click with the crown in hand
    // then starts the ending.
    ASSERT_TRUE(m_player->Click(Shelf(Square::kCrownCatcher))) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_CITY_SQUARE_USE_CROWN");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Square::kHintCrown, Shelf(Square::kCrownCatcher)));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Square::kCrown));
    ASSERT_TRUE(m_player->Click(Shelf(Square::kCrownCatcher))) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the crown goes on";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 300, "the final cut-scene"))
        << m_player->LastError();
    // This pointer is used only up to the interruption; after that the monologue may be gone or a
    // new one, so OpenMonolog is asked again.
    Tide::CutSceneMonolog* final = OpenMonolog();
    EXPECT_EQ(final->GetId(), Square::kFinalMonolog);
    EXPECT_FALSE(Square::IsCrownUsed()) << "not before the movie is over";
    // The skip sign and its area do exist in this monologue; the sign is made fully transparent
    // and the area is moved off the screen, so both are checked by look and place.
    ASSERT_NE(final->GetSkipSign(), nullptr);
    EXPECT_EQ(final->GetSkipSign()->GetColor().a, 0) << "no skip button";
    ASSERT_NE(final->GetSkipArea(), nullptr);
    EXPECT_LT(final->GetSkipArea()->GetY(), 0.0f) << "the light strip is out of sight";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the final cut-scene"));
    // Here the whole way is repeated, from opening the statue's close-up, since the continued game
    // starts without it.
    if (m_interrupted && OpenMonolog() == nullptr && !Square::IsCrownUsed()) {
        // Continued before the ending was saved: the crown is still the player's, and goes on again.
        ASSERT_NO_FATAL_FAILURE(Open(Square::kStatueCloseUpCatcher, Square::kStatueCloseUp));
        ASSERT_NO_FATAL_FAILURE(HoldInView(Square::kCrown));
        ASSERT_TRUE(m_player->Click(Shelf(Square::kCrownCatcher))) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 300, "the final cut-scene again"))
            << m_player->LastError();
    }
    // The player works on the square, which the ending takes away, so it is let go before the
    // credits are waited for. The scene, panel and button pointers are cleared for the same
    // reason, and no step that needs them can follow without a location being taken over again.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(WaitForCredits());
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    // Without the scene the results are read by their full profile keys, and the hint through
    // DoneSaved where the other steps use Done.
    EXPECT_TRUE(Tide::GetProfileBool(L"CE-CitySquare_PM_isCrownUsed", false)) << "the ending is saved";
    EXPECT_TRUE(Tide::GetProfileBool(L"CE-CitySquare_PM_isFinalCSEnded", false));
    EXPECT_EQ(Tide::GetProfileInt(Square::kGameWonKey, 0), 1) << "the bonus game is won in its slot";
    EXPECT_TRUE(DoneSaved(Square::kHintCrown));
}

} // namespace testsupport
