/*
 * Checks where the modulatable knob, the number box and the knob pair place their parts at given
 * sizes. A table row holds settings, a size and the rectangles expected from them; the loop builds
 * a fresh control for the row, applies the settings, calls setSize and compares. Settings come
 * before the size because JUCE lays a component out when its size changes. Bounds the control has
 * stored are also compared with those of its child components, so the computed layout and the
 * applied one must agree.
 */
#include "ControlsTestSupport.h"

#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/ModulatableNumbBox.h"

using R = juce::Rectangle<int>;

namespace
{
struct KnobLayoutCase
{
    const char* what;
    int w, h;
    int side;
    bool square;
    bool barStyle;
    // Each is x, y, width, height, measured from the control's own top left corner.
    R knob, slot1, slot2;
};

// clang-format off
const KnobLayoutCase knobCases[] = {
    // Kh 45, rem 54, S 27, strip 23, n 18, shift 1.
    { "default 40 x 100", 40, 100, 0, false, false, { 0, 0, 40, 45 }, { 1, 63, 18, 18 }, { 21, 63, 18, 18 } },
    // Kh 67, H99 89, rem 22, S min (22, 24) = 22, t -2, n 18, spare 24, shift 6.
    { "default 60 x 90", 60, 90, 0, false, false, { 0, 0, 60, 67 }, { 6, 69, 18, 18 }, { 36, 69, 18, 18 } },
    // Square: Kh 30, H99 49, rem 19, S 19, t 0, n 13, spare 4, shift 1.
    { "square 30 x 50", 30, 50, 0, true, false, { 0, 0, 30, 30 }, { 1, 33, 13, 13 }, { 16, 33, 13, 13 } },
    // Square bar: Kh (int) (0.78 x 100) = 78, H99 99, rem 21, t -1, n 18, spare 4, shift 1.
    { "square bar 40 x 100", 40, 100, 0, true, true, { 0, 0, 40, 78 }, { 1, 79, 18, 18 }, { 21, 79, 18, 18 } },
    // Side: c 32, g 4, e 27, m 1, x 73, w 25; v -7, hc 86, n 25, spare 50, third 16, shift 17.
    { "side 100 x 100", 100, 100, 1, false, false, { 0, 0, 68, 100 }, { 73, 24, 25, 25 }, { 73, 58, 25, 25 } },
};
// clang-format on
} // namespace

TEST (ControlLayout, ModulatableKnobVariants)
{
    for (const auto& c : knobCases)
    {
        SCOPED_TRACE (c.what);
        ZelModulatableKnob knob;
        knob.sideSlotLayout = c.side;
        knob.squareKnobLayout = c.square;
        if (c.barStyle)
            knob.knob.setSliderStyle (juce::Slider::LinearBarVertical);
        knob.setSize (c.w, c.h);

        EXPECT_EQ (knob.knobBounds, c.knob);
        // Guards the two index reads below. A failed ASSERT leaves the whole test, so the rows
        // after it do not run either.
        ASSERT_EQ (knob.slotBounds.size(), 2);
        EXPECT_EQ (knob.slotBounds[0], c.slot1);
        EXPECT_EQ (knob.slotBounds[1], c.slot2);
        EXPECT_EQ (knob.knob.getBounds(), c.knob);
        EXPECT_EQ (knob.slots[1].getBounds(), c.slot2);
        // Child bounds are relative to the parent, so a slot at 21, 63 still expects its depth
        // knob at 0, 0 with the slot's full 18 x 18.
        EXPECT_EQ (knob.slots[1].depthKnob.getBounds(), R (0, 0, c.slot2.getWidth(), c.slot2.getHeight()));
    }
}

TEST (ControlLayout, StepLayoutIsTheSquareVariant)
{
    ZelModulatableKnob knob;
    knob.setSize (30, 50);
    // The size is already set, so useStepLayout has to lay the knob out again by itself to reach
    // the 30 x 30 of the "square 30 x 50" row.
    knob.useStepLayout();
    EXPECT_TRUE (knob.squareKnobLayout);
    EXPECT_EQ (knob.knobBounds, R (0, 0, 30, 30));
}

TEST (ControlLayout, TinyKnobsGetNoNegativeSlots)
{
    for (const int w : { 0, 1, 2, 3 })
        for (const int side : { 0, 1 })
        {
            ZelModulatableKnob knob;
            knob.sideSlotLayout = side;
            knob.setSize (w, w * 3);
            for (const auto& s : knob.slotBounds)
            {
                EXPECT_GE (s.getWidth(), 0);
                EXPECT_GE (s.getHeight(), 0);
            }
        }
}

namespace
{
struct BoxLayoutCase
{
    const char* what;
    int slots, w, h;
    R box;
    // Its length is the expected number of placed slots, which can be lower than the slots asked
    // for.
    std::vector<R> slotRects;
};
} // namespace

TEST (ControlLayout, NumberBoxAndPair)
{
    // In the first row the box ends at 22, and the slots cover 24 to 40 and 41 to 57. At width 30
    // the box shrinks to width 0 but keeps its height, and the slots narrow to 12.
    const BoxLayoutCase boxCases[] = {
        { "two slots 60 x 20", 2, 60, 20, { 0, 0, 22, 20 }, { { 24, 1, 16, 18 }, { 41, 1, 16, 18 } } },
        { "one slot 60 x 20", 1, 60, 20, { 0, 0, 38, 20 }, { { 40, 1, 18, 18 } } },
        { "two slots, narrow", 2, 30, 20, { 0, 0, 0, 20 }, { { 2, 1, 12, 18 }, { 15, 1, 12, 18 } } },
        { "three slots: none placed", 3, 60, 20, { 0, 0, 60, 20 }, {} },
    };

    for (const auto& c : boxCases)
    {
        SCOPED_TRACE (c.what);
        ZelModulatableNumbBox box ("Velo", c.slots);
        box.setSize (c.w, c.h);
        EXPECT_EQ (box.boxBounds, c.box);
        EXPECT_EQ (box.valueBox.getBounds(), c.box);
        ASSERT_EQ ((size_t) box.slotBounds.size(), c.slotRects.size());
        for (size_t i = 0; i < c.slotRects.size(); ++i)
            EXPECT_EQ (box.slotBounds[(int) i], c.slotRects[i]);
        // Visibility follows the requested count, not the placement: with three slots nothing is
        // placed, yet the second slot is expected visible.
        EXPECT_EQ (box.slots[1].isVisible(), c.slots >= 2);
    }

    ZelPairOfModKnobs across (true);
    // Each half is 20 wide and its slot sits 1 px inside, so the second starts at 20 + 1 = 21.
    across.setSize (40, 20);
    EXPECT_EQ (across.slots[0].getBounds(), R (1, 1, 18, 18));
    EXPECT_EQ (across.slots[1].getBounds(), R (21, 1, 18, 18));

    // Vertical: half 20, g -1.
    ZelPairOfModKnobs stacked (false);
    stacked.setSize (20, 40);
    EXPECT_EQ (stacked.slots[0].getBounds(), R (1, 1, 18, 18));
    EXPECT_EQ (stacked.slots[1].getBounds(), R (1, 21, 18, 18));
}
