// The image player: its play-order text, its frames and its playing on the object clock.
#include "scenes/ImagePlayer.h"

#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/ImagePlayerData.h"
#include "scenes/ImagePlayerListener.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::TestObjScene;
using PlayerStrings = std::vector<std::string>;

namespace {

// Frame ids of the play-order table, by index.
const std::vector<std::wstring> kFrameIds = {L"door01", L"door02", L"door03", L"door9", L"door10", L"door11",
                                             L"a-b",    L"left",   L"right",  L"x1y",   L"x2y",    L"x3y"};

// One row of the play-order table. The text goes through SetSequence, and the ids are what the
// resulting indexes name, so a wrong row shows readable frame names instead of bare numbers.
struct SequenceCase {
    const char* text;
    PlayerStrings ids; // the play order as frame ids
};

// Counts reports instead of setting a flag, so a test can tell one report from several. It keeps
// the reporting player only to compare its address.
class CountingListener : public ImagePlayerListener {
public:
    void OnImagePlayerFinished(ImagePlayer* player) override {
        ++calls;
        last = player;
    }
    int calls = 0;
    ImagePlayer* last = nullptr;
};

// A player that notes its own end hook.
class HookedPlayer : public ImagePlayer {
public:
    using ImagePlayer::ImagePlayer;
    // The override does not call the base version, yet the listener is still told once in the test
    // that uses this class. The report to the listener therefore must not depend on the base hook
    // running.
    void OnPlayFinished() override { ++hookCalls; }
    int hookCalls = 0;
};

// The play order holds indexes into the frame records, and one record may appear many times. The
// lookup has no bounds check, so it relies on each index in the order naming an existing record.
PlayerStrings OrderIds(const ImagePlayerData& data) {
    PlayerStrings out;
    for (int index : data.GetPlayOrder())
        out.push_back(testsupport::narrow(data.GetFrames()[size_t(index)].imageId));
    return out;
}

class ImagePlayerTest : public ::testing::Test {
protected:
    // A world player with the table's frames, queued into the test scene.
    ImagePlayer* TablePlayer() {
        auto* player = scene.Make<ImagePlayer>();
        // Each record's x equals its index, while layer and order key are the same for the whole
        // table. No play order is set here; the caller does that with SetSequence after the frames
        // are in.
        for (size_t i = 0; i < kFrameIds.size(); ++i)
            player->AddFrame(kFrameIds[i], 3, 7, float(i), 0.0f, 10.0f, 10.0f);
        return player;
    }
    // Runs `ticks` steps of 10 ms on the game clock.
    void Run(BaseGameObj* obj, int ticks) {
        // The clock moves before the update, because Update takes the absolute game time and not a
        // step. The clock lives in the scene, so a second Run goes on where the first ended.
        // Adding 0.01f repeatedly gathers rounding error, which is why the tests below allow a
        // small tolerance or a spare tick.
        for (int i = 0; i < ticks; ++i) {
            scene.gameClock += 0.01f;
            obj->Update(scene.gameClock);
            obj->UpdateActions(1.0f);
        }
    }

    // GoogleTest builds a new fixture for each test, so the clock and the queued objects do not
    // carry over between tests. Players made within one test share this one clock.
    TestObjScene scene;
};

} // namespace

// ---- Play-order text ----

TEST_F(ImagePlayerTest, PlayOrderTextsExpandToTheirFrames) {
    // Texts name frames either by index or by id. In "0-3,2^2" the range gives indexes 0 to 3 and
    // the repeat adds index 2 twice, six entries in all. In "1-4-2" the play order climbs 1, 2, 3,
    // 4 and comes back 3, 2, with the turning point 4 taken once. A piece that cannot be read or
    // found adds nothing and leaves its neighbours in place, as "nowhere" does in the last row.
    const std::vector<SequenceCase> cases = {
        // index mode
        {"0-3,2^2", {"door01", "door02", "door03", "door9", "door03", "door03"}},
        {"5-2", {"door11", "door10", "door9", "door03"}},
        {"1-4-2", {"door02", "door03", "door9", "door10", "door9", "door03"}},
        {" 0 ,\t1,,2, ", {"door01", "door02", "door03"}},
        {"", {}},
        {"12", {}},                // past the last frame
        {"10-99", {"x2y", "x3y"}}, // only the frames there are
        {"3-3", {}},               // a range needs two numbers
        {"0^0", {}},
        {"1^2^3", {}}, // a second caret makes no count
        {"-1", {}},    // a leading minus is no range
        {"5--3", {}},
        {"1-", {}},
        // id mode
        {"door01-door03", {"door01", "door02", "door03"}},
        {"door09-door11", {"door9", "door10", "door11"}},
        {"door11-door09", {"door11", "door10", "door9"}},
        {"a%-b^3", {"a-b", "a-b", "a-b"}},
        {"a%-b", {"a-b"}},
        {"a-b", {}},                        // an unescaped minus reads as a range
        {"left-right", {}},                 // no numbers to range over
        {"x1y-x3y", {"x1y", "x2y", "x3y"}}, // a shared suffix
        {"x1y-x3z", {}},                    // suffixes differ
        {"door01-door03-door9", {}},        // pairs with other prefixes
        {"door01,nowhere,right^2", {"door01", "right", "right"}},
    };
    for (const SequenceCase& c : cases) {
        ImagePlayer* player = TablePlayer();
        player->SetSequence(std::string(c.text));
        EXPECT_EQ(OrderIds(player->GetData()), c.ids) << "\"" << c.text << "\"";
        // The frame count is the length of the play order, repeats included, while the record
        // count is the number of stored frames. Setting a text changes the first and must leave
        // the second at twelve.
        EXPECT_EQ(player->GetFrameCount(), int(c.ids.size())) << c.text;
        EXPECT_EQ(player->GetRecordCount(), int(kFrameIds.size())) << c.text;
    }
}

TEST_F(ImagePlayerTest, HugeCountsAndRangesStopAtTheLongestPlayOrderAndTheTokenBudget) {
    struct Case {
        const char* text;
        size_t length;
    };
    const size_t most = ImagePlayerData::kMaxPlayOrder;
    // Repeats are cut at the limit, even when the count has too many digits for a 64-bit number.
    // An index range is clipped to the frames there are, so "0-999999999" yields twelve entries
    // and still leaves room for the five repeats after it: 17. A repeat on a range, as in "0-1^3",
    // yields nothing.
    for (const Case& c :
         {Case{"0^999999999", most}, Case{"0^99999999999999999999", most}, Case{"door01^150000", most},
          Case{"0-999999999,0^5", kFrameIds.size() + 5}, Case{"0-1^3", 0}}) {
        ImagePlayer* player = TablePlayer();
        player->SetSequence(std::string(c.text));
        EXPECT_EQ(player->GetData().GetPlayOrder().size(), c.length) << c.text;
    }
    // Ranges that find nothing spend the token budget: what follows them is dropped.
    std::string wasteful;
    // No frame is named x0, x1 and so on, since the table's ids end in y. The limit on the play
    // order's length cannot stop such ranges, because they add no entries; a separate budget has
    // to bound the work.
    for (int i = 0; i < 5; ++i)
        wasteful += "x0-x999999999,";
    ImagePlayer* player = TablePlayer();
    player->SetSequence(wasteful + "door01");
    EXPECT_TRUE(player->GetData().GetPlayOrder().empty());
    // One fruitless range leaves enough budget for the piece after it. The same player is used
    // again, so the budget must start afresh with each SetSequence call.
    player->SetSequence("x0-x999999999,door01");
    EXPECT_EQ(OrderIds(player->GetData()), PlayerStrings{"door01"});
}

TEST_F(ImagePlayerTest, TextPiecesSplitAsTheGrammarSays) {
    using Parts = std::vector<std::wstring>;
    EXPECT_EQ(ImagePlayerData::SplitDash(L"1-4-2"), (Parts{L"1", L"4", L"2"}));
    // A minus at the start of a piece belongs to that piece and does not split. In "5--3" the
    // first minus splits and the second then starts the next piece, giving "5" and "-3".
    EXPECT_EQ(ImagePlayerData::SplitDash(L"-5"), (Parts{L"-5"}));
    EXPECT_EQ(ImagePlayerData::SplitDash(L"5--3"), (Parts{L"5", L"-3"}));
    // The second argument caps how many values come back, not how large they may be: 0 to 100 with
    // a cap of 3 gives 0, 1, 2.
    EXPECT_EQ(ImagePlayerData::ExpandRange({1, 4, 2}, 100), (std::vector<long>{1, 2, 3, 4, 3, 2}));
    EXPECT_EQ(ImagePlayerData::ExpandRange({5, 2}, 100), (std::vector<long>{5, 4, 3, 2}));
    EXPECT_EQ(ImagePlayerData::ExpandRange({0, 100}, 3), (std::vector<long>{0, 1, 2}));

    std::wstring prefix, suffix;
    long first = 0, second = 0;
    // The ends share "door", and the rest is read as the numbers 9 and 11. Ids are rebuilt from
    // prefix and plain number without padding, so this range looks for "door9" and not "door09",
    // which is why the table holds a frame of that name.
    ASSERT_TRUE(ImagePlayerData::SplitRangePair(L"door09", L"door11", false, prefix, first, second, suffix));
    EXPECT_EQ(prefix, L"door");
    EXPECT_EQ(first, 9);
    EXPECT_EQ(second, 11);
    EXPECT_EQ(suffix, L"");
    // Here the shared part takes in the zero, leaving 1 and 3. Rebuilding with the prefix "door0"
    // gives "door02" for the middle, so padded ids work while the leading zero is common to both
    // ends.
    ASSERT_TRUE(ImagePlayerData::SplitRangePair(L"door01", L"door03", false, prefix, first, second, suffix));
    EXPECT_EQ(prefix, L"door0");
    EXPECT_FALSE(ImagePlayerData::SplitRangePair(L"left", L"right", false, prefix, first, second, suffix));
    // Two equal ends make no range, which agrees with "3-3" giving an empty play order in the
    // table.
    EXPECT_FALSE(ImagePlayerData::SplitRangePair(L"7", L"7", true, prefix, first, second, suffix));

    std::wstring part;
    long count = 0;
    // The text before the caret is kept as it stands, including signs such as "@". The split fails
    // when that text is empty, when no count follows, or when anything but digits follows, as the
    // next three checks show.
    ASSERT_TRUE(ImagePlayerData::SplitRepeat(L"a@b^12", part, count));
    EXPECT_EQ(part, L"a@b");
    EXPECT_EQ(count, 12);
    EXPECT_FALSE(ImagePlayerData::SplitRepeat(L"^3", part, count));
    EXPECT_FALSE(ImagePlayerData::SplitRepeat(L"a^", part, count));
    EXPECT_FALSE(ImagePlayerData::SplitRepeat(L"a^3x", part, count));
    // Leading zeros do not switch to octal: "0042" is 42. The result -1 stands for failure, both
    // for stray letters and for a value too large, such as 9999999999, which does not fit in 32
    // bits.
    EXPECT_EQ(ImagePlayerData::ParseDecimal(L"0042"), 42);
    EXPECT_EQ(ImagePlayerData::ParseDecimal(L"4a"), -1);
    EXPECT_EQ(ImagePlayerData::ParseDecimal(L"9999999999"), -1);
}

TEST_F(ImagePlayerTest, AFrameIdIsAddedOnceAndAddingAFrameEmptiesThePlayOrder) {
    ImagePlayer* player = scene.Make<ImagePlayer>();
    player->AddFrame(L"one", 1, 2, 3.0f, 4.0f, 5.0f, 6.0f);
    // A second frame with a known id is ignored and does not overwrite: layer 1 and x 3 from the
    // first call stay.
    player->AddFrame(L"one", 9, 9, 9.0f, 9.0f, 9.0f, 9.0f);
    player->AddFrame(L"two", 1, 2, 3.0f, 4.0f, 5.0f, 6.0f);
    ASSERT_EQ(player->GetRecordCount(), 2);
    EXPECT_EQ(player->GetData().GetFrames()[0].layer, 1);
    EXPECT_EQ(player->GetData().GetFrames()[0].x, 3.0f);
    player->SetSequence(std::string("one,two,one"));
    EXPECT_EQ(player->GetFrameCount(), 3);
    // A new record drops the whole play order, so callers must add their frames first and set the
    // sequence last. The records themselves are kept.
    player->AddFrame(L"three", 1, 2, 3.0f, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(player->GetFrameCount(), 0);
    EXPECT_EQ(player->GetRecordCount(), 3);

    // These setters rewrite the stored records, not just the frame now shown. That matters because
    // playing copies layer and order key from the record to the player.
    player->SetAllLayers(12);
    player->SetAllOrderKeys(44);
    for (const ImagePlayerData::Frame& frame : player->GetData().GetFrames()) {
        EXPECT_EQ(frame.layer, 12);
        EXPECT_EQ(frame.orderKey, 44);
    }
}

// ---- Playing ----

TEST_F(ImagePlayerTest, ShowsNothingUntilPlayedThenEachFramesImageAndPlacement) {
    testsupport::SpriteResources resources;
    auto* player = scene.Make<ImagePlayer>();
    player->AddFrame(L"grid", 4, 11, 100.0f, 50.0f, 8.0f, 4.0f);
    player->AddFrame(L"big", 6, 22, 200.0f, 60.0f, 9.0f, 9.0f);
    player->SetSequence(std::string("0,1"));
    player->AddToRender(0);
    // The play order is already set, but updates alone must not load or show an image; that waits
    // for Play.
    Run(player, 3);
    EXPECT_FALSE(player->IsStarted());
    EXPECT_EQ(player->GetImage(), nullptr);

    // Image, size, layer and order key are checked with no update in between, so Play itself must
    // apply the first frame.
    player->Play(0.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetImageId(), L"grid");
    EXPECT_NE(player->GetImage(), nullptr);
    EXPECT_EQ(player->GetX(), 100.0f);
    EXPECT_EQ(player->GetWidth(), 8.0f);
    EXPECT_EQ(player->GetLayer(), 4);
    EXPECT_EQ(player->mOrderKey, 11);

    // A placement from outside lasts until the next update.
    player->SetPosition(1.0f, 1.0f);
    Run(player, 1);
    EXPECT_EQ(player->GetX(), 100.0f);

    // At 10 frames a second the second frame comes after 0.1 s.
    Run(player, 10);
    // Eleven ticks have passed since Play: 0.11 s at the default 10 frames a second is position
    // 1.1, whose whole part picks entry 1. The spare tick keeps clock rounding from leaving the
    // position just under 1.
    EXPECT_EQ(player->GetImageId(), L"big");
    EXPECT_EQ(player->GetX(), 200.0f);
    EXPECT_EQ(player->GetY(), 60.0f);
    EXPECT_EQ(player->GetHeight(), 9.0f);
    EXPECT_EQ(player->GetLayer(), 6);
    EXPECT_EQ(player->mOrderKey, 22);
    EXPECT_TRUE(resources.boxes.boxes.empty());
}

TEST_F(ImagePlayerTest, AMissingFrameImageIsReportedOnceNotEveryUpdate) {
    testsupport::SpriteResources resources;
    auto* player = scene.Make<ImagePlayer>();
    player->AddFrame(L"nowhere", 0, 0, 0.0f, 0.0f, 8.0f, 4.0f);
    player->SetSequence(std::string("0"));
    player->AddToRender(0);
    // Looping keeps the player running for all 50 updates. Without it a play order of one frame
    // would finish on the first update and the repeated lookups would go untested.
    player->SetLooped(true);
    player->Play(0.0f);
    Run(player, 50);
    EXPECT_EQ(resources.boxes.boxes.size(), 1u);
    EXPECT_EQ(player->GetImage(), nullptr);
}

TEST_F(ImagePlayerTest, ASequenceWithoutLoopingStopsOnItsLastFrameAndTellsTheListenerOnce) {
    auto* player = scene.Make<HookedPlayer>();
    for (const wchar_t* id : {L"a", L"b", L"c", L"d"})
        player->AddFrame(id, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    player->SetSequence(std::string("0-3"));
    // The player holds a bare pointer to the listener, so the listener has to live through each
    // update that may report to it.
    CountingListener listener;
    player->SetListener(&listener);
    player->AddToRender(0);
    player->Play(0.0f);
    // -1 means the end has not been seen. The loop stores only the first tick with a report and
    // then runs on to tick 60, so that a second report would show up in the count.
    int tickOfEnd = -1;
    for (int tick = 1; tick <= 60; ++tick) {
        Run(player, 1);
        if (listener.calls == 1 && tickOfEnd < 0) tickOfEnd = tick;
    }
    // Told when the last frame comes (0.3 s at 10 frames a second), not a frame period later.
    EXPECT_GE(tickOfEnd, 29);
    // Entry 3 is the last of four, reached at 3 / 10 = 0.3 s, or tick 30, with one tick either way
    // for clock rounding. Waiting until the last frame had also been shown for its full time would
    // give tick 40.
    EXPECT_LE(tickOfEnd, 31);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, player);
    EXPECT_EQ(player->hookCalls, 1);
    EXPECT_FALSE(player->IsPlaying());
    // The position is set exactly onto the last index and does not keep any overshoot, hence the
    // exact comparison.
    EXPECT_EQ(player->GetCurrentFrame(), 3.0f);

    // Played again, it tells again.
    player->Play(0.0f);
    // The second run needs about 30 ticks again, so 40 leave a margin.
    Run(player, 40);
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(ImagePlayerTest, OneFrameFinishesOnTheFirstUpdateAndAnEmptyOrderNeverHangs) {
    // With one frame the first entry is also the last; with none there is no last entry to reach.
    // Both must end at once. When looping, an empty play order has length zero, so wrapping by
    // that length needs its own case or it would never settle on a position.
    for (const char* text : {"0", ""}) {
        auto* player = scene.Make<ImagePlayer>();
        player->AddFrame(L"a", 0, 0, 0.0f, 0.0f, 1.0f, 1.0f);
        player->SetSequence(std::string(text));
        CountingListener listener;
        player->SetListener(&listener);
        player->AddToRender(0);
        player->Play(0.0f);
        Run(player, 1);
        EXPECT_EQ(listener.calls, 1) << text;
        EXPECT_FALSE(player->IsPlaying()) << text;

        // Looping over nothing or one frame goes on for good without a report.
        player->SetListener(nullptr);
        player->SetLooped(true);
        player->Play(0.0f);
        // 20 ticks at 10 frames a second advance two positions, twice the length of a one-frame
        // order, so the position must have wrapped to stay below 1.
        Run(player, 20);
        EXPECT_TRUE(player->IsPlaying()) << text;
        EXPECT_LT(player->GetCurrentFrame(), 1.0f) << text;
    }
}

TEST_F(ImagePlayerTest, ALoopingSequenceWrapsAndNeverTellsTheListener) {
    auto* player = scene.Make<ImagePlayer>();
    for (const wchar_t* id : {L"a", L"b", L"c", L"d"})
        player->AddFrame(id, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    player->SetSequence(std::string("0-3"));
    player->SetLooped(true);
    CountingListener listener;
    player->SetListener(&listener);
    player->AddToRender(0);
    player->Play(0.0f);
    float highest = 0.0f;
    for (int tick = 0; tick < 205; ++tick) {
        Run(player, 1);
        // The highest position is tracked after each tick because a single check at the end would
        // miss a moment at 4.0 or above, where the whole part points past the last entry.
        highest = std::max(highest, player->GetCurrentFrame());
    }
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_LT(highest, 4.0f);
    // 2.05 s at 10 frames a second: 20.5 positions, five rounds of four and a half.
    EXPECT_NEAR(player->GetCurrentFrame(), 0.5f, 0.01f);

    // A speed far beyond the frame count still lands inside the order.
    player->SetSpeed(1e30f);
    // One step now advances about 1e28 positions. At that size a float cannot register the
    // subtraction of 4, and the value does not fit an integer, so the wrap can use neither a
    // subtraction loop nor an early cast.
    Run(player, 1);
    EXPECT_GE(player->GetCurrentFrame(), 0.0f);
    EXPECT_LT(player->GetCurrentFrame(), 4.0f);
}

TEST_F(ImagePlayerTest, FramePositionsOutsideThePlayOrderGoToTheStart) {
    struct Case {
        float position, want;
    };
    // A valid position is at least 0 and below the length, here 4, and keeps its fraction.
    // Anything else goes to 0 and is not clamped to the nearest end: 4.0 becomes 0, not 3.
    for (const Case& c : {Case{2.5f, 2.5f}, Case{0.0f, 0.0f}, Case{3.99f, 3.99f}, Case{4.0f, 0.0f},
                          Case{-0.5f, 0.0f}, Case{100.0f, 0.0f}}) {
        auto* player = scene.Make<ImagePlayer>();
        for (const wchar_t* id : {L"a", L"b", L"c", L"d"})
            player->AddFrame(id, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f);
        player->SetSequence(std::string("0-3"));
        player->SetFrame(c.position);
        EXPECT_EQ(player->GetCurrentFrame(), c.want) << c.position;
    }
}

TEST_F(ImagePlayerTest, PlayForDurationSpreadsThePlayOrderOverTheTimeAndStopKeepsTheFrame) {
    auto* player = scene.Make<ImagePlayer>();
    for (int i = 0; i < 20; ++i)
        player->AddFrame(L"f" + std::to_wstring(i), 0, 0, float(i), 0.0f, 1.0f, 1.0f);
    player->SetSequence(std::string("0-19"));
    player->AddToRender(0);
    // The speed follows from the length of the play order: 20 entries over 2 s make 10 frames a
    // second. The sequence must therefore be set before this call.
    player->PlayForDuration(2.0f);
    EXPECT_EQ(player->GetSpeed(), 10.0f);
    EXPECT_TRUE(player->IsStarted());
    // 55 ticks are 0.55 s, so the position is 5.5 and entry 5 is shown, whose x is 5. Stop keeps
    // the fraction as well as the frame.
    Run(player, 55);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    const float stoppedAt = player->GetCurrentFrame();
    EXPECT_NEAR(stoppedAt, 5.5f, 0.01f);
    EXPECT_EQ(player->GetX(), 5.0f);
    // The game clock runs on for another half second, but a stopped player must not turn that time
    // into frames.
    Run(player, 50);
    EXPECT_EQ(player->GetCurrentFrame(), stoppedAt);
    EXPECT_EQ(player->GetX(), 5.0f);
}

TEST_F(ImagePlayerTest, TheSceneOperationsPlayFromTheStartOrShowTheLastFrameFadingIn) {
    auto* player = scene.Make<ImagePlayer>();
    for (int i = 0; i < 5; ++i)
        player->AddFrame(L"f" + std::to_wstring(i), 0, 0, float(i), 0.0f, 1.0f, 1.0f);
    player->SetSequence(std::string("0-4"));
    player->AddToRender(0);

    // The last of five entries is index 4. The player counts as not playing while the fade runs,
    // so the fade has to progress without the frame clock. It starts at alpha 0, and 52 ticks
    // cover its 0.5 s with two to spare.
    player->ShowLastFrameFadingIn(0.5f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentFrame(), 4.0f);
    EXPECT_EQ(player->GetColor().a, 0);
    Run(player, 52);
    EXPECT_EQ(player->GetColor().a, 255);
    EXPECT_EQ(player->GetX(), 4.0f);

    // The position goes back from 4 to 0. A fade time of zero gives full alpha at once, with no
    // update needed.
    player->PlayFadingIn(0.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentFrame(), 0.0f);
    EXPECT_EQ(player->GetColor().a, 255);
}

// ---- Scene-file nodes ----

TEST(ImagePlayerNodeTest, ANodePlaysTheFramesOfItsSceneAnimationInItsOrderByItsPlayType) {
    testsupport::TempDir tree;
    // The scene file is written below the temporary folder, and making that folder current lets
    // the relative "Res/Scenes" path find it.
    testsupport::ScopedCurrentDir cwd{tree.path()};
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    std::vector<SceneAnimationFrame> frames(3);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].name = "IMAGE_WAVE_" + std::to_string(i);
        // The first pair becomes the frame's position and the second its size, while the name
        // becomes the image id. The values differ per frame so that the checks below can tell the
        // records apart.
        frames[i].first[0] = 100.0f + float(i);
        frames[i].first[1] = 200.0f;
        frames[i].second[0] = 30.0f;
        frames[i].second[1] = 40.0f + float(i);
    }
    tree.write("Res/Scenes/CH1-Pier/Animations/waves.btl", SceneFileWriter::AnimationFileBytes(frames));
    // File lookups may be cached, so the cache is cleared after the write and before the scene
    // loads its animations.
    platform::FileSystem::clearCache();
    HoGameScene scene(nullptr, "SCENE_NONE");
    scene.LoadSceneAnimations("CH1-Pier");
    ASSERT_NE(scene.FindAnimation("waves"), nullptr);

    struct Case {
        const char* playType;
        const char* frameAnimation;
        bool started, playing;
        float frame;
        int records;
    };
    // "lastframe" stands at 3 because positions count entries of the play order, which has four,
    // and not the three records. The unknown animation "tides" still gives a player that starts,
    // but with no records and so an empty play order.
    for (const Case& c :
         {Case{"always", "waves", true, true, 0.0f, 3}, Case{"firstframe", "waves", true, false, 0.0f, 3},
          Case{"lastframe", "waves", true, false, 3.0f, 3}, Case{"none", "waves", false, false, 0.0f, 3},
          Case{"always", "tides", true, true, 0.0f, 0}}) {
        SceneNodeRecord node;
        node.nodeType = "ImageAnim";
        node.layer = 6;
        node.fps = 20;
        node.additive = true;
        node.looped = true;
        node.frameAnimationName = c.frameAnimation;
        // The indexes refer to the frames in file order. The text expands to 2, 1, 0, 1, so the
        // first entry, the first record and the last record shown are all different.
        node.animationName = "2,1,0-1";
        node.playType = c.playType;
        std::unique_ptr<ImagePlayer> player(ImagePlayer::CreateFromNode(&scene, node));
        EXPECT_EQ(player->GetRecordCount(), c.records) << c.playType;
        EXPECT_EQ(player->GetFrameCount(), c.records == 0 ? 0 : 4) << c.playType;
        EXPECT_EQ(player->IsStarted(), c.started) << c.playType;
        EXPECT_EQ(player->IsPlaying(), c.playing) << c.playType;
        EXPECT_EQ(player->GetCurrentFrame(), c.frame) << c.playType;
        EXPECT_EQ(player->GetSpeed(), 20.0f);
        EXPECT_TRUE(player->IsLooped());
        EXPECT_TRUE(player->mAdditive);
        EXPECT_EQ(player->GetLayer(), 6);
        // The scene passed to CreateFromNode becomes the listener, so the end of a node's
        // animation is reported to it.
        EXPECT_EQ(player->GetListener(), static_cast<ImagePlayerListener*>(&scene));
        // The checks below read record 0, which does not exist for the unknown animation.
        if (c.records == 0) continue;
        const ImagePlayerData::Frame& first = player->GetData().GetFrames()[0];
        EXPECT_EQ(first.imageId, L"IMAGE_WAVE_0");
        EXPECT_EQ(first.layer, 6);
        EXPECT_EQ(first.orderKey, ImagePlayer::kNodeOrderKey);
        EXPECT_EQ(first.x, 100.0f);
        EXPECT_EQ(first.y, 200.0f);
        EXPECT_EQ(first.width, 30.0f);
        EXPECT_EQ(first.height, 40.0f);
        EXPECT_EQ(player->GetData().GetPlayOrder(), (std::vector<int>{2, 1, 0, 1}));
        // A started player stands on its frame: the last one of the order shows the first record.
        if (c.started) {
            // Entry 0 of the play order is record 2 with x 102, and entry 3 is record 1 with x
            // 101. A player that used its position directly as a record index would give 100 for
            // the first.
            EXPECT_EQ(player->GetX(), c.frame == 0.0f ? 102.0f : 101.0f) << c.playType;
        }
    }
    // The scene owns what it queued once it has placed it.
    scene.FlushPendingObjects();
}
