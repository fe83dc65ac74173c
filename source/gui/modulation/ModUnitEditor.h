#pragma once

#include "gui/controls/PolledAttachments.h"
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

// The place of a unit's step-LFO page in its type tabs. The page is large and
// most units never show it, so it is made the first time its unit shows the
// step-LFO type; its controls then take the parameters' current values.
class StepLfoPageSlot : public juce::Component
{
public:
    StepLfoPageSlot (ModStepLfoData& data, int unitIndex);
    ~StepLfoPageSlot() override;

    // Parameters for the page, now if it is made, else when it is.
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // The page, made here if it is not yet.
    ZelMod_StepLfoPanel& page();
    ZelMod_StepLfoPanel* pageIfMade() const noexcept { return made.get(); }

    void resized() override;

private:
    ModStepLfoData& data;
    const int unit;
    juce::AudioProcessorValueTreeState* parameters = nullptr;
    std::unique_ptr<ZelMod_StepLfoPanel> made;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepLfoPageSlot)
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

    // The page of type 0 (LFO) to 4 (S&H); the step-LFO one is its slot.
    juce::Component& typePage (int type);
    // The step-LFO page, made here if the unit has not shown it yet.
    ZelMod_StepLfoPanel& stepLfoPanel() { return stepLfoSlot.page(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void visibilityChanged() override;

    ZelCLAF_TabbedComp tabLook;
    const int unit;
    LfoUnitPanel lfoPanel;
    ZelMod_ProbLfoPanel probLfoPanel;
    StepLfoPageSlot stepLfoSlot;
    ZelMod2_MpePanel mpePanel;
    ZelMod_SahPanel sahPanel;
    ModTabComp typeTabs;
    juce::Slider typeSlider;

private:
    // Makes the step-LFO page once the unit shows that type.
    void makeShownPage();

    std::unique_ptr<PolledSliderAttachment> typeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelModUnitPanel)
};
