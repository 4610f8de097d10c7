// A way out and another click area of a location do not answer on one place at once: a click there
// would do both (say what the catcher says and walk away). Each location of the sample tree that has
// a class of its own is entered by a new player in the started game, and every pair of a way (a
// teleport) and another click area of its picture that overlap in the description is asked whether
// both answer. Pairs that a location's class switches in turn (a close-up until its search opens,
// say) answer one at a time and pass.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "scenes/HoGameScene.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneRegistryTable.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleSceneDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Description = sampledata::SampleSceneDescription;

bool IsClickArea(const Description::Object& object) {
    return object.kind == Description::Object::kCatcher ||
           object.kind == Description::Object::kCloseUpCatcher ||
           object.kind == Description::Object::kTeleport;
}

bool Overlap(const Description::Object& a, const Description::Object& b) {
    return std::abs(a.x - b.x) < (a.width + b.width) / 2 && std::abs(a.y - b.y) < (a.height + b.height) / 2;
}

// The pairs of a way and another click area of the scene that lie on one place.
std::vector<std::pair<const Description::Object*, const Description::Object*>>
SharedPlaces(const Description::Scene& scene) {
    std::vector<std::pair<const Description::Object*, const Description::Object*>> pairs;
    for (const Description::Object& way : scene.objects) {
        if (way.kind != Description::Object::kTeleport) continue;
        for (const Description::Object& other : scene.objects) {
            if (&other == &way || !IsClickArea(other) || !Overlap(way, other)) continue;
            // Two ways to one scene mean the same; a pair of ways is asked once.
            if (other.kind == Description::Object::kTeleport && (other.target == way.target || &other < &way))
                continue;
            pairs.emplace_back(&way, &other);
        }
    }
    return pairs;
}

class ClickAreas : public testsupport::SampleTreeTest {};

TEST_F(ClickAreas, NoWayOfALocationAnswersOnThePlaceOfAnotherClickAreaAtEntry) {
    ASSERT_TRUE(TreeWritten());
    Description description;
    ASSERT_TRUE(description.parseFolder(sampledata::SampleDataWriter::defaultSceneFolder()))
        << description.errorText();
    int entered = 0;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows()) {
        if (row.kind != 0 || row.className == nullptr || *row.className == '\0') continue;
        const Description::Scene* scene = description.find(row.id);
        if (scene == nullptr) continue;
        const auto pairs = SharedPlaces(*scene);
        if (pairs.empty()) continue;
        SCOPED_TRACE(row.id);
        testsupport::TempDir home;
        testsupport::ScriptedVelkorGame game(TreePath(), std::string("click-areas-") + row.id, home.path());
        ASSERT_TRUE(game.ok()) << game.error();
        Tide::SetProfileString(Tide::kCurrentSceneKey, std::wstring(row.id, row.id + std::strlen(row.id)));
        game.app().EnterCurrentScene(nullptr);
        auto* location = dynamic_cast<Tide::HoGameScene*>(game.WaitForScene(nullptr));
        ASSERT_NE(location, nullptr);
        game.Frames(50);
        ++entered;
        for (const auto& [way, other] : pairs) {
            const Tide::MotionCatcher* a = location->FindCatcher(way->name);
            const Tide::MotionCatcher* b = location->FindCatcher(other->name);
            if (a == nullptr || b == nullptr) continue;
            EXPECT_FALSE(!a->IsDisabled() && !b->IsDisabled())
                << way->name << " (to " << way->target << ") and " << other->name << " answer on one place";
        }
    }
    EXPECT_GE(entered, 10) << "locations with shared places were entered";
}

} // namespace
