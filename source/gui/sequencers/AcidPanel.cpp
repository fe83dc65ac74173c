#include "gui/sequencers/AcidPanel.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

ZelQuin2_AcidPanel::ZelQuin2_AcidPanel (juce::Value& currentStep) : StepLockPage (0), stepLights (currentStep)
{
    setName ("Acid");
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &pitchOctave, &accentRow, &slideRow, &triggerRow, &lockRow, &probabilityRow, &modulationStrip, &stepLights,
             &randomisePanel })
        addAndMakeVisible (child);

    stepLights.toBack();
}

ZelQuin2_AcidPanel::~ZelQuin2_AcidPanel() = default;

void ZelQuin2_AcidPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchOctave.attachParameters (state);
    randomisePanel.attachParameters (state);
    accentRow.attachParameters (state, "seq_acc");
    slideRow.attachParameters (state, "seq_sld");
    triggerRow.attachParameters (state, "seq_on");
    lockRow.attachParameters (state, "seq_lock");
    probabilityRow.attachParameters (state, "seq_prob", 1.0);
    modulationStrip.attachParameters (state);
}

void ZelQuin2_AcidPanel::shiftSteps (int direction)
{
    pitchOctave.shiftSteps (direction);
    accentRow.shiftSteps (direction);
    slideRow.shiftSteps (direction);
    triggerRow.shiftSteps (direction);
    lockRow.shiftSteps (direction);
    probabilityRow.shiftSteps (direction);
}

void ZelQuin2_AcidPanel::updatePitchNoteNames()
{
    for (int i = 0; i < StepColumns::numSteps; ++i)
        pitchOctave.showNoteName (i);
}

void ZelQuin2_AcidPanel::requestRandomise (int row, int mode)
{
    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();
    processor.getUndoManager().beginNewTransaction();
    processor.acidPatternAction (row, mode);
}

void ZelQuin2_AcidPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

ZelQuin2_AcidPanel::Layout ZelQuin2_AcidPanel::computeLayout (int width, int height)
{
    Layout l;
    const auto trunc = [] (float v) { return (int) v; };
    const int H = height;

    juce::Rectangle<int> a (1, 1, juce::jmax (0, width - 2), juce::jmax (0, height - 2));
    a.removeFromRight (trunc (0.006f * (float) a.getWidth()));
    a.removeFromBottom (juce::jmax (1, trunc (0.01f * (float) H)));

    l.randomise = a.removeFromLeft (trunc (0.038f * (float) a.getWidth()));
    l.stepLights = a.removeFromTop (trunc (0.059f * (float) a.getHeight()));
    l.stepLights.removeFromTop (1);

    const int c = trunc (0.0615f * (float) a.getWidth());
    const int spare = a.getWidth() - 16 * c - 15;
    const int firstX = a.getX() + spare / 2;
    juce::Array<juce::Rectangle<int>> columns;
    for (int k = 0; k < 16; ++k)
        columns.add ({ firstX + k * (c + 1), a.getY(), juce::jmax (0, c), a.getHeight() });

    // The lights run from the strips' common left edge to the last column's right edge.
    l.stepLights = l.stepLights.withLeft (a.getX()).withRight (juce::jmax (a.getX(), columns.getLast().getRight()));
    l.stepLights.removeFromBottom (1);

    if (columns[0].getX() <= l.randomise.getRight())
        l.randomise.setRight (columns[0].getX() - 1);

    // Measured from the strips' common left edge (the randomise column's right
    // edge unless it had to give way), so lights and controls share one origin.
    const int originX = a.getX(), originY = columns[0].getY();
    for (auto& column : columns)
        l.columns.add (column.translated (-originX, -originY));

    const int gap = juce::jmax (2, trunc (0.016f * (float) H));
    l.pitchOctave = a.removeFromTop (trunc (0.41f * (float) a.getHeight()));

    const int r = trunc (0.133f * (float) a.getHeight());
    for (auto* row : { &l.accent, &l.slide, &l.trigger })
    {
        *row = a.removeFromTop (r);
        row->removeFromTop (gap);
    }

    l.probability = a.removeFromTop (trunc (0.68f * (float) l.trigger.getHeight()));
    l.probability.removeFromTop (gap);
    l.modulation = a.removeFromTop (trunc (0.835f * (float) a.getHeight()));
    l.modulation.removeFromTop (2);
    l.lock = a;
    l.lock.removeFromTop (1);
    return l;
}

void ZelQuin2_AcidPanel::resized()
{
    layoutArea = getLocalBounds();
    layout = computeLayout (getWidth(), getHeight());

    pitchOctave.columnRects = layout.columns;
    accentRow.columnRects = layout.columns;
    slideRow.columnRects = layout.columns;
    triggerRow.columnRects = layout.columns;
    probabilityRow.columnRects = layout.columns;
    lockRow.columnRects = layout.columns;
    stepLights.columnRects = layout.columns;
    modulationStrip.columnRects = layout.columns;

    pitchOctave.setBounds (layout.pitchOctave);
    accentRow.setBounds (layout.accent);
    slideRow.setBounds (layout.slide);
    triggerRow.setBounds (layout.trigger);
    probabilityRow.setBounds (layout.probability);
    modulationStrip.setBounds (layout.modulation);
    lockRow.setBounds (layout.lock);
    stepLights.setBounds (layout.stepLights);
    randomisePanel.setBounds (layout.randomise);
}

void ZelQuin2_AcidPanel::visibilityChanged()
{
    probabilityRow.enableValuePopups();
}

void ZelQuin2_AcidPanel::updateColourMode()
{
    for (ZelQuintara2_GuiBase* child : std::initializer_list<ZelQuintara2_GuiBase*> {
             &stepLights, &randomisePanel, &pitchOctave, &accentRow, &slideRow, &triggerRow, &probabilityRow, &lockRow,
             &modulationStrip })
    {
        child->colourMode = colourMode;
        child->updateColourMode();
    }

    backgroundColour = themeColour (25);
    repaint();
}
