#include "gui/editor/BottomPanel.h"

#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/TickButtonLookAndFeels.h"

namespace
{
constexpr juce::uint32 labelTextArgb = 0xffbbbbbb;
}

ZelQuintara2_BottomPanel::ZelQuintara2_BottomPanel()
{
    setName ("bottombar");

    syncButton.setClickingTogglesState (true);
    syncButton.setLookAndFeel (&*tickLook);
    syncButton.setTooltip ("Start the sequencers in step with the host's position");
    addAndMakeVisible (syncButton);

    tooltipLabel.setLookAndFeel (&*tooltipLook);
    tooltipLabel.setJustificationType (juce::Justification::centredLeft);
    tooltipLabel.setEditable (false, false, false);
    addAndMakeVisible (tooltipLabel);
}

ZelQuintara2_BottomPanel::~ZelQuintara2_BottomPanel()
{
    syncAttachment.reset();
    syncButton.setLookAndFeel (nullptr);
    tooltipLabel.setLookAndFeel (nullptr);
}

void ZelQuintara2_BottomPanel::attachSyncToggle (juce::AudioProcessorValueTreeState& state,
                                                 const juce::String& parameterId)
{
    syncAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId,
                                                                                             syncButton);
}

void ZelQuintara2_BottomPanel::updateColours()
{
    const auto ground = themeColour (1);
    backgroundColour = ground;
    tooltipLabel.setColour (juce::Label::backgroundColourId, ground);
    tooltipLabel.setColour (juce::Label::textColourId, juce::Colour (labelTextArgb));
    syncButton.setColour (juce::TextButton::buttonColourId, ground);
    syncButton.setColour (juce::TextButton::textColourOffId, juce::Colour (labelTextArgb));
    syncButton.setColour (juce::TextButton::textColourOnId, juce::Colour (labelTextArgb));
    syncButton.setColour (juce::TextButton::buttonOnColourId, themeColour (37));
    repaint();
}

void ZelQuintara2_BottomPanel::updateColourMode()
{
    updateColours();
}

void ZelQuintara2_BottomPanel::resized()
{
    layoutChildren();
}

void ZelQuintara2_BottomPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int x = juce::jmin (2, W);
    const int toggleWidth = juce::jmin (W - x, 5 * H);
    syncButton.setBounds (x, 2, toggleWidth, juce::jmax (0, H - 4));

    const int labelX = x + toggleWidth + 2 * H;
    tooltipLabel.setBounds (labelX, 0, juce::jmax (0, (int) (0.765f * (float) W) - labelX), H);
}
