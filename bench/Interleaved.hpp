#pragma once
// Two pieces of work timed in turns, A B A B ..., on the thread's CPU clock:
// on a shared machine a slow spell then hits both alike, and the ratio of
// each pair holds where two runs one after the other would not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

inline double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

/// Each benchmark iteration runs `a` then `b` once; reports the median time of
/// each (µs) and the median of the per-pair ratios a/b as counters.
template <class A, class B>
void interleave(benchmark::State& st, A&& a, B&& b) {
    std::vector<double> ta, tb, ratio;
    for (auto _ : st) {
        double t0 = threadSeconds();
        a();
        double t1 = threadSeconds();
        b();
        double t2 = threadSeconds();
        ta.push_back(t1 - t0);
        tb.push_back(t2 - t1);
        if (t2 > t1) ratio.push_back((t1 - t0) / (t2 - t1));
    }
    st.counters["a_us"] = medianOf(ta) * 1e6;
    st.counters["b_us"] = medianOf(tb) * 1e6;
    st.counters["ratio"] = medianOf(ratio);
}
