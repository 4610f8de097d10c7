/*
 * Tests how a mount turns a list of picture, text and gap parts into a centred row of child
 * objects. A test lets the fixture place a mount in a scene, hands BuildParts the list with an
 * anchor, a spacing and perhaps a callback, and then reads the children back. Without a callback
 * the parts turn up in the scene's render list; with one, the callback makes them and keeps their
 * names. The expected positions follow from the mount's centre at 200, 100 and its size of 200 by
 * 50.
 */
#include "scenes/AnimSpriteExt_mount.h"

#include "framework/Graphics.h"
#include "framework/Text.h"
#include "scenes/AnimSpriteExtTextWrap.h"
#include "scenes/CreateObjectToVectorCallBack.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::AnimSpriteExt_mount;
using Tide::MountPart;

namespace {

class CountingMount : public AnimSpriteExt_mount {
public:
    using AnimSpriteExt_mount::AnimSpriteExt_mount;
    // Counting, instead of setting a flag, lets the drawing test tell a single call from a
    // repeated one.
    void OnLayoutReady() override { ++ready; }
    int ready = 0;
};

// Makes the parts through the scene and keeps their names, as the monologue boxes do.
class KeepingCallback : public Tide::CreateObjectToVectorCallBack {
public:
    explicit KeepingCallback(TestObjScene& scene) : m_scene(scene) {}
    Tide::AnimSprite* CreateSprite(Tide::ObjScene*, const std::string& name) override {
        // The prefix records which of the two hooks was asked, so the list shows the kind and the
        // order of the parts.
        names.push_back("sprite " + name);
        auto* s = m_scene.Make<Tide::AnimSprite>();
        kept.push_back(s);
        return s;
    }
    Tide::Text* CreateLetter(Tide::ObjScene*, const std::string& name) override {
        names.push_back("text " + name);
        auto* t = m_scene.Make<Tide::Text>();
        kept.push_back(t);
        return t;
    }
    std::vector<std::string> names;
    std::vector<Tide::BaseGameObj*> kept;

private:
    TestObjScene& m_scene;
};

// The width and height are in scene units, but y counts in half heights of the mount: -0.5 on a
// mount 50 high means 12.5 above its centre.
MountPart Picture(float width, float y = 0.0f, const std::string& name = "") {
    MountPart p;
    p.type = MountPart::kPicture;
    p.image = "grid";
    p.width = width;
    p.height = 10.0f;
    p.y = y;
    p.name = name;
    return p;
}

MountPart Gap(float width) {
    MountPart p;
    p.type = MountPart::kGap;
    p.gapWidth = width;
    return p;
}

class MountTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(res.parsed); }
    // The body runs before the members are destroyed, so the scene can still take the parts over.
    // The search keeps an object that is already owned from being entered twice.
    ~MountTest() override {
        // Parts made without a callback belong to the scene, as in a real scene.
        for (Tide::BaseGameObj* o : scene.rendered)
            if (std::find(scene.owned.begin(), scene.owned.end(), o) == scene.owned.end())
                scene.owned.push_back(o);
    }

    CountingMount* Make() {
        auto* m = scene.Make<CountingMount>();
        m->Place(3, 200.0f, 100.0f, 200.0f, 50.0f);
        scene.AddToRender(m, 2);
        m->SetColor(10, 20, 30, 200);
        return m;
    }
    std::vector<Tide::BaseGameObj*> Parts(const CountingMount& m) {
        return {m.GetChildren().begin(), m.GetChildren().end()};
    }

    // Declared before the scene and so destroyed after it: the resources outlive the objects that
    // use them.
    SpriteResources res;
    TestObjScene scene;
};

TEST_F(MountTest, EmptyRowIsZeroWideAndMakesNothing) {
    CountingMount* m = Make();
    const size_t before = scene.rendered.size();
    EXPECT_FLOAT_EQ(m->BuildParts({}, 0.0f, 10.0f, nullptr), 0.0f);
    EXPECT_EQ(scene.rendered.size(), before);
    EXPECT_TRUE(m->GetChildren().empty());
    // The flag reads true after a row without parts too.
    EXPECT_TRUE(m->IsAttachingParts());
}

// A row, the anchor and spacing, and where each made part's centre lands.
struct RowCase {
    const char* name;
    std::vector<MountPart> parts;
    float anchorX, spacing;
    float width;
    std::vector<float> centres;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class MountRows : public MountTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MountRows, AreCentredOnTheAnchor) {
    const RowCase& c = GetParam();
    CountingMount* m = Make();
    EXPECT_FLOAT_EQ(m->BuildParts(c.parts, c.anchorX, c.spacing, nullptr), c.width);
    const std::vector<Tide::BaseGameObj*> parts = Parts(*m);
    // Fatal, because the loop below indexes the expected centres by the number of parts.
    ASSERT_EQ(parts.size(), c.centres.size());
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_NEAR(parts[i]->GetX(), c.centres[i], 0.001f) << "part " << i;
}

// For TwoPictures the width is 40 + 10 + 60 = 110, so the row starts at 200 - 55 = 145 and the
// centres are 145 + 20 = 165 and 145 + 50 + 30 = 225. A gap counts as a part for the spacing:
// GapBetween has two spacings and is 140 wide. The anchor counts in half widths of the mount, so
// 0.5 moves the row's centre to 200 + 0.5 * 100 = 250.
const RowCase kRows[] = {
    {"OnePicture", {Picture(100.0f)}, 0.0f, 10.0f, 100.0f, {200.0f}},
    {"TwoPictures", {Picture(40.0f), Picture(60.0f)}, 0.0f, 10.0f, 110.0f, {165.0f, 225.0f}},
    {"GapBetween", {Picture(40.0f), Gap(20.0f), Picture(60.0f)}, 0.0f, 10.0f, 140.0f, {150.0f, 240.0f}},
    {"AnchoredRight", {Picture(40.0f)}, 0.5f, 0.0f, 40.0f, {250.0f}},
    {"OnlyAGap", {Gap(30.0f)}, 0.0f, 5.0f, 30.0f, {}},
};

INSTANTIATE_TEST_SUITE_P(Layout, MountRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MountTest, PartsFollowTheMountButNotItsTurnsOrVisibility) {
    CountingMount* m = Make();
    m->BuildParts({Picture(40.0f, -0.5f), Picture(60.0f, 1.0f)}, 0.0f, 10.0f, nullptr);
    const std::vector<Tide::BaseGameObj*> parts = Parts(*m);
    ASSERT_EQ(parts.size(), 2u);
    // 100 - 0.5 * 25 = 87.5, and for the second part 100 + 1.0 * 25 = 125.
    EXPECT_FLOAT_EQ(parts[0]->GetY(), 87.5f);
    EXPECT_FLOAT_EQ(parts[1]->GetY(), 125.0f);
    for (Tide::BaseGameObj* p : parts) {
        EXPECT_EQ(p->GetLayer(), 3);
        EXPECT_EQ(p->mRenderGroup, 2);
        EXPECT_EQ(p->GetColor(), (Tide::Color{10, 20, 30, 200})) << "parts take the mount's colour";
    }
    m->SetPosition(300.0f, 100.0f);
    // The part stood at 165 and moves by the same 100 as the mount.
    EXPECT_FLOAT_EQ(parts[0]->GetX(), 265.0f);
    m->SetVisible(false);
    EXPECT_TRUE(parts[0]->IsVisible());
    m->SetRotation(30.0f);
    EXPECT_FLOAT_EQ(parts[0]->GetRotation(), 0.0f);
}

TEST_F(MountTest, PicturePartsShowTheirImageOrStandOnTheAnimationsFirstFrame) {
    CountingMount* m = Make();
    MountPart still = Picture(40.0f);
    still.cel = 3;
    MountPart animated = Picture(20.0f);
    animated.image = "spin";
    animated.animated = true;
    m->BuildParts({still, animated}, 0.0f, 0.0f, nullptr);
    const std::vector<Tide::BaseGameObj*> parts = Parts(*m);
    ASSERT_EQ(parts.size(), 2u);
    auto* s = dynamic_cast<Tide::AnimSprite*>(parts[0]);
    auto* a = dynamic_cast<Tide::AnimSprite*>(parts[1]);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s->GetImageId(), L"grid");
    EXPECT_EQ(s->GetCel(), 3);
    EXPECT_FLOAT_EQ(s->GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(s->GetHeight(), 10.0f);
    EXPECT_EQ(a->GetAnimationId(), L"spin");
    EXPECT_FALSE(a->IsAnimating());
    a->Update(5.0f);
    EXPECT_EQ(a->GetCel(), 0) << "a stopped animation keeps its first frame";
}

TEST_F(MountTest, TextPartsAreAsWideAsTheirText) {
    CountingMount* m = Make();
    // After the font come its size, y, the height, the letter spacing and the name, as the checks
    // below read them back.
    MountPart literal(L"abc", L"mainfont", 0.0f, 0.5f, 18.0f, 2.0f, "first");
    MountPart larger(L"abcd", L"mainfont", 24.0f, 0.0f, 20.0f, 0.0f, "second");
    KeepingCallback callback(scene);
    const float width = m->BuildParts({literal, larger}, 0.0f, 4.0f, &callback);
    EXPECT_EQ(callback.names, (std::vector<std::string>{"text first", "text second"}));
    ASSERT_EQ(callback.kept.size(), 2u);
    // The static casts hold because CreateLetter made both kept objects.
    auto* t0 = static_cast<Tide::Text*>(callback.kept[0]);
    auto* t1 = static_cast<Tide::Text*>(callback.kept[1]);
    EXPECT_EQ(t0->GetText(), L"abc");
    EXPECT_EQ(t0->GetAlignment(), 0);
    EXPECT_FLOAT_EQ(t0->GetSpacing(), 2.0f);
    EXPECT_FLOAT_EQ(t0->GetFontSize(), 12.0f) << "size 0 keeps the font's own";
    EXPECT_FLOAT_EQ(t1->GetFontSize(), 24.0f);
    EXPECT_GT(t0->GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(t0->GetWidth(), Tide::MeasuredTextWidth(*t0));
    EXPECT_FLOAT_EQ(t0->GetHeight(), 18.0f);
    EXPECT_FLOAT_EQ(t1->GetWidth(), Tide::MeasuredTextWidth(*t1));
    EXPECT_GT(t1->GetWidth(), t0->GetWidth());
    // Two parts have one spacing of 4 between them and none at the ends.
    EXPECT_FLOAT_EQ(width, t0->GetWidth() + t1->GetWidth() + 4.0f);
    EXPECT_NEAR(t1->GetX() - t0->GetX(), (t0->GetWidth() + t1->GetWidth()) / 2.0f + 4.0f, 0.001f);
}

TEST_F(MountTest, CallbackMakesPicturesToo) {
    CountingMount* m = Make();
    KeepingCallback callback(scene);
    m->BuildParts({Picture(40.0f, 0.0f, "icon"), Gap(5.0f)}, 0.0f, 0.0f, &callback);
    EXPECT_EQ(callback.names, (std::vector<std::string>{"sprite icon"}));
    ASSERT_EQ(callback.kept.size(), 1u);
    // The mount's children are the very objects the callback returned; the gap asked for none.
    EXPECT_EQ(Parts(*m), callback.kept);
}

TEST_F(MountTest, LayoutIsReadyOnceAtTheThirdDrawing) {
    CountingMount* m = Make();
    Tide::Graphics g;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        m->Draw(g);
        seen.push_back(m->ready);
    }
    // The third drawing calls the hook, and the countdown then stays below zero, so later drawings
    // do not call it again.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_LT(m->GetDrawCountdown(), 0);
}

} // namespace
