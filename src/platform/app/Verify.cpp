/*
 * Runs a recorded game again without a window and tells whether it went the same way. A replay is
 * first held against this game's version, content and scenes; then its seed, preferences, events
 * and frame times drive a new engine, one recorded frame after another. After each frame the marks
 * the re-run yields are compared with those recorded for that frame, and the first difference ends
 * the run with a message naming it. The final score is compared last. The outcome is a refusal, a
 * mismatch or a match.
 */
#include "platform/app/Verify.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/AppServices.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/app/RunRecorder.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/ContentHash.hpp"

namespace platform {

namespace {

// fmt writes a float with the fewest digits that read back as the same value, so two positions
// that differ only in the last bit still print differently.
std::string pair(float x, float y) { return fmt::format("({}, {})", x, y); }

// The first shared field whose value differs, as "Class.field: recorded A, re-run B".
std::string sharedDifference(const std::string& recorded, const std::string& rerun) {
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object, so the function falls through to showing both texts whole.
    auto a = nlohmann::json::parse(recorded, nullptr, false), b = nlohmann::json::parse(rerun, nullptr, false);
    if (a.is_object() && b.is_object()) {
        // nlohmann::json keeps an object's keys sorted, so "first" means first by name, not by
        // when the field changed.
        for (auto& [key, value] : a.items()) {
            auto other = b.find(key);
            if (other == b.end())
                return fmt::format("shared field {}: recorded {}, unchanged in the re-run", key, value.dump());
            if (*other != value)
                return fmt::format("shared field {}: recorded {}, re-run {}", key, value.dump(), other->dump());
        }
        // Reached only when each recorded key has an equal value in the re-run, so what is left to
        // find is a key the re-run alone has.
        for (auto& [key, value] : b.items())
            if (!a.contains(key))
                return fmt::format("shared field {}: unchanged in the recording, re-run {}", key, value.dump());
    }
    // Also reached when both objects hold equal values but their texts differ, as by spacing or
    // key order, since the caller compares the texts.
    return fmt::format("shared fields: recorded {}, re-run {}", recorded, rerun);
}

std::string markText(const ReplayMark& m) {
    switch (m.kind) {
        case ReplayMark::Kind::Checksum: return fmt::format("state checksum {:016x}", m.checksum);
        case ReplayMark::Kind::Craft: return "craft position " + pair(m.x, m.y);
        case ReplayMark::Kind::Shared: return "shared fields " + m.shared;
        case ReplayMark::Kind::Scene: return "scene " + m.shared;
    }
    return {};
}

// What differs between the recorded and the re-run marks of one frame, most
// telling first; empty when they agree.
std::string difference(const std::vector<ReplayMark>& recorded, const std::vector<ReplayMark>& rerun) {
    // One cause often shows in several marks: if the craft's position and the checksum both
    // differ, the position is reported, as it says more.
    for (auto kind :
         {ReplayMark::Kind::Scene, ReplayMark::Kind::Craft, ReplayMark::Kind::Shared, ReplayMark::Kind::Checksum}) {
        auto find = [kind](const std::vector<ReplayMark>& in) -> const ReplayMark* {
            for (const ReplayMark& m : in)
                if (m.kind == kind) return &m;
            return nullptr;
        };
        const ReplayMark *a = find(recorded), *b = find(rerun);
        // A kind absent on both sides counts as agreement; absent on one side only, it is a
        // difference in itself, whatever the mark holds.
        if (!a && !b) continue;
        if (!a) return fmt::format("the re-run has a {} the recording lacks", markText(*b));
        if (!b) return fmt::format("the recording has a {} the re-run lacks", markText(*a));
        switch (kind) {
            case ReplayMark::Kind::Craft:
                // Compared exactly, with no tolerance: a re-run has to reproduce the same floats.
                if (a->x != b->x || a->y != b->y)
                    return fmt::format("the craft's Transform position: recorded {}, re-run {}", pair(a->x, a->y),
                                       pair(b->x, b->y));
                break;
            case ReplayMark::Kind::Shared:
                if (a->shared != b->shared) return sharedDifference(a->shared, b->shared);
                break;
            case ReplayMark::Kind::Scene:
                if (a->shared != b->shared)
                    return fmt::format("the scene: recorded {}, re-run {}", a->shared, b->shared);
                break;
            case ReplayMark::Kind::Checksum:
                // The count goes first because it explains more than two unequal hashes would.
                if (a->objects != b->objects)
                    return fmt::format("the number of objects: recorded {}, re-run {}", a->objects, b->objects);
                if (a->checksum != b->checksum)
                    return fmt::format(
                        "the state checksum: recorded {:016x}, re-run {:016x} (an object other than the "
                        "craft, or its rotation, scale or active flag)",
                        a->checksum, b->checksum);
                break;
        }
    }
    return {};
}

VerifyResult refused(std::string why) {
    VerifyResult r;
    r.outcome = VerifyResult::Outcome::Refused;
    r.message = std::move(why);
    return r;
}

}  // namespace

// Empty when the replay can be re-run, otherwise the reason for the user. The version is compared
// first, so the content is hashed only for a replay of this version.
std::optional<std::string> whyNotRerun(const Replay& replay, const GameHooks& game, const Assets& assets) {
    if (replay.gameVersion != game.version)
        return fmt::format("made by Rotorstorm {}; this is {}: not re-run", replay.gameVersion, game.version);
    if (uint64_t here = contentHash(assets); replay.contentHash != here)
        return fmt::format("made with other scene or prefab files (content {:016x}, these are {:016x}): not re-run",
                           replay.contentHash, here);
    if (!assets.find("scenes", replay.startScene, ".json"))
        return fmt::format("starts in scene \"{}\", which these assets do not have", replay.startScene);
    return std::nullopt;
}

void freshStart(const GameHooks& game, ComponentRegistry& registry) {
    game.resetSharedState();
    registerEngineComponents(registry);
    game.registerComponents(registry);
}

// Works on its own copy of the options: what the replay fixes is overwritten, and the rest stays
// as the caller set it.
AppOptions rerunOptions(const Replay& replay, AppOptions base) {
    base.scene = replay.startScene;
    base.seed = replay.seed;
    base.seedGiven = true;
    base.autopilot = replay.autopilot;
    base.rerunPrefs = replay.prefs;
    base.rerunPrefTexts = replay.prefTexts;
    return base;
}

VerifyResult verifyReplay(const Replay& replay, const GameHooks& game, const Assets& assets, const AppConfig& config) {
    if (auto why = whyNotRerun(replay, game, assets)) return refused(*why);

    AppOptions options = rerunOptions(replay);
    options.headless = true;
    ComponentRegistry registry;
    freshStart(game, registry);
    // The engine is handed these services and the registry, so both are declared before it and
    // destroyed after it.
    AppServices outside(options, assets, {}, config);
    Engine engine(outside.services(), registry, assets);
    World& world = engine.world();
    // A scene that fails to load is a refusal, not a mismatch, as no frame has been compared yet.
    if (LoadErrors errors = world.loadSceneNow(replay.startScene); !errors.empty())
        return refused(fmt::format("scene \"{}\" does not load:\n{}", replay.startScene, describe(errors)));
    if (replay.autopilot && game.engageAutopilot) game.engageAutopilot(world);

    ScriptedInput script(replay.events, "the replay");
    std::vector<ReplayMark> marks, recorded;
    MarksSeen marksSeen;
    std::size_t next = 0;
    VerifyResult result;
    for (uint64_t frame = 1; frame <= replay.frames(); ++frame) {
        // Read before the update, because replayMarks runs after it and needs the clock as it
        // stood when the frame began.
        double clockBefore = world.time().clock();
        world.input().beginFrame();
        // The frame's recorded events go in before the update, so that the update of the same
        // frame acts on them.
        script.apply(frame, world);
        world.update(replay.delta(frame));
        world.endFrame();
        // The marks are emptied for each frame, while marksSeen lives through the whole loop and
        // carries over from one frame to the next.
        marks.clear();
        replayMarks(world, game, frame, clockBefore, marksSeen, marks);
        recorded.clear();
        // Relies on the marks being sorted by frame, as `next` only moves forward. With marks at
        // frames 5, 5 and 9, frame 5 moves it from 0 to 2, frames 6 to 8 collect nothing, and
        // frame 9 takes the third.
        for (; next < replay.marks.size() && replay.marks[next].frame == frame; ++next)
            recorded.push_back(replay.marks[next]);
        if (std::string diff = difference(recorded, marks); !diff.empty()) {
            result.outcome = VerifyResult::Outcome::Mismatch;
            result.frames = frame;
            // runFacts is optional; without it the score is 0.
            result.score = game.runFacts ? game.runFacts(world, false).score : 0;
            result.message = fmt::format("frame {}: {}", frame, diff);
            return result;
        }
    }
    result.frames = replay.frames();
    result.score = game.runFacts ? game.runFacts(world, false).score : 0;
    // Reached only when no frame differed; catches a score that went another way without showing
    // in a mark.
    if (result.score != replay.end.score) {
        result.outcome = VerifyResult::Outcome::Mismatch;
        result.message = fmt::format("frame {}: the final score: recorded {}, re-run {}", result.frames,
                                     replay.end.score, result.score);
        return result;
    }
    // Counted for the message alone. The second number there includes these: 10 checksums among 14
    // marks read "10 checksums and 14 checks in all".
    std::size_t checksums = std::count_if(replay.marks.begin(), replay.marks.end(),
                                          [](const ReplayMark& m) { return m.kind == ReplayMark::Kind::Checksum; });
    result.outcome = VerifyResult::Outcome::Match;
    result.message = fmt::format("verified: score {}, {} frames, {} checksums and {} checks in all match", result.score,
                                 result.frames, checksums, replay.marks.size());
    return result;
}

}  // namespace platform
