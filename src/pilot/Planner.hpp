#pragma once
// The pilot's plan: which way to steer now so the craft stays clear of what it
// sees ahead for the next couple of seconds. Knows nothing of the engine.
#include <vector>

namespace pilot {

struct Box {
    float minX, minY, maxX, maxY;
};

/// Something seen near the craft: its outline now and how fast it moves.
struct Seen {
    Box box;
    float vx = 0.f, vy = 0.f;
};

enum class Steer { Climb, Hold, Sink };

struct Situation {
    Box craft;                            ///< the craft's outline now
    float speedX = 2.f;                   ///< how fast the craft goes right
    float climbRate = 2.4525f;            ///< how fast it climbs or sinks while steering
    float floorY = -5.f, ceilingY = 5.f;  ///< the visible part of the stage
    std::vector<Seen> hazards;            ///< walls, enemies, turrets, shots
    std::vector<Seen> prizes;             ///< pick-ups worth flying through
};

struct Plan {
    Steer steer = Steer::Hold;
    /// Seconds of the look-ahead flown without touching a hazard.
    float clearFor = 0.f;
};

class Planner {
public:
    static constexpr float HORIZON = 2.4f;  ///< seconds looked ahead
    static constexpr float STEP = 0.05f;    ///< seconds between plan points

    Plan plan(const Situation& s);

private:
    struct Grid;
    static Grid gridFor(const Situation& s);
    void markWhatLiesAhead(const Situation& s, const Grid& g);
    void countStepsToBlocked(const Grid& g, int k, const int* next, int* ahead) const;
    void pricePaths(const Situation& s, const Grid& g);
    Plan follow(const Grid& g) const;

    // Reused between plans so planning allocates nothing once warmed up.
    std::vector<float> cost_;
    std::vector<unsigned char> blocked_;
    std::vector<float> clearance_;
    std::vector<unsigned char> prize_;
    std::vector<int> choice_;
    std::vector<int> ahead_;            // two plan points' worth: this one and the next
    std::vector<float> below_;          // one plan point's distances to a blocked row below
    std::vector<unsigned char> edges_;  // per row: near the bottom (1), the top (2)
    std::vector<float> warning_;        // by steps until blocked
};

}  // namespace pilot
