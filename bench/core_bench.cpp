// Frame dispatch, tag look-ups and spawning, against the plain work they wrap.
#include <benchmark/benchmark.h>

#include "support/TestWorld.hpp"

using namespace platform;

namespace {

class Ticker : public Component {
public:
    void frame() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

void BM_EngineFrame(benchmark::State& st) {
    testing_support::TestWorld tw;
    for (int i = 0; i < st.range(0); ++i) tw->create("t").add<Ticker>();
    tw.run(1);
    for (auto _ : st) {
        tw->input().beginFrame();
        tw->runFrame(0.001);  // below one physics step: dispatch only
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1000)->Arg(10000);

// The same virtual calls on the same components, without the engine's frame.
void BM_PlainVirtualLoop(benchmark::State& st) {
    testing_support::TestWorld tw;
    std::vector<Component*> objects;
    for (int i = 0; i < st.range(0); ++i) objects.push_back(&tw->create("t").add<Ticker>());
    for (auto _ : st)
        for (Component* c : objects) c->frame();
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Ratios of engine dispatch to the plain loop, printed after the table.
    struct Ratio : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs) ns[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"1000", "10000"}) {
        double e = reporter.ns["BM_EngineFrame/" + std::string(n)], p = reporter.ns["BM_PlainVirtualLoop/" + std::string(n)];
        if (e > 0 && p > 0) std::printf("dispatch %s objects: %.2fx the plain loop\n", n, e / p);
    }
    benchmark::Shutdown();
}
