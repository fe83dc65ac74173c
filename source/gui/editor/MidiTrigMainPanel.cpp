/*
 * Builds the section that switches the MIDI trigger on, locks it, picks one of three modes and
 * shows the trigger note in use. The constructor sets up the controls and listens to the shared
 * map settings, while attachParameters separately binds the power, lock and mode controls to
 * plugin parameters. refreshTrigNote chooses between this instance's local note and the global
 * "midimap_trig" setting, and needs the editor to know which applies. Looks and attachments are
 * released by hand in the destructor.
 */
#include "gui/editor/MidiTrigMainPanel.h"

#include "core/NumberText.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/editor/MidiTrigNoteSetting.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"

namespace
{
constexpr juce::uint32 textArgb = 0xffc0c0c0;
constexpr int refreshDelayMs = 1000;
} // namespace

MidiTrigModeButton::MidiTrigModeButton() : ZelRadioSelector ("Midi Trig Mode")
{
    // One entry per mode, joining the buttons into a single strip. The loop runs to numModes, so a
    // further mode needs its own entry here.
    const int edges[] = { juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                          juce::Button::ConnectedOnLeft };

    for (int i = 0; i < numModes; ++i)
    {
        auto& b = addTextButton ("Mode" + juce::String (i + 1));
        b.setConnectedEdges (edges[i]);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (textArgb));
    }
}

// Gives each button 31% of the inner width and centres the group inside a one-pixel border. For a
// width of 102: iw = 100, bw = 31, and the 7 left over put the first button at 1 + 3 = 4.
void MidiTrigModeButton::resized()
{
    const int iw = juce::jmax (0, getWidth() - 2);
    const int bw = (int) (0.31f * (float) iw);
    const int x = 1 + (int) (0.5f * (float) (iw - 3 * bw));

    for (int i = 0; i < numModes; ++i)
        getButton (i).setBounds (x + i * bw, 1, bw, juce::jmax (0, getHeight() - 2));
}

//==============================================================================
ZelQuin2_MidiTrigMainPanel::ZelQuin2_MidiTrigMainPanel (juce::ValueTree midiMapSettings,
                                                        ZelQuin2_SeqModeMainPanel* ownerPanel)
    : midiMap (midiMapSettings), owner (ownerPanel)
{
    setName ("Midi Trigger");

    const char* texts[] = { "Mode1: The Trig note will start/stop the sequence",
                            "Mode2: When the trig note is held down, the sequence will play",
                            "Mode3: Each trig note increases the clock by one increment" };

    for (int i = 0; i < 3; ++i)
    {
        descriptions[(size_t) i].setText (texts[i], juce::dontSendNotification);
        descriptions[(size_t) i].setLookAndFeel (&*descriptionLook);
        descriptions[(size_t) i].setJustificationType (juce::Justification::centredLeft);
    }

    title.setJustificationType (juce::Justification::centredLeft);
    caption.setJustificationType (juce::Justification::centred);
    trigNoteLabel.setJustificationType (juce::Justification::centred);

    for (auto* label : { &title, &caption, &trigNoteLabel })
        label->setLookAndFeel (&*labelLook);

    for (auto* label : { &title, &caption, &trigNoteLabel, &descriptions[0], &descriptions[1], &descriptions[2] })
    {
        addAndMakeVisible (*label);
        label->setColour (juce::Label::backgroundColourId, themeColour (13));
        label->setColour (juce::Label::textColourId, juce::Colour (textArgb));
    }

    powerButton.setButtonText ("Power");
    powerButton.setLookAndFeel (&*powerLook);
    lockButton.setLookAndFeel (&*lockLook);
    lockButton.setTooltip ("When locked parameters of Midi trigger will not be affected by a preset change");
    lockButton.getProperties().set ("reduce", 0.1);

    // The cast gives both list elements the same pointer type, without which the braced list would
    // not compile.
    for (juce::TextButton* b : { static_cast<juce::TextButton*> (&powerButton), &lockButton })
    {
        addAndMakeVisible (*b);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (textArgb));
        b->setColour (juce::TextButton::buttonColourId, themeColour (13));
        // Only slightly brighter than the background, so a button that is off looks dimmed.
        b->setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.2f));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (textArgb));
    }

    addAndMakeVisible (modeSelector);
    midiMap.addListener (this);

    // The delayed call is not cancelled when the panel is destroyed, so it holds a SafePointer,
    // which turns null then. The panel has no parent yet while its constructor runs, so an editor
    // could not be found through it here.
    juce::Component::SafePointer<ZelQuin2_MidiTrigMainPanel> self (this);
    juce::Timer::callAfterDelay (refreshDelayMs, [self]
    {
        if (self != nullptr)
            self->refreshTrigNote();
    });
}

ZelQuin2_MidiTrigMainPanel::~ZelQuin2_MidiTrigMainPanel()
{
    // Must be called on the same ValueTree object that addListener was called on, since JUCE keeps
    // listeners per object.
    midiMap.removeListener (this);
    powerAttachment.reset();
    lockAttachment.reset();

    // Labels and buttons drop their looks before any member is destroyed, so no look goes away
    // while a component still uses it.
    for (auto& d : descriptions)
        d.setLookAndFeel (nullptr);
    for (auto* label : { &title, &caption, &trigNoteLabel })
        label->setLookAndFeel (nullptr);
    powerButton.setLookAndFeel (nullptr);
    lockButton.setLookAndFeel (nullptr);
}

// Can be called again: the old attachments are released before new ones are made, so a button is
// never bound twice at once.
void ZelQuin2_MidiTrigMainPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    powerAttachment.reset();
    lockAttachment.reset();
    powerAttachment = std::make_unique<PolledButtonAttachment> (state, "miditrig_onoff",
                                                                                              powerButton);
    lockAttachment = std::make_unique<PolledButtonAttachment> (state, "miditrig_lock",
                                                                                             lockButton);
    powerButton.setParameterId ("miditrig_onoff");
    modeSelector.attachParameter (state, "miditrig_mode");
}

// Shows the local note if the editor reports local mode, otherwise the global key. When no editor
// is found the mode cannot be asked, and the global key is used.
void ZelQuin2_MidiTrigMainPanel::refreshTrigNote()
{
    // A hidden section has no parent: its owner still finds the editor.
    auto* editor = findParentEditor (owner != nullptr ? static_cast<const juce::Component*> (owner) : this);

    if (editor != nullptr && isMidiTrigNoteLocal (*editor))
    {
        trigNoteLabel.setText (midiNoteNameForHost (getMidiTrigLocalNote (*editor)), juce::dontSendNotification);
        return;
    }

    // A missing setting reads as 129 and "no key" is stored as 128; both fall outside 0 to 127 and
    // show "--".
    const int note = NumberText::leadingInt (midiMap.getProperty ("midimap_trig", 129).toString());
    trigNoteLabel.setText (juce::isPositiveAndBelow (note, 128) ? midiNoteNameForHost (note) : juce::String ("--"),
                           juce::dontSendNotification);
}

// Splits the panel into a left part with the switches above the mode selector, and a right part of
// 78% with the note column and the three descriptions. For W = 907 and H = 100: m = 3, w0 = 905, L
// = 705, and the right part starts at xR = 201.
void ZelQuin2_MidiTrigMainPanel::resized()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, (int) (0.03f * (float) H));
    const int w0 = W - 2, h0 = H - 2 * m;
    const int L = (int) (0.78f * (float) w0);
    const int xR = 1 + w0 - L;
    const int T = (int) (0.38f * (float) h0);
    const int Tb = T - (int) (0.1f * (float) T);

    // The title starts at X with a square button on each side, half a button width away. In the
    // same example Tb = 32, X = 63 and K2 = 90, so power spans 15 to 47, the title 63 to 153 and
    // the lock 169 to 201.
    const int K = (w0 - L) - (int) (0.25f * (float) (w0 - L));
    const int K2 = K - (int) (0.4f * (float) K);
    const int X = (int) (0.07f * (float) W);
    powerButton.setBounds (X - (int) (1.5f * (float) Tb), m, Tb, Tb);
    title.setBounds (X, m, juce::jmax (0, K2), juce::jmax (0, Tb));
    lockButton.setBounds (X + K2 + (int) (0.5f * (float) Tb), m, Tb, Tb);

    // The selector's block is measured up from the bottom margin, then inset by d above and below:
    // M = 54, M2 = 52 and d = 5 put it at y = 48 with height 42.
    const int M = (int) (0.92f * (float) (h0 - T));
    const int M2 = M - (int) (0.038f * (float) M);
    const int d = (int) (0.1f * (float) M2);
    modeSelector.setBounds (2, m + h0 - M + d, juce::jmax (0, w0 - L - 2), juce::jmax (0, M2 - 2 * d));

    const int Lc = (int) (0.2f * (float) L);
    caption.setBounds (xR, m, Lc, juce::jmax (0, Tb));
    const int e = (int) (0.1f * (float) (h0 - T));
    trigNoteLabel.setBounds (xR, m + T + e, Lc, juce::jmax (0, (h0 - T) - 2 * e));

    // The descriptions take the width right of the note column, and their three rows are centred
    // in height. With h0 = 94: lh = 28, g = 2, y0 = 6, so the rows start at 6, 36 and 66.
    const int R = L - Lc;
    const int f = (int) (0.035f * (float) R);
    const int lh = (int) (0.3f * (float) h0), g = (int) (0.03f * (float) h0);
    const int y0 = m + (int) (0.5f * (float) (h0 - 3 * lh - 2 * g));

    for (int i = 0; i < 3; ++i)
        descriptions[(size_t) i].setBounds (xR + Lc + f, y0 + i * (lh + g), juce::jmax (0, R - f), juce::jmax (0, lh));
}

// Reapplies just the colours that come from themeColour; the fixed text colour set in the
// constructor stays valid in each mode.
void ZelQuin2_MidiTrigMainPanel::updateColourMode()
{
    // The selector has its own colourMode, which has to be copied before its update is called.
    modeSelector.colourMode = colourMode;
    modeSelector.updateColourMode();

    for (juce::TextButton* b : { static_cast<juce::TextButton*> (&powerButton), &lockButton })
    {
        b->setColour (juce::TextButton::buttonColourId, themeColour (13));
        b->setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.2f));
    }

    for (auto* label : { &title, &caption, &trigNoteLabel, &descriptions[0], &descriptions[1], &descriptions[2] })
        label->setColour (juce::Label::backgroundColourId, themeColour (13));

    repaint();
}
