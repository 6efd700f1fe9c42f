// Frame dispatch, tag look-ups and spawning, against the plain work they wrap.
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (std::string n : {"1000", "10000"})
        reporter.checkPair("frame dispatch, " + n + " objects, vs the plain loop", "BM_DispatchVsPlainLoop/" + n, 1.25);
    benchmark::Shutdown();
    return reporter.status();
}
