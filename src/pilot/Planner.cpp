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

Plan Planner::plan(const Situation& s) {
    const int steps = static_cast<int>(HORIZON / STEP + 0.5f);
    // Cells a third of a step's climb apart, so steering lands on cells exactly.
    const float dy = s.climbRate * STEP;
    const float cell = dy / 3.f;
    const float halfH = (s.craft.maxY - s.craft.minY) * 0.5f + MARGIN;
    const float halfW = (s.craft.maxX - s.craft.minX) * 0.5f + MARGIN;
    const float cx0 = (s.craft.minX + s.craft.maxX) * 0.5f;
    const float cy0 = (s.craft.minY + s.craft.maxY) * 0.5f;
    const float lo = std::min(s.floorY, cy0) , hi = std::max(s.ceilingY, cy0);
    const int rows = std::max(1, static_cast<int>((hi - lo) / cell) + 1);
    const int start = std::clamp(static_cast<int>(std::lround((cy0 - lo) / cell)), 0, rows - 1);
    auto rowY = [&](int r) { return lo + static_cast<float>(r) * cell; };

    const std::size_t n = static_cast<std::size_t>(steps + 1) * static_cast<std::size_t>(rows);
    blocked_.assign(n, 0);
    prize_.assign(n, 0);
    clearance_.assign(n, 0.f);
    auto at = [rows](int step, int row) { return static_cast<std::size_t>(step) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row); };

    // Where every hazard will be at each plan point, as blocked rows.
    for (int k = 0; k <= steps; ++k) {
        float t = static_cast<float>(k) * STEP;
        float cx = cx0 + s.speedX * t;
        Box column{cx - halfW, lo - 1.f, cx + halfW, hi + 1.f};
        auto mark = [&](const std::vector<Seen>& list, std::vector<unsigned char>& grid) {
            for (const Seen& h : list) {
                Box b{h.box.minX + h.vx * t, h.box.minY + h.vy * t, h.box.maxX + h.vx * t, h.box.maxY + h.vy * t};
                if (!overlaps(column, b)) continue;
                int r0 = std::max(0, static_cast<int>(std::ceil((b.minY - halfH - lo) / cell)));
                int r1 = std::min(rows - 1, static_cast<int>(std::floor((b.maxY + halfH - lo) / cell)));
                for (int r = r0; r <= r1; ++r) grid[at(k, r)] = 1;
            }
        };
        mark(s.hazards, blocked_);
        mark(s.prizes, prize_);
        // Distance to the nearest blocked row, both ways.
        float run = 1e9f;
        for (int r = 0; r < rows; ++r) {
            run = blocked_[at(k, r)] ? 0.f : run + cell;
            clearance_[at(k, r)] = run;
        }
        run = 1e9f;
        for (int r = rows - 1; r >= 0; --r) {
            run = blocked_[at(k, r)] ? 0.f : run + cell;
            clearance_[at(k, r)] = std::min(clearance_[at(k, r)], run);
        }
    }

    // Steps until each row is blocked, seen from each plan point.
    ahead_.assign(n, steps);
    for (int k = steps; k >= 0; --k)
        for (int r = 0; r < rows; ++r)
            ahead_[at(k, r)] = blocked_[at(k, r)] ? 0 : k == steps ? steps : std::min(steps, ahead_[at(k + 1, r)] + 1);

    // Cheapest way from each plan point to the end of the look-ahead.
    cost_.assign(n, 0.f);
    choice_.assign(n, 0);
    const float edgeBand = 0.8f;
    auto stepCost = [&](int k, int r) {
        std::size_t i = at(k, r);
        if (blocked_[i]) return CRASH * static_cast<float>(steps - k + 1);
        float c = 0.f;
        if (clearance_[i] < COMFORT) c += (COMFORT - clearance_[i]) / COMFORT;
        float y = rowY(r);
        if (y - halfH < s.floorY + edgeBand) c += EDGE_COST;
        if (y + halfH > s.ceilingY - edgeBand) c += EDGE_COST;
        c += WARNING_COST * static_cast<float>(steps - ahead_[i]) / static_cast<float>(steps);
        if (prize_[i]) c -= PRIZE_GAIN;
        return c;
    };
    for (int r = 0; r < rows; ++r) cost_[at(steps, r)] = stepCost(steps, r);
    for (int k = steps - 1; k >= 0; --k) {
        for (int r = 0; r < rows; ++r) {
            float own = stepCost(k, r);
            std::size_t i = at(k, r);
            if (blocked_[i]) {
                cost_[i] = own;  // nothing after a crash counts
                continue;
            }
            float best = std::numeric_limits<float>::max();
            int pick = 0;
            for (int d : {0, 3, -3}) {  // hold first: ties fly straight
                int next = r + d;
                if (next < 0 || next >= rows) continue;
                float c = cost_[at(k + 1, next)] + (d == 0 ? 0.f : STEER_COST);
                if (c < best) {
                    best = c;
                    pick = d;
                }
            }
            cost_[i] = own + best;
            choice_[i] = pick;
        }
    }

    Plan p;
    int d = choice_[at(0, start)];
    p.steer = d > 0 ? Steer::Climb : d < 0 ? Steer::Sink : Steer::Hold;
    int r = start;
    for (int k = 0; k <= steps && !blocked_[at(k, r)]; ++k) {
        p.clearFor = static_cast<float>(k) * STEP;
        if (k < steps) r += choice_[at(k, r)];
    }
    return p;
}

}  // namespace pilot
