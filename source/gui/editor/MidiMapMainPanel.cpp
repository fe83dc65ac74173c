#include "gui/editor/MidiMapMainPanel.h"

#include "gui/editor/HostNoteNames.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/LookAndFeelDrawing.h"

namespace
{
juce::String rangeText (const juce::String& function, int first, int keys)
{
    if (! juce::isPositiveAndBelow (first, 128))
        return function + ": ----";

    const auto last = juce::jmin (127, first + keys - 1);
    return function + ": " + midiNoteNameForHost (first) + (keys > 1 ? " - " + midiNoteNameForHost (last) : juce::String());
}
} // namespace

ZelQuin2_MidiMapMainPanel::ZelQuin2_MidiMapMainPanel (juce::ValueTree midiMapSettings)
    : PlaceholderPanel ("Midi Map"), midiMap (midiMapSettings)
{
    mapEditorButton.setLookAndFeel (&*buttonLook);
    mapEditorButton.setTooltip ("Opens the midi input map editor");
    mapEditorButton.onClick = [this]
    {
        if (auto* editor = findParentEditor (this))
            editor->showMidiMapWindow();
    };
    addAndMakeVisible (mapEditorButton);
    handleAsyncUpdate();
}

ZelQuin2_MidiMapMainPanel::~ZelQuin2_MidiMapMainPanel()
{
    cancelPendingUpdate();
    mapEditorButton.setLookAndFeel (nullptr);
}

void ZelQuin2_MidiMapMainPanel::handleAsyncUpdate()
{
    auto key = [this] (const char* name, int fallback) { return (int) midiMap.getProperty (name, fallback); };
    shownRanges = { rangeText ("Transpose", key ("midimap_tp", 60), 25), rangeText ("Snapshot", key ("midimap_snap", 36), 12),
                    rangeText ("Trigger", key ("midimap_trig", 48), 1) };
    repaint();
}

void ZelQuin2_MidiMapMainPanel::paint (juce::Graphics& g)
{
    PlaceholderPanel::paint (g);
    auto area = getLocalBounds().reduced (6);
    area.removeFromTop (captionArea().getBottom());
    area.removeFromLeft (mapEditorButton.getRight());
    const int h = area.getHeight() / juce::jmax (1, shownRanges.size());

    for (auto& line : shownRanges)
        LafDrawing::drawText (g, line, area.removeFromTop (h).withTrimmedLeft (10),
                              LafDrawing::keywordFont ("Medium", 0.9f * (float) h), juce::Colour (0xffc0c0c0), 0.5f, 1,
                              juce::Justification::centredLeft);
}

void ZelQuin2_MidiMapMainPanel::resized()
{
    auto area = getLocalBounds().reduced (6);
    area.removeFromTop (captionArea().getBottom());
    const int w = juce::jmin (84, area.getWidth() / 3);
    mapEditorButton.setBounds (area.removeFromLeft (w).withSizeKeepingCentre (w, juce::jmin (22, area.getHeight())));
}

void ZelQuin2_MidiMapMainPanel::updateColourMode()
{
    mapEditorButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    mapEditorButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffc0c0c0));
    repaint();
}
