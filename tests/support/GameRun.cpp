/*
 * Runs the game binary through a shell under a memory cap and reads back what it wrote.
 * builtProgram finds the binary from an environment variable, runGame quotes the paths and
 * arguments into a command line, and memoryCapped puts the limit in front of it. The exit code,
 * output and parsed dump come back in a GameRun, whose dump the lookup and counting functions then
 * search.
 */
#include "support/GameRun.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestWorld.hpp"

namespace testing_support {

std::string builtProgram(const char* variable) {
    const char* path = std::getenv(variable);
    if (!path || !*path)
        throw std::runtime_error(std::string(variable) +
                                 " is not set: run the tests through CTest, which builds the program and names it");
    // A folder can pass the X_OK check as well, so the path must also be a regular file.
    if (::access(path, X_OK) != 0 || !std::filesystem::is_regular_file(path))
        throw std::runtime_error(std::string(variable) + "=" + path + " is no program: build it (`make test` does)");
    return path;
}

std::string gameBinary() { return builtProgram("RS_BINARY"); }

static std::string quoted(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string memoryCapped(const std::string& command) {
    // The sanitizers reserve terabytes of address space, so there their own
    // limit on resident memory does what ulimit -v does for a plain build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's shadow of each byte takes several more.
    const char* variable = "TSAN_OPTIONS";
    const long rss = GAME_MEMORY_CAP_MB * 4;
#else
    const char* variable = "ASAN_OPTIONS";
    const long rss = GAME_MEMORY_CAP_MB;
#endif
    const char* given = std::getenv(variable);
    // Options already in the environment are kept, in front of the cap's own and joined to them by
    // a colon.
    std::string options = std::string(given && *given ? std::string(given) + ":" : "") +
                          "hard_rss_limit_mb=" + std::to_string(rss) +
                          ":malloc_limit_mb=" + std::to_string(GAME_MEMORY_CAP_MB);
    return std::string(variable) + "=" + testing_support::quoted(options) + " " + command;
#else
    // ulimit -v counts in KiB, so 1536 MB becomes 1572864. It binds the shell that std::system
    // starts and what that shell runs, not the test program.
    return "ulimit -v " + std::to_string(GAME_MEMORY_CAP_MB * 1024) + "; " + command;
#endif
}

GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& dataDir) {
    GameRun run;
    const std::string bin = gameBinary();
    auto dir = tempDir("game-run");
    auto dump = dir / "dump.json";
    auto out = dir / "out.txt";
    std::string cmd = quoted(bin) + " --headless --data-dir " +
                      quoted((dataDir.empty() ? dir / "data" : dataDir).string()) + " --dump " + quoted(dump.string());
    for (const std::string& a : args) cmd += " " + quoted(a);
    // The order matters: stderr is pointed at wherever stdout goes by then, which is the file.
    cmd += " >" + quoted(out.string()) + " 2>&1";
    int rc = std::system(memoryCapped(cmd).c_str());
    run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream o(out);
    run.output.assign(std::istreambuf_iterator<char>(o), {});
    std::ifstream d(dump);
    // With exceptions off, a malformed dump gives a discarded value instead of a throw; a missing
    // file leaves the dump null.
    if (d) run.dump = nlohmann::json::parse(d, nullptr, false);
    return run;
}

const nlohmann::json* dumpedById(const nlohmann::json& dump, const std::string& id) {
    // The dump must hold an "objects" array, as operator[] on a const json does not add a missing
    // key. The pointer returned points into `dump` and is good only as long as it is.
    for (const nlohmann::json& o : dump["objects"])
        if (o["id"] == id) return &o;
    return nullptr;
}

int countTagged(const nlohmann::json& dump, const std::string& tag) {
    int n = 0;
    for (const nlohmann::json& o : dump["objects"]) n += o["tag"] == tag;
    return n;
}

std::map<std::string, int> countByName(const nlohmann::json& dump) {
    std::map<std::string, int> n;
    for (const nlohmann::json& o : dump["objects"]) ++n[o["name"].get<std::string>()];
    return n;
}

std::vector<std::filesystem::path> keptRuns(const std::filesystem::path& data) {
    namespace fs = std::filesystem;
    std::vector<fs::path> runs;
    std::error_code ec;
    // The error code keeps a missing replays folder from throwing; the list is then empty.
    for (auto it = fs::directory_iterator(data / "replays", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().starts_with("run-")) runs.push_back(it->path());
    // Sorted by path, so "oldest first" rests on run names that sort by age.
    std::sort(runs.begin(), runs.end());
    return runs;
}

}  // namespace testing_support
