#include "pilot/Planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilot {

namespace {

constexpr float MARGIN = 0.12f;        // room kept around the craft's outline
constexpr float COMFORT = 0.6f;        // clearance below which a path costs more
constexpr float CRASH = 1000.f;        // per step of the look-ahead not flown
constexpr float STEER_COST = 0.02f;    // a small wish to fly straight
constexpr float PRIZE_GAIN = 0.8f;     // a pick-up is worth a little risk
constexpr float EDGE_COST = 0.3f;      // keep off the top and bottom of the view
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
    countStepsToBlocked(g);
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
    clearance_.assign(g.size(), 0.f);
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
        // Distance to the nearest blocked row, both ways.
        float run = 1e9f;
        for (int r = 0; r < g.rows; ++r) {
            run = blocked_[g.at(k, r)] ? 0.f : run + g.cell;
            clearance_[g.at(k, r)] = run;
        }
        run = 1e9f;
        for (int r = g.rows - 1; r >= 0; --r) {
            run = blocked_[g.at(k, r)] ? 0.f : run + g.cell;
            clearance_[g.at(k, r)] = std::min(clearance_[g.at(k, r)], run);
        }
    }
}

// Steps until each row is blocked, seen from each plan point.
void Planner::countStepsToBlocked(const Grid& g) {
    ahead_.assign(g.size(), g.steps);
    for (int k = g.steps; k >= 0; --k)
        for (int r = 0; r < g.rows; ++r)
            ahead_[g.at(k, r)] = blocked_[g.at(k, r)] ? 0
                                 : k == g.steps     ? g.steps
                                                    : std::min(g.steps, ahead_[g.at(k + 1, r)] + 1);
}

// What passing through one cell costs.
float Planner::stepCost(const Situation& s, const Grid& g, int k, int r) const {
    constexpr float EDGE_BAND = 0.8f;
    std::size_t i = g.at(k, r);
    if (blocked_[i]) return CRASH * static_cast<float>(g.steps - k + 1);
    float c = 0.f;
    if (clearance_[i] < COMFORT) c += (COMFORT - clearance_[i]) / COMFORT;
    float y = g.rowY(r);
    if (y - g.halfH < s.floorY + EDGE_BAND) c += EDGE_COST;
    if (y + g.halfH > s.ceilingY - EDGE_BAND) c += EDGE_COST;
    c += WARNING_COST * static_cast<float>(g.steps - ahead_[i]) / static_cast<float>(g.steps);
    if (prize_[i]) c -= PRIZE_GAIN;
    return c;
}

// Cheapest way from each plan point to the end of the look-ahead, and the
// steering that takes it.
void Planner::pricePaths(const Situation& s, const Grid& g) {
    cost_.assign(g.size(), 0.f);
    choice_.assign(g.size(), 0);
    for (int r = 0; r < g.rows; ++r) cost_[g.at(g.steps, r)] = stepCost(s, g, g.steps, r);
    for (int k = g.steps - 1; k >= 0; --k) {
        for (int r = 0; r < g.rows; ++r) {
            float own = stepCost(s, g, k, r);
            std::size_t i = g.at(k, r);
            if (blocked_[i]) {
                cost_[i] = own;  // nothing after a crash counts
                continue;
            }
            float best = std::numeric_limits<float>::max();
            int pick = 0;
            for (int d : {0, 3, -3}) {  // hold first: ties fly straight
                int next = r + d;
                if (next < 0 || next >= g.rows) continue;
                float c = cost_[g.at(k + 1, next)] + (d == 0 ? 0.f : STEER_COST);
                if (c < best) {
                    best = c;
                    pick = d;
                }
            }
            cost_[i] = own + best;
            choice_[i] = pick;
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
