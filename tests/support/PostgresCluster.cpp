/*
 * Sets up a private PostgreSQL server for tests and makes databases on it. start() finds the
 * programs, runs initdb, launches the postmaster as a child and polls until it answers; a step
 * that fails puts its reason in why_ and leaves ok_ false, which newDatabase() checks before it
 * connects. Connection strings point at the socket folder under dir_. scalar() and execute() take
 * such a string and open a connection for that one statement.
 */
#include "support/PostgresCluster.hpp"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include "support/TestWorld.hpp"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// Paths compare as text, so of folders 15 and 16 the second wins. A missing folder sets ec, the
// loop does not run, and the empty path tells start() that nothing was found.
fs::path newestPostgres() {
    std::error_code ec;
    fs::path best;
    for (auto it = fs::directory_iterator("/usr/lib/postgresql", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (fs::exists(it->path() / "bin" / "initdb") && it->path() > best) best = it->path();
    return best.empty() ? best : best / "bin";
}

}  // namespace

// A start that failed is kept too: later callers get the same cluster with ok() false, not a
// second try. The constructor calls tempDir(), so that function's static is complete before this
// one and is destroyed after it; the folders are removed once the cluster has gone.
PostgresCluster& PostgresCluster::shared() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() : PostgresCluster(Options{}) {}

PostgresCluster::PostgresCluster(const Options& options) : dir_(tempDir("postgres")) { ok_ = start(options); }

std::string PostgresCluster::admin() const {
    return "host=" + (dir_ / "sock").string() + " port=5432 user=postgres dbname=postgres";
}

bool PostgresCluster::start(const Options& options) {
    const fs::path bin = options.bin.empty() ? newestPostgres() : options.bin;
    if (bin.empty() || !fs::exists(bin / "initdb") || !fs::exists(bin / "postgres")) {
        why_ = "no PostgreSQL (initdb and postgres) in " +
               (bin.empty() ? fs::path("/usr/lib/postgresql/*/bin") : bin).string() + ": scripts/setup installs it";
        return false;
    }
    const ClusterOwner owner = clusterOwner();
    if (!owner.found) {
        why_ = "running as root, and there is no postgres user to run PostgreSQL as (it refuses root)";
        return false;
    }
    fs::create_directories(dir_ / "sock");
    // The server's user has to create the data folder in dir_ and the socket in sock, so both
    // change hands before initdb runs.
    for (const fs::path& p : {dir_, dir_ / "sock"})
        if (::chown(p.c_str(), owner.uid, owner.gid) != 0) {
            why_ = "cannot hand " + p.string() + " to the user PostgreSQL runs as";
            return false;
        }
    const fs::path data = dir_ / "data", initLog = dir_ / "initdb.log", log = dir_ / "postgres.log";
    // Trust authentication is why the connection strings carry no password. The C locale makes
    // text sort by bytes, whatever the machine's own locale is.
    const int init = runToEnd({(bin / "initdb").string(), "-D", data.string(), "-U", "postgres", "-A", "trust",
                               "--no-sync", "-E", "UTF8", "--locale=C"},
                              {.log = initLog, .asClusterOwner = true});
    if (init != 0) {
        why_ = "initdb failed (exit " + std::to_string(init) + "):" + tailOf(initLog);
        return false;
    }
    // No TCP at all: the socket in the temp folder is the only way in.
    std::vector<std::string> args = {(bin / "postgres").string(),
                                     "-D",
                                     data.string(),
                                     "-c",
                                     "listen_addresses=",
                                     "-c",
                                     "unix_socket_directories=" + (dir_ / "sock").string(),
                                     "-c",
                                     "fsync=off",
                                     "-c",
                                     "synchronous_commit=off",
                                     "-c",
                                     "max_connections=200"};
    // Each setting gets a -c of its own after the defaults above, so one that names the same
    // setting, such as max_connections, overrides it.
    for (const std::string& s : options.settings) args.insert(args.end(), {"-c", s});
    // SIGINT is PostgreSQL's fast shutdown: clients are cut off, not waited
    // for, and no backend is left behind as after a SIGKILL.
    postmaster_ = std::make_unique<ChildProcess>(
        args, ChildProcess::Options{.log = log, .asClusterOwner = true, .stopSignal = SIGINT, .deathSignal = SIGINT});
    if (!postmaster_->started()) {
        why_ = "PostgreSQL did not start: " + postmaster_->why();
        return false;
    }
    // Up when it answers; bounded, and a postmaster that died is not waited for.
    for (int i = 0; i < 3000; ++i) {
        // A server still starting up answers with another status or not at all, and both just mean
        // another round. 3000 rounds of 10 ms make the 30 s of the message below.
        if (PQping(admin().c_str()) == PQPING_OK) return true;
        if (!postmaster_->running()) {
            why_ = "PostgreSQL stopped as it started (exit " + std::to_string(postmaster_->wait()) + "):" + tailOf(log);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    why_ = "PostgreSQL did not answer within 30 s:" + tailOf(log);
    return false;
}

std::string PostgresCluster::newDatabase(std::string& why) {
    if (!ok_) {
        why = why_;
        return "";
    }
    // The counter goes up even when the statement then fails, so a name is not tried twice: t1,
    // t2, t3.
    const std::string name = "t" + std::to_string(++databases_);
    PGconn* c = PQconnectdb(admin().c_str());
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    // A failed connection needs no check of its own: PQexec then gives null, which PQresultStatus
    // reports as a fatal error and PQclear accepts. The message must be read before PQfinish frees
    // the connection.
    const bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!made) why = "CREATE DATABASE " + name + " failed: " + PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return made ? "host=" + (dir_ / "sock").string() + " port=5432 user=postgres dbname=" + name : "";
}

// The failures here do not stop the test: the caller goes on with an empty string. An SQL NULL
// also reads as empty, but without a failure.
std::string PostgresCluster::scalar(const std::string& conninfo, const std::string& sql) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    std::string out;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            out = PQgetvalue(r, 0, 0);
        else
            ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    } else {
        ADD_FAILURE() << PQerrorMessage(c);
    }
    PQfinish(c);
    return out;
}

void PostgresCluster::execute(const std::string& conninfo, const std::string& sql) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    PGresult* r = PQexec(c, sql.c_str());
    // A statement that returns rows, even none of them, ends as PGRES_TUPLES_OK and so fails here.
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
}

}  // namespace testing_support
