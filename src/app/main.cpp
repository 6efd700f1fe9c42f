// rotorstorm: the command line, then the app loop.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/Game.hpp"
#include "editor/StageEdit.hpp"
#include "pilot/ProofFlight.hpp"
#include "platform/app/AppOptions.hpp"
#include "platform/core/World.hpp"
#include "platform/services/HttpClient.hpp"
#include "platform/settings/PlayerSettings.hpp"

int main(int argc, char** argv) {
    // The options below write straight into this object while parsing, so an option that is not
    // given leaves the default from AppOptions in place.
    platform::AppOptions o;
    CLI::App cli{"Rotorstorm: a side-scrolling helicopter shooter."};
    cli.add_option("--scene", o.scene, "First scene to load")->capture_default_str();
    cli.add_option("--assets", o.assetsDir, "A folder searched before the shipped assets (mods, tests)");
    cli.add_option("--data-dir", o.dataDir, "Where the best score, settings and leaderboard are kept");
    cli.add_flag("--headless", o.headless, "No window and no sound; renders offscreen");
    cli.add_option("--frames", o.frames, "Quit after this many frames");
    cli.add_option("--fixed-dt", o.fixedDt, "Make every frame this many seconds long (exact replays)");
    // The option itself is kept because the value in o.seed cannot tell a seed that was given from
    // a default one. Its count() is read after parsing.
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--input", o.inputFile, "Play scripted input from this file");
    cli.add_option("--record", o.recordFile, "Record this edit's input to this file");
    cli.add_option("--dump", o.dumpFile, "Write the final state as JSON to this file");
    cli.add_option("--trace", o.traceFile,
                   "Write the state as one line of JSON every --trace-every frames to this file");
    // The check refuses zero and negative intervals during parsing, so the trace code gets an
    // interval of at least one frame.
    cli.add_option("--trace-every", o.traceEvery, "Frames between trace lines")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame to this file");
    cli.add_option("--scene-shots", o.sceneShotsDir, "Write a PNG of every scene shown into this folder");
    cli.add_option("--player", o.player, "Name on the local leaderboard (default: your user name)");
    // A CLI11 check returns an empty string to accept a value and a message to refuse it. The
    // empty address is accepted before serverUrlProblem sees it, since it means the local board
    // only.
    cli.add_option("--server", o.server,
                   "The online board's server, https://HOST[:PORT] (\"\" for the local board only)")
        ->check([](const std::string& url) { return url.empty() ? "" : platform::serverUrlProblem(url); });
    cli.add_flag("--autopilot", o.autopilot, "Let the attract-mode pilot fly the craft");
    cli.add_option("--stats", o.statsFile,
                   "At exit, write frame-time figures (work, period, frames over budget) as JSON here");
    // The flag has the opposite sense of the option it sets, so it is held here and inverted after
    // parsing.
    bool noFocusPause = false;
    cli.add_flag("--no-focus-pause", noFocusPause, "Keep playing when the window loses focus (default: pause)");
    cli.add_flag("--vsync", o.vsync, "Wait for the screen's refresh instead of the frame-rate target");
    cli.add_flag("--draw", o.drawEveryFrame, "Headless: draw every frame and read it back, as a screenshot would");
    std::string renderer;
    cli.add_option("--renderer", renderer, "auto (software where OpenGL has no GPU), software or gpu; this run only")
        ->check(CLI::IsMember({"auto", "software", "gpu"}));
    // The pairs are only collected during parsing, and their keys and ranges are checked further
    // down against PlayerSettings.
    std::vector<std::string> sets;
    cli.add_option("--set", sets,
                   "A setting for this run only, not saved: KEY=VALUE (e.g. musicVolume=40, reduceMotion=1)");
    cli.add_option("--verify", o.verifyFile,
                   "Re-run a replay headless; exit 0 when it matches, 1 naming the first difference");
    cli.add_option("--replay", o.replayFile,
                   "Watch a replay (Space pause, Right/Left speed, N next stage, 0-9 seek, T take over)");
    cli.add_flag("--check", o.check, "Load every scene and prefab, print every error, and exit");
    std::string edit;
    cli.add_option(
        "--edit", edit,
        "Open the stage editor on this stage (a shipped one opens as a copy; a new name starts a new stage)");
    std::string prove;
    cli.add_option("--prove", prove,
                   "Let the pilot fly --scene headless and write how it went (JSON) to this file, then exit");
    cli.set_version_flag("--version", std::string("rotorstorm ") + RS_VERSION);
    // This macro returns from main when parsing fails, and also after --help or --version, so the
    // code below runs only with a complete set of options.
    CLI11_PARSE(cli, argc, argv);
    // 0 would stop game time, a negative or NaN one run it backwards or nowhere.
    if (o.fixedDt && !(std::isfinite(*o.fixedDt) && *o.fixedDt > 0)) {
        std::fprintf(stderr, "--fixed-dt %g: expected a positive number of seconds, e.g. 0.00125\n%s", *o.fixedDt,
                     cli.help().c_str());
        // A wrong value found after parsing ends with code 2 before the app starts, here and for
        // --set below.
        return 2;
    }
    o.seedGiven = seed->count() > 0;
    o.pauseOnFocusLoss = !noFocusPause;
    // The names become the numbers of the renderer setting: auto is 0, software is 1 and gpu is 2.
    // IsMember has already refused other names, so the last case can only be auto. It goes into
    // the same list as the --set pairs and ahead of them.
    if (!renderer.empty())
        o.settingsForRun.push_back({"renderer", renderer == "software" ? 1 : renderer == "gpu" ? 2 : 0});
    for (const std::string& set : sets) {
        // For "musicVolume=40" the sign is at 11, which gives the key "musicVolume" and the text
        // "40". Without a sign the whole word becomes the key and the text stays empty, which the
        // test below refuses.
        auto eq = set.find('=');
        std::string key = set.substr(0, eq), text = eq == std::string::npos ? "" : set.substr(eq + 1);
        auto setting = platform::PlayerSettings::fromKey(key);
        int value = 0;
        // from_chars stops at the first character it cannot use, so "40x" yields 40 with end at
        // the x. Comparing end with the end of the text is what refuses such a value, and a number
        // too large for int sets ec.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The test for a known setting must stay first, because the range checks dereference it.
        if (!setting || ec != std::errc() || end != text.data() + text.size() || text.empty() ||
            value < platform::PlayerSettings::minimum(*setting) ||
            value > platform::PlayerSettings::maximum(*setting)) {
            // One wrong pair stops the program, and the message lists each key with its range so
            // that the user can correct it.
            std::fprintf(stderr, "--set %s: expected KEY=VALUE with KEY one of", set.c_str());
            for (std::size_t i = 0; i < platform::CHOICE_COUNT; ++i) {
                auto s = static_cast<platform::Choice>(i);
                std::fprintf(stderr, " %s (%d-%d)", std::string(platform::PlayerSettings::key(s)).c_str(),
                             platform::PlayerSettings::minimum(s), platform::PlayerSettings::maximum(s));
            }
            std::fprintf(stderr, "\n");
            return 2;
        }
        o.settingsForRun.push_back({key, value});
    }

    // This is a copy of the game's hooks, and afterStart is set on it only when the command line
    // asks for the editor or a proof flight.
    platform::GameHooks hooks = game::hooks();
    if (!edit.empty()) {
        // The editor scene takes the place of any --scene. The stage is opened in the hook because
        // StageEdit::open needs a world, which does not exist yet here.
        o.scene = editor::EDITOR_SCENE;
        hooks.afterStart = [edit](platform::World& world) { editor::StageEdit::open(world, edit); };
    }
    if (!prove.empty()) {
        // Exact and repeatable: the same stage always gets the same verdict.
        o.headless = o.autopilot = true;
        // A step of 0.005 makes 200 frames for each second of game time. An explicit --fixed-dt is
        // kept.
        if (!o.fixedDt) o.fixedDt = 0.005;
        // The seed counts as given even when it is the default 1 set below, so that the run does
        // not depend on whether --seed was typed.
        o.seedGiven = true;
        if (!seed->count()) o.seed = 1;
        hooks.afterStart = [prove](platform::World& world) {
            platform::LoadErrors errors;
            platform::PrefabRef watcher{pilot::PROOF_PREFAB, world.prefab(pilot::PROOF_PREFAB, errors)};
            // Each lookup passes null on when the one before it failed, so a prefab that does not
            // load, a failed spawn and an object without a ProofFlight all end in the one message
            // below.
            platform::SceneObject* o = watcher ? world.spawnInPlace(watcher) : nullptr;
            if (auto* proof = o ? o->get<pilot::ProofFlight>() : nullptr)
                proof->resultFile = prove;
            else
                std::fprintf(stderr, "--prove: the proof flight's watcher does not load\n%s",
                             platform::describe(errors).c_str());
        };
    }
    // The result of runApp is the exit code of the process.
    return platform::runApp(o, hooks);
}
