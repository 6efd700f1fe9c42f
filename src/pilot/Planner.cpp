#include "pilot/Planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilot {

namespace {

constexpr float MARGIN = 0.12f;       // room kept around the craft's outline
constexpr float COMFORT = 0.6f;       // clearance below which a path costs more
constexpr float CRASH = 1000.f;       // per step of the look-ahead not flown
constexpr float STEER_COST = 0.02f;   // a small wish to fly straight
constexpr float PRIZE_GAIN = 0.8f;    // a pick-up is worth a little risk
constexpr float EDGE_COST = 0.3f;     // keep off the top and bottom of the view
constexpr float WARNING_COST = 0.6f;  // a row blocked later on is left early, the sooner the more

bool overlaps(const Box& a, const Box& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

}  // namespace

/// The plan's grid: plan points STEP apart along the look-ahead, and rows of
/// craft centres a third of a step's climb apart over the visible stage.
struct Planner::Grid {
    int steps = 0, rows = 0;
    int start = 0;  ///< the craft's row now
    float lo = 0.f, hi = 0.f, cell = 0.f;
    float halfW = 0.f, halfH = 0.f;  ///< the craft's outline plus the margin
    float cx0 = 0.f;

    std::size_t size() const { return static_cast<std::size_t>(steps + 1) * static_cast<std::size_t>(rows); }
    std::size_t at(int step, int row) const {
        return static_cast<std::size_t>(step) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row);
    }
    float rowY(int r) const { return lo + static_cast<float>(r) * cell; }
};

Plan Planner::plan(const Situation& s) {
    const Grid g = gridFor(s);
    markWhatLiesAhead(s, g);
    pricePaths(s, g);
    return follow(g);
}

Planner::Grid Planner::gridFor(const Situation& s) {
    Grid g;
    g.steps = static_cast<int>(std::lround(HORIZON / STEP));
    // Cells a third of a step's climb apart, so steering lands on cells exactly.
    const float dy = s.climbRate * STEP;
    g.cell = dy / 3.f;
    g.halfH = (s.craft.maxY - s.craft.minY) * 0.5f + MARGIN;
    g.halfW = (s.craft.maxX - s.craft.minX) * 0.5f + MARGIN;
    g.cx0 = (s.craft.minX + s.craft.maxX) * 0.5f;
    const float cy0 = (s.craft.minY + s.craft.maxY) * 0.5f;
    g.lo = std::min(s.floorY, cy0);
    g.hi = std::max(s.ceilingY, cy0);
    g.rows = std::max(1, static_cast<int>((g.hi - g.lo) / g.cell) + 1);
    g.start = std::clamp(static_cast<int>(std::lround((cy0 - g.lo) / g.cell)), 0, g.rows - 1);
    return g;
}

// Where every hazard and prize will be at each plan point, as rows, and how
// far each row is from the nearest blocked one.
void Planner::markWhatLiesAhead(const Situation& s, const Grid& g) {
    blocked_.assign(g.size(), 0);
    prize_.assign(g.size(), 0);
    clearance_.resize(g.size());
    below_.resize(static_cast<std::size_t>(g.rows));
    for (int k = 0; k <= g.steps; ++k) {
        float t = static_cast<float>(k) * STEP;
        float cx = g.cx0 + s.speedX * t;
        Box column{cx - g.halfW, g.lo - 1.f, cx + g.halfW, g.hi + 1.f};
        auto mark = [&](const std::vector<Seen>& list, std::vector<unsigned char>& grid) {
            for (const Seen& h : list) {
                Box b{h.box.minX + h.vx * t, h.box.minY + h.vy * t, h.box.maxX + h.vx * t, h.box.maxY + h.vy * t};
                if (!overlaps(column, b)) continue;
                int r0 = std::max(0, static_cast<int>(std::ceil((b.minY - g.halfH - g.lo) / g.cell)));
                int r1 = std::min(g.rows - 1, static_cast<int>(std::floor((b.maxY + g.halfH - g.lo) / g.cell)));
                for (int r = r0; r <= r1; ++r) grid[g.at(k, r)] = 1;
            }
        };
        mark(s.hazards, blocked_);
        mark(s.prizes, prize_);
        // Distance to the nearest blocked row, both ways: the two walks go
        // side by side, each a chain of sums the other need not wait for.
        const unsigned char* blocked = &blocked_[g.at(k, 0)];
        float* clearance = &clearance_[g.at(k, 0)];
        float up = 1e9f, down = 1e9f;
        for (int r = 0, q = g.rows - 1; r < g.rows; ++r, --q) {
            up = blocked[r] ? 0.f : up + g.cell;
            clearance[r] = up;
            down = blocked[q] ? 0.f : down + g.cell;
            below_[static_cast<std::size_t>(q)] = down;
        }
        for (int r = 0; r < g.rows; ++r) clearance[r] = std::min(clearance[r], below_[static_cast<std::size_t>(r)]);
    }
}

// Steps until each row is blocked, seen from plan point `k`, from those seen
// from the point after it (`next`; nullptr at the last point).
void Planner::countStepsToBlocked(const Grid& g, int k, const int* next, int* ahead) const {
    const unsigned char* blocked = &blocked_[g.at(k, 0)];
    for (int r = 0; r < g.rows; ++r) ahead[r] = blocked[r] ? 0 : !next ? g.steps : std::min(g.steps, next[r] + 1);
}

// Cheapest way from each plan point to the end of the look-ahead, and the
// steering that takes it. What passing through a cell costs: a crash, the
// lack of room, the view's top and bottom edges, a row blocked later on, a
// prize; each summed in that order, cell by cell.
void Planner::pricePaths(const Situation& s, const Grid& g) {
    constexpr float EDGE_BAND = 0.8f;
    cost_.resize(g.size());
    choice_.assign(g.size(), 0);
    const std::size_t rows = static_cast<std::size_t>(g.rows);
    edges_.resize(rows);
    for (int r = 0; r < g.rows; ++r) {
        float y = g.rowY(r);
        edges_[static_cast<std::size_t>(r)] = static_cast<unsigned char>(
            (y - g.halfH < s.floorY + EDGE_BAND ? 1 : 0) | (y + g.halfH > s.ceilingY - EDGE_BAND ? 2 : 0));
    }
    warning_.resize(static_cast<std::size_t>(g.steps) + 1);
    for (int a = 0; a <= g.steps; ++a)
        warning_[static_cast<std::size_t>(a)] =
            WARNING_COST * static_cast<float>(g.steps - a) / static_cast<float>(g.steps);
    ahead_.resize(2 * rows);
    int* ahead = ahead_.data();
    int* aheadNext = ahead + rows;
    for (int k = g.steps; k >= 0; --k) {
        std::swap(ahead, aheadNext);
        countStepsToBlocked(g, k, k == g.steps ? nullptr : aheadNext, ahead);
        const std::size_t at = g.at(k, 0);
        const unsigned char* blocked = &blocked_[at];
        const unsigned char* prize = &prize_[at];
        const float* clearance = &clearance_[at];
        float* cost = &cost_[at];
        int* choice = &choice_[at];
        const float* later = k == g.steps ? nullptr : &cost_[g.at(k + 1, 0)];
        const float crash = CRASH * static_cast<float>(g.steps - k + 1);
        for (int r = 0; r < g.rows; ++r) {
            if (blocked[r]) {
                cost[r] = crash;  // nothing after a crash counts
                continue;
            }
            float own = 0.f;
            if (clearance[r] < COMFORT) own += (COMFORT - clearance[r]) / COMFORT;
            const unsigned char edge = edges_[static_cast<std::size_t>(r)];
            if (edge & 1) own += EDGE_COST;
            if (edge & 2) own += EDGE_COST;
            own += warning_[static_cast<std::size_t>(ahead[r])];
            if (prize[r]) own -= PRIZE_GAIN;
            if (!later) {
                cost[r] = own;
                continue;
            }
            float best = later[r] + 0.f;  // hold first: ties fly straight
            int pick = 0;
            if (r + 3 < g.rows && later[r + 3] + STEER_COST < best) {
                best = later[r + 3] + STEER_COST;
                pick = 3;
            }
            if (r - 3 >= 0 && later[r - 3] + STEER_COST < best) {
                best = later[r - 3] + STEER_COST;
                pick = -3;
            }
            cost[r] = own + best;
            choice[r] = pick;
        }
    }
}

// The first steering of the cheapest path, and how long that path stays clear.
Plan Planner::follow(const Grid& g) const {
    Plan p;
    int d = choice_[g.at(0, g.start)];
    p.steer = d > 0 ? Steer::Climb : d < 0 ? Steer::Sink : Steer::Hold;
    int r = g.start;
    for (int k = 0; k <= g.steps && !blocked_[g.at(k, r)]; ++k) {
        p.clearFor = static_cast<float>(k) * STEP;
        if (k < g.steps) r += choice_[g.at(k, r)];
    }
    return p;
}

}  // namespace pilot
