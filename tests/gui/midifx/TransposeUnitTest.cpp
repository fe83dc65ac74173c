#include "FxUnitsTestSupport.h"

#include "../editor/ScreenlessWindow.h"
#include "gui/theme/LabelLookAndFeels.h"

#include <thread>

using zqtest::UnitsInRack;

namespace
{
int litKey (ZelMidiFX_Transp& unit)
{
    return unit.keyboard.litSemitone();
}

void click (juce::Button& b)
{
    b.triggerClick();
    zqtest::pumpMessages (5);
}
} // namespace

TEST (TransposeUnit, KeysSetTheTranspositionAndFollowIt)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return litKey (unit) == 12; })) << "the middle C is lit after attaching";

    struct Case
    {
        int semitone;
        float transposition;
    };
    // The second C (eighth white key) is no change; the ends are -12 and +12.
    for (const auto& c : { Case { 12, 0.0f }, Case { 0, -12.0f }, Case { 24, 12.0f }, Case { 13, 1.0f }, Case { 6, -6.0f } })
    {
        click (unit.keyboard.keyOf (c.semitone));
        EXPECT_EQ (r.h.parameter ("fx_tp"), c.transposition) << c.semitone;
        EXPECT_EQ (litKey (unit), c.semitone);
    }

    EXPECT_EQ (unit.keyboard.whiteKeys[7]->semitone, 12);

    // From the host: B below the middle C for -1.
    r.h.setParameter ("fx_tp", -1.0f);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return litKey (unit) == 11; }));
    EXPECT_TRUE (unit.keyboard.whiteKeys[6]->getToggleState());

    // Changes in a row light only the last value's key.
    for (float v : { -3.0f, 4.0f, 7.0f })
        unit.transposeKnob.knob.setValue (v, juce::sendNotificationSync);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return litKey (unit) == 19; }));
    int lit = 0;
    unit.keyboard.forEachKey ([&lit] (const MidiKeyButton& k) { lit += k.getToggleState() ? 1 : 0; });
    EXPECT_EQ (lit, 1);
    EXPECT_EQ (r.h.parameter ("fx_tp"), 7.0f);

    EXPECT_EQ (ZelCLAF_TextLabel::valueText (unit.valueLabel.getText(), " st"), "+7 st");
}

// A shown key follows the value through a posted click. A host that moves the
// value on before that click lands keeps its value: the click only lights.
TEST (TransposeUnit, AKeyLightingALateValueNeverSetsItBack)
{
    UnitsInRack r;
    zqtest::ScreenlessWindow window (r.h.editor());
    auto& unit = r.transpose;
    ASSERT_TRUE (unit.keyboard.isShowing());
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return litKey (unit) == 12; }));

    // No messages handled in between.
    auto* parameter = r.processor().getValueTreeState().getParameter ("fx_tp");
    const auto hostSets = [parameter] (float v) { parameter->setValueNotifyingHost (parameter->convertTo0to1 (v)); };

    struct Case
    {
        const char* what;
        float first, then;
    };
    for (const auto& c : { Case { "up", 3.0f, 5.0f }, Case { "down again", -7.0f, 0.0f }, Case { "back", 5.0f, 3.0f } })
    {
        // The follow for the first value is on its way when a host thread
        // sets the next, whose own update reaches the knob after that click.
        hostSets (c.first);
        unit.keyboard.clickKeyForSemitone ((int) c.first + 12);
        std::thread ([&] { hostSets (c.then); }).join();

        EXPECT_TRUE (zqtest::pumpUntil ([&] { return litKey (unit) == (int) c.then + 12; })) << c.what;
        zqtest::pumpMessages (20);
        EXPECT_EQ (r.h.parameter ("fx_tp"), c.then) << c.what;
        EXPECT_EQ (litKey (unit), (int) c.then + 12) << c.what;
    }

    // A user's click still sets the value.
    click (unit.keyboard.keyOf (10));
    EXPECT_EQ (r.h.parameter ("fx_tp"), -2.0f);
}

TEST (TransposeUnit, KeysLitHiddenOrShownAreNotLeftPressed)
{
    // A pressed key is released at its next paint; a hidden unit never
    // paints, and a key left pressed keeps a timer waking the editor.
    for (const bool shown : { false, true })
    {
        UnitsInRack r;
        auto& unit = r.transpose;
        std::unique_ptr<zqtest::ScreenlessWindow> window;
        if (shown)
            window = std::make_unique<zqtest::ScreenlessWindow> (r.h.editor());
        ASSERT_EQ (unit.isShowing(), shown);

        for (float v : { 5.0f, -12.0f, 0.0f })
        {
            unit.transposeKnob.knob.setValue (v, juce::sendNotificationSync);
            ASSERT_TRUE (zqtest::pumpUntil ([&] { return litKey (unit) == (int) v + 12; })) << v;
            // The window paints the flashed key, then its flash ends.
            r.h.snapshot();
            zqtest::pumpMessages (250);
            unit.keyboard.forEachKey ([v, shown] (const MidiKeyButton& k)
            {
                EXPECT_EQ (k.getState(), juce::Button::buttonNormal)
                    << (shown ? "shown " : "hidden ") << v << " key " << k.semitone;
            });
        }
    }
}

TEST (TransposeUnit, RangeLabelNamesTheMidiTransposeKeys)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    auto& map = r.processor().midiMapTree;

    struct Case
    {
        int base; // -1: no "midimap_tp"
        const char* text;
    };
    for (const auto& c : { Case { 60, "C3 to C5" }, Case { 110, "D7 to G8" }, Case { 0, "-C2 to C0" }, Case { -1, "A8 to G8" } })
    {
        if (c.base < 0)
            map.removeProperty ("midimap_tp", nullptr);
        else
            map.setProperty ("midimap_tp", c.base, nullptr);

        EXPECT_EQ (unit.rangeLabel.getText(), c.text) << c.base;
    }

    // Shown only while "MidiCtrl" is on, whoever switches it.
    EXPECT_FALSE (unit.rangeLabel.isVisible());
    click (unit.midiCtrlButton);
    EXPECT_EQ (r.h.parameter ("fx_tp_midictrl"), 1.0f);
    EXPECT_TRUE (unit.rangeLabel.isVisible());
    r.h.setParameter ("fx_tp_midictrl", 0.0f);
    EXPECT_FALSE (unit.rangeLabel.isVisible());
    r.h.setParameter ("fx_tp_midictrl", 1.0f);

    // A preset leaves it alone.
    const auto preset = zqtest::treeOf ("MidiFX_Transpose", { { "fx_tp_midictrl", "0" }, { "fx_tp", "3" } });
    unit.restoreState (preset);
    EXPECT_EQ (r.h.parameter ("fx_tp"), 3.0f);
    EXPECT_EQ (r.h.parameter ("fx_tp_midictrl"), 1.0f);
    EXPECT_TRUE (unit.rangeLabel.isVisible());
}

TEST (TransposeUnit, PowerOffDimsTheKeysButNotMidiCtrl)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    click (unit.powerButton);
    EXPECT_EQ (r.h.parameter ("fx_tp_onoff"), 0.0f);

    EXPECT_FALSE (unit.keyboard.isEnabled());
    EXPECT_FALSE (unit.transposeKnob.isEnabled());
    EXPECT_FALSE (unit.valueLabel.isVisible());
    EXPECT_NEAR (unit.keyboard.getAlpha(), 0.35f, 0.005f);
    EXPECT_TRUE (unit.midiCtrlButton.isEnabled());

    // A disabled key takes no click.
    zqtest::pressOn (unit.keyboard.keyOf (20));
    zqtest::pumpMessages (5);
    EXPECT_EQ (r.h.parameter ("fx_tp"), 0.0f);

    click (unit.midiCtrlButton);
    EXPECT_EQ (r.h.parameter ("fx_tp_midictrl"), 1.0f);

    r.h.setParameter ("fx_tp_onoff", 1.0f);
    EXPECT_TRUE (unit.keyboard.isEnabled());
    EXPECT_TRUE (unit.valueLabel.isVisible());
    EXPECT_FLOAT_EQ (unit.keyboard.getAlpha(), 1.0f);
}

TEST (TransposeUnit, RestoreKeepsModulationAndResetClearsIt)
{
    UnitsInRack r;
    auto& unit = r.transpose;

    // A preset's slot: the source arrives with its depth, though the slot had none.
    const auto preset = zqtest::treeOf ("MidiFX_Transpose", {
        { "fx_tp", "-5" },
        { "fx_tp_modsrc1", "2" },
        { "fx_tp_moddep1", "-0.4" },
        { "fx_tp_modsrc2", "7" },
        { "fx_tp_moddep2", "0.25" },
    });
    unit.restoreState (preset);
    EXPECT_EQ (r.h.parameter ("fx_tp"), -5.0f);
    EXPECT_EQ (r.h.parameter ("fx_tp_modsrc1"), 2.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_tp_moddep1"), -0.4f);
    EXPECT_EQ (r.h.parameter ("fx_tp_modsrc2"), 7.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_tp_moddep2"), 0.25f);

    // A depth alone goes only to a slot that has a source.
    r.h.setParameter ("fx_tp_modsrc2", 0.0f);
    r.h.setParameter ("fx_tp_moddep2", 0.0f);
    const auto depths = zqtest::treeOf ("MidiFX_Transpose", {
        { "fx_tp_moddep1", "0.5" },
        { "fx_tp_moddep2", "0.5" },
    });
    unit.restoreState (depths);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_tp_moddep1"), 0.5f);
    EXPECT_EQ (r.h.parameter ("fx_tp_moddep2"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_tp"), -5.0f);

    // Initialize: no transposition, no modulation, expanded and on; MidiCtrl stays.
    r.h.setParameter ("fx_tp_midictrl", 1.0f);
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    unit.powerButton.setToggleState (false, juce::sendNotificationSync);
    unit.resetToDefaults();
    for (const char* id : { "fx_tp", "fx_tp_modsrc1", "fx_tp_moddep1", "fx_tp_modsrc2", "fx_tp_moddep2" })
        EXPECT_EQ (r.h.parameter (id), 0.0f) << id;
    EXPECT_EQ (r.h.parameter ("fx_tp_onoff"), 1.0f);
    EXPECT_FALSE (unit.isMinimised());
    EXPECT_EQ (r.h.parameter ("fx_tp_midictrl"), 1.0f);
}

TEST (TransposeUnit, LayoutKeepsEverythingInTheBody)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    const auto body = unit.bodyArea;

    const juce::Array<juce::Component*> parts { &unit.keyboard, &unit.transposeKnob, &unit.valueLabel,
                                                &unit.midiCtrlButton };
    for (auto* c : parts)
    {
        EXPECT_TRUE (body.contains (c->getBounds())) << c->getName() << " " << c->getBounds().toString();
        EXPECT_FALSE (c->getBounds().isEmpty());
    }

    // Keyboard under the knob, the value to the knob's right.
    EXPECT_GT (unit.keyboard.getY(), unit.transposeKnob.getY());
    EXPECT_GE (unit.valueLabel.getX(), unit.transposeKnob.getRight());
    EXPECT_EQ (unit.keyboard.whiteKeys[14]->getRight() + 1 - unit.keyboard.whiteKeys[0]->getX(),
               15 * (unit.keyboard.whiteKeys[0]->getWidth() + 1));
    EXPECT_FALSE (unit.framePath.isEmpty());
}
