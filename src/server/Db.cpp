/*
 * Wraps libpq so that callers deal in named statements, parameters and rows. A Db owns one
 * connection, and each Rows owns one result and frees it. Failed commands free their result and
 * throw a DbError, with the SQLSTATE when there is one.
 */
#include "server/Db.hpp"

#include <libpq-fe.h>

#include <cstdlib>

namespace server {

Param text(std::string_view s) { return {std::string(s), false}; }
Param number(long long n) { return {std::to_string(n), false}; }

Rows::~Rows() {
    if (r_) PQclear(r_);
}
int Rows::size() const { return PQntuples(r_); }
bool Rows::null(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }
// Uses the stored length, so binary values with zero bytes stay whole.
std::string Rows::get(int row, int col) const {
    return std::string(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
}
// Reads decimal text, so it suits only results fetched in text form.
long long Rows::integer(int row, int col) const { return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10); }
long long Rows::affected() const { return std::strtoll(PQcmdTuples(r_), nullptr, 10); }

// The message and SQLSTATE are copied before PQclear frees them.
static DbError failure(const std::string& what, pg_result* r, pg_conn* c) {
    DbError e(what + ": " + (r ? PQresultErrorMessage(r) : PQerrorMessage(c)));
    if (r)
        if (const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE)) e.state = s;
    if (r) PQclear(r);
    return e;
}

Db::Db(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        DbError e(std::string("cannot connect to the database: ") + PQerrorMessage(conn_));
        // libpq hands out an object even when connecting fails, and a throwing constructor runs no
        // destructor, so it is freed here.
        PQfinish(conn_);
        conn_ = nullptr;
        throw e;
    }
    // Quiet the server's notices (CREATE ... IF NOT EXISTS) on our stderr.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

Db::~Db() {
    if (conn_) PQfinish(conn_);
}

// Reports libpq's last known state without asking the server, so a drop shows only after a command
// has met it.
bool Db::ok() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

void Db::prepare(const std::string& name, const std::string& sql) {
    pg_result* r = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) throw failure("preparing " + name, r, conn_);
    PQclear(r);
}

Rows Db::run(const std::string& name, const std::vector<Param>& params, bool binaryResult) {
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const Param& p : params) {
        // Points into params without copying; a Param with no value is sent as SQL NULL.
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    pg_result* r = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), lengths.data(),
                                  formats.data(), binaryResult ? 1 : 0);
    ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) throw failure(name, r, conn_);
    return Rows(r);
}

void Db::execute(const std::string& sql) {
    pg_result* r = PQexec(conn_, sql.c_str());
    ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) throw failure("running SQL", r, conn_);
    PQclear(r);
}

}  // namespace server
