#pragma once
// The console table, then the figures that matter: how the engine's way of
// doing a thing compares with doing it by hand, each checked against its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // The run name carries "/repeats:5" and the like; look results up
            // by the function and its arguments, as benchmarks are declared.
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            if (r.run_type != Run::RT_Aggregate) {
                single_[name] = r.GetAdjustedCPUTime();
                for (auto& [key, counter] : r.counters) counters_[name + ":" + key] = counter.value;
            } else if (r.aggregate_name == "median") {
                median_[name] = r.GetAdjustedCPUTime();
            }
        }
    }

    /// CPU time of `name` ("BM_X" or "BM_X/1000"): the median of its
    /// repetitions when it had some, else its one run; 0 when it did not run.
    double time(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        auto it = single_.find(name);
        return it == single_.end() ? 0.0 : it->second;
    }
    /// A counter of the last run of `name`; 0 when it did not run.
    double counter(const std::string& name, const std::string& key) const {
        auto it = counters_.find(name + ":" + key);
        return it == counters_.end() ? 0.0 : it->second;
    }

    /// "what: 1.23 (goal: at most 3.00) ok"; a missed goal is remembered.
    void check(const std::string& what, double value, double atMost, const char* unit = "x") {
        if (value <= 0) {
            std::printf("%s: did not run\n", what.c_str());
            return;
        }
        bool ok = value <= atMost;
        if (!ok) ++missed_;
        std::printf("%s: %.2f%s (goal: at most %.2f%s) %s\n", what.c_str(), value, unit, atMost, unit,
                    ok ? "ok" : "MISSED");
    }
    /// A ratio of interleaved pairs, read from the pair's "ratio" counter.
    void checkPair(const std::string& what, const std::string& name, double atMost) {
        check(what, counter(name, "ratio"), atMost);
    }
    /// Process exit status: 1 when any goal was missed.
    int status() const { return missed_ ? 1 : 0; }

private:
    std::map<std::string, double> single_, median_, counters_;
    int missed_ = 0;
};
