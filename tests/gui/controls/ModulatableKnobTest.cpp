/*
 * Puts a knob with two modulation slots into an editor and checks that parameters, colours,
 * suffixes and component properties stay in step, whichever way a change comes in: the source
 * menu, a dropped handle, a drag, a host change or a stored record. A slot's source and depth
 * parameters show up on its depth knob and on the main knob, which takes a colour and a curved
 * depth from each slot. A depth needs a source: sent by target to an empty slot it is ignored, and
 * clearing a source clears it. Two short tests at the end cover tempo texts and a draggable
 * handle.
 */
#include "ControlsTestSupport.h"

#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/TempoSyncRateText.h"

using namespace zqtest;

namespace
{
// Attaches one knob to "seq_shuffle" for each test. The slot parameters carry that id as a prefix:
// slots[0] belongs to seq_shuffle_modsrc1 and seq_shuffle_moddep1, slots[1] to the pair ending in
// 2. Indices in the code count from 0, the ids from 1.
struct ModKnob : EditorFixture
{
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor->addAndMakeVisible (knob);
        knob.setBounds (20, 20, 40, 100);
        knob.attachToParameter (state(), "seq_shuffle");
    }

    void TearDown() override
    {
        // The knob is a member and outlives TearDown, so it leaves the editor, which does not own
        // it, before the base is torn down.
        editor->removeChildComponent (&knob);
        EditorFixture::TearDown();
    }

    void openSourceMenu (int slot)
    {
        auto& depth = knob.slots[slot].depthKnob;
        depth.mouseDown (mouseAt (depth, { 3.0f, 3.0f }, rightButton));
    }

    // The entries the tests expect: mod unit n has 481 + n, so unit 3 has 484, and the macros
    // checked here share 506.
    juce::Colour theme (int entry) const { return (*colours)[entry]; }

    ZelModulatableKnob knob;
    MenuCapture menus;
    juce::SharedResourcePointer<ColourTheme> colours;
};
} // namespace

// Menu ids are the source number plus one, because a popup menu returns 0 when nothing was chosen.
// Id 1 is Clear (source 0), ids 2 to 5 are the four mod units and ids 6 to 13 the eight macros. So
// id 4 stores 3.0, and id 10 stores 9.0, which is macro 9 - 4 = 5.
TEST_F (ModKnob, TheSourceMenuAssignsColoursAndClears)
{
    openSourceMenu (0);
    ASSERT_TRUE (menus.opened());
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 13u);
    EXPECT_EQ (items[0].text, "Clear");
    EXPECT_EQ (items[3].text, "Mod Unit 3");
    EXPECT_EQ (items[3].id, 4);
    EXPECT_EQ (items[12].text, "Macro 8");
    EXPECT_EQ (items[12].id, 13);
    const int slotWidth = knob.slots[0].getWidth();
    EXPECT_EQ (menus.options.getMinimumWidth(), 3 * slotWidth);
    EXPECT_EQ (menus.options.getStandardItemHeight(), slotWidth);
    EXPECT_EQ (menus.options.getMaximumNumColumns(), 8);
    EXPECT_EQ (menus.options.getTargetComponent(), &knob.slots[0].depthKnob);

    menus.choose (4);
    EXPECT_EQ (param ("seq_shuffle_modsrc1"), 3.0f);
    const auto& depth = knob.slots[0].depthKnob;
    EXPECT_EQ (depth.findColour (juce::Slider::trackColourId), theme (484));
    EXPECT_EQ (depth.getTextValueSuffix(), "3");
    EXPECT_EQ (knob.knob.findColour (juce::Slider::textBoxHighlightColourId), theme (484));

    // Slot 2 tells the knob through the track colour; a macro keeps its colour unlightened.
    openSourceMenu (1);
    menus.choose (10);
    EXPECT_EQ (param ("seq_shuffle_modsrc2"), 9.0f);
    EXPECT_EQ (knob.knob.findColour (juce::Slider::trackColourId), theme (506));
    EXPECT_EQ (knob.slots[1].depthKnob.findColour (juce::Slider::textBoxTextColourId), theme (506));
    EXPECT_EQ (knob.slots[1].depthKnob.getTextValueSuffix(), "5");

    // "Clear" empties the source and its depth, and the colour turns transparent.
    knob.slots[0].depthKnob.setValue (0.4, juce::sendNotificationSync);
    // The synchronous notification has already written the depth, so Clear below has something to
    // empty.
    EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep1"), 0.4f);
    openSourceMenu (0);
    menus.choose (1);
    EXPECT_EQ (param ("seq_shuffle_modsrc1"), 0.0f);
    EXPECT_EQ (param ("seq_shuffle_moddep1"), 0.0f);
    EXPECT_EQ (knob.knob.findColour (juce::Slider::textBoxHighlightColourId).getAlpha(), 0);
    EXPECT_EQ (knob.slots[0].depthKnob.getTextValueSuffix(), "");

    // A dismissed menu changes nothing.
    openSourceMenu (1);
    menus.choose (0);
    EXPECT_EQ (param ("seq_shuffle_modsrc2"), 9.0f);
}

// Opening an editor reads the slots in and writes nothing: a depth a host or
// an older state left without a source stays (it would otherwise be lost and
// the preset marked changed by merely opening the editor), also when the knob
// is attached again from a slot that showed a source. Clearing a source
// afterwards still clears its depth.
TEST_F (ModKnob, AttachingKeepsADepthWithoutASourceAndClearingASourceClearsIt)
{
    // seq_velo gets a depth with no source, seq_shuffle a complete assignment. The fixture left
    // the knob on seq_shuffle, so both moves to seq_velo in the loop go from a slot showing source
    // 3 to an empty one, which looks much like a source being cleared.
    setParam ("seq_velo_moddep1", 0.3f);
    setParam ("seq_shuffle_modsrc1", 3.0f);
    setParam ("seq_shuffle_moddep1", 0.5f);
    pumpMessages (10);

    for (const char* id : { "seq_velo", "seq_shuffle", "seq_velo" })
    {
        knob.attachToParameter (state(), id);
        pumpMessages (10);
        EXPECT_FLOAT_EQ (param ("seq_velo_moddep1"), 0.3f) << "attached to " << id;
        EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep1"), 0.5f) << "attached to " << id;
    }

    knob.attachToParameter (state(), "seq_shuffle");
    // Now the source drops to 0 while the knob stays attached, so this is a real clearing and the
    // depth of 0.5 goes with it.
    setParam ("seq_shuffle_modsrc1", 0.0f);
    pumpMessages (10);
    EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep1"), 0.0f) << "the host cleared the source";
}

TEST_F (ModKnob, TheSourceMenuOpensOnlyOnAnEnabledSlotInsideTheEditor)
{
    knob.setEnabled (false);
    EXPECT_FALSE (knob.slots[0].isEnabled());
    openSourceMenu (0);
    EXPECT_FALSE (menus.opened());

    knob.setEnabled (true);
    // An enabled slot with no editor above it must ignore the press as well. TearDown removes the
    // knob a second time, which JUCE ignores for a component that is no longer a child.
    editor->removeChildComponent (&knob);
    openSourceMenu (0);
    EXPECT_FALSE (menus.opened());
}

namespace
{
juce::DragAndDropTarget::SourceDetails dragOf (const char* description)
{
    return { juce::var (description), nullptr, {} };
}

// For a refused description only the first two fields are read. The text must match exactly: a
// lower-case letter, an added space or a unit number of 5 makes the slot refuse it.
struct DropCase
{
    const char* description;
    bool accepted;
    // Macros are numbered on after the four units: Macro2 is 4 + 2 = 6 and Macro8 is 12. The label
    // still shows the macro's own number.
    int source;
    int colourEntry;
    const char* label;
};

// clang-format off
const DropCase dropCases[] = {
    { "Mod1", true, 1, 482, "1" },
    { "Mod4", true, 4, 485, "4" },
    { "Macro2", true, 6, 506, "2" },
    { "Macro8", true, 12, 506, "8" },
    { "macro2", false, 0, 0, "" },
    { "Mod5", false, 0, 0, "" },
    { "Macro 2", false, 0, 0, "" },
    { "", false, 0, 0, "" },
};
// clang-format on
} // namespace

TEST_F (ModKnob, DroppedHandlesAssignTheirSources)
{
    auto& slot = knob.slots[1];
    slot.setKnobColour (juce::Colour (0xff101010));

    for (const auto& c : dropCases)
    {
        SCOPED_TRACE (c.description);
        // Emptied for each case, so an earlier drop cannot satisfy the check on the parameter.
        setParam ("seq_shuffle_modsrc2", 0.0f);
        const auto details = dragOf (c.description);
        EXPECT_EQ (slot.isInterestedInDragSource (details), c.accepted);
        if (! c.accepted)
            continue;

        // Hovering lightens the slot in the source's colour.
        slot.itemDragEnter (details);
        const auto hover = slot.depthKnob.findColour (juce::Slider::backgroundColourId);
        const auto base = theme (c.colourEntry);
        // Lightening keeps 1 / 1.3 of the distance to 255 and cuts off the fraction: a red of 0
        // becomes 255 - 196.15 = 58.85, stored as 58, and 255 stays 255.
        EXPECT_EQ (hover.getRed(), (juce::uint8) (int) (255.0f - (255.0f - base.getRed()) * 0.7692308f));
        EXPECT_EQ (hover.getAlpha(), base.getAlpha());
        slot.itemDragExit (details);
        EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), juce::Colour (0xff101010));

        slot.itemDragEnter (details);
        // No itemDragExit comes between entering and dropping, so the drop has to take the hover
        // colour back itself.
        slot.itemDropped (details);
        EXPECT_EQ (param ("seq_shuffle_modsrc2"), (float) c.source);
        EXPECT_EQ (slot.depthKnob.getTextValueSuffix(), c.label);
        EXPECT_EQ (slot.depthKnob.findColour (juce::Slider::backgroundColourId), juce::Colour (0xff101010));
        EXPECT_EQ (knob.knob.findColour (juce::Slider::trackColourId), theme (c.colourEntry));
    }

    knob.setEnabled (false);
    EXPECT_FALSE (slot.isInterestedInDragSource (dragOf ("Mod1")));
}

// Each slot's depth is kept in the main knob's component properties. "Mod1" and "Mod2" name the
// slots here, unlike the drag description "Mod1", which names a source: slot 1 with source 5 still
// writes "Mod1".
TEST_F (ModKnob, DepthsArePublishedThroughTheFirstKnobCurve)
{
    juce::SharedResourcePointer<KnobCurveTables> curves;
    auto published = [&] (const char* key) { return (double) knob.knob.getProperties()[key]; };

    EXPECT_FALSE (knob.knob.getProperties().contains ("Mod1"));
    setParam ("seq_shuffle_modsrc2", 2.0f);
    setParam ("seq_shuffle_moddep2", -0.5f);
    const double expected = -curves->curve (0).processSample (0.5);
    EXPECT_DOUBLE_EQ (published ("Mod2"), expected);
    // Ties the curve to its formula, 3x^2.3 - 2x^3.3: for 0.5 that is 0.609 - 0.203 = 0.406. The
    // curve gets the size of the depth, and the sign is put back afterwards.
    EXPECT_NEAR (expected, -(3.0 * std::pow (0.5, 2.3) - 2.0 * std::pow (0.5, 3.3)), 1e-3);

    setParam ("seq_shuffle_moddep2", 0.0f);
    EXPECT_EQ (published ("Mod2"), 0.0);
    setParam ("seq_shuffle_modsrc1", 5.0f);
    setParam ("seq_shuffle_moddep1", 1.0f);
    EXPECT_DOUBLE_EQ (published ("Mod1"), curves->curve (0).processSample (1.0));
}

TEST_F (ModKnob, DraggingTheRingSetsTheDepth)
{
    setParam ("seq_shuffle_modsrc1", 1.0f);
    auto& depth = knob.slots[0].depthKnob;
    HeldButtons held (leftButton);
    depth.mouseDown (mouseAt (depth, { 9.0f, 9.0f }, leftButton));
    // Up is negative y, so 9 to -41 is 50 pixels. 50 / 250 of a range 2 wide adds 0.4 to a depth
    // that starts at 0.
    depth.mouseDrag (mouseAt (depth, { 9.0f, -41.0f }, leftButton, { 9.0f, 9.0f }, true));
    depth.mouseUp (mouseAt (depth, { 9.0f, -41.0f }, {}, { 9.0f, 9.0f }, true));

    // 50 pixels up of a 250-pixel travel over -1..1.
    EXPECT_NEAR (param ("seq_shuffle_moddep1"), 0.4f, 1e-4f);
    EXPECT_GT ((double) knob.knob.getProperties()["Mod1"], 0.0);
}

TEST_F (ModKnob, TheDepthKnobCatchesAtHalfDepth)
{
    // The catch reaches at least 0.0049 to either side of 0.5 but less than 0.006: 0.5049 and
    // 0.4951 land on 0.5, while 0.506 passes through unchanged.
    auto& depth = knob.slots[0].depthKnob;
    EXPECT_EQ (depth.snapValue (0.5049, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (depth.snapValue (0.4951, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (depth.snapValue (0.506, juce::Slider::absoluteDrag), 0.506);
    EXPECT_EQ (depth.snapValue (-0.5, juce::Slider::absoluteDrag), -0.5);
}

TEST_F (ModKnob, AllValuesRoundTripInTheirOrder)
{
    setParam ("seq_shuffle", 0.7f);
    setParam ("seq_shuffle_modsrc1", 3.0f);
    setParam ("seq_shuffle_moddep1", 0.25f);
    setParam ("seq_shuffle_modsrc2", 11.0f);
    setParam ("seq_shuffle_moddep2", -0.75f);

    // The record runs backwards: depth 2, source 2, depth 1, source 1, then the main value.
    // getAllValues fills the caller's array, which needs room for all five.
    double values[5];
    knob.getAllValues (values);
    EXPECT_NEAR (values[0], -0.75, 1e-6);
    EXPECT_EQ (values[1], 11.0);
    EXPECT_NEAR (values[2], 0.25, 1e-6);
    EXPECT_EQ (values[3], 3.0);
    EXPECT_NEAR (values[4], 0.7, 1e-6);

    const juce::String ids[] = { "seq_shuffle", "seq_shuffle_modsrc1", "seq_shuffle_moddep1", "seq_shuffle_modsrc2",
                                 "seq_shuffle_moddep2" };
    std::vector<float> before;
    for (auto& id : ids)
        before.push_back (param (id.toRawUTF8()));
    knob.setAllValues (values);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (param (ids[i].toRawUTF8()), before[i]) << ids[i];

    // A record from another knob moves every value, the sources before their depths.
    const double other[5] = { 0.5, 2.0, -0.125, 7.0, 0.25 };
    knob.setAllValues (other);
    EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep2"), 0.5f);
    EXPECT_EQ (param ("seq_shuffle_modsrc2"), 2.0f);
    EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep1"), -0.125f);
    EXPECT_EQ (param ("seq_shuffle_modsrc1"), 7.0f);
    EXPECT_FLOAT_EQ (param ("seq_shuffle"), 0.25f);
}

namespace
{
// One call of setValueByTarget and the five parameters expected after it. Target 0 is the main
// value, 1 and 2 are the depths of the slots, 3 and 4 their sources.
struct TargetCase
{
    const char* what;
    // The source of slot 1 before the call. Slot 2 starts empty in every case, which is why target
    // 2 is ignored even when slot 1 has a source.
    float src1Before;
    int target;
    float value;
    float shuffle, src1, dep1, src2, dep2;
};

// clang-format off
const TargetCase targetCases[] = {
    { "0 sets the value",                       0, 0, 0.8f,  0.8f, 0, 0,    0, 0 },
    { "1 on an unassigned slot is ignored",     0, 1, 0.6f,  0.5f, 0, 0,    0, 0 },
    { "1 on an assigned slot sets its depth",   4, 1, 0.6f,  0.5f, 4, 0.6f, 0, 0 },
    { "2 on an unassigned slot is ignored",     4, 2, 0.3f,  0.5f, 4, 0,    0, 0 },
    { "3 assigns slot 1's source",              0, 3, 5.0f,  0.5f, 5, 0,    0, 0 },
    { "4 assigns slot 2's source",              0, 4, 12.0f, 0.5f, 0, 0,    12, 0 },
    { "5 is ignored",                           0, 5, 1.0f,  0.5f, 0, 0,    0, 0 },
    { "-1 is ignored",                          0, -1, 1.0f, 0.5f, 0, 0,    0, 0 },
};
// clang-format on
} // namespace

TEST_F (ModKnob, SetValueByTarget)
{
    for (const auto& c : targetCases)
    {
        SCOPED_TRACE (c.what);
        // Gives each case the same start: value 0.5, no sources, no depths. The source is set
        // after it, since this call would clear it again.
        knob.setValueAndClearMods (0.5);
        setParam ("seq_shuffle_modsrc1", c.src1Before);
        knob.setValueByTarget (c.target, c.value);
        EXPECT_FLOAT_EQ (param ("seq_shuffle"), c.shuffle);
        EXPECT_EQ (param ("seq_shuffle_modsrc1"), c.src1);
        EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep1"), c.dep1);
        EXPECT_EQ (param ("seq_shuffle_modsrc2"), c.src2);
        EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep2"), c.dep2);
    }
}

// A unit's saved state restores its sources, then its depths (targets 3, 4, then 1, 2).
TEST_F (ModKnob, ARestoreKeepsTheModulationAssignments)
{
    knob.setValueAndClearMods (0.5);
    knob.setValueByTarget (0, 0.3f);
    knob.setValueByTarget (3, 2.0f);
    knob.setValueByTarget (4, 6.0f);
    // The depths must follow the sources: on a slot without a source they would be ignored, and
    // 0.7 and -0.2 lost.
    knob.setValueByTarget (1, 0.7f);
    knob.setValueByTarget (2, -0.2f);

    EXPECT_EQ (param ("seq_shuffle_modsrc1"), 2.0f);
    EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep1"), 0.7f);
    EXPECT_EQ (param ("seq_shuffle_modsrc2"), 6.0f);
    EXPECT_FLOAT_EQ (param ("seq_shuffle_moddep2"), -0.2f);
    EXPECT_EQ (knob.slots[0].depthKnob.getTextValueSuffix(), "2");
    EXPECT_EQ (knob.knob.findColour (juce::Slider::trackColourId), theme (506));

    knob.setValueAndClearMods (0.9);
    EXPECT_FLOAT_EQ (param ("seq_shuffle"), 0.9f);
    for (const char* id : { "seq_shuffle_modsrc1", "seq_shuffle_moddep1", "seq_shuffle_modsrc2", "seq_shuffle_moddep2" })
        EXPECT_EQ (param (id), 0.0f) << id;
}

TEST_F (ModKnob, TheKnobIsALearnableControlOfItsParameter)
{
    EXPECT_EQ (knob.knob.getParameterId(), "seq_shuffle");
    HeldButtons held (rightButton);
    knob.knob.mouseDown (mouseAt (knob.knob, { 5.0f, 5.0f }, rightButton));
    ASSERT_TRUE (menus.opened());
    EXPECT_EQ (menus.items()[0].text, "Midi Learn");
}

TEST (ModKnobText, TempoSyncRates)
{
    // Positions 0 to 1 run from the longest rate to the shortest. At 1.5 and -0.1 the text is
    // empty, but just below 0, at -0.01, the first entry still shows.
    const std::pair<double, const char*> cases[] = { { 0.0, "16/1" }, { 1.0, "1/64" }, { 0.5, "1/2T" },
                                                     { 0.04, "8/1" }, { 1.5, "" },     { -0.01, "16/1" },
                                                     { -0.1, "" } };
    for (const auto& c : cases)
        EXPECT_EQ (tempoSyncRateText (c.first), c.second) << c.first;
}

TEST (DraggableItem, ItsArrowFitsItAndOutsideAContainerADragDoesNothing)
{
    juce::Component panel; // no drag container above the item
    DraggableItemBase item ("Macro3", juce::Colours::red);
    panel.addAndMakeVisible (item);
    item.setBounds (0, 0, 40, 20);
    EXPECT_EQ (item.getTooltip(),
               "Drag and drop this component to a small circle below parameter knob for creating a modulation assignment");

    // The four-headed arrow, tips on the edges of its 512 box, drawn centred in the item less 2.5 % of its height.
    EXPECT_EQ (DraggableItemBase::makeMoveIcon().getBounds(), juce::Rectangle<float> (0, 0, 512, 512));
    // At 20 high, 2.5 % is half a pixel, so the partly covered first and last rows still count as
    // ink and the height reads 20.
    const auto ink = zqtest::inkBounds (zqtest::render (item));
    EXPECT_EQ (ink.getHeight(), 20);
    EXPECT_NEAR (ink.getCentreX(), 20, 1);

    // A container elsewhere, not above the item: a drag must not reach it,
    // and nothing is added to the item, its panel or the desktop.
    struct Container : juce::Component, juce::DragAndDropContainer
    {
    } elsewhere;
    elsewhere.setSize (100, 100);
    ASSERT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&item), nullptr);
    // Counted before the drag, because other windows may already be on the desktop. A JUCE drag
    // shows its image in a component of its own, which would raise the count.
    const int desktopWindows = juce::Desktop::getInstance().getNumComponents();

    HeldButtons held (leftButton);
    item.mouseDrag (mouseAt (item, { 30.0f, 10.0f }, leftButton, { 20.0f, 10.0f }, true));

    EXPECT_FALSE (elsewhere.isDragAndDropActive());
    EXPECT_TRUE (elsewhere.getCurrentDragDescription().isVoid());
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows);
    EXPECT_EQ (panel.getNumChildComponents(), 1);
    EXPECT_EQ (item.getNumChildComponents(), 0);
    EXPECT_EQ (item.getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_EQ (zqtest::inkBounds (zqtest::render (item)), ink) << "the drag changed how the item looks";
}
