/*
 * Lays out one sequencer page: the hexagon on the right, three rows of step controls at upper left
 * and three probability boxes below them, parted by two thin lines. attachParameters binds the
 * children to their parameters, resized places them, and updateColourMode hands the colour mode
 * on. The dividing lines are one path that resized builds; resized and updateColourMode both give
 * it to the backdrop with the current line colour.
 */
#include "gui/sequencers/HexaPanel.h"

#include "gui/controls/ColourChannels.h"

ZelQuin2_HexaPanel::ZelQuin2_HexaPanel (juce::Value& currentStep) : hexagon (currentStep)
{
    setName ("Hexa");
    addAndMakeVisible (backdrop);
    backdrop.toBack();
    backdrop.setInterceptsMouseClicks (false, false);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &stepActionRow, &centerStepActionRow, &stepOctaveRow,
                                                                        &hexagon, &triggerProb, &slurProb, &accentProb })
        addAndMakeVisible (c);
}

void ZelQuin2_HexaPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    triggerProb.box.attachModSlots (state, "hexa_trigprob");
    slurProb.box.attachModSlots (state, "hexa_slurprob");
    accentProb.box.attachModSlots (state, "hexa_accprob");

    // Parameter names count from 1, knobs from 0: the centre knob is hexa_pitch1 and the one
    // marked 3 is hexa_pitch4.
    for (int i = 0; i < HexaSeq_HexaPanel::knobCount; ++i)
        hexagon.knobs[(size_t) i].attachToParameter (state, "hexa_pitch" + juce::String (i + 1));
    // Refreshed by hand, because a knob whose value doesn't change on attaching reports no change.
    hexagon.updatePitchNoteNames();

    stepActionRow.attachParameters (state);
    centerStepActionRow.attachParameters (state);
    stepOctaveRow.attachParameters (state);
}

void ZelQuin2_HexaPanel::resized()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const auto trunc = [] (float v) { return (int) v; };

    // The hexagon takes the full height and at most that much width. A 1000 x 400 page leaves a =
    // 600 for the left part; when the width doesn't exceed the height, a is 0 and the clamps below
    // keep widths from going negative.
    const int m = juce::jmin (W, H);
    hexagon.setBounds (W - m, 0, m, H);
    const int a = W - m;

    const int t = juce::jmin (H, trunc ((float) H * 0.8f));
    backdropPath.clear();
    backdropPath.addLineSegment ({ (float) a, 0.0f, (float) a, (float) H }, 1.0f);
    backdropPath.addLineSegment ({ 0.0f, (float) t, (float) (a - juce::jmin (a, 2)), (float) t }, 1.0f);

    const int L = juce::jmax (0, a - juce::jmin (a, 2));
    const int g = trunc ((float) t * 0.06f);
    const int rowH = juce::jmax (0, t - 2 * g);
    const int w1 = juce::jmin (L, trunc ((float) L * 0.29f));
    const int rest = L - w1;
    const int w3 = juce::jmin (w1, rest);
    const int mid = rest - w3;
    const int gap = juce::jmax (1, trunc ((float) w1 * 0.05f));
    const int k = trunc ((float) mid * 0.05f);
    // In the 1000 x 400 example L is 598, w1 and w3 are 173 and mid is 252, so the rows start at x
    // 8, 185 and 425 and are 165, 228 and 165 wide.
    stepActionRow.setBounds (juce::jmin (w1, gap), g, w1 - juce::jmin (w1, gap), rowH);
    centerStepActionRow.setBounds (w1 + k, g, juce::jmax (0, mid - 2 * k), rowH);
    stepOctaveRow.setBounds (w1 + mid, g, w3 - juce::jmin (gap, w3), rowH);

    const int low = (H - t) - juce::jmin (1, H - t);
    const int lw = juce::jmax (0, a - juce::jmin (a, 2) - 2);
    const int q = trunc ((float) low * 0.07f);
    const int lh = juce::jmax (0, low - 2 * q);
    const int top = juce::jmin (lh, trunc ((float) lh * 0.1f));
    const int sp = trunc ((float) lw * 0.08f);
    const int bw = trunc ((float) lw * 0.16f);
    const int y = t + juce::jmin (1, H - t) + q + top;
    // Centres three boxes and two gaps: with lw = 596, bw = 95 and sp = 47 the first starts at 109
    // and the others follow 142 apart.
    int x = 1 + (lw - 3 * bw - 2 * sp) / 2;
    for (auto* box : { &triggerProb, &slurProb, &accentProb })
    {
        box->setBounds (x, y, juce::jmax (0, bw), lh - top);
        x += juce::jmax (0, bw) + sp;
    }

    backdrop.setFill (lineColour);
    backdrop.setPath (backdropPath);
}

void ZelQuin2_HexaPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZelQuin2_HexaPanel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (ZelQuintara2_GuiBase* child : std::initializer_list<ZelQuintara2_GuiBase*> {
             &hexagon, &stepActionRow, &centerStepActionRow, &stepOctaveRow, &triggerProb, &slurProb, &accentProb })
    {
        // The hexagon's updateColourMode reads its own colourMode, so the mode has to be copied
        // before the call.
        child->colourMode = colourMode;
        child->updateColourMode();
    }

    if (colourMode == 1)
        lineColour = ColourChannels::scaled (backgroundColour, 0.7407407f);
    else if (colourMode == 4)
        lineColour = ColourChannels::scaled ((*theme)[5], 0.6666667f);
    else
        lineColour = ColourChannels::scaled (backgroundColour, 0.5714286f);

    backdrop.setFill (lineColour);
    backdrop.setPath (backdropPath);
    repaint();
}
