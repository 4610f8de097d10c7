#pragma once
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SuiteGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>

namespace testsupport {

// A suite that plays hidden-object scenes in its one started game (SuiteGame), as a player of the
// game's own accounts: it enters a search from wherever the game is, leaves it from code or by its
// back catcher, and reads what the picture shows and what the search saved. The suite puts its own
// player on the search it entered (Player(), DropPlayers()).
template <class Suite> class SearchSuite : public SuiteGame<Suite> {
protected:
    using SuiteGame<Suite>::s_game;

    static void OnGameStarted() {
        s_userMade = Tide::CreateUser(L"Player");
        s_game->app().SetNeedsUserName(false);
    }
    void SetUp() override {
        SuiteGame<Suite>::SetUp();
        ASSERT_TRUE(s_userMade);
    }
    void TearDown() override { DropPlayers(); }

    // The player on the search on screen, and letting it go.
    virtual ScriptedPlayer& Player() = 0;
    virtual void DropPlayers() = 0;

    static std::wstring Wide(const char* text) {
        return std::wstring(text, text + std::char_traits<char>::length(text));
    }

    // Enters the search `Search` from wherever the game is (null, with a failure, when it is not
    // played by its own class); a classic search becomes m_search.
    template <class Search> Search* EnterScene() {
        DropPlayers();
        Tide::QuenScene* from = s_game->CurrentScene();
        if (from == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey, Wide(Search::kSceneId));
            s_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(Search::kSceneId, 0.0f);
        }
        auto* search = dynamic_cast<Search*>(s_game->WaitForScene(from));
        if (search == nullptr) ADD_FAILURE() << Search::kSceneId << " is not played by its own class";
        if constexpr (std::is_base_of_v<Tide::HidenSceneBase, Search>) m_search = search;
        return search;
    }
    // Leaves the search for its location from code (also while an animation locks the picture).
    void LeaveFromCode(const char* location) {
        Tide::QuenScene* from = s_game->CurrentScene();
        DropPlayers();
        Tide::ChangeScene(location, 0.0f);
        ASSERT_NE(s_game->WaitForScene(from), nullptr);
        ASSERT_TRUE(s_game->WaitForScreenFades());
    }
    // Leaves through the back catcher, as a player does.
    void LeaveByBack() {
        Tide::QuenScene* from = s_game->CurrentScene();
        ASSERT_TRUE(Player().Click("back")) << Player().LastError();
        DropPlayers();
        ASSERT_NE(s_game->WaitForScene(from), nullptr);
        ASSERT_TRUE(s_game->WaitForScreenFades());
    }
    void Click(const std::string& name) { ASSERT_TRUE(Player().Click(name)) << Player().LastError(); }

    // ---- What the picture shows ----

    bool Findable(const char* name) const {
        Tide::BaseGameObj* obj = m_search->FindObject(name);
        return obj != nullptr && obj->IsMouseEnabled() && obj->GetColor().a > 0 && m_search->IsRemaining(obj);
    }
    bool Answers(const char* catcher) const {
        Tide::MotionCatcher* c = m_search->FindCatcher(catcher);
        return c != nullptr && !c->IsDisabled();
    }
    int Alpha(const char* name) const {
        Tide::BaseGameObj* obj = m_search->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    static bool Offered(Tide::DreamInteractiveObj* tool) {
        return tool != nullptr && tool->IsMouseEnabled() && tool->GetColor().a > 0 &&
               tool->GetState() == Tide::DreamInteractiveObj::kIdle;
    }
    static bool Gone(Tide::DreamInteractiveObj* tool) {
        return tool != nullptr && !tool->IsMouseEnabled() && tool->GetColor().a == 0;
    }
    std::set<std::string> Remaining() const {
        std::set<std::string> names;
        for (Tide::BaseGameObj* obj : m_search->GetRemaining())
            names.insert(m_search->GetObjectName(obj));
        return names;
    }

    // ---- What is saved ----

    static bool Saved(const char* scene, const wchar_t* key) {
        return Tide::GetProfileBool(Wide(scene) + L"_" + key, false);
    }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    static int InInventory(const char* item) {
        const std::wstring id = Wide(item);
        int found = 0;
        const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < count; ++i)
            if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == id) ++found;
        return found;
    }
    static int Completed(const char* scene) {
        return Tide::GetProfileInt(Wide(scene) + L"_complete_no_object_name", 0);
    }
    // After the completion window led out: the reward reaches the inventory in the location, once.
    template <class Search> void ExpectRewardArrivesOnce() {
        ASSERT_TRUE(s_game->WaitForScreenFades());
        for (int i = 0; i < 600 && InInventory(Search::kRewardItem) == 0; ++i)
            s_game->Frames(1);
        EXPECT_EQ(InInventory(Search::kRewardItem), 1) << Search::kRewardItem;
        EXPECT_EQ(Completed(Search::kSceneId), 1);
    }

    inline static bool s_userMade = false;
    Tide::HidenSceneBase* m_search = nullptr;
};

} // namespace testsupport
