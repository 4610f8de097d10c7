// Two kinds of frame measured side by side in one thread. Slices of a few dozen frames of each
// alternate (ours then bare, then bare then ours, and so on), so that a drift of the machine's speed,
// which on a shared virtual machine moves a run's figures by a quarter within minutes, falls on both
// alike; each pair of neighbouring slices gives one ratio of the thread's CPU time, and the median of
// those ratios is the figure. Switching between the two (another context, another view) happens
// between slices, outside the time.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace benchpair {

// One side: what makes it ready to draw after the other side's slice, and one of its frames.
struct Side {
    std::function<void()> enter;
    std::function<void()> frame;
};

struct Result {
    double oursCpu = 0, bareCpu = 0;   // the thread's CPU time, microseconds, all slices
    double oursWall = 0, bareWall = 0; // wall time, microseconds, all slices
    long frames = 0;                   // frames a side
    std::vector<double> ratios;        // ours / bare CPU of each pair of slices, sorted
};

inline double MicrosecondsOf(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Runs `pairs` pairs of slices of `frames` frames each, after one untimed slice of each side.
inline Result Run(const Side& ours, const Side& bare, int pairs, int frames) {
    Result r;
    const auto slice = [frames](const Side& side, double& cpu, double& wall) {
        side.enter();
        const double c0 = MicrosecondsOf(CLOCK_THREAD_CPUTIME_ID), w0 = MicrosecondsOf(CLOCK_MONOTONIC);
        for (int i = 0; i < frames; ++i)
            side.frame();
        const double c = MicrosecondsOf(CLOCK_THREAD_CPUTIME_ID) - c0, w = MicrosecondsOf(CLOCK_MONOTONIC) - w0;
        cpu += c;
        wall += w;
        return c;
    };
    double ignored = 0;
    slice(ours, ignored, ignored);
    slice(bare, ignored, ignored);
    for (int p = 0; p < pairs; ++p) {
        double o = 0, b = 0;
        if (p % 2 == 0) {
            o = slice(ours, r.oursCpu, r.oursWall);
            b = slice(bare, r.bareCpu, r.bareWall);
        } else {
            b = slice(bare, r.bareCpu, r.bareWall);
            o = slice(ours, r.oursCpu, r.oursWall);
        }
        if (b > 0) r.ratios.push_back(o / b);
    }
    r.frames = long(pairs) * frames;
    std::sort(r.ratios.begin(), r.ratios.end());
    return r;
}

// The value at fraction `q` of the sorted values (0 for none).
inline double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double at = q * double(sorted.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

// The figures as the benchmark's counters: each side's CPU and wall time a frame (microseconds),
// the median CPU ratio of the pairs with its quartiles, and the wall ratio of the totals.
inline void Report(benchmark::State& state, const Result& r) {
    if (r.frames == 0 || r.ratios.empty() || r.bareWall <= 0) {
        state.SkipWithError("no slices were measured");
        return;
    }
    const double n = double(r.frames);
    state.counters["ours_cpu_us"] = r.oursCpu / n;
    state.counters["bare_cpu_us"] = r.bareCpu / n;
    state.counters["ours_wall_us"] = r.oursWall / n;
    state.counters["bare_wall_us"] = r.bareWall / n;
    state.counters["cpu_ratio"] = Quantile(r.ratios, 0.5);
    state.counters["cpu_ratio_q1"] = Quantile(r.ratios, 0.25);
    state.counters["cpu_ratio_q3"] = Quantile(r.ratios, 0.75);
    state.counters["wall_ratio"] = r.oursWall / r.bareWall;
}

} // namespace benchpair
