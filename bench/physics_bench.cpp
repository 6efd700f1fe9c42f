// The physics adapter against a raw b2World doing the same work, and the
// tween facility against a plain loop writing the same positions.
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"
#include <box2d/box2d.h>
#include <cstdio>
#include <random>

#include "platform/physics/Body.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/tweens/Tweens.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr int BODIES = 200;
constexpr int TRIGGERS = 50;
// The 250 warm-up steps at this length make 5 s of simulated time.
constexpr float STEP = 0.02f;
// Both worlds are timed once the bodies have spread and bounce about.
constexpr int WARM_UP_STEPS = 250;

// One layout for both worlds: bodies drifting inside a walled field dotted with triggers.
struct Layout {
    struct Mover {
        float x, y, vx, vy;
    };
    std::vector<Mover> movers;
    std::vector<b2Vec2> triggers;
    // The fixed seed gives the same layout on every run. All values come from one generator,
    // movers first, so changing BODIES also moves the triggers. Centres stay within 18 by 8, clear
    // of the walls' inner faces at 19.5 and 9.5.
    Layout() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(-18.f, 18.f), py(-8.f, 8.f), v(-3.f, 3.f);
        for (int i = 0; i < BODIES; ++i) movers.push_back({px(rng), py(rng), v(rng), v(rng)});
        for (int i = 0; i < TRIGGERS; ++i) triggers.push_back({px(rng), py(rng)});
    }
};
// Walls: centre and half size.
constexpr float WALLS[4][4] = {{0, -10, 20, 0.5f}, {0, 10, 20, 0.5f}, {-20, 0, 0.5f, 10}, {20, 0, 0.5f, 10}};

// Writes the layout as scene JSON. Colliders take full sizes where the layout and Box2D use half
// sizes, hence the doubling: a wall of half size 20 by 0.5 becomes 40 by 1. std::to_string keeps
// six decimals, so positions can differ from the raw world's by a rounding.
std::string adapterScene(const Layout& l) {
    std::string s = R"({"objects": [)";
    // The text ends in '[' just before the first object, which therefore gets no comma in front.
    auto add = [&s](const std::string& o) { s += (s.back() == '[' ? "" : ",") + o; };
    for (auto& w : WALLS)
        add(R"({"position": [)" + std::to_string(w[0]) + "," + std::to_string(w[1]) +
            R"(, 0], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(2 * w[2]) + "," +
            std::to_string(2 * w[3]) + "]}]}");
    for (auto& t : l.triggers)
        add(R"({"position": [)" + std::to_string(t.x) + "," + std::to_string(t.y) +
            R"(, 0], "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}]})");
    // The movers alone get a Body; AdapterWorld relies on this to find them again. Gravity scale 0
    // leaves them drifting, as in RawWorld.
    for (auto& m : l.movers)
        add(R"({"position": [)" + std::to_string(m.x) + "," + std::to_string(m.y) +
            R"(, 0], "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider", "size": [0.5, 0.5]}]})");
    return s + "]}";
}

struct AdapterWorld {
    explicit AdapterWorld(const Layout& l) {
        tw.loadJson(adapterScene(l));
        tw.run(1, 0.001);  // starts, no step yet
        // Counts bodies, not objects, since walls and triggers have none. Each velocity reaches
        // its own mover as long as objects() keeps the scene's order.
        std::size_t i = 0;
        for (SceneObject* o : tw->objects())
            if (Body* b = o->get<Body>()) {
                b->setVelocity({l.movers[i].vx, l.movers[i].vy});
                ++i;
            }
        for (int k = 0; k < WARM_UP_STEPS; ++k) tw->physics().step(STEP);
    }
    // Handing out the contacts is part of the timed work, not just the step.
    void step() {
        tw->physics().step(STEP);
        tw->physics().deliverContacts();
    }
    testing_support::TestWorld tw;
};

// Box2D calls this from inside Step, while the world is locked against changes, so it just notes
// the pair. Overlaps with sensors are reported here too.
class CountingListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override { begins.push_back({c->GetFixtureA(), c->GetFixtureB()}); }
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begins;
};

// The same walls, triggers and movers built straight in Box2D. The world keeps a pointer to the
// listener member, so both must stay in place while it steps.
struct RawWorld {
    explicit RawWorld(const Layout& l) : w({0.f, Physics::GRAVITY_Y}) {
        // A sleeping body would be skipped by the solver and make the raw side cheaper, so each
        // one is kept awake.
        w.SetAllowSleeping(false);
        w.SetContactListener(&listener);
        auto box = [this](b2BodyType type, b2Vec2 at, float hx, float hy, bool sensor) {
            b2BodyDef def;
            def.type = type;
            def.position = at;
            def.allowSleep = false;
            def.gravityScale = 0.f;
            b2Body* b = w.CreateBody(&def);
            b2PolygonShape s;
            s.SetAsBox(hx, hy);
            b2FixtureDef f;
            f.shape = &s;
            // The area is 2hx * 2hy: a mover with half sizes 0.25 has area 0.25 and so density 4.
            // Static bodies have no mass whatever the density.
            f.density = 1.f / (4.f * hx * hy);  // mass 1, as the adapter sets it
            f.isSensor = sensor;
            b->CreateFixture(&f);
            return b;
        };
        for (auto& wall : WALLS) box(b2_staticBody, {wall[0], wall[1]}, wall[2], wall[3], false);
        for (auto& t : l.triggers) box(b2_staticBody, t, 0.5f, 0.5f, true);
        for (auto& m : l.movers) box(b2_dynamicBody, {m.x, m.y}, 0.25f, 0.25f, false)->SetLinearVelocity({m.vx, m.vy});
        // 8 velocity and 3 position iterations, the same as in the timed step.
        for (int k = 0; k < WARM_UP_STEPS; ++k) w.Step(STEP, 8, 3);
    }
    void step() {
        w.Step(STEP, 8, 3);
        // Dropping the pairs keeps the list from growing over thousands of steps; clear() leaves
        // its capacity for the next one.
        listener.begins.clear();
    }
    b2World w;
    CountingListener listener;
};

// Both constructors finish the warm-up before timing starts, and each iteration steps both worlds
// once, so they stay equally old.
void BM_AdapterVsRawStep(benchmark::State& st) {
    Layout l;
    AdapterWorld adapter(l);
    RawWorld raw(l);
    interleave(
        st, [&] { adapter.step(); }, [&] { raw.step(); });
}
BENCHMARK(BM_AdapterVsRawStep)->Iterations(3000);

constexpr int TWEENS = 1000;

// 1k running tweens advanced by the facility, against the same eased
// ping-pong written straight into other objects of the same world, in turns.
void BM_TweensVsPlainLoop(benchmark::State& st) {
    testing_support::TestWorld tw;
    // Durations run from 1 s to 1.999 s, so the tweens drift apart and do not all turn round in
    // the same frame.
    for (int i = 0; i < TWEENS; ++i)
        tw->tweens().moveBy(tw->create("t"), {.x = 1.f, .y = 0.5f, .time = 1.f + i * 0.001f, .loop = Loop::PingPong});
    struct Item {
        SceneObject* o;
        float time, elapsed;
    };
    std::vector<Item> items;
    for (int i = 0; i < TWEENS; ++i) items.push_back({&tw->create("t"), 1.f + i * 0.001f, 0.f});
    // Calls advance directly instead of running a frame, which leaves the rest of the engine out
    // of the ratio.
    interleave(
        st, [&] { tw->tweens().advance(0.00125f); },
        [&] {
            for (Item& it : items) {
                // A full there and back lasts twice the duration, so elapsed wraps at 2 * time.
                it.elapsed = std::fmod(it.elapsed + 0.00125f, 2.f * it.time);
                // Rises from 0 to 1 on the way out and falls again on the way back: with time 1
                // and elapsed 1.5, t = 0.5.
                float t = it.elapsed <= it.time ? it.elapsed / it.time : 2.f - it.elapsed / it.time;
                // Ease-out that keeps the ends at 0 and 1; t = 0.5 gives k = 0.75, so x = 0.75 and
                // y = 0.375.
                float k = t * (2.f - t);
                Vec3 p = it.o->position();
                p.x = k;
                p.y = 0.5f * k;
                it.o->setPosition(p);
            }
        });
    st.SetItemsProcessed(st.iterations() * TWEENS);
}
BENCHMARK(BM_TweensVsPlainLoop);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the benchmark functions exactly: an unknown one reads as 0 and is
    // printed as not run, not as a missed goal.
    reporter.checkPair("physics step, 200 bodies + 50 triggers, adapter vs raw b2World", "BM_AdapterVsRawStep", 1.25);
    reporter.checkPair("1k running tweens per frame vs the plain loop", "BM_TweensVsPlainLoop", 2.0);
    benchmark::Shutdown();
    return reporter.status();
}
