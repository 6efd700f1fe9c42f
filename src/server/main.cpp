// rotorstorm-server: the online board's api, its verifiers and its schema.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Game.hpp"
#include "platform/core/LoadError.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/services/AppConfig.hpp"
#include "server/Api.hpp"
#include "server/Db.hpp"
#include "server/Schema.hpp"
#include "server/Verifier.hpp"

namespace fs = std::filesystem;

namespace {

// The admin's secret: the file's first line; too short a secret is refused.
std::optional<std::string> readAdminToken(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) {
        std::fprintf(stderr, "rotorstorm-server api: %s: cannot be read\n", file.c_str());
        return std::nullopt;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() < 16) {
        std::fprintf(stderr, "rotorstorm-server api: %s: the admin token must be at least 16 characters\n",
                     file.c_str());
        return std::nullopt;
    }
    return line;
}

int migrateCommand(const std::string& conninfo) {
    try {
        server::Db db(conninfo);
        server::migrate(db);
        server::prepareStatements(db);
    } catch (const server::DbError& e) {
        std::fprintf(stderr, "rotorstorm-server migrate: %s\n", e.what());
        return 1;
    }
    std::printf("rotorstorm-server migrate: the schema is up to date\n");
    return 0;
}

int verifyCommand(const server::VerifierOptions& o, const std::optional<fs::path>& assetsDir) {
    const platform::GameHooks game = game::hooks();
    platform::Assets assets = platform::Assets::discover(assetsDir);
    platform::LoadErrors errors;
    std::vector<fs::path> files;
    for (auto it = assets.roots().rbegin(); it != assets.roots().rend(); ++it) files.push_back(*it / "config.json");
    platform::AppConfig config = platform::AppConfig::load(files, errors);
    if (!errors.empty()) {
        std::fprintf(stderr, "rotorstorm-server verify: configuration errors:\n%s", platform::describe(errors).c_str());
        return 1;
    }
    return server::runVerifier(o, game, assets, config);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"rotorstorm-server: the online board of Rotorstorm, where every score is proved by its replay."};
    cli.require_subcommand(1);
    cli.set_version_flag("--version", std::string("rotorstorm-server ") + RS_VERSION);
    std::string conninfo;

    server::ApiOptions api;
    api.version = RS_VERSION;
    std::string listen = "127.0.0.1:8080";
    fs::path adminFile;
    auto* apiCmd = cli.add_subcommand("api", "Serve the HTTP API");
    apiCmd->add_option("--listen", listen, "HOST:PORT to listen on")->capture_default_str();
    apiCmd->add_option("--db", conninfo, "libpq connection string")->required();
    apiCmd->add_option("--admin-token-file", adminFile, "File whose first line is the admin token")->required();
    apiCmd->add_option("--threads", api.threads, "Worker threads")->capture_default_str()->check(CLI::Range(1, 256));
    apiCmd->add_option("--address-rate", api.addressPerMinute, "Requests a minute one address may make")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    apiCmd->add_option("--player-rate", api.playerPerMinute, "Runs and renames a minute one player may send")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    apiCmd->add_flag("--behind-proxy", api.behindProxy, "Take the client's address from X-Real-IP (nginx in front)");

    server::VerifierOptions verify;
    verify.limits.maxFrames = server::MAX_RUN_FRAMES;
    std::optional<fs::path> assetsDir;
    auto* verifyCmd = cli.add_subcommand("verify", "Re-run queued runs and record their verdicts");
    verifyCmd->add_option("--db", conninfo, "libpq connection string")->required();
    verifyCmd->add_option("--assets", assetsDir, "A folder searched before the shipped assets");
    verifyCmd->add_option("--cpu-seconds", verify.limits.cpuSeconds, "CPU seconds one re-run may take")
        ->capture_default_str()
        ->check(CLI::Range(1, 3600));
    verifyCmd->add_option("--max-frames", verify.limits.maxFrames, "Longest run re-run, in frames")
        ->capture_default_str();
    verifyCmd->add_flag("--until-empty", verify.untilEmpty, "Exit once the queue is empty");

    auto* migrateCmd = cli.add_subcommand("migrate", "Create or bring up to date the database schema");
    migrateCmd->add_option("--db", conninfo, "libpq connection string")->required();

    CLI11_PARSE(cli, argc, argv);

    if (*migrateCmd) return migrateCommand(conninfo);
    if (*verifyCmd) {
        verify.conninfo = conninfo;
        return verifyCommand(verify, assetsDir);
    }
    auto colon = listen.rfind(':');
    int port = 0;
    if (colon == std::string::npos || std::sscanf(listen.c_str() + colon + 1, "%d", &port) != 1 || port < 0 ||
        port > 65535) {
        std::fprintf(stderr, "rotorstorm-server api: --listen %s: expected HOST:PORT\n", listen.c_str());
        return 2;
    }
    api.host = listen.substr(0, colon);
    api.port = port;
    api.conninfo = conninfo;
    auto admin = readAdminToken(adminFile);
    if (!admin) return 1;
    api.adminToken = *admin;
    return server::serveApi(api);
}
