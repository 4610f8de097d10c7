/*
 * Plays vertex animations from small .vao files written into a temporary folder and checks how the
 * playing object steps frames, binds markers to event tracks, takes its settings from a scene node
 * and reports mistakes. A test first writes its files with Animation(), then calls Scan() so that
 * the manager knows the names, and then plays an object it made with Obj() or the node factory.
 * Ticks() pushes the object forward. The listener and the message-box sink belong to the fixture
 * and are shared by the objects of one test, so loops over cases empty what they compare before
 * each case.
 */
#include <gtest/gtest.h>

#include "engine/KResource.h"
#include "platform/FileSystem.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimObjLightMap.h"
#include "scenes/VertexAnimObjListener.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/VaoWriter.h"

#include <string>
#include <vector>

using testsupport::VaoFile;
using Tide::VertexAnimObj;

namespace {

using VertexStrings = std::vector<std::string>;

// Notes what the object tells its listener, one line a call (frame steps only counted).
class RecordingVertexListener : public Tide::VertexAnimObjListener {
public:
    void OnVaoFinished(VertexAnimObj*) override { calls.push_back("finished"); }
    // Frame steps come on every playing tick, so they are kept out of `calls`; otherwise the exact
    // comparisons of that list would have to spell out each tick.
    void OnVaoFrame(VertexAnimObj*, float) override { ++frames; }
    // The text line carries the id and frame, while the marker pointer goes into a list of its own
    // so that its identity can be compared. A "finished" line adds no marker, so the two lists
    // need not have the same length.
    void OnVaoEventBegin(VertexAnimObj*, Tide::BaseGameObj* marker, int id, int frame) override {
        calls.push_back("begin " + std::to_string(id) + " @" + std::to_string(frame));
        markers.push_back(marker);
    }
    void OnVaoEventEnd(VertexAnimObj*, Tide::BaseGameObj* marker, int id, int frame) override {
        calls.push_back("end " + std::to_string(id) + " @" + std::to_string(frame));
        markers.push_back(marker);
    }
    VertexStrings calls;
    std::vector<Tide::BaseGameObj*> markers;
    int frames = 0;
};

// Counts the end-of-play hook of derived objects.
class CountingObj : public VertexAnimObj {
public:
    using VertexAnimObj::VertexAnimObj;
    // Counted per object, unlike the listener's lines, so a test can see that one end of play
    // reaches both the hook and the listener exactly once.
    void OnAnimationEnd() override { ++ends; }
    int ends = 0;
};

// One 24-bit pixel is enough, because the tests need a texture that loads and never look at its
// colour. The bytes become a string since that is what the temporary folder writes.
std::string Texture() {
    const auto bytes = testsupport::BmpBuilder(1, 1, 24).rows({0x00FF00}).build();
    return std::string(bytes.begin(), bytes.end());
}

// `frames` frames, fps `fps`; one event code per frame and track (frame-major); the tracked point
// of frame f is (f, 2f).
VaoFile Tracked(int frames, int fps, int tracks, const std::vector<float>& codes) {
    VaoFile file = testsupport::triangleAnimation(frames, 1.0f, "VERSION:1.1", tracks, codes);
    file.fps = fps;
    // The y value is derived from the x that is already there, for the points of all tracks alike.
    // Frame 3 has x = 3 and so gets y = 6, which lets a test tell the two axes apart.
    for (size_t i = 0; i < file.tracks.size(); ++i)
        file.tracks[i].y = 2.0f * file.tracks[i].x;
    return file;
}

class VertexAnimObjTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    // Several tests write the same relative path, such as the one of "arm", into different
    // temporary folders. Cached file knowledge from one test would be wrong in the next, so the
    // cache is dropped on both sides of a test.
    void SetUp() override { platform::FileSystem::clearCache(); }
    void TearDown() override { platform::FileSystem::clearCache(); }

    // Writes the animation into the group "G" and registers the group.
    void Animation(const std::string& name, VaoFile file, bool withTexture = true) {
        // The file names this texture even when `withTexture` is false, which is how a test gets
        // an animation whose picture is missing.
        file.texture = "tex.bmp";
        m_tree.write("res/vertexanimation/G/" + name + ".vao", file.bytes());
        if (withTexture) m_tree.write("res/vertexanimation/G/textures/" + file.texture, Texture());
    }
    // The scan finds what is on disk at that moment, so the Animation() calls of a test come
    // before it.
    void Scan() { m_manager.ScanAll(); }
    CountingObj* Obj() {
        CountingObj* obj = m_scene.Make<CountingObj>();
        obj->SetListener(&m_listener);
        return obj;
    }
    // AddMarker creates the marker, but it does not pass through the scene's Make(), so it is put
    // on the scene's owned list by hand.
    VertexAnimObj::Marker* Marker(VertexAnimObj* obj, int id, Tide::BaseGameObj* rider = nullptr) {
        VertexAnimObj::Marker* marker = obj->AddMarker(id, rider);
        m_scene.owned.push_back(marker);
        return marker;
    }
    // The time given is 0, yet the frame moves: the step depends on the number of calls and the
    // file's fps. At 25 fps a tick is 0.25 frame, at 100 fps one whole frame.
    void Ticks(VertexAnimObj* obj, int count) {
        for (int i = 0; i < count; ++i)
            obj->Update(0.0f);
    }

    // Declared first so that it is in place before any texture is loaded and is destroyed after
    // the manager and the scene.
    testsupport::RecordingBackEnd m_pictures;
    testsupport::TempDir m_tree;
    // Takes its path from m_tree and must stay below it. Destruction runs in reverse, so the
    // process leaves the folder before the folder object goes away.
    testsupport::ScopedCurrentDir m_current{m_tree.path()};
    testsupport::RecordingMessageBoxSink m_boxes;
    // Declared before the scene, so the animations outlive the objects that play them.
    Tide::VertexAnimationManager m_manager;
    testsupport::TestObjScene m_scene;
    RecordingVertexListener m_listener;
};

TEST_F(VertexAnimObjTest, FramesStepByTheSpeedForwardBackwardOnceOrLooping) {
    Animation("five", testsupport::triangleAnimation(5, 1.0f, "VERSION:1.1"));
    Scan();
    struct Case {
        const char* what;
        bool loop, reverse;
        float start;
        int ticks;
        float frame;
        bool playing;
        int ends;
        int lastEventFrame; // -1: not checked
    };
    // Five frames have the indexes 0 to 4, so 16 steps of 0.25 lead from one end to the other. The
    // ends are not symmetrical: forward play stops or wraps on reaching 4, but reverse play does
    // so only below 0. That is why reverse from 4 still plays after 16 ticks and ends on the 17th,
    // while reverse from 0 ends at once.
    const std::vector<Case> cases = {
        {"15 ticks of 0.25", false, false, 0, 15, 3.75f, true, 0, 3},
        {"the 16th reaches the last frame", false, false, 0, 16, 4.0f, false, 1, 4},
        {"ticks after the end change nothing", false, false, 0, 30, 4.0f, false, 1, 4},
        {"a loop wraps to the first frame", true, false, 0, 16, 0.0f, true, 0, 0},
        {"reverse from 0 ends on the first tick", false, true, 0, 1, 0.0f, false, 1, -1},
        {"a reverse loop jumps to the last frame", true, true, 0, 1, 4.0f, true, 0, 4},
        {"reverse reaching exactly 0 plays on", false, true, 4, 16, 0.0f, true, 0, 0},
        {"and ends on the tick below 0", false, true, 4, 17, 0.0f, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_listener.calls.clear();
        CountingObj* obj = Obj();
        // Loop and direction are set before the play call, so they already hold for the first
        // tick.
        obj->SetLoop(c.loop);
        obj->SetReverse(c.reverse);
        obj->PlayAnimationByName(L"five", c.start);
        ASSERT_TRUE(obj->IsPlaying());
        Ticks(obj, c.ticks);
        // Steps of 0.25 in single precision from 4 leave a few billionths above 0.
        EXPECT_NEAR(obj->GetFrame(), c.frame, 1e-6f);
        EXPECT_EQ(obj->IsPlaying(), c.playing);
        EXPECT_EQ(obj->ends, c.ends);
        // Builds as many "finished" lines as ends are expected: none for 0, one for 1. This
        // animation has no event tracks, so begin or end lines cannot appear between them.
        EXPECT_EQ(m_listener.calls, VertexStrings(size_t(c.ends), "finished"));
        if (c.lastEventFrame >= 0) {
            EXPECT_EQ(obj->GetLastEventFrame(), c.lastEventFrame);
        }
    }
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(VertexAnimObjTest, AMarkerRidesOnItsTrackWhileTheEventLasts) {
    // -210 in frames 0 to 9, -2000 from frame 10; one frame a tick.
    std::vector<float> codes(20, -2000.0f);
    // With one track, the index of a code is its frame number, so the first ten entries are frames
    // 0 to 9.
    std::fill(codes.begin(), codes.begin() + 10, -210.0f);
    Animation("arm", Tracked(20, 100, 1, codes));
    Scan();
    CountingObj* obj = Obj();
    obj->SetPosition(100, 200);
    Tide::BaseGameObj* rider = m_scene.Make<Tide::BaseGameObj>();
    // Giving a rider makes it a child of the marker, so moving the marker is enough to move the
    // rider.
    VertexAnimObj::Marker* marker = Marker(obj, -210, rider);
    EXPECT_EQ(obj->FindMarker210(), marker);
    EXPECT_EQ(marker->GetWidth(), 10.0f);
    EXPECT_EQ(rider->GetParent(), marker);
    obj->PlayAnimationByName(L"arm", 0);

    // Frame 0 carries the code too, but events are looked at after a step, so the begin is
    // reported for frame 1 and not by the play call.
    Ticks(obj, 1);
    EXPECT_EQ(m_listener.calls, VertexStrings{"begin -210 @1"});
    EXPECT_EQ(m_listener.markers, std::vector<Tide::BaseGameObj*>{marker});
    EXPECT_EQ(marker->GetBoundTrack(), 0);
    // At frame 1 the tracked point is (1, 2) and the object stands at (100, 200), which gives 100
    // + 1 = 101 and 200 - 2 = 198.
    EXPECT_FLOAT_EQ(marker->GetX(), 101.0f) << "object x + track x";
    EXPECT_FLOAT_EQ(marker->GetY(), 198.0f) << "object y - track y (y points up)";
    EXPECT_FLOAT_EQ(rider->GetX(), 101.0f);

    Ticks(obj, 8);
    EXPECT_FLOAT_EQ(marker->GetX(), 109.0f);
    EXPECT_EQ(m_listener.calls, VertexStrings{"begin -210 @1"}) << "begin happens once";

    Ticks(obj, 1); // frame 9 -> 10
    // The end is noticed on reaching frame 10 but reported with frame 9, the last one that carried
    // the code.
    EXPECT_EQ(m_listener.calls, (VertexStrings{"begin -210 @1", "end -210 @9"}));
    EXPECT_EQ(marker->GetBoundTrack(), -1);
    // The resting place is read instead of being written as a number. Five more ticks reach frame
    // 15, where a marker still bound would have moved on with the track.
    const float left = marker->GetX();
    Ticks(obj, 5);
    EXPECT_EQ(marker->GetX(), left) << "an idle marker stays where it was";
    EXPECT_EQ(m_listener.calls.size(), 2u);
}

TEST_F(VertexAnimObjTest, EveryTrackBeginsAndEndsItsOwnEventsAndUnusedMarkersStayIdle) {
    // Track 0: -210 in frames 0..4; track 1: -220 in frames 3..6; -2000 elsewhere.
    std::vector<float> codes;
    // Codes are frame-major: for each frame first the code of track 0, then that of track 1.
    // Swapping the loops would give the codes to the wrong frames and tracks.
    for (int f = 0; f < 10; ++f) {
        codes.push_back(f <= 4 ? -210.0f : -2000.0f);
        codes.push_back(f >= 3 && f <= 6 ? -220.0f : -2000.0f);
    }
    Animation("two", Tracked(10, 100, 2, codes));
    Scan();
    CountingObj* obj = Obj();
    Marker(obj, -210);
    VertexAnimObj::Marker* second = Marker(obj, -220);
    // No frame carries this id, so the position set next must survive the whole play.
    VertexAnimObj::Marker* unused = Marker(obj, -230);
    unused->SetPosition(7, 8);
    obj->PlayAnimationByName(L"two", 0);
    // Three ticks reach frame 3, where both events are active at once; each track has to keep its
    // own marker.
    Ticks(obj, 3);
    EXPECT_EQ(second->GetBoundTrack(), 1);
    // The last frame, 9, is reached after six of these ticks. The other fourteen show that a
    // finished animation sends nothing more.
    Ticks(obj, 20);
    EXPECT_EQ(m_listener.calls,
              (VertexStrings{"begin -210 @1", "begin -220 @3", "end -210 @4", "end -220 @6", "finished"}));
    EXPECT_EQ(unused->GetBoundTrack(), -1);
    EXPECT_EQ(unused->GetX(), 7.0f);
    EXPECT_EQ(unused->GetY(), 8.0f);
}

TEST_F(VertexAnimObjTest, StoppingAndPlayingUnbindMarkersWithoutNotice) {
    // The code is on all 20 frames, so at frame 3 the event is still running and only the stop can
    // unbind the marker.
    Animation("arm", Tracked(20, 100, 1, std::vector<float>(20, -210.0f)));
    Scan();
    CountingObj* obj = Obj();
    VertexAnimObj::Marker* marker = Marker(obj, -210);
    obj->PlayAnimationByName(L"arm", 0);
    Ticks(obj, 3);
    ASSERT_EQ(marker->GetBoundTrack(), 0);
    // With false the object keeps its frame, here 3; with true, as below, it goes back to 0.
    // Neither sends an "end" line, so a listener must not count on one for each begin.
    obj->StopAnimation(false);
    EXPECT_EQ(marker->GetBoundTrack(), -1);
    EXPECT_FLOAT_EQ(obj->GetFrame(), 3.0f);
    obj->StopAnimation(true);
    EXPECT_EQ(obj->GetFrame(), 0.0f);
    EXPECT_EQ(m_listener.calls, VertexStrings{"begin -210 @1"});
    // Events off: the marker is never bound.
    obj->SetEventsOn(false);
    // Plays by the name set earlier, from frame 0. The listener's counter is not reset, so the 3
    // ticks before the stop and the 3 after this add up to 6.
    obj->PlayAnimation(0);
    Ticks(obj, 3);
    EXPECT_EQ(marker->GetBoundTrack(), -1);
    EXPECT_EQ(m_listener.frames, 6) << "frames are still told";
}

TEST_F(VertexAnimObjTest, AMarkerTheSceneDeletesIsForgottenByItsOwner) {
    Animation("arm", Tracked(4, 100, 1, std::vector<float>(4, -210.0f)));
    Scan();
    CountingObj* obj = Obj();
    VertexAnimObj::Marker* marker = Marker(obj, -210);
    m_scene.DeleteObject(marker);
    // DeleteObject hands the marker over and the flush carries the deletion out. The owner must
    // have dropped its pointer by then, or the play below would use a dead marker.
    m_scene.Flush();
    EXPECT_TRUE(obj->GetMarkers().empty());
    EXPECT_EQ(obj->FindMarker210(), nullptr);
    obj->PlayAnimationByName(L"arm", 0);
    Ticks(obj, 5);
    // The code is still on every frame, yet no begin is sent: an event is reported only when a
    // marker with its id exists.
    EXPECT_EQ(m_listener.calls, VertexStrings{"finished"});
}

TEST_F(VertexAnimObjTest, MistakesShowTheirBoxes) {
    Animation("bare", testsupport::triangleAnimation(3, 1.0f, "VERSION:1.1"), false);
    Scan();
    // Each action is a lambda without captures, so it fits a plain function pointer and gets its
    // object as the argument.
    struct Case {
        const char* what;
        void (*act)(VertexAnimObj&);
        VertexStrings boxes;
        bool playing;
    };
    // Boxes are compared in the order shown. Setting an unknown name brings the manager's box and
    // then the object's own, while playing an unknown name brings just the first. A missing
    // texture is reported twice but does not prevent playing.
    const std::vector<Case> cases = {
        {"no name",
         [](VertexAnimObj& o) { o.PlayAnimation(0); },
         {"No animation name set, silly. Use PlayAnimation(animName) or SetVertexAnimatiobName(name) "
          "before!"},
         false},
        {"unknown name",
         [](VertexAnimObj& o) { o.SetVertexAnimationName(L"ghost"); },
         {"Can't find vertex animation ghost file", "VertexAnimObj: wrong animationName !!!"},
         false},
        {"unknown name played",
         [](VertexAnimObj& o) { o.PlayAnimationByName(L"ghost", 0); },
         {"Can't find vertex animation ghost file"},
         false},
        {"no texture",
         [](VertexAnimObj& o) { o.PlayAnimationByName(L"bare", 0); },
         {"Image: res/vertexanimation/G/textures/tex.bmp not found!", "VertexAnimObj: wrong texture Name!!!"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink collects for the whole test, so without this a case would also see the boxes of
        // those before it.
        m_boxes.boxes.clear();
        VertexAnimObj* obj = Obj();
        c.act(*obj);
        VertexStrings texts;
        for (const auto& box : m_boxes.boxes)
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(obj->IsPlaying(), c.playing);
    }
}

TEST_F(VertexAnimObjTest, AnEmptyAnimationEndsAtOnceInsteadOfReadingFrameMinusOne) {
    // An XML source alone makes the name known, and "blank" is a file whose version loads as
    // empty. Both therefore play an animation of 0 frames, whose last index would be -1.
    m_tree.write("res/vertexanimation/G/gone.xml", "<x/>");
    Animation("blank", testsupport::triangleAnimation(3, 1.0f, "VERSION:2.0"), false);
    Scan();
    for (const wchar_t* name : {L"gone", L"blank"}) {
        m_listener.calls.clear();
        CountingObj* obj = Obj();
        obj->PlayAnimationByName(name, 0);
        ASSERT_TRUE(obj->IsPlaying());
        EXPECT_EQ(obj->GetFrameCount(), 0);
        // The first tick ends the play and the second must add nothing, so the hook and the
        // listener are each told once and the frame stays 0.
        Ticks(obj, 2);
        EXPECT_FALSE(obj->IsPlaying());
        EXPECT_EQ(obj->ends, 1);
        EXPECT_EQ(m_listener.calls, VertexStrings{"finished"});
        EXPECT_EQ(obj->GetFrame(), 0.0f);
    }
}

TEST_F(VertexAnimObjTest, SceneNodesPlaceSizeAndStartTheAnimation) {
    VaoFile file = testsupport::triangleAnimation(6, 1.0f, "VERSION:1.1");
    file.centreX = 300;
    file.centreY = 200;
    Animation("mill", file);
    Scan();
    struct Case {
        std::string playType;
        bool looped, ownPosition;
        bool playing, loop;
        float frame;
        float x;
    };
    // "always" loops even though its node is not marked as looped; the other types take the node's
    // flag. "lastframe" stops on index 5 of 6 frames. The x value is the file's centre, 300,
    // unless the node asks for its own position, which gives 11.
    const std::vector<Case> cases = {
        {"always", false, false, true, true, 0, 300},
        {"firstframe", true, true, false, true, 0, 11},
        {"lastframe", false, false, false, false, 5, 300},
        {"none", true, false, false, true, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playType);
        m_boxes.boxes.clear();
        Tide::SceneNodeRecord node;
        node.nodeType = "VertexAnimObj";
        node.imageId = "mill";
        node.playType = c.playType;
        node.looped = c.looped;
        node.ownPosition = c.ownPosition;
        node.x = 11;
        node.y = 22;
        // Differs from the file's width so that the size check below can tell which one was used.
        node.width = 1;
        node.additive = true;
        node.layer = 7;
        VertexAnimObj* obj = Obj();
        obj->ApplyNode(node, &m_listener);
        EXPECT_EQ(obj->GetAnimationName(), L"mill");
        EXPECT_EQ(obj->IsPlaying(), c.playing);
        EXPECT_EQ(obj->IsLooping(), c.loop);
        EXPECT_EQ(obj->GetFrame(), c.frame);
        EXPECT_EQ(obj->GetX(), c.x);
        EXPECT_EQ(obj->GetWidth(), 100.0f) << "always the animation's own size";
        EXPECT_EQ(obj->GetHeight(), 80.0f);
        EXPECT_TRUE(obj->mAdditive);
        EXPECT_EQ(obj->GetLayer(), 7);
        EXPECT_EQ(obj->GetListener(), &m_listener);
        // A box is not expected here, and printing its text says at once what went wrong.
        for (const auto& box : m_boxes.boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }
}

TEST_F(VertexAnimObjTest, EachNodeTypeMakesItsKindOfObject) {
    Animation("mill", testsupport::triangleAnimation(6, 1.0f, "VERSION:1.1"));
    Scan();
    struct Case {
        std::string type;
        bool lightMap;
        int alpha;
    };
    for (const Case& c : {Case{"VertexAnimObj", false, 255}, Case{"VertexAnimObjLm", true, 250}}) {
        SCOPED_TRACE(c.type);
        Tide::SceneNodeRecord node;
        node.nodeType = c.type;
        node.imageId = "mill";
        node.playType = "always";
        VertexAnimObj* obj = VertexAnimObj::CreateFromNode(&m_scene, node, &m_listener);
        // The factory returns the object without putting it on the owned list, so the test does
        // that.
        m_scene.owned.push_back(obj);
        EXPECT_EQ(dynamic_cast<Tide::VertexAnimObjLightMap*>(obj) != nullptr, c.lightMap);
        EXPECT_TRUE(obj->IsPlaying());
        EXPECT_EQ(obj->GetColor().a, c.alpha) << "a light map starts at its node's high level";
        // The object must be absent from the rendered list: CreateFromNode leaves the queuing to
        // whoever called it.
        EXPECT_TRUE(std::find(m_scene.rendered.begin(), m_scene.rendered.end(), obj) ==
                    m_scene.rendered.end())
            << "the factory queues it";
    }
}

TEST_F(VertexAnimObjTest, NamedShowsFadeInAndPlayOrStopOnTheFirstOrLastFrame) {
    Animation("mill", testsupport::triangleAnimation(6, 1.0f, "VERSION:1.1"));
    Scan();
    struct Case {
        VertexAnimObj::ShowMode mode;
        bool playing;
        float frame;
    };
    for (const Case& c :
         {Case{VertexAnimObj::ShowMode::kPlay, true, 0}, Case{VertexAnimObj::ShowMode::kFirstFrame, false, 0},
          Case{VertexAnimObj::ShowMode::kLastFrame, false, 5}}) {
        VertexAnimObj* obj = Obj();
        obj->SetVertexAnimationName(L"mill");
        // Starts in the middle, so that all three modes have to move the frame: to 0 for play and
        // first frame, to 5 for last frame.
        obj->SetFrame(3);
        obj->FadeInAndShow(0.5f, c.mode);
        EXPECT_EQ(obj->GetColor().a, 0);
        EXPECT_EQ(obj->IsPlaying(), c.playing);
        EXPECT_EQ(obj->GetFrame(), c.frame);
        // The alpha drops to 0 at once and climbs as the actions are updated. Update() is not
        // called, so the fade does not depend on the animation stepping.
        for (int i = 0; i < 60; ++i)
            obj->UpdateActions(1.0f);
        EXPECT_EQ(obj->GetColor().a, 255) << "faded in";
    }
}

TEST_F(VertexAnimObjTest, FitToAnimationTakesTheWorldBox) {
    VaoFile file = testsupport::triangleAnimation(2, 1.0f, "");
    file.centreX = 321;
    file.centreY = 123;
    file.width = 64;
    file.height = 32;
    Animation("box", file);
    Scan();
    VertexAnimObj* obj = Obj();
    // Without an animation there is no box to take, so the call leaves the object's width at 50.
    obj->FitToAnimation();
    EXPECT_EQ(obj->GetWidth(), 50.0f) << "nothing resolved yet";
    // The file is called "box"; the upper-case name shows that lookups ignore case.
    obj->SetVertexAnimationName(L"BOX");
    obj->FitToAnimation();
    EXPECT_EQ(obj->GetX(), 321.0f);
    EXPECT_EQ(obj->GetY(), 123.0f);
    EXPECT_EQ(obj->GetWidth(), 64.0f);
    EXPECT_EQ(obj->GetHeight(), 32.0f);
}

} // namespace
