// The sea-life screens and the album keep the shared save slot current only while they live: one
// that goes without its own way out (its scene torn down, the game quitting) still gives back the
// slot that was current before it.
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "extras/Aquarium.h"
#include "extras/Dolphin.h"
#include "extras/SeaCreatures.h"
#include "scenes/XmlScene.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tide;

namespace {

// A scene torn down as the game tears a closing screen down: every object removed and deleted,
// then the scene itself.
template <class Scene> class TornDown : public Scene {
public:
    TornDown() : Scene(nullptr) {}
    void TearDown() {
        this->FlushPendingObjects();
        this->CloseNow();
    }
};

struct GoneCase {
    const char* what;
    std::function<void()> openAndTearDown;
};

template <class Scene> void OpenAndTearDown(const std::function<void(Scene&)>& open = nullptr) {
    auto scene = std::make_unique<TornDown<Scene>>();
    if (open) open(*scene);
    scene->FlushPendingObjects();
    EXPECT_EQ(Profile::GetInstance()->GetSaveSlot(), 2) << "the shared slot is current while it is open";
    scene->TearDown();
}

} // namespace

TEST(SeaLifeSlot, AScreenOrAlbumThatGoesWithoutItsWayOutGivesTheFormerSlotBack) {
    const GoneCase cases[] = {
        {"aquarium", [] { OpenAndTearDown<Aquarium>(); }},
        {"dolphin pool", [] { OpenAndTearDown<Dolphin>(); }},
        {"album", [] { OpenAndTearDown<XmlScene>([](XmlScene& scene) { OpenSeaCreatures(scene); }); }},
    };
    testsupport::ProfileSandbox sandbox;
    ASSERT_TRUE(CreateUser(L"Marina"));
    for (const GoneCase& c : cases) {
        SetSaveSlot(1);
        SetProfileInt(L"own_value", 11);
        c.openAndTearDown();
        EXPECT_EQ(sandbox.profile().GetSaveSlot(), 1) << c.what;
        EXPECT_EQ(GetProfileInt(L"own_value", -1), 11) << c.what;
    }
}
