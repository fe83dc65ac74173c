/*
 * Writes one block of step-LFO output by running two clocks. stepClock follows the host position
 * and passes through sixteen steps per cycle; shapeClock runs through the current step's shape at
 * that step's own rate. processModulation compares the step at the block's last sample with
 * currentStep, and on a change splits the block: the old step's shape before the split, the new
 * one's from phase 0 after it. currentStep counts positions in the sixteen-step cycle, while
 * windowStep is the step whose settings are heard, found through the looping window.
 */
#include "modulation/ModStepLfoEngine.h"
#include "engine/BlockPath.h"

namespace
{
constexpr int constantShape = 12; // the level itself
constexpr int earlyChange = 30;   // a step change lands this many samples before its boundary
} // namespace

// Indexed by the speed setting. The default 9 is { 4, 1 }: at 120 BPM a bar lasts 240 / 120 = 2 s,
// so a step runs at 4 / 2 = 2 Hz.
template <typename FloatType>
const std::array<typename ZelMod_StepLfoEngine<FloatType>::NoteValue, ModStepLfoData::numSpeeds>
    ZelMod_StepLfoEngine<FloatType>::speedTable { {
        { 32, 1 }, { 16, 1.5 }, { 32, 0.67 }, { 16, 1 }, { 8, 1.5 }, { 16, 0.67 }, { 8, 1 }, { 4, 1.5 },
        { 8, 0.67 }, { 4, 1 }, { 2, 1.5 }, { 4, 0.67 }, { 2, 1 }, { 1, 1.5 }, { 2, 0.67 }, { 1, 1 },
        { 0.5, 1.5 }, { 1, 0.67 }, { 0.5, 1 }, { 0.25, 1.5 }, { 0.5, 0.67 }, { 0.25, 1 }, { 0.125, 1 },
        { 0.0625, 1 }, { 0.03125, 1 } } };

// Indexed by the mode-1 choice minus one, since choice 0 means following the speed.
template <typename FloatType>
const std::array<typename ZelMod_StepLfoEngine<FloatType>::NoteValue, ModStepLfoData::numNoteValues>
    ZelMod_StepLfoEngine<FloatType>::noteValueTable { {
        { 64, 1 }, { 32, 1.5 }, { 64, 0.67 }, { 32, 1 }, { 16, 1.5 }, { 32, 0.67 }, { 16, 1 }, { 8, 1.5 },
        { 16, 0.67 }, { 8, 1 }, { 4, 1.5 }, { 8, 0.67 }, { 4, 1 }, { 2, 1.5 }, { 4, 0.67 }, { 2, 1 },
        { 1, 1.5 }, { 2, 0.67 }, { 1, 1 }, { 0.5, 1.5 }, { 1, 0.67 }, { 0.5, 1 }, { 0.25, 1.5 },
        { 0.5, 0.67 }, { 0.25, 1 } } };

template <typename FloatType>
ZelMod_StepLfoEngine<FloatType>::ZelMod_StepLfoEngine (ModStepLfoData& s, int unit) : settings (s), unitIndex (unit)
{
    // The step numbers repeat so that start plus an offset, at most 15 + 15 = 30, needs no
    // wrapping: from start 14, a window of four plays steps 14, 15, 0, 1.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = (int) i % ModStepLfoData::numSteps;
    stepClock.synced = true;
    buildWaveTables();
}

template <typename FloatType>
void ZelMod_StepLfoEngine<FloatType>::buildWaveTables()
{
    // The position in this list is the wave setting, the number is the shape. Position 12 is the
    // constant shape, which constantShape relies on.
    this->waveforms->buildTables (tables, std::array<int, ModStepLfoData::numWaves> { 0, 1, 2, 3, 6, 9, 7, 10, 12, 13, 15, 14, 17 });
}

template <typename FloatType>
void ZelMod_StepLfoEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->takeSpec (newSpec);
    stepClock.prepare (newSpec);
    stepClock.synced = true;
    shapeClock.prepare (newSpec);
    shapeClock.synced = false;
    updateRate();
    // A freshly prepared clock has no earlier rate to glide from.
    stepClock.setRateNow (stepClock.getTargetRate());
    shapeClock.setRateNow (shapeClock.getTargetRate());
}

template <typename FloatType>
void ZelMod_StepLfoEngine<FloatType>::reset()
{
    // -1 matches no step, so the next block that meets no loop restart takes the step-change path
    // from its first sample and restarts the shape.
    currentStep = -1;
    cycleCount = 0;
    stepClock.phase = 0.0;
    // Below every phase from 0 up, so the first block after a reset isn't counted as a wrapped
    // cycle.
    previousStepPhase = -1.0;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_StepLfoEngine<FloatType>::updateRate() noexcept
{
    const auto& entry = speedTable[(size_t) juce::jlimit (0, ModStepLfoData::numSpeeds - 1, settings.speed.load())];
    // 240 / bpm is the length of a four-beat bar in seconds, so r is steps per second.
    double r = entry.divisions * entry.multiplier / (240.0 / stepClock.bpm);
    // A tempo that gives no finite rate leaves the clocks almost still instead of passing NaN or
    // infinity into their phases.
    if (! std::isfinite (r))
        r = 1.0e-7;
    defaultStepRate = std::abs (r);
    shapeClock.setRateTarget (defaultStepRate);
    stepClock.setRateTarget (std::abs (r * 0.0625)); // one cycle per sixteen steps
}

template <typename FloatType>
double ZelMod_StepLfoEngine<FloatType>::stepRate (int step) const noexcept
{
    const auto s = (size_t) step;
    const double rate = settings.stepRateMode.load() == 0 ? (double) settings.modeOneRateHz[s].load()
                                                          : (double) settings.modeTwoRate[s].load() * defaultStepRate;
    // A stored mode-1 rate of 0 Hz means "follow the speed", so zero falls back to the default
    // rate here.
    return rate == 0.0 || ! std::isfinite (rate) ? defaultStepRate : std::abs (rate);
}

template <typename FloatType>
void ZelMod_StepLfoEngine<FloatType>::syncToPosition (float ppq)
{
    stepClock.syncTo (ppq);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_StepLfoEngine<FloatType>::setBpm (float bpm)
{
    Base::setBpm (bpm);
    stepClock.setTempo (bpm);
    shapeClock.setTempo (bpm);
    // Comes after the tempo is set, because updateRate divides by the tempo held in stepClock.
    updateRate();
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_StepLfoEngine<FloatType>::processModulation (Block& block, float ppq, bool isPlaying,
                                                         int loopRestartSample, bool loopRestart, int numSamples)
{
    if (! isPlaying)
        return;

    const int n = writableSamples (numSamples, block.getNumSamples(), (juce::uint32) this->preparedSamples);
    auto* out = Base::channelZero (block, n);
    if (out == nullptr)
        return;
    const int last = n - 1;

    syncToPosition (ppq);

    // The flag is cleared before the speed is read, so a change arriving during the update raises
    // it again for the next block.
    if (settings.speedChanged.exchange (false))
        updateRate();

    if (settings.stepRatesChanged.exchange (false))
        for (size_t k = 0; k < (size_t) ModStepLfoData::numSteps; ++k)
        {
            // Choice 10 reads entry 9, { 8, 1 }: 8 / (240 / 120) = 4 Hz at 120 BPM. Choice 0
            // stores 0 Hz.
            const int choice = juce::jlimit (0, ModStepLfoData::numNoteValues, settings.modeOneRate[k].load());
            double hz = 0.0;
            if (choice > 0)
            {
                const auto& e = noteValueTable[(size_t) choice - 1];
                hz = e.divisions * e.multiplier / (240.0 / shapeClock.bpm);
                if (! std::isfinite (hz))
                    hz = 1.0;
            }
            settings.modeOneRateHz[k].store ((float) hz);
        }

    auto readStep = [this] (int s, int& wave, bool& on, float& level)
    {
        wave = juce::jlimit (0, ModStepLfoData::numWaves - 1, settings.wave[(size_t) s].load());
        on = settings.stepOn[(size_t) s].load() > 0.5f;
        level = settings.level[(size_t) s].load();
    };

    int wave = 0;
    bool on = false;
    float level = 0.0f;
    // Reads the step still sounding from the last block; windowStep may move further down, and the
    // new step's settings are read only at the split.
    readStep (windowStep, wave, on, level);
    const int start = juce::jlimit (0, ModStepLfoData::numSteps - 1, settings.start.load());
    const int windowSize = juce::jlimit (0, ModStepLfoData::numSteps - 1, settings.size.load()) + 1;
    float swing = settings.swing.load();
    // NaN would pass through the limit, so it's replaced by 0.5, the value that leaves the steps
    // unswung.
    swing = std::isfinite (swing) ? juce::jlimit (0.0f, 1.0f, swing) : 0.5f;

    const bool swung = swing != 0.5f;
    if (swung)
        swingWarp.setKnee (swing * 1.5 + 0.3);

    // The block's step phases are read after the clock has moved over the block.
    const PhasorDouble stepsFromStart = stepClock;
    stepClock.advance (n);
    // A phase below the last block's means the sixteen-step cycle has wrapped. The count lets
    // windows that don't divide sixteen run on across the wrap.
    if (stepClock.phase < previousStepPhase)
        ++cycleCount;
    previousStepPhase = stepClock.phase;

    // Swing bends the phases where they are read: the last, and the run up to
    // a step change.
    auto stepAt = [this, swung] (double phase) { return stepOf (swung ? swingWarp.warp (phase) : phase); };

    // The last phase alone: a steady clock gives it without the block's others.
    double lastPhase = 0.0;
    if (stepsFromStart.writesSteadily())
        lastPhase = stepsFromStart.steadyPhaseAt (last);
    else
        forEachPhasePart (stepsFromStart, n, [&lastPhase, n] (const double* p, int first, int count)
        {
            if (first + count == n)
                lastPhase = p[count - 1];
            return true;
        });
    const int d = stepAt (lastPhase);
    const int e = currentStep;
    int changeAt = -1;

    if (loopRestart || d == e || loopRestartSample != -1)
    {
        // Near or at a host loop wrap: hold the step until the wrap is known,
        // then re-derive it from the position, rounded to the nearest step.
        if (loopRestartSample != -1)
        {
            // The 0.015 moves the position on by about a quarter step before rounding. Phase 0.25
            // gives steps = 4.24, which rounds to step 4; values from 15.5 up round to 16 and wrap
            // to step 0.
            const double f = std::fmod (stepClock.phase + 0.015, 1.0);
            const double steps = f * 15.99999999;
            currentStep = (int) std::floor (steps + 0.5) % ModStepLfoData::numSteps;
            cycleCount = 0;
            windowStep = order[(size_t) (start + currentStep % windowSize)];
            const double within = steps - std::floor (steps);
            // Close to a step's start, the shape restarts ten samples ahead of the wrap. Elsewhere
            // changeAt stays -1: this block isn't split, and the next one reads the new step's
            // settings without a restart.
            if (within < 0.3 || within > 0.9)
                changeAt = juce::jlimit (0, last, loopRestartSample - 10);
        }
    }
    else
    {
        int boundary = n;
        forEachPhasePart (stepsFromStart, n, [&] (const double* p, int first, int count)
        {
            // Finds the first sample outside the old step; returning false ends the walk there.
            for (int i = 0; i < count; ++i)
                if (stepAt (p[i]) != e)
                {
                    boundary = first + i;
                    return false;
                }
            return true;
        });
        // A boundary at sample 100 splits the block at 70; one within the first 30 samples splits
        // it at 0.
        changeAt = juce::jmax (0, boundary - earlyChange);
        currentStep = d;
        // With start 2, a window of three and one completed cycle, d = 0 gives 16 % 3 = 1, so step
        // 3 plays. Without the cycle count the window would jump back to step 2.
        windowStep = order[(size_t) (start + (d + 16 * cycleCount) % windowSize)];
    }

    // The step's shape up to the change, the new step's from there, its shape
    // restarted; the shape clock moves over the whole block either way.
    auto writeShape = [&] (float* o, int length)
    {
        // wave, on and level are captured by reference, so the second call writes the new step
        // once readStep has refilled them.
        if (! on || wave == constantShape)
        {
            juce::FloatVectorOperations::fill (o, on ? level : 0.0f, length);
            return;
        }
        const auto* table = tables[(size_t) wave];
        const float gain = level;
        forEachPhasePart (shapeClock, length, [table, o, gain] (const double* p, int first, int count)
        {
            table->processUnchecked (p, o + first, count, gain);
            return true;
        });
    };

    shapeClock.setRateTarget (stepRate (windowStep));
    const int split = changeAt >= 0 && changeAt < n ? changeAt : n;
    writeShape (out, split);
    shapeClock.advance (n);
    if (split < n)
    {
        readStep (windowStep, wave, on, level);
        shapeClock.setRateTarget (stepRate (windowStep));
        // Set after the whole-block advance, which would otherwise carry the new shape past its
        // start.
        shapeClock.phase = 0.0;
        writeShape (out + split, n - split);
        shapeClock.advance (n - split);
    }
    // Levels are stored without a limit, so the output is clipped here, after both parts are
    // written.
    Base::clipToUnit (out, n);

    settings.publishedStep.publish ((double) windowStep);
}

template class ZelMod_StepLfoEngine<float>;
