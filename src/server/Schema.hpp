#pragma once
// The tables, and every statement the server runs, prepared by name.
#include "server/Db.hpp"

namespace server {

/// Creates what is missing of the schema; safe to run again and from many hosts at once.
void migrate(Db& db);

/// Prepares every statement of the api and the verifier on `db`.
void prepareStatements(Db& db);

}  // namespace server
