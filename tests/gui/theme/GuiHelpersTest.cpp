/*
 * Checks the small helpers that controls use: note names for pitches, the standard rotary knob
 * setup, the shared knob name list and style values kept in a component's properties. The note
 * name tests build a chain of parents, since the name depends on the scale state held by a main
 * panel above the control. The style tests write raw properties as well as going through the
 * setters, so they fix both the accepted text forms and the fallback used when a property is
 * absent.
 */
#include <gtest/gtest.h>

#include "gui/theme/NoteNames.h"
#include "gui/theme/RotaryKnobSetup.h"
#include "gui/theme/StyleProperties.h"

namespace
{
// Stands in the parent chain as both a component and the owner of the scale state. Tests change
// state directly, and the getter returns a reference, so a lookup made afterwards sees the change.
struct FakeMainPanel : juce::Component, ScaleDisplayOwner
{
    ScaleDisplayState state;
    const ScaleDisplayState& getScaleDisplayState() const override { return state; }
};

// main panel > page > control
struct PanelTree
{
    // Declared from the outside in, so the children are destroyed before their parents.
    FakeMainPanel main;
    juce::Component page, control;

    PanelTree()
    {
        main.addChildComponent (page);
        page.addChildComponent (control);
    }
};
} // namespace

TEST (NoteNames, WithoutMainPanelPitchesAreUnmapped)
{
    juce::Component parent, control;
    parent.addChildComponent (control);
    // The fraction is dropped, so 3.9 still reads D#. Both 12 and 40 read C although 40 mod 12 is
    // 4, so without a main panel the pitch is not folded into an octave.
    const std::pair<double, const char*> cases[] = {
        { 0.0, "C" }, { 3.0, "D#" }, { 3.9, "D#" }, { 11.0, "B" }, { 12.0, "C" }, { 40.0, "C" },
    };
    for (auto [pitch, name] : cases)
        EXPECT_EQ (noteNameOfPitch (pitch, &control), name) << pitch;
    // A null control takes the same unmapped path, where 5 is F.
    EXPECT_EQ (noteNameOfPitch (5.0, nullptr), "F");
}

TEST (NoteNames, MappedThroughTheMainPanelsScale)
{
    struct Case
    {
        bool direct;
        int root;
        int tableIndex, tableValue; // one entry changed from identity, -1 index for none
        double pitch;
        const char* name;
    };
    // When direct is false the root is taken off before the table lookup and added again after it:
    // root 5 and pitch 12 give 12 + 12 - 5 = 19, class 7, which is the dropped entry. When direct
    // is true the pitch class itself is the index: pitch 13 gives class 1, whose entry 4 plus root
    // 3 is 7, G. An entry of -1 gives dashes whatever the root.
    const Case cases[] = {
        { false, 2, -1, 0, 0.0, "C" },   // e = 10, n = (2 + 10) mod 12
        { false, 2, -1, 0, 5.0, "F" },   // e = 15, n = (2 + 3) mod 12
        { true, 0, -1, 0, 14.0, "D" },
        { false, 0, 0, -1, 12.0, "--" }, // dropped class
        { false, 5, 7, -1, 12.0, "--" }, // dropped class stays dropped with a root
        { true, 3, 2, -1, 2.0, "--" },
        { true, 3, 1, 4, 13.0, "G" },    // (3 + 4) mod 12
        { false, 0, 0, 12, 0.0, "C" },   // an entry of 12 wraps to C
    };
    for (const auto& c : cases)
    {
        PanelTree tree;
        tree.main.state.direct = c.direct;
        tree.main.state.root = c.root;
        // The guard keeps -1 from being cast to a huge index; such a case runs with the table as
        // constructed.
        if (c.tableIndex >= 0)
            tree.main.state.table[(size_t) c.tableIndex] = c.tableValue;
        EXPECT_EQ (noteNameOfPitch (c.pitch, &tree.control), c.name)
            << "direct " << c.direct << " root " << c.root << " pitch " << c.pitch;
    }
}

TEST (NoteNames, NegativeOrNonFinitePitchReadsDashes)
{
    PanelTree tree;
    EXPECT_EQ (noteNameOfPitch (-1.0, &tree.control), "--");
    // NaN compares false with everything, so a plain test for pitch below zero would let it
    // through to the table index.
    EXPECT_EQ (noteNameOfPitch (std::numeric_limits<double>::quiet_NaN(), &tree.control), "--");
}

namespace
{
// Counts the callback and still passes it to the base class, which needs it to rebuild its own
// parts.
struct CountingSlider : juce::Slider
{
    int lookAndFeelChanges = 0;
    void lookAndFeelChanged() override
    {
        ++lookAndFeelChanges;
        juce::Slider::lookAndFeelChanged();
    }
};
} // namespace

TEST (RotaryKnob, StandardSetupAndNoSecondLookAndFeelChange)
{
    juce::Component panel;
    juce::LookAndFeel_V4 laf;
    CountingSlider slider;

    initRotaryKnob (panel, slider, &laf, "Oct", "Octave");
    const int changes = slider.lookAndFeelChanges;
    // Just a lower bound, because setting the style or text box can trigger the callback too. What
    // matters is that the number stays the same after the second setup.
    EXPECT_GE (changes, 1);

    // Range and name are disturbed on purpose: the second setup has to restore them, yet must not
    // cause another look-and-feel change.
    slider.setRange (2.0, 5.0, 1.0);
    slider.setName ("x");
    initRotaryKnob (panel, slider, &laf, "Oct", "Octave");
    EXPECT_EQ (slider.lookAndFeelChanges, changes);

    EXPECT_EQ (slider.getParentComponent(), &panel);
    EXPECT_TRUE (slider.isVisible());
    EXPECT_EQ (slider.getName(), "Oct");
    EXPECT_EQ (slider.getTooltip(), "Octave");
    EXPECT_EQ (&slider.getLookAndFeel(), &laf);
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (slider.isTextBoxEditable());
    const auto rotary = slider.getRotaryParameters();
    // The angles are 1.2 pi and 2.8 pi, clockwise from the top, a sweep of 1.6 pi or 288 degrees.
    // The end lies beyond 2 pi because the knob turns through the top.
    EXPECT_NEAR (rotary.startAngleRadians, 3.7699112f, 1e-5f);
    EXPECT_NEAR (rotary.endAngleRadians, 8.7964592f, 1e-5f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 1.0);
    EXPECT_EQ (slider.getInterval(), 0.0);
    EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (slider.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xffafafafu);

    slider.setLookAndFeel (nullptr);
}

TEST (KnobNames, SharedListInOrder)
{
    juce::SharedResourcePointer<KnobNameList> a, b;
    EXPECT_EQ (&a->names, &b->names);
    EXPECT_EQ (a->names.joinIntoString (","), "Oct,TP,Shift,Shuffle,P-Shift,Clk Mul");
}

TEST (StyleProperties, ColourTextForms)
{
    juce::Component c;
    // Six digits give alpha 0, since no opaque alpha is filled in. Empty text counts as a value
    // and gives 0, not the default 0xff000000 passed below.
    const std::tuple<juce::var, juce::uint32> cases[] = {
        { "0xff3e3d40", 0xff3e3d40u }, { "ff3e3d40", 0xff3e3d40u }, { "FF3E3D40", 0xff3e3d40u },
        { "ffffff", 0x00ffffffu },     { "#ff10ff20", 0xff10ff20u }, { "", 0u },
    };
    for (const auto& [text, argb] : cases)
    {
        c.getProperties().set ("bgcolor", text);
        EXPECT_EQ (StyleProperties::colour (c, StyleProperties::bgColour, 0xff000000u).getARGB(), argb)
            << text.toString();
    }

    // The default is returned once the property itself is gone.
    c.getProperties().remove ("bgcolor");
    EXPECT_EQ (StyleProperties::colour (c, StyleProperties::bgColour, 0xff202020u).getARGB(), 0xff202020u);

    StyleProperties::setColour (c, StyleProperties::outlineColour, juce::Colour (0x0a0b0c0du));
    // The leading zero is not written, so the text has seven digits. Reading it back still gives
    // 0x0a0b0c0d because the value is the same.
    EXPECT_EQ (c.getProperties()["outlinecolor"].toString(), "a0b0c0d");
    EXPECT_EQ (StyleProperties::colour (c, StyleProperties::outlineColour, 0).getARGB(), 0x0a0b0c0du);
}

TEST (StyleProperties, NumbersTextsAndPresence)
{
    juce::Component c;
    EXPECT_DOUBLE_EQ (StyleProperties::number (c, StyleProperties::fontSize, 0.6), 0.6);
    EXPECT_FALSE (StyleProperties::has (c, StyleProperties::iconIndex));

    StyleProperties::setNumber (c, StyleProperties::fontSize, 0.5);
    EXPECT_DOUBLE_EQ (StyleProperties::number (c, StyleProperties::fontSize, 0.6), 0.5);
    // Text is read as a number too, so a property may be set as either type.
    c.getProperties().set ("fontsize", "0.75");
    EXPECT_DOUBLE_EQ (StyleProperties::number (c, StyleProperties::fontSize, 0.6), 0.75);

    c.getProperties().set ("iconindex", 3.0);
    EXPECT_TRUE (StyleProperties::has (c, StyleProperties::iconIndex));
    EXPECT_EQ (StyleProperties::integer (c, StyleProperties::iconIndex, -1), 3);

    EXPECT_EQ (StyleProperties::text (c, StyleProperties::choice1, "----"), "----");
    StyleProperties::setText (c, StyleProperties::fontFace, "SemiBold");
    EXPECT_EQ (StyleProperties::text (c, StyleProperties::fontFace, "Medium"), "SemiBold");
}

TEST (StyleProperties, SquareCornersNeedAValueOfOne)
{
    struct Case
    {
        int l, r, t, b;
        bool tl, tr, bl, br;
    };
    // A corner is square when at least one of the two sides that meet there is exactly 1. In the
    // third row right is 1, which squares top-right and bottom-right and leaves the left corners
    // round.
    const Case cases[] = {
        { 0, 0, 0, 0, false, false, false, false },
        { 1, 0, 1, 0, true, true, true, false }, // only bottom-right stays rounded
        { 0, 1, 0, 0, false, true, false, true },
        { 0, 0, 0, 1, false, false, true, true },
        { 2, 2, 2, 2, false, false, false, false }, // 2 counts as not set
    };
    for (const auto& c : cases)
    {
        juce::Component comp;
        StyleProperties::setNumber (comp, StyleProperties::cornerLeft, c.l);
        StyleProperties::setNumber (comp, StyleProperties::cornerRight, c.r);
        StyleProperties::setNumber (comp, StyleProperties::cornerTop, c.t);
        StyleProperties::setNumber (comp, StyleProperties::cornerBottom, c.b);
        const auto sq = StyleProperties::squareCorners (comp);
        EXPECT_EQ (sq.topLeft, c.tl);
        EXPECT_EQ (sq.topRight, c.tr);
        EXPECT_EQ (sq.bottomLeft, c.bl);
        EXPECT_EQ (sq.bottomRight, c.br);
    }
}
