// Frame dispatch, tag look-ups and spawning, against the plain work they wrap.
#include <benchmark/benchmark.h>

#include "RatioReporter.hpp"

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (std::string n : {"1000", "10000"})
        reporter.printRatio("dispatch, " + n + " objects, vs the plain loop", "BM_EngineFrame/" + n, "BM_PlainVirtualLoop/" + n);
    benchmark::Shutdown();
}
