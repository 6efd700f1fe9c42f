#pragma once
// A throwaway PostgreSQL cluster: initdb in a temp folder and its postmaster
// as a child of the test program (a Unix socket in that folder, no TCP at
// all), stopped when it goes or when the test program dies.
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/ChildProcess.hpp"

namespace testing_support {

class PostgresCluster {
public:
    struct Options {
        /// The folder of initdb and postgres; empty: the newest under /usr/lib/postgresql.
        std::filesystem::path bin = {};
        /// More `name=value` settings for the server.
        std::vector<std::string> settings = {};
    };

    /// Starts it; ok() says whether it came up, why() what failed.
    PostgresCluster();
    explicit PostgresCluster(const Options& options);
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;
    ~PostgresCluster() = default;

    /// The cluster a test program's tests share, started at their first use.
    static PostgresCluster& shared();

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    /// The postmaster's process id (-1 when it is not up).
    pid_t pid() const { return postmaster_ ? postmaster_->pid() : -1; }

    /// A connection string for a new, empty database; empty, with `why` said, when none could be made.
    std::string newDatabase(std::string& why);
    /// The first column of the first row of `sql` run on `conninfo` (a failed test when there is none).
    static std::string scalar(const std::string& conninfo, const std::string& sql);
    /// Runs `sql`, which returns no rows (VACUUM cannot run inside scalar's transaction).
    static void execute(const std::string& conninfo, const std::string& sql);

private:
    bool start(const Options& options);
    std::string admin() const;
    std::filesystem::path dir_;
    std::unique_ptr<ChildProcess> postmaster_;
    int databases_ = 0;
    bool ok_ = false;
    std::string why_;
};

}  // namespace testing_support
