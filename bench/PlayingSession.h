#pragma once

#include "../tests/system/BusySystem.h"
#include "SteadyHost.h"
#include "core/MessagePump.h"
#include "core/PluginSettingState.h"

#include <benchmark/benchmark.h>

#include <memory>

// The whole processor playing at 48 kHz and 120 BPM in one of the system
// benchmark's configurations: each sequencer alone, the full rack, all
// modulators, everything at once, the heavy state (everything with every
// sequencer feature on and second slots routed), and the state a new instance
// starts in (Acid, three effects, unit 1 running its LFO with nothing routed to it).
namespace playing
{
enum Config { sequencerAlone = 0, fullRack = 1, allModulators = 2, everything = 3, defaults = 4, heavy = 5 };

inline std::unique_ptr<ZelQuintara2AudioProcessor> makeConfigured (Config config, int seqMode, int blockSize)
{
    PluginSettingState::getSettingsFile().deleteFile();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    p->prepareToPlay (48000.0, blockSize);
    if (config == defaults)
    {
        runMessagesFor (60);
        return p;
    }

    bool ok = busysystem::set (*p, "seq_mode", (float) seqMode);
    const bool rack = config == fullRack || config == everything || config == heavy;
    const bool modulators = config == allModulators || config == everything || config == heavy;

    if (config == everything || config == heavy)
        busysystem::randomisePatterns (*p);
    if (rack)
        ok &= busysystem::makeRackBusy (*p);
    if (modulators)
    {
        ok &= busysystem::makeModulatorsBusy (*p);
        ok &= busysystem::routeSequencerValues (*p);
        for (int u = 1; u <= 4; ++u)
            ok &= busysystem::set (*p, "mod_unit" + juce::String (u) + "_type", (float) (u - 1));
    }
    else
    {
        ok &= busysystem::set (*p, "mod_unit1_onoff", 0);
    }

    if (config == heavy)
        ok &= busysystem::makeSequencerFeaturesBusy (*p);

    p->getMidiFxTree().setProperty ("midifx_order", rack ? busysystem::fullRack : "MIDIFX:", nullptr);
    runMessagesFor (60);
    return ok ? std::move (p) : nullptr;
}

// An instance playing, warmed up by a few bars so that echoes and voices pile
// up. A macro knob moves before every block but in the untouched state a new
// instance starts in.
struct PlayingSession
{
    PlayingSession (Config c, int seqMode, int size, int warmUpBlocks = -1)
        : config (c), blockSize (size), p (makeConfigured (c, seqMode, size)), audio (2, size)
    {
        if (p == nullptr)
            return;

        p->setPlayHead (&host);
        midi.ensureSize (1 << 16);
        knob = p->getValueTreeState().getParameter ("mod_macro1");

        if (warmUpBlocks < 0)
            warmUpBlocks = 4 * 96000 / blockSize;

        for (int i = 0; i < warmUpBlocks; ++i)
        {
            prepareBlock();
            play();
        }
    }

    ~PlayingSession()
    {
        if (p != nullptr)
            p->setPlayHead (nullptr);
    }

    void prepareBlock()
    {
        if (config != defaults)
            knob->setValue ((float) (++count % 100) / 100.0f);
        midi.clear();
    }

    // A host's wrapper hands the processor its own channels in a buffer made
    // for the block, which never knows them to be silent.
    void process()
    {
        juce::AudioBuffer<float> hostChannels (audio.getArrayOfWritePointers(), audio.getNumChannels(), blockSize);
        p->processBlock (hostChannels, midi);
    }

    void play()
    {
        process();
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
        host.ppq += blockSize / 24000.0;
    }

    const Config config;
    const int blockSize;
    std::unique_ptr<ZelQuintara2AudioProcessor> p;
    SteadyHost host;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::AudioProcessorParameter* knob = nullptr;
    int count = 0;
};
} // namespace playing
