#include "../editor/ComponentTreeWalk.h"
#include "../editor/EditorTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "gui/modulation/LfoUnitPanel.h"

using namespace zqtest;

namespace
{
// One unit's LFO page bound to a processor's parameters.
struct BoundLfoPanel
{
    explicit BoundLfoPanel (int unit = 0)
        : panel (processor.getModulation().lfo[(size_t) unit], unit)
    {
        panel.attachParameters (processor.getValueTreeState(), unit);
    }

    void set (const juce::String& id, float plain)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2AudioProcessor processor;
    LfoUnitPanel panel;
};

// The path's points' heights, relative to the drawing area (0 top, 1 bottom).
std::vector<float> heights (const juce::Path& path, juce::Rectangle<float> area)
{
    std::vector<float> ys;
    for (juce::Path::Iterator it (path); it.next();)
        ys.push_back ((it.y1 - area.getY()) / area.getHeight());
    return ys;
}
} // namespace

TEST (LfoPanel, RateTextAsTheKnobShowsIt)
{
    struct Case { double value; bool synced; const char* text; };
    const Case cases[] = {
        { 0.0, false, "0.01 Hz" },
        { 0.5, false, "3.66 Hz" },
        { 1.0, false, "20   Hz" },
        { 0.0, true, "16/1" },
        { 1.0, true, "1/64" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lfoRateText (c.value, c.synced), c.text) << c.value << " " << c.synced;

    // Free rates never have fewer than five characters before the unit.
    for (int i = 0; i <= 200; ++i)
    {
        const auto text = lfoRateText (i / 200.0, false);
        EXPECT_TRUE (text.endsWith ("Hz"));
        EXPECT_GE (text.dropLastCharacters (2).length(), 5) << text;
    }
}

TEST (LfoPanel, BindsTheUnitsParametersAndTheRateFollowsSync)
{
    BoundLfoPanel f (2);
    auto& p = f.panel;

    EXPECT_EQ (p.rateKnob.getParameterId(), "mod3_lfo_rate");
    EXPECT_EQ (p.waveSelector.buttons[4].getComponentID(), "mod3_lfo_wave");
    EXPECT_EQ (p.rateKnob.getTextFromValue (0.5), "3.66 Hz");

    p.syncButton.setToggleState (true, juce::sendNotificationSync);
    ASSERT_EQ (f.processor.getValueTreeState().getRawParameterValue ("mod3_lfo_sync")->load(), 1.0f);
    EXPECT_EQ (p.rateKnob.getTextFromValue (0.0), "16/1");

    // Hosts show the knob's text, free and synced; and the smoothing's.
    auto& state = f.processor.getValueTreeState();
    for (const float sync : { 1.0f, 0.0f })
    {
        f.set ("mod3_lfo_sync", sync);
        ASSERT_TRUE (pumpUntil ([&] { return p.syncButton.getToggleState() == (sync > 0.5f); }));
        for (const float rate : { 0.0f, 0.3f, 1.0f })
        {
            f.set ("mod3_lfo_rate", rate);
            EXPECT_EQ (state.getParameter ("mod3_lfo_rate")->getCurrentValueAsText(),
                       p.rateKnob.getTextFromValue (p.rateKnob.getValue())) << sync << " " << rate;
        }
    }
    f.set ("mod3_lfo_smth", 0.42f);
    EXPECT_EQ (state.getParameter ("mod3_lfo_smth")->getCurrentValueAsText(), ZelCLAF_SmthSlider::valueText (0.42f));

    p.squareButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (f.processor.getValueTreeState().getRawParameterValue ("mod3_lfo_squ")->load(), 1.0f);
    EXPECT_EQ (p.smoothKnob.getName(), "smooth");
    EXPECT_EQ (p.jitterKnob.getTooltip(), "Jitte: Adds some randomness to the LFO signal");
}

TEST (LfoPanel, WaveformButtonsAndParameterFollowEachOther)
{
    BoundLfoPanel f;
    auto& selector = f.panel.waveSelector;
    EXPECT_TRUE (selector.buttons[0].getToggleState());

    selector.buttons[5].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (f.processor.getValueTreeState().getRawParameterValue ("mod1_lfo_wave")->load(), 5.0f);
    EXPECT_EQ (selector.selectedIndex, 5);

    // A host change lights its button through the asynchronous update.
    f.set ("mod1_lfo_wave", 2.0f);
    ASSERT_TRUE (pumpUntil ([&] { return selector.buttons[2].getToggleState(); }));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (selector.buttons[(size_t) i].getToggleState(), i == 2) << i;
    EXPECT_EQ (selector.selectedIndex, 2);
}

TEST (LfoPanel, ShapeFollowsWidthOffsetAndWave)
{
    BoundLfoPanel f;
    auto& display = f.panel.display;

    // Before the first layout there is nothing to draw into.
    display.renderPath();
    EXPECT_TRUE (display.getShapePath().isEmpty());

    f.panel.setBounds (0, 0, 600, 300);
    struct Case { float width, offset; int wave; std::vector<float> expected; };
    const Case cases[] = {
        { 0.0f, 0.5f, 0, { 0.5f } },        // flat at half height
        { 1.0f, 0.0f, 0, { 1.0f } },        // all on the bottom edge
        { 1.0f, 1.0f, 0, { 0.0f } },        // all on the top edge
    };
    for (const auto& c : cases)
    {
        f.panel.widthSlider.setValue (c.width, juce::sendNotificationSync);
        f.panel.offsetKnob.setValue (c.offset, juce::sendNotificationSync);
        display.renderPath();
        const auto ys = heights (display.getShapePath(), display.getDrawingArea());
        ASSERT_EQ (ys.size(), 128u);
        for (float y : ys)
            EXPECT_NEAR (y, c.expected[0], 1.0e-4f) << c.width << " " << c.offset;
    }

    // UpDown is a square: 0 up to half the phase, 1 above.
    f.panel.widthSlider.setValue (1.0, juce::sendNotificationSync);
    f.panel.offsetKnob.setValue (0.5, juce::sendNotificationSync);
    f.panel.waveSelector.buttons[5].setToggleState (true, juce::sendNotificationSync);
    display.renderPath();
    const auto ys = heights (display.getShapePath(), display.getDrawingArea());
    EXPECT_NEAR (ys[10], 1.0f, 1.0e-4f);
    EXPECT_NEAR (ys[100], 0.0f, 1.0e-4f);
}

TEST (LfoPanel, ShapeRenderIsDebouncedToOneAfterTheLastChange)
{
    BoundLfoPanel f;
    f.panel.setBounds (0, 0, 600, 300);
    f.panel.phaseKnob.setValue (0.25, juce::sendNotificationSync);
    f.panel.offsetKnob.setValue (0.75, juce::sendNotificationSync);
    EXPECT_TRUE (f.panel.isTimerRunning (LfoUnitPanel::renderTimer));

    const auto before = f.panel.display.getShapePath().getBounds();
    f.panel.timerCallback (LfoUnitPanel::renderTimer);
    EXPECT_FALSE (f.panel.isTimerRunning (LfoUnitPanel::renderTimer));
    EXPECT_NE (f.panel.display.getShapePath().getBounds(), before);

    // Rate, Jitter and Smooth do not touch the display.
    f.panel.rateKnob.setValue (0.9, juce::sendNotificationSync);
    f.panel.jitterKnob.setValue (0.9, juce::sendNotificationSync);
    EXPECT_FALSE (f.panel.isTimerRunning (LfoUnitPanel::renderTimer));
}

TEST (LfoPanel, PhaseLineMovesOnlyWhileThePanelIsVisible)
{
    BoundLfoPanel f;
    f.panel.setBounds (0, 0, 600, 300);
    f.panel.setVisible (true);
    EXPECT_TRUE (f.panel.isTimerRunning (LfoUnitPanel::phaseTimer));

    f.panel.setVisible (false);
    EXPECT_FALSE (f.panel.isTimerRunning (LfoUnitPanel::phaseTimer));

    // The overlay redraws only for a new phase.
    auto& overlay = f.panel.display.overlay;
    EXPECT_TRUE (overlay.setPhase (0.5f));
    EXPECT_FALSE (overlay.setPhase (0.5f));
}

// Every control's place at one size: the display and waveform selector on the
// left, the switches over their knobs, the width row and Smooth at the foot.
TEST (LfoPanel, LayoutPinnedAtOneSize)
{
    BoundLfoPanel b;
    b.panel.setBounds (0, 0, 560, 296);
    // Recorded from the layout as the gallery shows it, child by child.
    const juce::StringArray expected {
        "250 99 53 115", "405 99 53 115", "328 99 53 115", "483 99 53 115", "481 230 60 50", "247 20 59 52",
        "325 20 59 52", "402 20 59 52", "480 20 59 52", "300 231 162 47", "247 244 40 23", "19 194 204 89",
        "19 29 204 153"
    };
    EXPECT_EQ (childLayout (b.panel), expected);
}
