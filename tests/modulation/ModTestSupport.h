#pragma once

#include <gtest/gtest.h>

#include "ModSettingsFixture.h"

#include <vector>

namespace modtest
{
constexpr double sampleRate = 48000.0;

inline juce::dsp::ProcessSpec specFor (int maxBlock, double rate = sampleRate)
{
    return { rate, (juce::uint32) maxBlock, 1 };
}

// One channel of a given length for driving a single engine.
struct Channel
{
    explicit Channel (int length) : data ((size_t) length, -1.0f)
    {
        pointers[0] = data.data();
        block = juce::dsp::AudioBlock<float> (pointers, 1, (size_t) length);
    }

    std::vector<float> data;
    float* pointers[1] {};
    juce::dsp::AudioBlock<float> block;
};

// Runs an engine for one block of n samples and returns what it wrote.
template <class Engine>
std::vector<float> runBlock (Engine& engine, double ppq, int n, int loopRestartSample = -1, bool loopRestart = false)
{
    Channel c (n);
    engine.processModulation (c.block, (float) ppq, true, loopRestartSample, loopRestart, n);
    return c.data;
}

// Runs `total` samples in blocks of `blockSize`, the host position following at
// `bpm`, starting from startPpq; returns every sample written.
template <class Engine>
std::vector<float> runSpan (Engine& engine, double startPpq, int total, int blockSize, double bpm = 120.0)
{
    std::vector<float> all;
    all.reserve ((size_t) total);
    for (int done = 0; done < total; done += blockSize)
    {
        const int n = juce::jmin (blockSize, total - done);
        const double ppq = startPpq + done * bpm / 60.0 / sampleRate;
        auto part = runBlock (engine, ppq, n);
        all.insert (all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace modtest
