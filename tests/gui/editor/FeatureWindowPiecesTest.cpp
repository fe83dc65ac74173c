/*
 * Checks four small editor pieces apart from each other: note names per host, the tooltip line,
 * the snapshot button with its confirm window, and the MIDI trigger note. The note names need no
 * GUI, the tooltip and button tests build bare components, and the last test drives a whole
 * headless editor through its parameters.
 */
#include "EditorTestSupport.h"

#include "gui/editor/HostNoteNames.h"
#include "gui/editor/MidiTrigNoteSetting.h"
#include "gui/editor/SnapButtonBase.h"
#include "gui/editor/TooltipComponent.h"

using zqtest::HeadlessEditor;
using Host = juce::PluginHostType;

TEST (HostNoteNames, OctaveFollowsTheHostsConvention)
{
    struct Case
    {
        Host::HostType host;
        int note;
        const char* name;
    };

    // Note 60 is 5 * 12, so its octave prints as 5, 4 or 3 depending on the host. A negative
    // octave puts its sign before the letter: note 11 by default is octave 0 - 2, written "-B2".
    const Case cases[] = {
        { Host::UnknownHost, 60, "C3" },          { Host::UnknownHost, 0, "-C2" },
        { Host::UnknownHost, 11, "-B2" },         { Host::UnknownHost, 127, "G8" },
        { Host::UnknownHost, 61, "C#3" },         { Host::SteinbergCubase10, 60, "C3" },
        { Host::Reaper, 60, "C4" },               { Host::Reaper, 0, "-C1" },
        { Host::Reaper, 127, "G9" },              { Host::AvidProTools, 60, "C4" },
        { Host::CakewalkSonar8, 60, "C4" },       { Host::CakewalkSonarGeneric, 60, "C4" },
        { Host::CakewalkByBandlab, 71, "B4" },    { Host::FruityLoops, 60, "C5" },
        { Host::FruityLoops, 0, "C0" },           { Host::FruityLoops, 127, "G10" },
        { Host::AbletonLive10, 23, "-B1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (midiNoteNameForHost (c.note, c.host), c.name) << "host " << (int) c.host << " note " << c.note;

    // Tests run in no host: the default convention.
    EXPECT_EQ (midiNoteNameForHost (60), "C3");
}

TEST (TooltipComponent, ShowsTheTipOfTheComponentUnderTheMouse)
{
    // Declared first so that it is destroyed last, after the components that need JUCE's GUI
    // running.
    const juce::ScopedJuceInitialiser_GUI gui;
    TooltipComponent tip;
    EXPECT_EQ (tip.getName(), "tooltip");

    juce::TextButton withTip ("b"), withoutTip ("c");
    withTip.setTooltip ("Changes the sequencer mode");
    juce::Component plain;

    EXPECT_EQ (tip.getTipFor (nullptr), "");
    EXPECT_EQ (tip.getTipFor (&plain), "");
    EXPECT_EQ (tip.getTipFor (&withoutTip), "");
    EXPECT_EQ (tip.getTipFor (&withTip), "Changes the sequencer mode");

    // A modal window in front blocks the controls behind it.
    juce::Component parent, modal;
    parent.setSize (100, 100);
    parent.addAndMakeVisible (withTip);
    parent.addAndMakeVisible (modal);
    // The modal is a sibling of the button, not its parent, so the button counts as blocked.
    modal.enterModalState (false);
    EXPECT_EQ (tip.getTipFor (&withTip), "");
    modal.exitModalState (0);
    EXPECT_EQ (tip.getTipFor (&withTip), "Changes the sequencer mode");

    // Nothing under the mouse (no display here): the line is emptied.
    tip.setText ("old", juce::dontSendNotification);
    tip.refresh();
    EXPECT_EQ (tip.getText(), "");
}

TEST (SnapButtonBase, CopyKeepsOnlyTheIndex)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // Text, parameter id and toggle state are all moved off their defaults, so the copy's empty
    // values show they were not carried over.
    SnapButtonBase source (7);
    source.setButtonText ("8");
    source.parameterId = "snapshot_snap";
    source.setToggleState (true, juce::dontSendNotification);

    const SnapButtonBase copy (source);
    EXPECT_EQ (copy.index, 7);
    EXPECT_EQ (copy.getButtonText(), "");
    EXPECT_EQ (copy.parameterId, "");
    EXPECT_FALSE (copy.getToggleState());
    EXPECT_EQ (copy.snapshotIds.size(), 12);
    EXPECT_EQ (copy.snapshotIds[0], "snap1");
    EXPECT_EQ (copy.snapshotIds[11], "snap12");

    // Snapshots 2 and 6 count from 0, the question's 3 and 7 from 1. The order of the buttons
    // matters: LiveSession::snapshotCopyAnswered clicks them by position.
    SnapButtonBase::ZelConfirmWndw confirm (2, 6, &source, "Copy Snapshot from 3 into 7 ?", {});
    EXPECT_EQ (confirm.getButtons()[0].getButtonText(), "OK");
    EXPECT_EQ (confirm.getButtons()[1].getButtonText(), "Cancel");
}

TEST (MidiTrigNoteSetting, ReadsTheInstancesOwnKey)
{
    // Comes before the editor is made, so that the defaults below do not depend on settings left
    // by an earlier test.
    zqtest::clearSettingsFile();
    HeadlessEditor h;
    EXPECT_FALSE (isMidiTrigNoteLocal (h.editor()));
    EXPECT_EQ (getMidiTrigLocalNote (h.editor()), 63);

    h.setParameter ("miditrig_glblcl", 1);
    h.setParameter ("miditrig_localnote", 100);
    EXPECT_TRUE (isMidiTrigNoteLocal (h.editor()));
    EXPECT_EQ (getMidiTrigLocalNote (h.editor()), 100);

    // The trigger section names that key when it is chosen.
    auto& trig = h.mainPanel().getSeqModePanel()->getTrigSection();
    h.mainPanel().getSeqModePanel()->chooseSection (2);
    // 100 is 8 * 12 + 4, an E, and 8 - 2 gives octave 6 in the default convention.
    EXPECT_EQ (trig.trigNoteLabel.getText(), "Key E6");
}
