#pragma once

#include "engine/BlockPath.h"

#include "engine/ProcBase.h"
#include "modulation/HeldChannel.h"
#include "modulation/ModHandlerSettings.h"
#include "modulation/ModLfoEngine.h"
#include "modulation/ModMacroEngine.h"
#include "modulation/ModMpeEngine.h"
#include "modulation/ModProbLfoEngine.h"
#include "modulation/ModSahEngine.h"
#include "modulation/ModStepLfoEngine.h"
#include "modulation/ModUnitData.h"
#include "modulation/ModulationChannelSource.h"

#include <array>
#include <memory>

// One modulation unit: all five kinds of modulator live as long as the unit;
// only the selected one runs, and the others keep their state meanwhile.
template <typename FloatType>
class ZelQuin2_ModUnitEngine : public ZelProcBase
{
public:
    using Engine = ZelMod2_EngineBase<FloatType>;
    static constexpr int numTypes = 5;

    ZelQuin2_ModUnitEngine (int unitIndex, ModUnitData& units, ModLfoData& lfo, ModProbLfoData& probLfo,
                            ModStepLfoData& stepLfo, ModMpeData& mpe, ModSahData& sah);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void setBpm (float bpm);

    // Runs the selected engine into `channel` (one channel), or writes 0 when the unit is off.
    void processModulation (juce::dsp::AudioBlock<FloatType>& channel, float ppq, bool isPlaying,
                            int loopRestartSample, bool loopRestart, int numSamples);
    // Moves the selected engine on over a block nothing reads; false where
    // that takes processModulation.
    bool skipModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart, int numSamples);
    // The same for a block whose peak alone is read; false where that takes processModulation.
    bool peakModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart, int numSamples,
                         float& peak);
    bool isOn() const noexcept { return units.on[(size_t) unitIndex].load(); }

    // The engine of type 0 (LFO) to 4 (sample-and-hold).
    Engine& getEngine (int type) noexcept { return *engines[(size_t) juce::jlimit (0, numTypes - 1, type)]; }
    void setSeed (juce::int64 seed) noexcept;

    const int unitIndex;

private:
    // Read by every block: ahead of the engines, not past their buffers.
    ModUnitData& units;
    std::array<Engine*, numTypes> engines {}; // filled once the engines are built
    ZelMod_LfoEngine<FloatType> lfo;
    ZelMod_ProbLfoEngine<FloatType> probLfo;
    ZelMod_StepLfoEngine<FloatType> stepLfo;
    ZelMod_MpeEngine<FloatType> mpe;
    ZelMod_SahEngine<FloatType> sah;
};

// Fills the twelve-channel modulation block once per audio block: channels 0-3
// the units, 4-7 the macro knobs, 8-11 the macro buttons (source s reads
// channel s - 1). Publishes each unit's level for the editor every 40 ms of audio.
//
// The main engine fills its block in three moves: beginModulationBlock writes
// the macros and the units that are off; a running unit is computed when a
// reader first asks for its channel (prepareChannel); finishModulationBlock
// moves on the units nothing read (at no cost for kinds whose output carries
// no state) and publishes. Between blocks the channels belong to the handler:
// one that holds a constant is rewritten only when the constant changes.
template <typename FloatType>
class ZelQuin2_ModHandler : public ZelProcBase, public ModulationChannelSource
{
public:
    static constexpr int numUnits = 4;
    static constexpr int numChannels = 12;
    static constexpr int firstMacroChannel = 4;

    explicit ZelQuin2_ModHandler (const ModHandlerSettings& settings);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;

    // Hands a host tempo change to every modulator engine of every unit.
    void setBpm (FloatType bpm);

    // Fills every channel at once. loopRestartSample: the sample of this block
    // at which the host loop wraps, or -1. loopRestart: the loop wraps in this
    // block or is about to.
    void fillModulationBlock (juce::dsp::AudioBlock<FloatType>& block, FloatType ppq, bool isPlaying,
                              int loopRestartSample, bool loopRestart, int numSamples);

    // The same fill in three moves, with the units computed on demand.
    void beginModulationBlock (juce::dsp::AudioBlock<FloatType>& block, FloatType ppq, bool isPlaying,
                               int loopRestartSample, bool loopRestart, int numSamples);
    void prepareChannel (int channel) noexcept override;
    float channelPeak (int channel, const float* samples, int length) noexcept override;
    void finishModulationBlock();
    // Audio thread: asks for the lines a block's units read, ahead of them
    // (the handler itself lies among its owner's first members).
    void prefetchBlockState() const noexcept
    {
        for (const auto& unit : units)
            prefetchLines (unit.get(), 384);
    }

    // Null when the unit's settings were not given.
    ZelQuin2_ModUnitEngine<FloatType>* getUnit (int u) noexcept { return units[(size_t) u].get(); }
    // Fixes the random draws of every modulator of every unit (a test seam).
    void setSeed (juce::int64 seed) noexcept;
    int getPublishInterval() const noexcept { return publishInterval; }

private:
    void computeUnit (int u);
    // Holds the last computed value of a channel over the rest of a block
    // longer than the prepared size.
    void extendChannel (int channel) noexcept;
    // `levels` holds the peaks of the units whose bits in `found` are set.
    void publishLevels (std::array<float, numUnits>& levels, juce::uint8 found) noexcept;
    // A channel's peak, worked out once until the channel is written again.
    float memoisedPeak (int channel, const float* samples, int length) noexcept;
    // The same without keeping it.
    float peakOf (int channel, const float* samples, int length) const noexcept;
    bool knowsPeak (int channel, const float* samples, int length) const noexcept;

    // What a block changes lies in this one line: the open block, the units
    // still to compute, the peaks known, the countdown to the next publish and
    // the draw it adds. The members after it are written only when a setting,
    // a unit's state or a peak asked for changes.
    struct alignas (64) BlockState
    {
        juce::dsp::AudioBlock<FloatType> whole; // the block's length in samples
        float ppq = 0.0f;
        int loopRestartSample = -1;
        int publishCountdown = 0;
        juce::Random random;
        juce::uint16 knownPeaks = 0; // bit c: peaks[c] holds channel c's peak in this block
        juce::uint8 pending = 0;     // bit u: unit u is on and not yet computed
        bool isPlaying = false, loopRestart = false, open = false;
    };
    static_assert (sizeof (BlockState) == 64 && numChannels <= 16 && numUnits <= 8);

    int openLength() const noexcept { return (int) perBlock.whole.getNumSamples(); }
    // The samples computed; the rest hold the last of them.
    int openComputed() const noexcept { return juce::jmin (openLength(), (int) processSpec.maximumBlockSize); }
    FloatType* openChannel (int channel) const noexcept { return perBlock.whole.getChannelPointer ((size_t) channel); }
    bool isPending (int u) const noexcept { return (perBlock.pending >> u) & 1; }

    BlockState perBlock;
    std::array<std::unique_ptr<ZelQuin2_ModUnitEngine<FloatType>>, numUnits> units;
    ZelMod_MacroEngine<FloatType> macros;
    ModUnitData* unitData = nullptr;
    ModUnitLevels* unitLevels = nullptr;
    int publishInterval = 10000;
    std::array<HeldChannel, numUnits> heldUnits;

    // Each channel's peak in the open block, valid where its bit in knownPeaks is set.
    struct Peak
    {
        const float* samples = nullptr;
        int length = 0;
        float value = 0.0f;
    };
    std::array<Peak, numChannels> peaks;
};
