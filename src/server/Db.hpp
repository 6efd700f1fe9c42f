#pragma once
// One PostgreSQL connection through libpq. Every statement is prepared once
// per connection by name; a query's values only ever travel as parameters.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server {

struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
    /// The SQLSTATE of a failed statement ("23505": a unique key taken), or empty.
    std::string state;
};

/// A statement's value: text, bytes (sent binary, for bytea), or NULL.
struct Param {
    std::optional<std::string> value;
    bool binary = false;
    static Param bytes(std::string b) { return {std::move(b), true}; }
};
Param text(std::string_view s);
Param number(long long n);
inline Param null() { return {}; }

class Rows {
public:
    explicit Rows(pg_result* r) : r_(r) {}
    Rows(Rows&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows();
    int size() const;
    bool null(int row, int col) const;
    std::string get(int row, int col) const;
    long long integer(int row, int col) const;
    /// Rows affected by an INSERT, UPDATE or DELETE.
    long long affected() const;

private:
    pg_result* r_;
};

class Db {
public:
    /// Connects; throws DbError naming why not.
    explicit Db(const std::string& conninfo);
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db();

    void prepare(const std::string& name, const std::string& sql);
    /// Runs prepared statement `name`; `binaryResult` returns bytea columns as raw bytes.
    Rows run(const std::string& name, const std::vector<Param>& params = {}, bool binaryResult = false);
    /// Runs SQL without parameters (schema, BEGIN/COMMIT).
    void execute(const std::string& sql);
    bool ok() const;

private:
    pg_conn* conn_ = nullptr;
};

}  // namespace server
