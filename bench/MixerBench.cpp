// The sound mixer with 32 playing voices (16-bit stereo, looping, each with its own volume and
// pan) beside a bare loop that sums 32 int16 buffers into one with clamping. Blocks of 1024 frames,
// the size the audio device asks for; items are output frames, so 44100 items are one second.
#include "platform/SoundMixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr int kBlock = 1024;
constexpr int kVoiceFrames = 44100;

std::vector<int16_t> voiceSamples(int voice) {
    std::vector<int16_t> samples(size_t(kVoiceFrames) * 2);
    for (int i = 0; i < kVoiceFrames; ++i) {
        auto v = int16_t(6000 * std::sin(0.01 * (voice + 1) * i));
        samples[2 * size_t(i)] = v;
        samples[2 * size_t(i) + 1] = int16_t(-v);
    }
    return samples;
}

void mixerVoices(benchmark::State& state) {
    const int rate = int(state.range(0));
    platform::SoundMixer mixer;
    std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
    for (int v = 0; v < kVoices; ++v) {
        auto samples = voiceSamples(v);
        auto buffer = mixer.createBuffer(platform::PcmFormat{2, rate, 16}, samples.size() * 2);
        buffer->write(0, samples.data(), samples.size() * 2);
        buffer->setVolume(-100 * (v % 10));
        buffer->setPan(-1000 + 60 * v);
        buffer->play(true);
        buffers.push_back(std::move(buffer));
    }
    std::vector<int16_t> out(size_t(kBlock) * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBlock);
}
BENCHMARK(mixerVoices)->Arg(44100)->Arg(22050);

void bareSum(benchmark::State& state) {
    std::vector<std::vector<int16_t>> voices;
    for (int v = 0; v < kVoices; ++v)
        voices.push_back(voiceSamples(v));
    std::vector<int32_t> accumulator(size_t(kBlock) * 2);
    std::vector<int16_t> out(size_t(kBlock) * 2);
    size_t position = 0;
    for (auto _ : state) {
        std::fill(accumulator.begin(), accumulator.end(), 0);
        for (const auto& voice : voices) {
            const int16_t* in = voice.data() + position * 2;
            for (int i = 0; i < kBlock * 2; ++i)
                accumulator[size_t(i)] += in[i];
        }
        for (int i = 0; i < kBlock * 2; ++i)
            out[size_t(i)] = int16_t(std::clamp(accumulator[size_t(i)], -32768, 32767));
        benchmark::DoNotOptimize(out.data());
        position = (position + kBlock) % (kVoiceFrames - kBlock);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBlock);
}
BENCHMARK(bareSum);

} // namespace

BENCHMARK_MAIN();
