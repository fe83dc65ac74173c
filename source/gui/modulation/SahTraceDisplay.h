#pragma once

#include "gui/modulation/TraceSweep.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <deque>

class ModSahData;

// The sample-and-hold output over the last few seconds: every 40 ms the two
// samples the engine published join a queue, and the queue extends a
// 130-point sweep drawn with rounded corners. A resize starts the sweep again.
class ZelSah_WaveDispPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelSah_WaveDispPanel (ModSahData& data);
    ~ZelSah_WaveDispPanel() override;

    // Takes the whole queue into the trace.
    void extendTrace();
    // One tick: queues the two published samples and extends the trace on a
    // worker task, then repaints.
    void sampleAndExtend();

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

    const juce::Path& getTrace() const noexcept { return sweep.path; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }

    static constexpr int traceTimer = 0;
    std::deque<float> heldValues;

private:
    TraceSweep sweep { 129, false };
    juce::Rectangle<int> repaintArea;
    juce::Rectangle<float> plotArea;
    juce::PathStrokeType stroke { 1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    ModSahData* data;
};
