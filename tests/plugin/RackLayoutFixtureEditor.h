#pragma once

// The editor of the fixture plug-ins whose checks drive effect units: it
// writes one line "name x y width height" per control the checks use, in the
// editor's coordinates, into a file of the working folder, at opening and
// whenever the controls move.

#include "FixtureSupport.h"

#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiFxMainPanel.h"

#include <functional>

namespace zqfixture
{
class RackLayoutFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                                private juce::Timer
{
public:
    using Add = std::function<void (const juce::String& name, juce::Component& c)>;
    // Lists the controls of the rack through add.
    using Describe = std::function<void (ZelMidiFX_RackContentPanel& rack, const Add& add)>;

    RackLayoutFixtureEditor (ZelQuintara2AudioProcessor& p, juce::String layoutFileName, Describe describeControls)
        : ZelQuintara2AudioProcessorEditor (p), fileName (std::move (layoutFileName)), describe (std::move (describeControls))
    {
        writeLayout();
        juce::Timer::startTimer (100);
    }

    ~RackLayoutFixtureEditor() override { juce::Timer::stopTimer(); }

private:
    void timerCallback() override { writeLayout(); }

    void writeLayout()
    {
        auto* main = getMainPanel();
        if (main == nullptr)
            return;

        juce::String text;
        describe (main->getRackPanel().getRackContent(), [this, &text] (const juce::String& name, juce::Component& c)
                  { text << pointLine (*this, name, c, c.getLocalBounds()) + "\n"; });

        if (text != written)
        {
            juce::File::getCurrentWorkingDirectory().getChildFile (fileName).replaceWithText (text);
            written = text;
        }
    }

    const juce::String fileName;
    const Describe describe;
    juce::String written;
};
} // namespace zqfixture
