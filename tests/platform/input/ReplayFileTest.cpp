// The replay file: what is written reads back the same, and anything else is
// refused with the byte and the reason; and the folder of kept runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "app/Game.hpp"
#include "platform/app/RunRecorder.hpp"
#include "platform/core/Files.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/Replay.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

// Other tests depend on the layout of this run: they count its eight frames, change the event at
// index 3 and edit its encoded bytes at set places. A change here has to be checked against them.
Replay sample() {
    Replay r;
    r.gameVersion = "0.1.0";
    r.contentHash = 0x0123456789abcdefull;
    r.seed = 42;
    r.startScene = "Stage01";
    r.player = "Ann";
    r.startedAt = 1799000000;
    r.autopilot = true;
    r.prefs = {{"TopScore", 120}, {"bind.climb", -3}, {"autoFire", 1}};
    r.prefTexts = {{"playerName", "Ann"}};
    // Jitter both ways, a stall clamped to the frame clock's third of a second, an empty frame.
    r.deltaTicks = {125, 131, 119, 125, 33333, 0, 125, 125};
    // The name is turned into a key without a check, so it must be one that physKeyFromName knows.
    auto key = [](uint64_t frame, InputEvent::Kind kind, const char* name) {
        InputEvent e;
        e.frame = frame;
        e.kind = kind;
        e.key = *physKeyFromName(name);
        return e;
    };
    auto pointer = [](uint64_t frame, InputEvent::Kind kind, const char* id, float value = 0.f) {
        InputEvent e;
        e.frame = frame;
        e.kind = kind;
        e.target = id;
        e.value = value;
        return e;
    };
    // The events are in frame order, with two on frame 1 to show that a frame can hold several.
    // The slide's 0.375 is exact in binary, so it can be compared without a tolerance.
    r.events = {key(1, InputEvent::Kind::Down, "space"), key(1, InputEvent::Kind::Down, "pad:a"),
                key(3, InputEvent::Kind::Up, "space"), pointer(4, InputEvent::Kind::Click, "playButton"),
                pointer(5, InputEvent::Kind::Slide, "music", 0.375f)};
    InputEvent focus;
    focus.frame = 6;
    focus.kind = InputEvent::Kind::FocusLost;
    r.events.push_back(focus);
    // The marks cover three kinds, each with its own fields filled: a position, a text of shared
    // values, and a checksum with an object count. Two of them share frame 2, and the checksum is
    // on frame 8, the last one.
    ReplayMark craft{2, ReplayMark::Kind::Craft, 0, 0, 1.5f, -2.25f, {}};
    ReplayMark shared{2, ReplayMark::Kind::Shared, 0, 0, 0, 0, R"({"AppManager.STA_lfeCnt":4})"};
    ReplayMark sum{8, ReplayMark::Kind::Checksum, 0xfeedfacecafebeefull, 700, 0, 0, {}};
    r.marks = {craft, shared, sum};
    r.end = {2, 305, 3, 12.5, true};
    return r;
}

// The decoded run is thrown away, since the callers only want to know whether the bytes are
// refused and for what reason.
bool decodes(const std::string& bytes, std::string& why) {
    Replay r;
    return decodeReplay(bytes, r, why);
}

}  // namespace

TEST(ReplayFile, ReadsBackWhatWasWritten) {
    Replay a = sample(), b;
    std::string why;
    ASSERT_TRUE(decodeReplay(encodeReplay(a), b, why)) << why;
    EXPECT_EQ(b.gameVersion, a.gameVersion);
    EXPECT_EQ(b.contentHash, a.contentHash);
    EXPECT_EQ(b.seed, a.seed);
    EXPECT_EQ(b.startScene, a.startScene);
    EXPECT_EQ(b.player, a.player);
    EXPECT_EQ(b.startedAt, a.startedAt);
    EXPECT_EQ(b.autopilot, a.autopilot);
    EXPECT_EQ(b.prefs, a.prefs);
    EXPECT_EQ(b.prefTexts, a.prefTexts);
    EXPECT_EQ(b.deltaTicks, a.deltaTicks);
    ASSERT_EQ(b.events.size(), a.events.size());
    // Events are compared through their text form, which also makes a failure readable.
    for (std::size_t i = 0; i < a.events.size(); ++i) EXPECT_EQ(b.events[i].str(), a.events[i].str()) << i;
    ASSERT_EQ(b.marks.size(), a.marks.size());
    for (std::size_t i = 0; i < a.marks.size(); ++i) {
        EXPECT_EQ(b.marks[i].frame, a.marks[i].frame);
        EXPECT_EQ(b.marks[i].kind, a.marks[i].kind);
        EXPECT_EQ(b.marks[i].checksum, a.marks[i].checksum);
        EXPECT_EQ(b.marks[i].objects, a.marks[i].objects);
        EXPECT_EQ(b.marks[i].x, a.marks[i].x);
        EXPECT_EQ(b.marks[i].y, a.marks[i].y);
        EXPECT_EQ(b.marks[i].shared, a.marks[i].shared);
    }
    EXPECT_EQ(b.end.runStartFrame, 2u);
    EXPECT_EQ(b.end.score, 305);
    EXPECT_EQ(b.end.stages, 3);
    EXPECT_EQ(b.end.gameSeconds, 12.5);
    EXPECT_TRUE(b.end.complete);
    // Written again, the same bytes: nothing is lost or reordered on the way.
    EXPECT_EQ(encodeReplay(b), encodeReplay(a));
}

TEST(ReplayFile, AFrameOfJitterTakesOneByte) {
    Replay r = sample();
    r.events.clear();
    r.marks.clear();
    // The size is taken after events and marks are gone, so the growth measured below comes from
    // the added frames alone.
    std::size_t base = encodeReplay(r).size();
    for (int i = 0; i < 1000; ++i) r.deltaTicks.push_back(i % 2 ? 110 : 141);  // 1.1 ms, 1.41 ms, 1.1 ms...
    // The added frames alternate between 141 and 110 ticks after the sample's last 125, so
    // neighbours differ by 16 once and by 31 from then on. Steps of that size must cost one byte
    // each, so 1000 frames add exactly 1000 bytes.
    EXPECT_EQ(encodeReplay(r).size(), base + 1000);
}

TEST(ReplayFile, RefusesWhatItDidNotWrite) {
    const std::string good = encodeReplay(sample());
    // This overwrites bytes in place, so the length and everything else stay as they were. Each
    // case then differs from a good file in one spot.
    auto edited = [&](std::size_t at, std::string_view with) {
        std::string s = good;
        s.replace(at, with.size(), with);
        return s;
    };
    // The format version follows the eight letters of the signature. The trailer is the last 44
    // bytes: it begins with the frame count, and the run's first frame comes eight bytes later.
    const std::size_t versionAt = 8, trailerAt = good.size() - 44;
    // The sample has eight frames, so this claims nine. It is copied in the machine's own byte
    // order, which has to be low byte first to match the file, as the version bytes 02 00 for 2
    // show.
    uint64_t oneFrameMore = sample().frames() + 1;
    std::string moreFrames(8, '\0');
    std::memcpy(moreFrames.data(), &oneFrameMore, 8);
    // The first frame's delta byte: a jump to 250 ms over a 1.25 ms frame.
    std::string header = encodeReplay([] {
        // Without frames, events and marks, only the header and the trailer remain. The run's
        // start goes to 0, as there are no frames left for it to lie in.
        Replay r = sample();
        r.deltaTicks.clear();
        r.events.clear();
        r.marks.clear();
        r.end.runStartFrame = 0;
        return r;
    }());
    // The header here is the same as in the good file, so its length, the whole less the 44 bytes
    // of the trailer, is also where the first frame begins there.
    const std::size_t firstFrameAt = header.size() - 44;

    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    // Byte strings that contain zeros are given with their length, because a plain literal would
    // end at the first zero. The start frame 0x50 is 80, far beyond the eight frames of the
    // sample.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"garbage", std::string(200, 'x'), "no RSREPLAY signature"},
        {"another format version", edited(versionAt, std::string("\x02\x00", 2)),
         "format version 2; this game reads version 1"},
        {"cut in the middle", good.substr(0, good.size() / 2), "no end mark"},
        {"cut by one byte", good.substr(0, good.size() - 1), "no end mark"},
        {"a byte after its end", good + "x", "no end mark"},
        {"more frames than it holds", edited(trailerAt, moreFrames), "frames where the end says"},
        {"the run starting after its end", edited(trailerAt + 8, std::string("\x50\0\0\0\0\0\0\0", 8)),
         "make no sense"},
        {"a frame longer than a third of a second", edited(firstFrameAt, "\xff\xff\x7f"), "a delta of"},
        {"an unknown item", edited(firstFrameAt, std::string("\x01\x01\x09", 3)), "unknown item kind 9"},
        {"an unknown event", edited(firstFrameAt, std::string("\x01\x01\x01\x0c", 4)), "unknown event kind 12"},
        {"an event on no key", edited(firstFrameAt, std::string("\x01\x01\x01\x00\x00", 5)), "is not a key"},
        {"oversized", std::string(MAX_REPLAY_BYTES + 1, '\0'), "more than the"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(decodes(c.bytes, why)) << c.what;
        // The reason is checked as well as the refusal, so a case cannot pass because some other
        // check turned the bytes down first.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

TEST(ReplayFile, RefusesHostileHeaders) {
    struct Case {
        const char* what;
        // The edit is made on the run before it is encoded, so the bytes are well formed and only
        // the value is wrong. It is the decoder that has to refuse it.
        void (*edit)(Replay&);
        const char* why;
    };
    const Case cases[] = {
        {"a start scene that is a path", [](Replay& r) { r.startScene = "../../etc/passwd"; }, "is not a scene name"},
        {"a widget id that is not an id", [](Replay& r) { r.events[3].target = "a b"; }, "is not an id"},
        {"a control character in the name", [](Replay& r) { r.player = "A\x1b[2J"; }, "a control character"},
        {"a name beyond the limit", [](Replay& r) { r.player = std::string(MAX_REPLAY_TEXT + 1, 'a'); },
         "more than the 256"},
        {"a pref key with a space", [](Replay& r) { r.prefs["Top Score"] = 1; }, "is not a word"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new sample, so one edit does not carry over into the next.
        Replay r = sample();
        c.edit(r);
        std::string why;
        EXPECT_FALSE(decodes(encodeReplay(r), why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

// The kept runs: the last twenty, the best, the best to reach each stage.
TEST(KeptReplays, TheLastRunsAndTheBestStay) {
    namespace fs = std::filesystem;
    fs::path dir = testing_support::tempDir("kept-replays");
    // Run n scores n, but for the oldest three: the best of all, the best to reach 3 stages, one unreadable.
    auto write = [&](int n, int32_t score, int32_t stages) {
        // The number is padded to twelve digits, so sorting the names also sorts the runs by
        // number. Without the zeros, run 10 would come before run 2.
        Replay r = sample();
        r.end.score = score;
        r.end.stages = stages;
        {
            std::string why;
            ASSERT_TRUE(writeFileAtomically(dir / fmt::format("run-{:012}-000.rsreplay", n), encodeReplay(r), why))
                << why;
        }
    };
    // Runs 1 and 2 are far older than the last twenty. The first stays for its score of 9000, the
    // second because no other run here reaches 3 stages.
    write(1, 9000, 1);
    write(2, 500, 3);
    {
        std::string why;
        // This file has a run's name but cannot be decoded, so it has no score to be kept for, and
        // it is too old to be among the last twenty.
        ASSERT_TRUE(writeFileAtomically(dir / "run-000000000003-000.rsreplay", "RSREPLAY cut", why)) << why;
    }
    // These 27 runs bring the total to 30. The last twenty are 11 to 30, so 4 to 10 must go: they
    // are neither recent nor the best at anything.
    for (int n = 4; n <= 30; ++n) write(n, n, 2);
    {
        std::string why;
        ASSERT_TRUE(writeFileAtomically(dir / "notes.txt", "not a replay: left alone", why)) << why;
    }
    pruneReplays(dir);
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(dir)) kept.push_back(e.path().filename().string());
    // A folder is listed in no set order, so the names are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {"notes.txt", "run-000000000001-000.rsreplay", "run-000000000002-000.rsreplay"};
    for (int n = 11; n <= 30; ++n) expected.push_back(fmt::format("run-{:012}-000.rsreplay", n));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

// A game recorded to its limit keeps its run as it stands (readable, cut
// short) and records nothing more, rather than grow past what reads back.
TEST(KeptReplays, AGameLeftOnTooLongToRecordKeepsItsRunAsItStands) {
    namespace fs = std::filesystem;
    fs::path dir = testing_support::tempDir("full-recording");
    const platform::GameHooks& game = game::hooks();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    SaveProblems problems;
    Replay header;
    header.startScene = "Stage01";
    // The limit is the size of a run without frames plus 3000 bytes. At a byte or more per frame,
    // the 20000 frames below cannot all fit.
    const std::size_t limit = encodeReplay(header).size() + 3000;
    {
        // The recorder lives in its own block so that it is gone, and done with its file, before
        // the folder is read.
        RunRecorder recorder(header, dir, game, problems, std::make_shared<KeptRuns>(), limit);
        recorder.begin(tw.world());
        for (int f = 0; f < 20000; ++f) {
            // The clock is read before the frame runs because runFrame moves it on, and the
            // recorder is given the time at which the frame began.
            double clockBefore = tw->time().clock();
            tw->runFrame(0.00125);
            recorder.frame(tw.world(), recordedTicks(0.00125), {}, clockBefore);
        }
    }
    std::vector<fs::path> runs;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("run-")) runs.push_back(e.path());
    // Reaching the limit must not start a second file: the 20000 frames leave exactly one run.
    ASSERT_EQ(runs.size(), 1u);
    std::string bytes, why;
    Replay r;
    ASSERT_TRUE(readRegularFile(runs[0], MAX_REPLAY_BYTES, bytes, why)) << why;
    ASSERT_TRUE(decodeReplay(bytes, r, why)) << why;
    // The run still decodes, but it is marked as not complete, which tells a run cut off by the
    // limit from one that was played to its end.
    EXPECT_FALSE(r.end.complete);
    // The file may pass the limit by a little, since a run needs its closing bytes to be readable.
    // The trailer's 44 bytes fit within these 64.
    EXPECT_LE(bytes.size(), limit + 64);
    // The lower bound shows that recording went on for a good while, the upper one that it stopped
    // before the game did.
    EXPECT_GT(r.frames(), 1000u);
    EXPECT_LT(r.frames(), 20000u);
}
