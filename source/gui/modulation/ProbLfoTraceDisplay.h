#pragma once

#include "gui/modulation/TraceSweep.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

// The probability LFO's output over the last few seconds: every 40 ms, while
// showing, the published level becomes the next point of a 66-point sweep,
// drawn into an image at the density the display is shown at. The owner runs
// the timer while its page is visible.
class ZelProbLFO_WaveDispPanel : public ZelQuintara2_GuiBase
{
public:
    // The display's value refers to `publishedLevel`.
    explicit ZelProbLFO_WaveDispPanel (const juce::Value& publishedLevel);
    ~ZelProbLFO_WaveDispPanel() override;

    // Adds the point of this level and draws the image anew.
    void renderImage (float level);
    // One tick: the published level rendered on a worker task, then repainted.
    void renderPublishedLevel();

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

    juce::Image getShownImage() const;
    juce::Path getTrace() const;
    juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }

    static constexpr int traceTimer = 0;
    juce::Colour displayColour { 0xffffffff };

private:
    // The sweep as it is into a new image at pictureScale; the lock is held.
    void renderPicture();

    juce::Rectangle<int> bounds;
    juce::Rectangle<float> boundsFloat, plotArea;
    TraceSweep sweep { 65, true };
    juce::Image shownImage;
    float strokeThickness = 1.0f;
    float pictureScale = 1.0f;
    juce::Value level;
    juce::CriticalSection lock;
};
