#include "gui/sequencers/GlobalStepButton.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/EngineCtrlPanels.h"

GlobalStepButton::GlobalStepButton() : ZelRadioSelector ("Global/Step")
{
    addTextButton ("Global").setConnectedEdges (juce::Button::ConnectedOnBottom);
    addTextButton ("Step").setConnectedEdges (juce::Button::ConnectedOnTop);

    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).getProperties().set ("fontsizefactor", 0.77);
}

void GlobalStepButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    kind = parameterId == "seqctrl_velo_globalstep" ? 0 : 1;
    // Before the binding, so its first update already pushes a stored "Step".
    getHiddenSlider().onValueChange = [this, k = kind] { applyMode (k); };
    ZelRadioSelector::attachParameter (state, parameterId);

    juce::Timer::callAfterDelay (delayedApplyMilliseconds,
                                 [safe = juce::Component::SafePointer<GlobalStepButton> (this), k = kind]
                                 {
                                     if (auto* b = safe.getComponent())
                                         b->applyMode (k);
                                 });
}

int GlobalStepButton::getMode() const
{
    return juce::jlimit (0, 1, (int) getHiddenSlider().getValue());
}

void GlobalStepButton::applyMode (int which)
{
    const int mode = getMode();

    if (auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>())
        seq->applyGlobalStepMode (which, mode);

    // The panel's own global knob serves only while "Global" is chosen.
    if (auto* panel = findParentComponentOfClass<GlobalStepCtrlPanel>())
        panel->enableGlobalKnob (which, mode == 0);
}

void GlobalStepButton::layoutChildren()
{
    setLayoutAreaFromBounds();
    buttonRects.clear();
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int ht = juce::jmin (h, (int) (0.5f * (float) h));
    buttonRects.add ({ 1, 1, w, ht });
    buttonRects.add ({ 1, ht + 1, w, h - ht });
}

void GlobalStepButton::resized()
{
    layoutChildren();
    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (buttonRects[i]);
}
