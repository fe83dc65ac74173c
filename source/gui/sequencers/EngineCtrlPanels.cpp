/*
 * Builds the control panels of the sequencer engines from one shared base. A panel's constructor
 * registers its knobs in a table, and that table then drives binding, recolouring and lookup by
 * caption, while two virtual hooks let a panel add its selectors and buttons. Layout works in
 * shares of the height: rows of knobs are stacked in two columns, and some panels slip a band of
 * selectors between the rows. The panels reuse the same parameter ids for their common knobs, so
 * they are several views of one set of values.
 */
#include "gui/sequencers/EngineCtrlPanels.h"

#include "gui/controls/ColourChannels.h"
#include "gui/sequencers/SeqPanelLayout.h"

namespace
{
using SeqPanelLayout::part;

// The height the knob rows are measured in: a 3.4 % band off the bottom.
int rowUnit (int h)
{
    // Capping the band at h keeps the result at zero or more.
    return h - juce::jmin (part (0.034f, h), h);
}

// The direction selector across the panel's top, inset by a share of the
// width at both sides; returns its height.
int placeDirection (SeqDirButton& direction, int w, int H, float inset, float top, float height)
{
    // The returned height excludes the top offset; callers that need the lower edge ask the
    // selector for its bottom.
    const int dx = part (inset, w), D = juce::jmax (0, part (height, H));
    direction.setBounds (dx, part (top, H), juce::jmax (0, w - 2 * dx), D);
    return D;
}
} // namespace

//==============================================================================
SeqCtrlPanelBase::SeqCtrlPanelBase (const juce::String& name)
{
    setName (name);
}

// knobLook is declared before the knobs, and members are destroyed in reverse order, so the knobs
// are gone before their shared look can be released.
SeqCtrlPanelBase::~SeqCtrlPanelBase() = default;

// Matches the caption exactly, including case. Any other caption, such as "Reset", yields an empty
// string, so a knob that needs its own text must pass it to addKnob.
juce::String SeqCtrlPanelBase::commonTooltip (const juce::String& caption)
{
    if (caption == "Shuffle")
        return "Sets the shuffle amount +/-100%";
    if (caption == "P-Shift")
        return "Shift the pitch values";
    if (caption == "Velo")
        return "Sets the base velocity value";
    if (caption == "Gate")
        return "Sets the gate factor";
    if (caption == "Acc")
        return "Sets the accent level";
    if (caption == "Size")
        return "Sets the step Size";
    return {};
}

// The one way into the table: a knob not added here gets no parameter, colours or caption. The
// table keeps plain pointers, so the knob has to be a member of the panel or live at least as
// long.
void SeqCtrlPanelBase::addKnob (ZelModulatableKnob& knob, const juce::String& caption, const juce::String& tooltip,
                                const juce::String& parameterId, bool stripLayout)
{
    addAndMakeVisible (knob);
    // The caption is drawn by the knob's look, which also reads it for the
    // reset-count face and the bipolar centre snap.
    knob.knob.setName (caption);
    knob.sideSlotLayout = stripLayout ? 1 : 0;
    knob.setKnobMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    if (&knob.knob.getLookAndFeel() != &*knobLook)
        knob.knob.setLookAndFeel (&*knobLook);
    applyKnobColours (knob);
    // A text given by the caller wins over the common one.
    knob.setKnobTooltip (tooltip.isNotEmpty() ? tooltip : commonTooltip (caption));
    knobs.push_back ({ &knob, parameterId });
}

// Used both when a knob is added and on each colour change. The knob keeps its own copy of the
// mode, so that is refreshed along with the colours.
void SeqCtrlPanelBase::applyKnobColours (ZelModulatableKnob& knob)
{
    const auto c = themeColour (13);
    knob.colourMode = colourMode;
    knob.setKnobColour (c);
    knob.knob.setColour (juce::Slider::thumbColourId, c.brighter (0.3f));
    knob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (265));
    knob.setModDepthOutlineColour (themeColour (518));
}

// The order here is the order of binding. Panels call this before adding their own knobs, which
// are therefore bound after these five.
void SeqCtrlPanelBase::addSharedKnobs (bool stripLayout)
{
    addKnob (shuffle, "Shuffle", {}, "seq_shuffle", stripLayout);
    addKnob (velo, "Velo", {}, "seq_velo", stripLayout);
    addKnob (gate, "Gate", {}, "seq_gate", stripLayout);
    addKnob (reset, "Reset", {}, "seq_reset", stripLayout);
    addKnob (pshift, "P-Shift", {}, "seq_pshift", stripLayout);
}

// An empty cell still takes up its place. With top 10, R 20 and gap 2, two rows start at 10 and 32
// and the result is 54, which includes a gap after the last row; a caller who wants that row's
// lower edge subtracts the gap.
int SeqCtrlPanelBase::layoutRows (const Columns& c, int top, int R, int gap, std::initializer_list<KnobRow> rows,
                                  bool firstRowOfPanel)
{
    for (const auto& row : rows)
    {
        if (row.left != nullptr)
            row.left->setBounds (c.left, top, c.width, R);
        if (row.right != nullptr)
            row.right->setBounds (c.right, top, firstRowOfPanel ? c.firstRightWidth : c.width, R);
        // Only the first row may use the different right width. Callers that add rows further down
        // pass false from the start.
        firstRowOfPanel = false;
        top += R + gap;
    }
    return top;
}

// Compares with the name that addKnob gave the inner knob, so renaming that knob later would break
// the lookup.
ZelModulatableKnob* SeqCtrlPanelBase::findKnob (const juce::String& caption) const
{
    for (const auto& k : knobs)
        if (k.knob->knob.getName() == caption)
            return k.knob;
    return nullptr;
}

void SeqCtrlPanelBase::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto& k : knobs)
        k.knob->attachToParameter (state, k.parameterId);

    attachSelectors (state);

    // A slider whose value did not change on binding does not rewrite its text, so each one is
    // refreshed here, once the bindings are in place.
    for (auto& k : knobs)
    {
        k.knob->knob.updateText();
        k.knob->knob.repaint();
    }
}

void SeqCtrlPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

// The constructors here do not call this: addKnob colours each knob as it is added, but selectors
// and buttons get their colours only through the hook below.
void SeqCtrlPanelBase::updateColourMode()
{
    for (auto& k : knobs)
        applyKnobColours (*k.knob);
    updateSelectorColours();
    repaint();
}

// For an odd width the left half is one pixel wider. With w 101 and x0 5, g is 50, so the columns
// start at 5 and 56, width is 41 and firstRightWidth is 40. For an even width the two widths are
// equal.
SeqCtrlPanelBase::Columns SeqCtrlPanelBase::columnsFor (int w, float inset)
{
    const int g = w / 2;
    const int x0 = part (inset, w - g);
    return { x0, (w - g) + x0, juce::jmax (0, w - g - 2 * x0), juce::jmax (0, g - 2 * x0) };
}

//==============================================================================
AcidSeq_CtrlPanel::AcidSeq_CtrlPanel() : SeqCtrlPanelBase ("Acid Ctrl")
{
    addAndMakeVisible (direction);
    addSharedKnobs (true);
    addKnob (start, "Start", "Sets the sequencer start step", "seq_strt", true);
    addKnob (size, "Size", {}, "seq_size", true);
    addKnob (acc, "Acc", {}, "seq_acc", true);
}

// The direction selector is not in the knob table, so it needs this hook to be bound and the next
// one to be coloured.
void AcidSeq_CtrlPanel::attachSelectors (juce::AudioProcessorValueTreeState& state)
{
    direction.attachParameter (state, "seq_dir");
}

void AcidSeq_CtrlPanel::updateSelectorColours()
{
    direction.colourMode = colourMode;
    direction.updateColourMode();
}

// The shares add up to about 1.002 of H: 0.178 for the selector with its offset, four rows of
// 0.168 and four gaps of 0.038. The small excess falls in the band that rowUnit keeps free, so
// there is little room to enlarge any of them.
void AcidSeq_CtrlPanel::resized()
{
    const int w = getWidth(), H = rowUnit (getHeight());
    placeDirection (direction, w, H, 0.05f, 0.023f, 0.155f);

    const int R = juce::jmax (0, part (0.168f, H)), gap = juce::jmax (part (0.038f, H), 1);
    const auto c = columnsFor (w, 0.1f);
    const int top = direction.getBottom() + juce::jmax (gap, part (0.03f, H));
    layoutRows (c, top, R, gap, { { &shuffle, &pshift }, { &start, &size }, { &velo, &gate }, { &acc, &reset } });
}

//==============================================================================
HexaSeq_CtrlPanel::HexaSeq_CtrlPanel() : SeqCtrlPanelBase ("Hexa Ctrl")
{
    addSharedKnobs (false);
    addKnob (acc, "Acc", {}, "seq_acc", false);
}

// There is no direction selector here, so the rows start at a fixed share of H and can be taller
// than in the Acid panel.
void HexaSeq_CtrlPanel::resized()
{
    const int w = getWidth(), H = rowUnit (getHeight());
    const int R = juce::jmax (0, part (0.271f, H)), gap = juce::jmax (part (0.039f, H), 1);
    const auto c = columnsFor (w, 0.19f);
    layoutRows (c, part (0.07f, H), R, gap, { { &shuffle, &pshift }, { &velo, &gate }, { &acc, &reset } });
}

//==============================================================================
GlobalStepCtrlPanel::GlobalStepCtrlPanel (const juce::String& name, const juce::String& stepText)
    : SeqCtrlPanelBase (name)
{
    // Both selectors get the panel's word on their second button; the first keeps the text it came
    // with.
    for (auto* b : { &veloGlobalStep, &gateGlobalStep })
    {
        addAndMakeVisible (*b);
        b->getButton (1).setButtonText (stepText);
    }
}

void GlobalStepCtrlPanel::attachSelectors (juce::AudioProcessorValueTreeState& state)
{
    veloGlobalStep.attachParameter (state, "seqctrl_velo_globalstep");
    gateGlobalStep.attachParameter (state, "seqctrl_gate_globalstep");
}

void GlobalStepCtrlPanel::updateSelectorColours()
{
    for (auto* b : { &veloGlobalStep, &gateGlobalStep })
    {
        b->colourMode = colourMode;
        b->updateColourMode();
    }
}

// Any kind other than 0 or 1 is ignored. The selectors are not wired to this method here, so
// whoever reacts to their change has to call it.
void GlobalStepCtrlPanel::enableGlobalKnob (int kind, bool enabled)
{
    if (kind == 0)
        velo.setEnabled (enabled);
    else if (kind == 1)
        gate.setEnabled (enabled);
}

// Leaves 13.5 % of the band free at the top, capped so the height can't go negative. The velocity
// selector goes in the left column and the gate selector in the right, under the knobs they belong
// to.
void GlobalStepCtrlPanel::layoutSelectorBand (const Columns& c, int top, int B, int selectorWidth)
{
    const int d = juce::jmin (part (0.135f, B), B);
    veloGlobalStep.setBounds (c.left, top + d, selectorWidth, B - d);
    gateGlobalStep.setBounds (c.right, top + d, selectorWidth, B - d);
}

//==============================================================================
M5816Seq_CtrlPanel::M5816Seq_CtrlPanel() : GlobalStepCtrlPanel ("M5816 Ctrl", "Step")
{
    addAndMakeVisible (direction);
    addSharedKnobs (true);
    addKnob (start, "Start", "Sets the start step", "seq_strt", true);
    addKnob (size, "Size", {}, "seq_size", true);
}

void M5816Seq_CtrlPanel::attachSelectors (juce::AudioProcessorValueTreeState& state)
{
    direction.attachParameter (state, "seq_dir");
    // Overriding the hook replaces the parent's version, so it must be called explicitly, or the
    // two Global/Step selectors would stay unbound. The colour hook below does the same.
    GlobalStepCtrlPanel::attachSelectors (state);
}

void M5816Seq_CtrlPanel::updateSelectorColours()
{
    direction.colourMode = colourMode;
    direction.updateColourMode();
    GlobalStepCtrlPanel::updateSelectorColours();
}

void M5816Seq_CtrlPanel::resized()
{
    const int w = getWidth(), H = rowUnit (getHeight());
    const int D = placeDirection (direction, w, H, 0.06f, 0.013f, 0.15f);

    const int R = juce::jmax (0, part (0.16f, H)), gap = juce::jmax (part (0.021f, H), 1);
    const auto c = columnsFor (w, 0.1f);
    const int top = direction.getBottom() + part (0.1f, D) + gap;
    const int next = layoutRows (c, top, R, gap, { { &shuffle, &pshift }, { &start, &size }, { &velo, &gate } });

    // Takes back the gap that layoutRows added and leaves one pixel. If the Velo and Gate row ends
    // at 150 and the gap is 4, next is 154 and the band starts at 151.
    const int bandTop = next - gap + 1, B = juce::jmax (0, part (0.79f, R));
    layoutSelectorBand (c, bandTop, B, c.width - 2 * part (0.1f, c.width));
    // The Reset row ends at about 0.993 of the panel's full height, plus a pixel, so it uses
    // nearly all of the band left free by rowUnit.
    layoutRows (c, bandTop + B + gap, R, gap, { { &reset, nullptr } }, false);
}

//==============================================================================
Step16Seq_CtrlPanel::Step16Seq_CtrlPanel() : GlobalStepCtrlPanel ("Step16 Ctrl", "Step")
{
    addSharedKnobs (false);

    addAndMakeVisible (reverseSkip);
    reverseSkip.setButtonText ({});
    reverseSkip.setLookAndFeel (&*skipLook);
    // A click has to flip the button's own state, as that state is what the attachment ties to the
    // parameter.
    reverseSkip.setClickingTogglesState (true);
    reverseSkip.setTooltip ("Mode2: When the sequencer is reverse direction, step skip will be ignored(triggered as a "
                            "normal step)");
    reverseSkip.setParameterId ("step16_revskip");
}

Step16Seq_CtrlPanel::~Step16Seq_CtrlPanel()
{
    reverseSkipAttachment.reset();
    reverseSkip.setLookAndFeel (nullptr);
}

void Step16Seq_CtrlPanel::attachSelectors (juce::AudioProcessorValueTreeState& state)
{
    GlobalStepCtrlPanel::attachSelectors (state);
    // Dropped before the lookup, so no binding to an earlier state survives when the new one lacks
    // this parameter. In that case the button stays unbound.
    reverseSkipAttachment.reset();
    if (state.getParameter ("step16_revskip") != nullptr)
        reverseSkipAttachment = std::make_unique<PolledButtonAttachment> (
            state, "step16_revskip", reverseSkip);
}

void Step16Seq_CtrlPanel::updateSelectorColours()
{
    GlobalStepCtrlPanel::updateSelectorColours();
    const auto c = themeColour (13);
    reverseSkip.getProperties().set ("bgcolor", ColourChannels::hexText (c));
    // The face when off and the text when on share one colour, so the lit button's text matches
    // its unlit face. The lit face is a fixed grey in all modes.
    reverseSkip.setColour (juce::TextButton::buttonColourId, c.darker (0.12f));
    reverseSkip.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    reverseSkip.setColour (juce::TextButton::textColourOffId, c.brighter (0.2f));
    reverseSkip.setColour (juce::TextButton::textColourOnId, c.darker (0.12f));
}

void Step16Seq_CtrlPanel::resized()
{
    const int w = getWidth(), H = rowUnit (getHeight());
    const int R = juce::jmax (0, part (0.261f, H)), gap = juce::jmax (part (0.023f, H), 1);
    const auto c = columnsFor (w, 0.205f);
    // Without its trailing gap the result is the lower edge of the Velo and Gate row, so the
    // selector band joins it directly.
    const int bandTop = layoutRows (c, part (0.05f, H), R, gap, { { &shuffle, &pshift }, { &velo, &gate } }) - gap;
    const int B = juce::jmax (0, part (0.5f, R));
    layoutSelectorBand (c, bandTop, B, c.width);

    const int top = bandTop + B + gap;
    layoutRows (c, top, R, gap, { { &reset, nullptr } }, false);
    const int t = part (0.1f, R);
    // Fills the right cell that the Reset row left empty, inset by a pixel at each side and a
    // tenth of the row at top and bottom. A column 40 wide gives a button 38 wide.
    reverseSkip.setBounds (c.right + 1, top + t, juce::jmax (0, c.width - 2), juce::jmax (0, R - 2 * t));
}

//==============================================================================
EuclidSeq_CtrlPanel::EuclidSeq_CtrlPanel() : GlobalStepCtrlPanel ("Euclid Ctrl", "Track")
{
    addSharedKnobs (false);
}

void EuclidSeq_CtrlPanel::resized()
{
    const int w = getWidth(), H = rowUnit (getHeight());
    const int R = juce::jmax (0, part (0.265f, H)), gap = juce::jmax (part (0.025f, H), 1);
    // Here P-Shift is as wide as the other knobs.
    auto c = columnsFor (w, 0.2f);
    // Has to come before layoutRows, which takes the first row's right width from here. It matters
    // for odd panel widths, where the two widths differ by a pixel.
    c.firstRightWidth = c.width;

    const int bandTop = layoutRows (c, part (0.025f, H), R, gap, { { &shuffle, &pshift }, { &velo, &gate } }) - gap;
    const int B = juce::jmax (0, part (0.55f, R));
    layoutSelectorBand (c, bandTop, B, c.width);
    layoutRows (c, bandTop + B + gap, R, gap, { { &reset, nullptr } }, false);
}
