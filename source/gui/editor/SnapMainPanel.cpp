/*
 * Draws and wires a snapshot strip: a row of joined buttons that select one snapshot, a toggle
 * with a label naming the keys mapped to the snapshots, and the chainer beside them. The
 * constructors set looks, colours and listeners; attachParameters then ties the controls to the
 * processor state and has to run before they follow parameters. The label text comes from the MIDI
 * map tree, whose property changes re-run the text update, while its visibility follows the
 * toggle. Layout is integer arithmetic on fractions of the size, with each part clamped so that a
 * tiny panel gives empty rectangles rather than negative ones.
 */
#include "gui/editor/SnapMainPanel.h"

#include "core/NumberText.h"
#include "gui/editor/HostNoteNames.h"

namespace
{
constexpr juce::uint32 textArgb = 0xffc0c0c0;
}

SnapshotButton::SnapshotButton() : ZelRadioSelector ("Snapshot")
{
    // The vector reaches its full size before the second loop registers any button. A push_back
    // that reallocated later would move the buttons to new addresses.
    buttons.reserve (SnapButtonBase::numSnapshots);

    for (int i = 0; i < SnapButtonBase::numSnapshots; ++i)
        buttons.push_back (SnapButtonBase (i));

    for (auto& b : buttons)
    {
        addSelectorButton (b);
        b.setLookAndFeel (&*selectorLook);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
        b.setColour (juce::TextButton::buttonColourId, themeColour (13));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.setTooltip ("Select the snapshot, drag & drop one of snap button to other button for copy and paste");
        b.setButtonText (juce::String (b.index + 1));

        // Inner buttons join on both sides and the two end buttons on one: index 0 gets only
        // ConnectedOnRight, the last index only ConnectedOnLeft.
        const bool first = b.index == 0, last = b.index == SnapButtonBase::numSnapshots - 1;
        b.setConnectedEdges ((first ? 0 : juce::Button::ConnectedOnLeft) | (last ? 0 : juce::Button::ConnectedOnRight));
    }
}

SnapshotButton::~SnapshotButton()
{
    // JUCE expects a look-and-feel to outlive every component that still points to it, so the
    // pointers are cleared before the buttons and the shared look go away.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void SnapshotButton::setButtonLearnId (juce::Button& button, const juce::String& parameterId)
{
    // A button of another type is skipped, because only SnapButtonBase has a field for the
    // parameter id.
    if (auto* snap = dynamic_cast<SnapButtonBase*> (&button))
        snap->parameterId = parameterId;
}

void SnapshotButton::resized()
{
    layoutChildren();
}

void SnapshotButton::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int Wr = juce::jmax (0, getWidth() - 2), Hb = juce::jmax (0, getHeight() - 2);
    // The width is cut to whole pixels and the leftover is split on both sides. With twelve
    // buttons and a width of 402, Wr is 400, bw is 32, the row takes 384 and starts at x = 1 + 16
    // / 2 = 9.
    const int bw = (int) ((float) Wr * 0.082f);
    const int x0 = 1 + (Wr - SnapButtonBase::numSnapshots * bw) / 2;

    for (auto& b : buttons)
        b.setBounds (x0 + b.index * bw, 1, bw, Hb);
}

//==============================================================================
ZelQuin2_SnapMainPanel::ZelQuin2_SnapMainPanel (juce::Value chainerPosition, juce::ValueTree midiMapSettings)
    : chainer (chainerPosition), midiMap (midiMapSettings)
{
    setName ("Snap");
    addAndMakeVisible (snapshotButtons);

    for (auto* label : { &titleLabel, &mappedNoteLabel })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (&*labelLook);
        label->setColour (juce::Label::backgroundColourId, themeColour (13));
        label->setColour (juce::Label::textColourId, juce::Colour (textArgb));
    }

    titleLabel.setText ("Pattern Snapshot", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    mappedNoteLabel.setText ("--------", juce::dontSendNotification);
    mappedNoteLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (midiCtrlButton);
    midiCtrlButton.setLookAndFeel (&*midiCtrlLook);
    midiCtrlButton.setClickingTogglesState (true);
    midiCtrlButton.setTooltip ("Set the midi control on/off,  you can select the snapshot via mapped midi note input");
    midiCtrlButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (textArgb));
    midiCtrlButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.2f));
    midiCtrlButton.setColour (juce::TextButton::textColourOnId, juce::Colour (textArgb));
    midiCtrlButton.onClick = [this] { mappedNoteLabel.setVisible (midiCtrlButton.getToggleState()); };

    addAndMakeVisible (chainer);
    // The listener reports later changes only, so the label is filled once by hand right after it.
    // midiMap shares its data with the tree passed in, so edits made through other handles to that
    // tree arrive here too.
    midiMap.addListener (this);
    updateMappedNoteLabel();
}

ZelQuin2_SnapMainPanel::~ZelQuin2_SnapMainPanel()
{
    // The attachment refers to midiCtrlButton and goes first; the listener goes next, so no tree
    // change can reach a half-destroyed panel.
    midiCtrlAttachment.reset();
    midiMap.removeListener (this);
    midiCtrlButton.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
    mappedNoteLabel.setLookAndFeel (nullptr);
}

void ZelQuin2_SnapMainPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    snapshotButtons.attachParameter (state, "snapshot_snap");
    chainer.attachParameters (state);
    // Without this reset the old attachment would still be alive while the new one is constructed,
    // and both would drive the same button.
    midiCtrlAttachment.reset();
    midiCtrlAttachment = std::make_unique<PolledButtonAttachment> (
        state, "snapshot_snapmidi", midiCtrlButton);
    // onClick covers clicks only, so the label is matched to the toggle's state once after
    // attaching.
    mappedNoteLabel.setVisible (midiCtrlButton.getToggleState());
}

juce::String ZelQuin2_SnapMainPanel::mappedNoteText (const juce::var& firstKey)
{
    const int n = NumberText::leadingInt (firstKey.toString());

    // 128 is the map window's "no key"; a hand-edited file may hold anything.
    if (! juce::isPositiveAndBelow (n, 128))
        return "--------";

    // The range covers twelve keys with both ends counted, one per snapshot: 36 gives the names of
    // 36 and 47. Near the top the last key is held at 127, so 120 gives 120 to 127 instead of 131.
    return midiNoteNameForHost (n) + " to " + midiNoteNameForHost (juce::jlimit (0, 127, n + 11));
}

void ZelQuin2_SnapMainPanel::updateMappedNoteLabel()
{
    // A tree without the property yields 129, which is outside 0 to 127 and so shows the dashes.
    mappedNoteLabel.setText (mappedNoteText (midiMap.getProperty ("midimap_snap", 129)), juce::dontSendNotification);
}

void ZelQuin2_SnapMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // The chainer takes about 65% of the inner width and the left column gets the rest, rounding
    // included. At 505 by 110, m is 3, Wi 503, Hi 104, C 326 and L 177.
    const int m = juce::jmax (1, (int) (0.03f * (float) H));
    const int Wi = juce::jmax (0, W - 2), Hi = juce::jmax (0, H - 2 * m);
    const int C = juce::jmin (Wi, (int) (0.65f * (float) Wi));
    const int L = Wi - C;

    // The top 40% holds the title row, less a tenth as a gap; the snapshot row sits in the lower
    // part, also trimmed at its bottom. With Hi = 104, R is 41, Rt 37, Hr 63 and B 57, so the
    // snapshot row starts at y = 50 and is 55 high.
    const int R = juce::jmin (Hi, (int) (0.4f * (float) Hi));
    const int Rt = R - juce::jmin (R, (int) (0.1f * (float) R));
    const int Hr = Hi - R;
    const int B = juce::jmin (Hr, (int) (0.92f * (float) Hr));
    snapshotButtons.setBounds (1, m + R + Hr - B, L, B - juce::jmin (B, (int) (0.05f * (float) B)));

    const int a = juce::jmin (L, (int) (0.04f * (float) L));
    const int T = L - a;
    const int s = juce::jmin (T, (int) (0.5f * (float) T));
    titleLabel.setBounds (1 + a, m, T - s, Rt);

    const int x0 = 1 + a + T - s;
    const int c = juce::jmin (s, (int) (0.1f * (float) s));
    // The toggle is a square of the row height unless the space left is narrower.
    const int b = juce::jmin (s - c, Rt);
    midiCtrlButton.setBounds (x0 + c, m, b, Rt);
    const int r = s - c - b;
    const int g = juce::jmin (r, (int) (0.13f * (float) r));
    const int lw = juce::jmin (r - g, (int) (0.93f * (float) (r - g)));
    // g stays free on the right and the label is pushed against it. With s = 85, c = 8 and b = 37,
    // r is 40, g is 5 and lw is 32, leaving 3 pixels between toggle and label.
    mappedNoteLabel.setBounds (x0 + c + b + (r - g - lw), m, lw, Rt);

    const int cw = juce::jmax (0, C - 2);
    const int j = juce::jmax (1, (int) (0.015f * (float) cw));
    chainer.setBounds (2 + L + j, m + 1, juce::jmax (0, cw - j), juce::jmax (0, Hi - 2));
}

void ZelQuin2_SnapMainPanel::updateColourMode()
{
    for (auto* label : { &titleLabel, &mappedNoteLabel })
        label->setColour (juce::Label::backgroundColourId, themeColour (13));

    midiCtrlButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.21f));

    for (auto* c : { static_cast<ZelQuintara2_GuiBase*> (&snapshotButtons), static_cast<ZelQuintara2_GuiBase*> (&chainer) })
    {
        // Each child keeps its own copy of colourMode, so the copy is written before the child is
        // asked to recolour itself.
        c->colourMode = colourMode;
        c->updateColourMode();
    }

    for (auto* label : { &titleLabel, &mappedNoteLabel })
        label->setColour (juce::Label::textColourId, juce::Colour (0xff959595));

    repaint();
}
