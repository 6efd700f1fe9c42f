#include "server/Schema.hpp"

namespace server {

// Boards are kept two ways: `entries` holds every verified run's score on every
// board it counts for (the week boards read it), `best` each player's best
// entry per board (the all-time boards read it, so a rank is one index count).
// The sort of a board is everywhere the same: score down, then the earlier
// verified run, then the lower run id.
void migrate(Db& db) {
    db.execute(R"SQL(
SELECT pg_advisory_xact_lock(29290001);
CREATE TABLE IF NOT EXISTS players (
    id         BIGSERIAL PRIMARY KEY,
    name       TEXT NOT NULL,
    token_hash BYTEA NOT NULL UNIQUE,
    created    TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE TABLE IF NOT EXISTS runs (
    id        BIGSERIAL PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    idem_key  TEXT NOT NULL,
    replay    BYTEA NOT NULL,
    status    TEXT NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'verified', 'rejected')),
    reason    TEXT NOT NULL DEFAULT '',
    score     INTEGER,
    stages    INTEGER,
    frames    BIGINT NOT NULL,
    submitted TIMESTAMPTZ NOT NULL DEFAULT clock_timestamp(),
    verified  TIMESTAMPTZ,
    UNIQUE (player_id, idem_key)
);
CREATE INDEX IF NOT EXISTS runs_pending ON runs (id) WHERE status = 'pending';
CREATE INDEX IF NOT EXISTS runs_by_player ON runs (player_id, id DESC);
CREATE TABLE IF NOT EXISTS entries (
    run_id    BIGINT NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
    board     TEXT NOT NULL,
    player_id BIGINT NOT NULL,
    score     INTEGER NOT NULL,
    stages    INTEGER NOT NULL,
    verified  TIMESTAMPTZ NOT NULL,
    PRIMARY KEY (run_id, board)
);
CREATE INDEX IF NOT EXISTS entries_by_week ON entries (board, verified);
CREATE INDEX IF NOT EXISTS entries_by_player ON entries (player_id, board);
CREATE TABLE IF NOT EXISTS best (
    board     TEXT NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    run_id    BIGINT NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
    score     INTEGER NOT NULL,
    stages    INTEGER NOT NULL,
    verified  TIMESTAMPTZ NOT NULL,
    -- The board's order in one direction, so a row comparison walks the index.
    neg_score INTEGER GENERATED ALWAYS AS (-score) STORED,
    PRIMARY KEY (board, player_id)
);
CREATE INDEX IF NOT EXISTS best_ranked ON best (board, neg_score, verified, run_id);
-- How many entries of a board hold each score, and each span of 1024
-- scores: a rank is the spans above a score summed, the scores above it in
-- its own span, and the equal ones verified earlier; never a count of the
-- whole board.
CREATE TABLE IF NOT EXISTS score_counts (
    board TEXT NOT NULL,
    score INTEGER NOT NULL,
    n     BIGINT NOT NULL,
    PRIMARY KEY (board, score)
);
CREATE TABLE IF NOT EXISTS span_counts (
    board TEXT NOT NULL,
    span  INTEGER NOT NULL,
    n     BIGINT NOT NULL,
    PRIMARY KEY (board, span)
);
CREATE OR REPLACE FUNCTION count_best() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        UPDATE score_counts SET n = n - 1 WHERE board = OLD.board AND score = OLD.score;
        UPDATE span_counts SET n = n - 1 WHERE board = OLD.board AND span = OLD.score >> 10;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO score_counts (board, score, n) VALUES (NEW.board, NEW.score, 1)
        ON CONFLICT (board, score) DO UPDATE SET n = score_counts.n + 1;
        INSERT INTO span_counts (board, span, n) VALUES (NEW.board, NEW.score >> 10, 1)
        ON CONFLICT (board, span) DO UPDATE SET n = span_counts.n + 1;
    END IF;
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS best_counted ON best;
CREATE TRIGGER best_counted AFTER INSERT OR UPDATE OF score, board OR DELETE ON best
    FOR EACH ROW EXECUTE FUNCTION count_best();
)SQL");
}

namespace {

constexpr const char* ISO = R"(to_char(%s AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'))";

std::string iso(const std::string& column) {
    std::string out = ISO;
    out.replace(out.find("%s"), 2, column);
    return out;
}

// A player's best run this week on a board.
const std::string WEEK = R"(
    SELECT DISTINCT ON (player_id) player_id, run_id, score, stages, verified FROM entries
    WHERE board = $1 AND verified >= date_trunc('week', now())
    ORDER BY player_id, score DESC, verified, run_id)";

}  // namespace

void prepareStatements(Db& db) {
    const std::string runColumns =
        "id, player_id, status, reason, score, stages, frames, " + iso("submitted") + ", " + iso("verified");
    const std::string entryColumns = "b.player_id, p.name, b.score, b.stages, b.run_id, " + iso("b.verified");

    db.prepare("create_player", "INSERT INTO players (name, token_hash) VALUES ($1, $2) RETURNING id");
    db.prepare("player_by_token", "SELECT id, name, token_hash FROM players WHERE token_hash = $1");
    db.prepare("rename_player", "UPDATE players SET name = $2 WHERE id = $1");
    db.prepare("delete_player", "DELETE FROM players WHERE id = $1");

    db.prepare("submit_run",
               "INSERT INTO runs (player_id, idem_key, replay, frames) VALUES ($1, $2, $3, $4) "
               "ON CONFLICT (player_id, idem_key) DO NOTHING RETURNING id");
    db.prepare("run_by_key", "SELECT id FROM runs WHERE player_id = $1 AND idem_key = $2");
    db.prepare("run", "SELECT " + runColumns + " FROM runs WHERE id = $1");
    db.prepare("player_runs", "SELECT " + runColumns + " FROM runs WHERE player_id = $1 ORDER BY id DESC LIMIT $2");
    db.prepare("run_replay", "SELECT replay FROM runs WHERE id = $1 AND status = 'verified'");
    db.prepare("run_replay_any", "SELECT replay FROM runs WHERE id = $1");
    db.prepare("run_owner", "SELECT player_id FROM runs WHERE id = $1");
    db.prepare("delete_run", "DELETE FROM runs WHERE id = $1");
    // After a run is removed its player's best entries come again from what is left.
    db.prepare("rebuild_best",
               "INSERT INTO best (board, player_id, run_id, score, stages, verified) "
               "SELECT DISTINCT ON (board) board, player_id, run_id, score, stages, verified FROM entries "
               "WHERE player_id = $1 ORDER BY board, score DESC, verified, run_id "
               "ON CONFLICT (board, player_id) DO UPDATE SET run_id = EXCLUDED.run_id, score = EXCLUDED.score, "
               "stages = EXCLUDED.stages, verified = EXCLUDED.verified");
    db.prepare("clear_best", "DELETE FROM best WHERE player_id = $1");

    // The verifier's: a claim holds its row lock until the verdict commits, so
    // a verifier that dies gives its run back to the queue.
    db.prepare("claim_run",
               "SELECT id, player_id, replay FROM runs WHERE status = 'pending' ORDER BY id "
               "LIMIT 1 FOR UPDATE SKIP LOCKED");
    db.prepare(
        "reject_run",
        "UPDATE runs SET status = 'rejected', reason = $2, score = $3, verified = clock_timestamp() WHERE id = $1");
    db.prepare(
        "accept_run",
        "UPDATE runs SET status = 'verified', reason = $2, score = $3, stages = $4, verified = clock_timestamp() "
        "WHERE id = $1 RETURNING verified");
    db.prepare(
        "add_entry",
        "INSERT INTO entries (run_id, board, player_id, score, stages, verified) VALUES ($1, $2, $3, $4, $5, $6)");
    // A later run takes the place only with a higher score: a tie stays with the earlier.
    db.prepare("offer_best",
               "INSERT INTO best (board, player_id, run_id, score, stages, verified) VALUES ($1, $2, $3, $4, $5, $6) "
               "ON CONFLICT (board, player_id) DO UPDATE SET run_id = EXCLUDED.run_id, score = EXCLUDED.score, "
               "stages = EXCLUDED.stages, verified = EXCLUDED.verified WHERE EXCLUDED.score > best.score");

    // Boards, all time.
    db.prepare("top_all", "SELECT " + entryColumns +
                              " FROM best b JOIN players p ON p.id = b.player_id "
                              "WHERE b.board = $1 ORDER BY b.neg_score, b.verified, b.run_id LIMIT $2");
    db.prepare("mine_all", "SELECT score, verified, run_id, stages, " + iso("verified") +
                               " FROM best WHERE board = $1 AND player_id = $2");
    // $2 score, $3 verified, $4 run id: the player's own entry.
    const std::string at = "(-$2::integer, $3::timestamptz, $4::bigint)";
    db.prepare("ahead_count_all",
               "SELECT (SELECT coalesce(sum(n), 0) FROM span_counts WHERE board = $1 AND span > $2::integer >> 10) + "
               "(SELECT coalesce(sum(n), 0) FROM score_counts WHERE board = $1 AND score > $2 "
               "AND score < (($2::bigint >> 10) + 1) << 10) + "
               "(SELECT count(*) FROM best WHERE board = $1 AND neg_score = -$2::integer AND "
               "(verified, run_id) < ($3::timestamptz, $4::bigint))");
    db.prepare("ahead_all", "SELECT " + entryColumns +
                                " FROM best b JOIN players p ON p.id = b.player_id "
                                "WHERE b.board = $1 AND (b.neg_score, b.verified, b.run_id) < " +
                                at + " ORDER BY b.neg_score DESC, b.verified DESC, b.run_id DESC LIMIT $5");
    db.prepare("behind_all", "SELECT " + entryColumns +
                                 " FROM best b JOIN players p ON p.id = b.player_id "
                                 "WHERE b.board = $1 AND (b.neg_score, b.verified, b.run_id) > " +
                                 at + " ORDER BY b.neg_score, b.verified, b.run_id LIMIT $5");

    // Boards, this week: ranked on the fly from the week's entries.
    const std::string weekRanked = "WITH w AS (" + WEEK +
                                   "), r AS (SELECT *, row_number() OVER "
                                   "(ORDER BY score DESC, verified, run_id) AS rank FROM w) ";
    db.prepare("top_week", "WITH w AS (" + WEEK + ") SELECT " + entryColumns +
                               " FROM w b JOIN players p ON p.id = b.player_id "
                               "ORDER BY b.score DESC, b.verified, b.run_id LIMIT $2");
    db.prepare("around_week", weekRanked + ", me AS (SELECT rank FROM r WHERE player_id = $2) SELECT " + entryColumns +
                                  ", b.rank, (SELECT rank FROM me) FROM r b JOIN players p ON p.id = b.player_id "
                                  "WHERE b.rank BETWEEN (SELECT rank FROM me) - $3 AND (SELECT rank FROM me) + $3 "
                                  "ORDER BY b.rank");
}

}  // namespace server
