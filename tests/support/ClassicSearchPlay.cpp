/*
 * Plays a hidden-object search by clicking objects by name through a scripted player that the
 * class creates and deletes. A name goes first to the caller's tools, then to the word "back",
 * then to the search's own objects. WaitForEntry has to run before the other steps, and
 * FindEverythingAndLeave comes last because the search is no longer the current scene afterwards.
 */
#include "tests/support/ClassicSearchPlay.h"

#include "hud/HidenCompleteWindow.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

namespace {

constexpr int kHudLevel = 4;

// A window already marked removed does not count, even while it is still listed at its level.
bool HasCompleteWindow(Tide::QuenScene& scene) {
    for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(kHudLevel))
        if (dynamic_cast<Tide::HidenCompleteWindow*>(obj) != nullptr && !obj->IsRemoved()) return true;
    return false;
}

} // namespace

ClassicSearchPlay::ClassicSearchPlay(ScriptedVelkorGame& game, Tide::HidenSceneBase& search,
                                     std::function<Tide::BaseGameObj*(const std::string&)> tools)
    : m_game(game), m_search(search) {
    // The resolver keeps its own copy of `tools` but only a reference to `search`, so the search
    // has to outlive the lookups.
    m_player = new ScriptedPlayer(game.app(), search, [&search, tools](const std::string& name) {
        if (Tide::BaseGameObj* tool = tools(name)) return tool;
        if (name == "back") return static_cast<Tide::BaseGameObj*>(search.GetBackCatcher());
        return search.FindObject(name);
    });
}

ClassicSearchPlay::~ClassicSearchPlay() {
    delete m_player;
}

void ClassicSearchPlay::WaitForEntry() {
    ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    ASSERT_TRUE(m_game.WaitForScreenFades());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_search.GetGuiLevel() == 0; }, 300, "the search takes clicks"))
        << m_player->LastError();
}

void ClassicSearchPlay::Carry(const std::string& tool, const std::string& target,
                              const std::function<bool()>& done) {
    ASSERT_TRUE(m_player->Click(tool)) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    // Both conditions must hold in the same check: `done` may turn true while an animation still
    // holds the input above level 0.
    ASSERT_TRUE(m_player->WaitUntil([&] { return done() && m_search.GetGuiLevel() == 0; }, 400,
                                    tool + " on " + target))
        << m_player->LastError();
}

void ClassicSearchPlay::FindEverythingAndLeave() {
    // The names are copied before the first click, because finding an object shrinks the remaining
    // list that the loop would otherwise walk.
    std::vector<std::string> names;
    for (Tide::BaseGameObj* obj : m_search.GetRemaining())
        names.push_back(m_search.GetObjectName(obj));
    for (const std::string& name : names) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    ASSERT_TRUE(m_search.GetRemaining().empty());
    ASSERT_TRUE(m_player->WaitUntil([&] { return HasCompleteWindow(m_search); }, 200, "the completion window"))
        << m_player->LastError();
    // The window keeps the player for its first second.
    ASSERT_TRUE(m_player->WaitTicks(110));
    m_game.ClickAtWindow(300, 300);
    ASSERT_NE(m_game.WaitForScene(&m_search), nullptr) << "the completion window leads out";
}

} // namespace testsupport
