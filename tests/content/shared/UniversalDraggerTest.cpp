// The drag controller on a scene of its own: a press on a piece starts the drag and makes the scene
// modal on GUI level 1, every move reaches the owner's move step wherever the pointer is, and only a
// single left release ends it, the end look first and the piece's drop last, with input given back.
#include "content/shared/UniversalDragger.h"

#include "content/shared/UniversalDraggerLst.h"
#include "framework/ObjMouseListener.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A 60 x 60 piece that starts a drag on a left single press; with `listens` it hears its drag.
class Piece : public Tide::BaseGameObj, public Tide::ObjMouseListener {
public:
    Piece(Tide::QuenScene* scene, Tide::UniversalDragger* dragger, Strings* log)
        : BaseGameObj(scene), m_dragger(dragger), m_log(log) {
        Place(10, 200.0f, 200.0f, 60.0f, 60.0f);
        scene->AddToRender(this, 0);
        SetMouseListener(this);
    }
    void OnMouseDown(Tide::BaseGameObj*, float, float, int button, int clicks) override {
        if (button == 0 && clicks == 1) m_dragger->BeginDrag(this);
    }

protected:
    Tide::UniversalDragger* m_dragger;
    Strings* m_log;
};

class ListeningPiece : public Piece, public Tide::UniversalDraggerLst {
public:
    ListeningPiece(Tide::QuenScene* scene, Tide::UniversalDragger* dragger, Strings* log)
        : Piece(scene, dragger, log) {}
    void OnDrag(Tide::FPoint& value, bool armed) override {
        m_log->push_back("OnDrag " + std::to_string(int(value.x)) + "," + std::to_string(int(value.y)) +
                         (armed ? " armed" : ""));
    }
    void OnDrop() override { m_log->push_back("OnDrop at level " + std::to_string(m_scene->GetGuiLevel())); }
    Tide::QuenScene* m_scene = nullptr;
};

class UniversalDraggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dragger = new Tide::UniversalDragger(&scene);
        dragger->SetMoveStep([this](Tide::BaseGameObj* piece, float x, float y) {
            log.push_back("step " + std::to_string(int(x)) + "," + std::to_string(int(y)));
            // The owner hands the piece its value, as the billiards hands a ball its shot.
            if (auto* listener = dynamic_cast<Tide::UniversalDraggerLst*>(piece)) {
                Tide::FPoint value{x, y};
                listener->OnDrag(value, x > 500.0f);
            }
        });
        dragger->SetEndLook(
            [this] { log.push_back("end look at level " + std::to_string(scene.GetGuiLevel())); });
        piece = new ListeningPiece(&scene, dragger, &log);
        piece->m_scene = &scene;
        Settle();
    }
    // The GUI level's objects are their maker's: the test hands the controller back to the scene.
    void TearDown() override { scene.DeleteObject(dragger); }
    void Settle() {
        scene.FlushPendingObjects();
        scene.DrawOnce();
    }
    // A press, and the frame after it, which draws the modal level and so gives the controller its
    // place on screen (as every frame of the game does).
    void Press(int x, int y) {
        scene.OnMouseDown(x, y, 0, 1);
        scene.DrawOnce();
    }
    Strings Take() {
        Strings taken;
        taken.swap(log);
        return taken;
    }

    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingScene scene{nullptr};
    Tide::UniversalDragger* dragger = nullptr;
    ListeningPiece* piece = nullptr;
    Strings log;
};

TEST_F(UniversalDraggerTest, APressStartsTheDragAndOnlyASingleLeftReleaseEndsIt) {
    EXPECT_EQ(dragger->GetX(), 640.0f);
    EXPECT_EQ(dragger->GetY(), 384.0f);
    EXPECT_EQ(dragger->GetWidth(), 1280.0f);
    EXPECT_EQ(dragger->GetHeight(), 768.0f);
    EXPECT_EQ(dragger->mRenderGroup, 1);
    EXPECT_FALSE(dragger->mMouseBlocker);

    Press(200, 200);
    EXPECT_EQ(scene.GetGuiLevel(), 1);
    EXPECT_EQ(dragger->GetPiece(), piece);
    // Every move goes to the move step, far from the piece too.
    scene.MouseDrag(300, 260);
    scene.MouseDrag(900, 700);
    EXPECT_EQ(Take(), (Strings{"step 300,260", "OnDrag 300,260", "step 900,700", "OnDrag 900,700 armed"}));

    struct Release {
        const char* what;
        int button;
        int clicks;
    };
    const Release ignored[] = {
        {"the right button", 1, 1}, {"the middle button", 2, 1}, {"a double click", 0, 2}};
    for (const Release& release : ignored) {
        SCOPED_TRACE(release.what);
        scene.OnMouseUp(700, 600, release.button, release.clicks);
        EXPECT_TRUE(dragger->IsDragging());
        EXPECT_EQ(scene.GetGuiLevel(), 1);
        EXPECT_TRUE(Take().empty());
    }

    scene.OnMouseUp(610, 420, 0, 1);
    EXPECT_FALSE(dragger->IsDragging());
    EXPECT_EQ(scene.GetGuiLevel(), 0);
    EXPECT_EQ(Take(),
              (Strings{"step 610,420", "OnDrag 610,420 armed", "end look at level 1", "OnDrop at level 0"}));
}

TEST_F(UniversalDraggerTest, WhileIdleMovesReleasesAndEndDragChangeNothing) {
    scene.SetGuiLevel(3);
    dragger->EndDrag();
    EXPECT_EQ(scene.GetGuiLevel(), 3) << "no drag, no change of level";
    scene.SetGuiLevel(1);
    scene.MouseDrag(300, 300);
    scene.OnMouseUp(300, 300, 0, 1);
    dragger->DragTo(10.0f, 10.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene.GetGuiLevel(), 1);
}

TEST_F(UniversalDraggerTest, TheDragDropsAPendingLevelChangeAndKeepsTheWorldFromTheMouse) {
    Strings worldLog;
    testsupport::SceneMouseLog mouse{&worldLog};
    auto* button = new testsupport::SceneProbe(&scene, "button");
    button->Place(5, 800.0f, 200.0f, 80.0f, 80.0f);
    scene.AddToRender(button, 0);
    button->SetMouseListener(&mouse);
    Settle();

    scene.SetGuiLevelDelayed(2, 0.5f);
    Press(200, 200);
    EXPECT_FALSE(scene.HasDelayedGuiLevel());
    scene.OnMouseDown(800, 200, 0, 1);
    scene.OnMouseUp(800, 200, 0, 2);
    EXPECT_TRUE(worldLog.empty()) << "the world is deaf during a drag";
    scene.OnMouseUp(800, 200, 0, 1);
    EXPECT_EQ(scene.GetGuiLevel(), 0);
    scene.OnMouseDown(800, 200, 0, 1);
    EXPECT_FALSE(worldLog.empty()) << "and hears again once it ended";
}

TEST_F(UniversalDraggerTest, APieceWithoutTheListenerIsDraggedAndReleasedWithoutItsCalls) {
    auto* plain = new Piece(&scene, dragger, &log);
    plain->SetPosition(500.0f, 200.0f);
    Settle();
    Press(500, 200);
    EXPECT_EQ(dragger->GetPiece(), plain);
    scene.MouseDrag(520, 260);
    scene.OnMouseUp(540, 300, 0, 1);
    EXPECT_EQ(Take(), (Strings{"step 520,260", "step 540,300", "end look at level 1"}));
    EXPECT_EQ(scene.GetGuiLevel(), 0);
    EXPECT_FALSE(dragger->IsDragging());
}

TEST_F(UniversalDraggerTest, TheOwnerEndsADragThatStillRuns) {
    Press(200, 200);
    ASSERT_TRUE(dragger->IsDragging());
    dragger->EndDrag();
    EXPECT_EQ(Take(), (Strings{"end look at level 1", "OnDrop at level 0"}));
    dragger->EndDrag();
    EXPECT_TRUE(Take().empty()) << "a second end finds no piece";
}

} // namespace
