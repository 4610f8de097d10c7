// Formatting and number reading run for every log line, text and attribute; set beside the C
// library doing the same work on the same (ASCII) input.
#include "core/CommonHelpers.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>

namespace {

void BM_StrFormatW(benchmark::State& state) {
    for (auto _ : state) {
        // `%s` takes the wide argument and `%S` the narrow one here; the baseline needs `%ls` and
        // `%s` for the same two.
        std::wstring text = Tide::StrFormatW(L"Scene %s: object %d at %.2f,%.2f (%S)", L"CH1_BEACH", 42, 1.5,
                                             2.25, "catcher");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StrFormatW);

void BM_Baseline_swprintf(benchmark::State& state) {
    for (auto _ : state) {
        wchar_t buffer[161];
        const int n = std::swprintf(buffer, 161, L"Scene %ls: object %d at %.2f,%.2f (%s)", L"CH1_BEACH", 42,
                                    1.5, 2.25, "catcher");
        // `n` leaves out the terminator: 49 characters here, well inside the 161. A longer text
        // would make swprintf return a negative number, which the cast would turn into a huge
        // length.
        std::wstring text(buffer, size_t(n));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Baseline_swprintf);

void BM_StrFormatLong(benchmark::State& state) {
    // Built before the loop, so filling it is not timed; the result is two characters longer, 102
    // for an argument of 100.
    const std::string line(size_t(state.range(0)), 'a');
    for (auto _ : state) {
        std::string text = Tide::StrFormat("%s|%d", line.c_str(), 7);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StrFormatLong)->Arg(100)->Arg(1000)->Arg(100000);

void BM_Baseline_snprintfLong(benchmark::State& state) {
    const std::string line(size_t(state.range(0)), 'a');
    for (auto _ : state) {
        // Formats twice: this pass only measures, the next one writes into a string of exactly
        // that size.
        const int n = std::snprintf(nullptr, 0, "%s|%d", line.c_str(), 7);
        std::string text(size_t(n), '\0');
        // The extra one admits the terminator, which lands on the string's own closing null.
        std::snprintf(text.data(), text.size() + 1, "%s|%d", line.c_str(), 7);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Baseline_snprintfLong)->Arg(100)->Arg(1000)->Arg(100000);

void BM_StringToFloatW(benchmark::State& state) {
    const std::wstring text = L"-1234.5678";
    for (auto _ : state) {
        float value = 0;
        benchmark::DoNotOptimize(Tide::StringToFloatW(text, value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StringToFloatW);

void BM_Baseline_wcstof(benchmark::State& state) {
    const std::wstring text = L"-1234.5678";
    for (auto _ : state) {
        wchar_t* end = nullptr;
        float value = std::wcstof(text.c_str(), &end);
        benchmark::DoNotOptimize(value);
        // Keeps the end pointer as a used result, as the success value is above.
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_Baseline_wcstof);

} // namespace

BENCHMARK_MAIN();
