// Spawning the shipped prefabs the stages spawn most: a shot, a small
// explosion and a trail puff, each spawned, removed and destroyed.
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr int BATCH = 8;

struct Spawner {
    Spawner() { tw.loadJson(R"({"objects": [{"tag": "MainCamera", "components": [{"type": "Camera"}]}]})"); }
    PrefabRef load(const std::string& name) {
        LoadErrors errors;
        PrefabRef ref{name, tw->prefab(name, errors)};
        if (!ref) std::fprintf(stderr, "%s", describe(errors).c_str());
        return ref;
    }
    // BATCH spawns, their removal and the frame end that destroys them.
    void cycle(const PrefabRef& p) {
        SceneObject* made[BATCH];
        for (auto& o : made) o = tw->spawn(p, {1, 2, 0});
        for (auto* o : made)
            if (o) tw->remove(*o);
        tw->endFrame();
    }
    testing_support::TestWorld tw;
};

void pair(benchmark::State& st, const char* a, const char* b) {
    Spawner s;
    PrefabRef pa = s.load(a), pb = s.load(b);
    s.cycle(pa);
    s.cycle(pb);
    interleave(
        st, [&] { s.cycle(pa); }, [&] { s.cycle(pb); });
    st.counters["a_us"] = st.counters["a_us"] / BATCH;
    st.counters["b_us"] = st.counters["b_us"] / BATCH;
}

void BM_ExploSmallVsShot(benchmark::State& st) { pair(st, "explo_small", "shot"); }
BENCHMARK(BM_ExploSmallVsShot)->Iterations(400);
void BM_PuffVsShot(benchmark::State& st) { pair(st, "puff", "shot"); }
BENCHMARK(BM_PuffVsShot)->Iterations(400);

// A shot spawned into a stage-sized world of 10k objects and into an empty
// one: joining the frame order must not cost more with the world's size.
void BM_ShotIn10kWorldVsEmpty(benchmark::State& st) {
    Spawner big, empty;
    for (int i = 0; i < 10000; ++i) big.tw->create("scenery");
    PrefabRef a = big.load("shot"), b = empty.load("shot");
    big.cycle(a);
    empty.cycle(b);
    interleave(
        st, [&] { big.cycle(a); }, [&] { empty.cycle(b); });
}
BENCHMARK(BM_ShotIn10kWorldVsEmpty)->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.checkPair("explo_small spawn vs a shot's", "BM_ExploSmallVsShot", 3.0);
    reporter.checkPair("trail puff spawn vs a shot's", "BM_PuffVsShot", 3.0);
    reporter.checkPair("a shot's spawn in a world of 10k objects vs an empty one", "BM_ShotIn10kWorldVsEmpty", 1.5);
    reporter.check("a shot's spawn, µs", reporter.counter("BM_ExploSmallVsShot", "b_us"), 20.0, " µs");
    benchmark::Shutdown();
    return reporter.status();
}
