// Frame dispatch, tag look-ups, spawning and float text, against the plain
// work they wrap.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

#include "platform/diag/ShortestFloat.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

// Real per-hook work: each hook moves its object a little.
class Ticker : public Component {
public:
    void frame() override {
        Vec3 p = object().localPosition();
        p.x += 0.001f;
        object().setLocalPosition(p);
    }
};

// The engine's frame over n objects, against the same virtual calls on the
// same components in a plain loop, in turns.
void BM_DispatchVsPlainLoop(benchmark::State& st) {
    testing_support::TestWorld tw;
    std::vector<Component*> components;
    for (int i = 0; i < st.range(0); ++i) components.push_back(&tw->create("t").add<Ticker>());
    // Game time stands still, so no physics step or schedule joins in: dispatch only.
    tw->time().setTimeScale(0.f);
    tw.run(1);
    interleave(
        st,
        [&] {
            tw->input().beginFrame();
            tw->runFrame(0.00125);
        },
        [&] {
            for (Component* c : components) c->frame();
        });
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_DispatchVsPlainLoop)->Arg(1000)->Arg(10000);

void BM_FindWithTag(benchmark::State& st) {
    testing_support::TestWorld tw;
    for (int i = 0; i < 10000; ++i) tw->create("o").setTag(i % 100 == 0 ? "Enemy1" : "Block");
    tw->create("p").setTag("Player");
    for (auto _ : st) benchmark::DoNotOptimize(tw->findWithTag("Player"));
}
BENCHMARK(BM_FindWithTag);

void BM_SpawnAndRemove(benchmark::State& st) {
    testing_support::TestWorld tw({testing_support::fixture("loader")});
    class Kinds : public Component {
    public:
        static void describe(TypeBuilder<Kinds>& t) {
            using Self = Kinds;
            t.setting(RS_FIELD(speed)).setting(RS_FIELD(label));
        }
        float speed = 0;
        std::string label;
    };
    tw.registry.add<Kinds>("Kinds");
    LoadErrors errors;
    PrefabRef flyer{"flyer", tw->prefab("flyer", errors)};
    for (auto _ : st) {
        SceneObject* o = tw->spawn(flyer, {1, 2, 0});
        tw->remove(*o);
        tw->endFrame();
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_SpawnAndRemove);

// What a trace line holds: timers ticking by the frame, positions, colour
// channels (often exactly 0, 0.5 or 1) and angles.
std::vector<float> traceLikeFloats() {
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<float> v;
    float timer = 0.f;
    for (int i = 0; i < 1000; ++i) {
        timer += 0.00125f;
        v.push_back(timer);
        v.push_back(unit(rng) * 1200.f - 200.f);
        v.push_back(unit(rng) * 400.f - 300.f);
        float channel = unit(rng);
        v.push_back(i % 4 == 0 ? 1.f : i % 4 == 1 ? 0.5f : channel);
        v.push_back(i % 3 == 0 ? 0.f : channel * 0.1f);
        v.push_back(unit(rng) * 6.2831853f - 3.1415927f);
    }
    return v;
}

// The formatter against the library's shortest form over the same floats, in turns.
void BM_ShortestFloatVsToChars(benchmark::State& st) {
    std::vector<float> values = traceLikeFloats();
    std::vector<char> out(values.size() * SHORTEST_ROOM);
    interleave(
        st,
        [&] {
            char* p = out.data();
            for (float v : values) p = writeShortest(p, v);
            benchmark::DoNotOptimize(p);
            benchmark::ClobberMemory();
        },
        [&] {
            char* p = out.data();
            char* end = out.data() + out.size();
            for (float v : values) p = std::to_chars(p, end, v).ptr;
            benchmark::DoNotOptimize(p);
            benchmark::ClobberMemory();
        });
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ShortestFloatVsToChars);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (std::string n : {"1000", "10000"})
        reporter.checkPair("frame dispatch, " + n + " objects, vs the plain loop", "BM_DispatchVsPlainLoop/" + n, 1.25);
    reporter.checkPair("shortest float text vs std::to_chars", "BM_ShortestFloatVsToChars", 0.75);
    benchmark::Shutdown();
    return reporter.status();
}
