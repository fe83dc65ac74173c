/*
 * Builds the strips of a controller page and ties each one to its parameters. A strip derives its
 * IDs from its index, and attaching and restoring look them up by position in paramIds, so the
 * index has to be set first. The page passes index, bounds and colour mode down to its four
 * strips, while attaching, resetting and restoring are called on the strips themselves.
 */
#include "gui/midifx/CcControllerStrips.h"

#include "core/NumberText.h"
#include "gui/midifx/UnitColours.h"
#include "gui/midifx/UnitStateReading.h"

using UnitColours::darken;
using UnitColours::lighten;

CcCtrlUnit::CcCtrlUnit (int index) : MidiCtrlUnit (juce::String (index + 1))
{
    knob.setKnobTooltip ("Sets the target cc control value");

    addAndMakeVisible (targetBox);
    targetBox.setName ("CC");
    targetBox.setLookAndFeel (&*menuLook);
    targetBox.setEditableText (false);
    targetBox.setJustificationType (juce::Justification::centredLeft);
    targetBox.setTooltip ("Sets the target CC number");
    applyTargetColours();

    targetBox.addItem ("----------", 1);
    for (int m = 0; m < 128; m += 16)
    {
        juce::PopupMenu group;
        // IDs start at 2 because 1 is the "----------" entry and JUCE keeps 0 for no selection: CC
        // 0 gets 2, CC 127 gets 129. targetItemIdAt relies on this numbering.
        for (int k = m; k < m + 16; ++k)
            group.addItem (k + 2, "CC " + juce::String (k));
        targetBox.getRootMenu()->addSubMenu ("CC " + juce::String (m) + " - " + juce::String (m + 15), group);
    }

    setUnitIndex (index);
}

CcCtrlUnit::~CcCtrlUnit()
{
    targetAttachment.reset();
    targetBox.setLookAndFeel (nullptr);
}

// The order of the IDs is fixed: 0 is the value, 1 to 4 the modulation slots, 5 and 6 the maximum
// and minimum, 7 the target. An existing target attachment keeps its old ID until attachParameters
// runs again.
void CcCtrlUnit::setUnitIndex (int index)
{
    unitIndex = index;
    const auto n = juce::String (index + 1);
    knob.knob.setName (n);

    const auto value = "fx_ccctrl_val" + n;
    paramIds = { value, value + "_moddep1", value + "_moddep2", value + "_modsrc1", value + "_modsrc2",
                 value + "max", value + "min", "fx_ccctrl_target" + n };
}

// Position 0 gives ID 1, position 1 gives 2 (CC 0) and position 128 gives 129 (CC 127); -1 or 129
// gives 0.
int CcCtrlUnit::targetItemIdAt (int position) noexcept
{
    return juce::isPositiveAndNotGreaterThan (position, 128) ? position + 1 : 0;
}

void CcCtrlUnit::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    MidiCtrlUnit::attachParameters (state, paramIds[0]);
    // The old attachment is released first, so that two never serve the list at once.
    targetAttachment.reset();
    targetAttachment = std::make_unique<PolledComboBoxAttachment> (state, paramIds[7],
                                                                                                 targetBox);
}

void CcCtrlUnit::resetToDefaults()
{
    targetBox.setSelectedId (1, juce::sendNotificationSync);
    MidiCtrlUnit::resetToDefaults();
}

void CcCtrlUnit::restoreState (const juce::ValueTree& tree)
{
    MidiCtrlUnit::restoreState (tree);

    // A tree without this property leaves the selection alone; a position outside 0 to 128 asks
    // for ID 0, which clears it.
    if (tree.hasProperty (paramIds[7]))
    {
        // Text that is no number reads as 0, "----------".
        const int id = targetItemIdAt (NumberText::leadingInt (tree[paramIds[7]].toString()));
        targetBox.setSelectedId (id, juce::sendNotificationSync);
    }
}

void CcCtrlUnit::resized()
{
    const int w = getWidth(), h = getHeight();
    auto part = [] (int size, float factor) { return (int) ((float) size * factor); };

    // Shares out the height from the top. At 200 the knob takes 114 and the list row 28, its first
    // pixel blank; each box then gets 24 below a gap of 5, so the last one ends at 200.
    const int T = juce::jmin (h, part (h, 0.57f));
    knob.setBounds (0, 0, w, T);
    const int R = h - T;

    const int E = juce::jmin (R, part (R, 0.333333f));
    const int d = juce::jmin (1, E);
    targetBox.setBounds (0, T + d, w, E - d);
    const int R2 = R - E;

    const int G = juce::jmax (1, part (R2, 0.09f));
    const int H1 = juce::jmin (R2, part (R2, 0.5f));
    boxes[0].setBounds (0, T + E + G, w, juce::jmax (0, H1 - G));
    boxes[1].setBounds (0, T + E + H1 + G, w, juce::jmax (0, R2 - H1 - G));
}

void CcCtrlUnit::applyTargetColours()
{
    const auto light = themeColour (530);
    const bool greyModes = colourMode == 5 || colourMode == 8 || colourMode == 9 || colourMode == 10;

    targetBox.setColour (juce::ComboBox::backgroundColourId, greyModes ? juce::Colour (0xffcccccc) : lighten (light, 0.4f));
    targetBox.setColour (juce::ComboBox::textColourId, darken (light, 0.6666667f));
    targetBox.setColour (juce::ComboBox::outlineColourId, lighten (light, 0.5263158f));
}

void CcCtrlUnit::updateColourMode()
{
    applyTargetColours();
    MidiCtrlUnit::updateColourMode();
}

//==============================================================================
CcPageUnit::CcPageUnit (int page)
{
    for (size_t i = 0; i < ctrlUnits.size(); ++i)
    {
        ctrlUnits[i] = std::make_unique<CcCtrlUnit> (4 * page + (int) i);
        addAndMakeVisible (*ctrlUnits[i]);
    }

    setPageIndex (page);
}

void CcPageUnit::setPageIndex (int page)
{
    // Page 1 gives its strips the indices 4 to 7, that is controllers 5 to 8.
    pageIndex = page;

    for (size_t i = 0; i < ctrlUnits.size(); ++i)
        ctrlUnits[i]->setUnitIndex (4 * page + (int) i);
}

void CcPageUnit::resized()
{
    const int W = getWidth(), H = getHeight();
    const int w = W >= 3 ? W - 2 : 0, h = H >= 3 ? H - 2 : 0;
    // At width 202 the inner width is 200: the gap is 4, a strip 45, and the 8 pixels left over
    // are halved, so the strips start at 5, 54, 103 and 152.
    const int g = juce::jmax (1, (int) ((float) w * 0.021f));
    const int u = (int) ((float) w * 0.228f);
    const int x = (int) ((double) (w - 4 * u - 3 * g) * 0.5) + 1;

    for (size_t i = 0; i < ctrlUnits.size(); ++i)
        ctrlUnits[i]->setBounds (x + (int) i * (juce::jmax (0, u) + g), 1, juce::jmax (0, u), h);
}

void CcPageUnit::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (530));
}

void CcPageUnit::updateColourMode()
{
    for (auto& strip : ctrlUnits)
    {
        // The strip picks its colours from its own colourMode, so the mode must be copied before
        // the update.
        strip->colourMode = colourMode;
        strip->updateColourMode();
    }

    repaint();
}
