#pragma once
// The console table, then the figures that matter: how the engine's way of
// doing a thing compares with doing it by hand.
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
            if (r.run_type != Run::RT_Aggregate)
                single_[r.run_name.str()] = r.GetAdjustedCPUTime();
            else if (r.aggregate_name == "median")
                median_[r.run_name.str()] = r.GetAdjustedCPUTime();
        }
    }

    /// CPU time of `name` ("BM_X" or "BM_X/1000"): the median of its
    /// repetitions when it had some, else its one run; 0 when it did not run.
    double time(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        auto it = single_.find(name);
        return it == single_.end() ? 0.0 : it->second;
    }

    /// "what: 1.23x" when both ran.
    void printRatio(const std::string& what, const std::string& engine, const std::string& byHand) const {
        double a = time(engine), b = time(byHand);
        if (a > 0 && b > 0) std::printf("%s: %.2fx\n", what.c_str(), a / b);
    }

private:
    std::map<std::string, double> single_, median_;
};
