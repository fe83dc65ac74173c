/*
 * Tests the octave and scaler panels inside a headless editor. Each test first starts JUCE's GUI
 * support and then builds the fixture, so the message manager outlives the editor when the two are
 * destroyed in reverse order. Parameters go in through the fixture; the results are read from the
 * panels, the preset XML or the processor's state trees. Where a control follows its parameter
 * later, the test pumps the message loop until it has caught up. The layout tests fix one size and
 * compare exact bounds.
 */
#include "OctaveScalerFixture.h"
#include "../../support/XmlNames.h"

#include "gui/theme/LabelLookAndFeels.h"

using namespace zqtest;

TEST (OctaveUnit, ReadoutShowsTheShiftAndPowerHidesIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& oct = *f.octave;
    EXPECT_EQ (oct.knob.knob.getName(), "Oct");
    EXPECT_EQ (oct.knob.knob.getTooltip(), "Shift the octave of incoming midi notes +/- 2.");

    struct Case { float shift; const char* text; };
    // The sign is part of the text for any shift but 0.
    for (const auto& c : { Case { 0, "0 oct" }, Case { 2, "+2 oct" }, Case { -1, "-1 oct" }, Case { 1, "+1 oct" } })
    {
        f.h.setParameter ("fx_oct", c.shift);
        EXPECT_TRUE (pumpUntil ([&] { return oct.knob.knob.getValue() == c.shift; }));
        // The label's own text goes through valueText with the suffix, so the formatted text is
        // compared and not the raw one.
        EXPECT_EQ (ZelCLAF_TextLabel::valueText (oct.readout.getText(), " oct"), c.text);
        // Hosts show the readout's text.
        EXPECT_EQ (f.h.processor().getValueTreeState().getParameter ("fx_oct")->getCurrentValueAsText(), c.text);
    }

    // The read-out is hidden while the knob is only disabled, so the two are checked in different
    // ways.
    oct.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (oct.knob.isEnabled());
    EXPECT_FALSE (oct.readout.isVisible());
    oct.powerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (oct.knob.isEnabled());
    EXPECT_TRUE (oct.readout.isVisible());
}

TEST (OctaveUnit, InitializeGivesAnExpandedUnitWithNoShiftOrModulation)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    // Each value differs from what the reset must give, so no check below can pass on an untouched
    // default.
    for (auto [id, v] : { std::pair { "fx_oct", 2.0f }, { "fx_oct_modsrc1", 3.0f }, { "fx_oct_moddep1", 0.5f },
                          { "fx_oct_modsrc2", 7.0f }, { "fx_oct_moddep2", -0.25f }, { "fx_oct_onoff", 0.0f } })
        f.h.setParameter (id, v);
    f.octave->minimiseButton.setToggleState (true, juce::sendNotificationSync);

    f.octave->resetToDefaults();

    for (auto id : { "fx_oct", "fx_oct_modsrc1", "fx_oct_moddep1", "fx_oct_modsrc2", "fx_oct_moddep2" })
        EXPECT_EQ (f.parameter (id), 0.0f) << id;
    // Reset also turns the power back on, here from 0.
    EXPECT_EQ (f.parameter ("fx_oct_onoff"), 1.0f);
    EXPECT_FALSE (f.octave->isMinimised());
}

TEST (OctaveUnit, PresetXmlHoldsTheModelsValuesThenPowerMinimiseAndName)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    f.h.setParameter ("fx_oct", -1.0f);
    f.h.setParameter ("fx_oct_modsrc2", 5.0f);

    const auto xml = f.octave->createPresetXml ("x");
    // The lines below dereference xml, so a null result has to end the test here.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_Octave");
    // StringArray compares in order, so moving an attribute fails this as much as renaming one.
    // The three after the model's values are power, minimise and name.
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "fx_oct", "fx_oct_modsrc1", "fx_oct_moddep1", "fx_oct_modsrc2",
                                                           "fx_oct_moddep2", "fx_harm_onoff", "minimized", "presetname" }));
    EXPECT_EQ (xml->getDoubleAttribute ("fx_oct"), -1.0);
    EXPECT_EQ (xml->getDoubleAttribute ("fx_oct_modsrc2"), 5.0);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "x");

    juce::ValueTree rack ("MidiFxRack");
    f.octave->appendStateTo (rack);
    ASSERT_EQ (rack.getNumChildren(), 1);
    EXPECT_FALSE (rack.getChild (0).hasProperty ("presetname"));
    // Seven are the eight attributes of the preset without its name, which a rack's saved state
    // does not carry.
    EXPECT_EQ (rack.getChild (0).getNumProperties(), 7);
}

TEST (OctaveUnit, RestoringAPresetBringsBackSlotsThatWereEmpty)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    f.h.setParameter ("fx_oct", 1.0f);
    f.h.setParameter ("fx_oct_modsrc1", 2.0f);
    f.h.setParameter ("fx_oct_moddep1", 0.5f);
    // Taken while slot 1 is in use. fromXml gives text properties, so the restore has to turn them
    // back into numbers.
    const auto preset = juce::ValueTree::fromXml (*f.octave->createPresetXml ("p"));

    // Empties the slot first, so the restore has to bring back both the source and the depth.
    f.octave->resetToDefaults();
    f.octave->restoreState (preset);
    // Only the depth is waited for; the shift and the source are read once it has arrived.
    EXPECT_TRUE (pumpUntil ([&] { return f.parameter ("fx_oct_moddep1") == 0.5f; }));
    EXPECT_EQ (f.parameter ("fx_oct"), 1.0f);
    EXPECT_EQ (f.parameter ("fx_oct_modsrc1"), 2.0f);

    // A tree without the shift leaves it; text that is no finite number too.
    f.octave->restoreState (treeOf ("MidiFX_Octave", { { "fx_oct_moddep1", "nan" } }));
    EXPECT_EQ (f.parameter ("fx_oct"), 1.0f);
    EXPECT_EQ (f.parameter ("fx_oct_moddep1"), 0.5f);
}

TEST (ScalerUnit, RootKnobNamesTheKeyAndShadesTheGrid)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& s = *f.scaler;
    EXPECT_EQ (s.rootLabel.getText(), "C");

    f.h.setParameter ("fx_scale_root", 7.0f);
    // The root counts semitones up from C, so 7 is G. The label follows through the message loop,
    // hence the wait.
    EXPECT_TRUE (pumpUntil ([&] { return s.rootLabel.getText() == "G"; }));
    // The grid keeps its own copy of the root for shading, which must follow the same parameter.
    EXPECT_EQ (s.mapEditor.getRoot(), 7);
    EXPECT_EQ (s.rootKnob.knob.getName(), "Root");
    EXPECT_EQ (s.shiftButton.getButtonText(), "Root\nShift");
}

TEST (ScalerUnit, PowerOffDisablesTheGridKnobAndShift)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& s = *f.scaler;
    s.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (s.mapEditor.isEnabled());
    EXPECT_FALSE (s.rootKnob.isEnabled());
    EXPECT_FALSE (s.shiftButton.isEnabled());
    // The root's name is hidden, not just disabled, as with the octave read-out.
    EXPECT_FALSE (s.rootLabel.isVisible());
}

TEST (ScalerUnit, APresetChangesTheMapButKeepsRootAndShift)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& s = *f.scaler;
    // Root 5 and shift 1 differ from the 2 and 0 in the preset below, so restoring either of them
    // would show.
    f.h.setParameter ("fx_scale_root", 5.0f);
    f.h.setParameter ("fx_scale_rootshft", 1.0f);

    s.restoreState (treeOf ("MidiFX_Scale", { { "fx_scale_root", "2" }, { "fx_scale_rootshft", "0" },
                                              { "fx_scale_table", "SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11" },
                                              { "minimized", "1" } }));
    // The map is read from the processor's scale tree, which shows that the restore reached the
    // stored state and not just the grid.
    EXPECT_EQ (f.scaleMapText(), "SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
    EXPECT_EQ (f.parameter ("fx_scale_root"), 5.0f);
    EXPECT_EQ (f.parameter ("fx_scale_rootshft"), 1.0f);
    EXPECT_TRUE (s.isMinimised());

    // The map text goes into the unit's presets.
    const auto xml = s.createPresetXml ("minor");
    // The same text must come out again, so a map survives a save and a load unchanged.
    EXPECT_EQ (xml->getStringAttribute ("fx_scale_table"), "SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
}

TEST (ScalerUnit, InitializeResetsEverythingAndTheStoredTitle)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& s = *f.scaler;
    s.mapEditor.parseScaleMap ("SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
    // The title lives in two places, the label and the processor's tree. Both are changed here
    // because the reset has to put both back.
    s.setTitleText ("Dorian");
    f.h.processor().getMidiFxTree().setProperty ("midifx_scalelabel", "Dorian", nullptr);
    f.h.setParameter ("fx_scale_root", 3.0f);
    f.h.setParameter ("fx_scale_rootshft", 1.0f);
    f.h.setParameter ("fx_scale_root_modsrc1", 4.0f);
    f.h.setParameter ("fx_scale_onoff", 0.0f);

    s.resetToDefaults();

    // The reset map has each of the twelve entries at its own index.
    EXPECT_EQ (f.scaleMapText(), "SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (s.titleLabel.getText(), "Scale");
    EXPECT_EQ (f.h.processor().getMidiFxTree()["midifx_scalelabel"].toString(), "Scale");
    for (auto id : { "fx_scale_root", "fx_scale_rootshft", "fx_scale_root_modsrc1" })
        EXPECT_EQ (f.parameter (id), 0.0f) << id;
    EXPECT_EQ (f.parameter ("fx_scale_onoff"), 1.0f);
}

TEST (ScalerUnit, LaysOutGridAndControlColumnInsideTheUnit)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& s = *f.scaler;
    s.setSize (300, 200);

    const auto body = s.bodyArea;
    // The margin is 3.8 percent of the height, cut to whole pixels and at least 2. For 200 that is
    // 7.6, so 7, and the map is 200 - 14 = 186 high.
    EXPECT_EQ (s.mapEditor.getHeight(), body.getHeight() - 2 * juce::jmax ((int) (body.getHeight() * 0.038), 2));
    EXPECT_EQ (s.mapEditor.getWidth(), s.mapEditor.getHeight());
    // The casts give the mixed controls one element type, without which the list would not
    // compile.
    for (juce::Component* c : { (juce::Component*) &s.rootKnob, (juce::Component*) &s.shiftButton,
                                (juce::Component*) &s.previousButton, (juce::Component*) &s.nextButton })
    {
        EXPECT_TRUE (body.contains (c->getBounds())) << c->getName();
        // A control may touch the map's right edge but not overlap it.
        EXPECT_GE (c->getX(), s.mapEditor.getRight());
    }
    EXPECT_LT (s.previousButton.getRight(), s.nextButton.getX());

    // Pinned at this size (worked by hand from the layout's rules): the
    // square map on the left, the control column right of it.
    using R = juce::Rectangle<int>;
    EXPECT_EQ (body, R (26, 0, 274, 200));
    // The map ends at 36 + 186 = 222, and the whole control column starts to the right of that.
    EXPECT_EQ (s.mapEditor.getBounds(), R (36, 7, 186, 186));
    EXPECT_EQ (s.previousButton.getBounds(), R (232, 10, 13, 25));
    // The arrows are equal in size with 4 pixels between them: 232 + 13 = 245, then 249.
    EXPECT_EQ (s.nextButton.getBounds(), R (249, 10, 13, 25));
    EXPECT_EQ (s.rootLabel.getBounds(), R (264, 6, 25, 30));
    EXPECT_EQ (s.rootKnob.getBounds(), R (226, 38, 71, 103));
    EXPECT_EQ (s.shiftButton.getBounds(), R (228, 149, 67, 37));
    // The frame runs from 227.46 to 294.54 and keeps 5 pixels above and below. The shift button
    // spans the same width in whole pixels, 228 to 295, while the knob reaches a little past the
    // frame on both sides.
    expectFrameAt (s.framePath, 227.46f, 5.0f, 67.08f, 190.0f);

    // The button alone need not change the size, so resized is called directly to lay out the
    // minimised unit.
    s.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    s.resized();
    EXPECT_TRUE (s.framePath.isEmpty());
}

TEST (OctaveUnit, LayoutPinnedAtOneSize)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& oct = *f.octave;
    oct.setSize (150, 240);

    // Worked by hand from the layout's rules: title strip 31 wide, knob
    // centred in the body, read-out between the knob and the frame's foot.
    using R = juce::Rectangle<int>;
    EXPECT_EQ (oct.bodyArea, R (31, 0, 119, 240));
    // The body runs from 31 to 150 and the knob from 44 to 137, which leaves 13 pixels on each
    // side.
    EXPECT_EQ (oct.knob.getBounds(), R (44, 28, 93, 136));
    // The read-out starts 10 pixels below the knob's foot at 164 and ends at 222, inside the
    // frame.
    EXPECT_EQ (oct.readout.getBounds(), R (45, 174, 91, 48));
    // The frame is inset by 7.14 at the sides of the body and by 8.4 above and below: 38.14 +
    // 104.72 = 142.86, and 8.4 + 223.2 = 231.6.
    expectFrameAt (oct.framePath, 38.14f, 8.4f, 104.72f, 223.2f);

    oct.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    oct.resized();
    // A minimised unit draws no frame, so the path from the full layout must be gone.
    EXPECT_TRUE (oct.framePath.isEmpty());
}
