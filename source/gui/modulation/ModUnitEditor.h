#pragma once

#include "gui/editor/PlaceholderPanel.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/MpePanel.h"
#include "gui/modulation/ProbLfoPanel.h"
#include "gui/modulation/SahPanel.h"
#include "gui/modulation/StepLfoPanel.h"
#include "gui/theme/TabLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ModProbLfoData;
class ModStepLfoData;
class ModSahData;

// The unit editor's type tabs; a change of tab goes to the unit editor.
class ModTabComp : public juce::TabbedComponent
{
public:
    ModTabComp() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop) {}

    void currentTabChanged (int newIndex, const juce::String& newName) override;
};

// One modulation unit's editor: a tab per modulator type over that type's
// page. The selected tab is the unit's type parameter both ways, and only the
// selected type's page is visible and enabled.
class ZelModUnitPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numTypes = 5;

    ZelModUnitPanel (int unitIndex, ModLfoData& lfo, ModProbLfoData& probLfo, ModStepLfoData& stepLfo, ModMpeData& mpe,
                     ModSahData& sah);
    ~ZelModUnitPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Applies the tab the type tabs show: the type parameter and the pages.
    void onTabChanged();

    // The page of type 0 (LFO) to 4 (S&H).
    juce::Component& typePage (int type);

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void visibilityChanged() override;

    ZelCLAF_TabbedComp tabLook;
    const int unit;
    LfoUnitPanel lfoPanel;
    ZelMod_ProbLfoPanel probLfoPanel;
    ZelMod_StepLfoPanel stepLfoPanel;
    ZelMod2_MpePanel mpePanel;
    ZelMod_SahPanel sahPanel;
    ModTabComp typeTabs;
    juce::Slider typeSlider;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> typeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelModUnitPanel)
};
