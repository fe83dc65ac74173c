#include "../controls/ControlsTestSupport.h"
#include "../editor/ComponentTreeWalk.h"
#include "../editor/EditorTestSupport.h"
#include "ModPageParameters.h"

#include "core/EffectAndModulationModels.h"
#include "gui/modulation/ProbLfoPanel.h"

using namespace zqtest;

namespace
{
// One unit's probability-LFO page bound to a processor's parameters and laid out.
struct BoundProbLfoPanel : ModPageParameters
{
    explicit BoundProbLfoPanel (int unit = 1)
        : ModPageParameters ("mod" + juce::String (unit + 1) + "_plfo_"),
          panel (processor.getModulation().probLfo[(size_t) unit], unit)
    {
        panel.attachParameters (processor.getValueTreeState(), unit);
        panel.setBounds (0, 0, 560, 296);
    }

    std::array<float, 8> probabilities()
    {
        std::array<float, 8> v {};
        for (int k = 0; k < 8; ++k)
            v[(size_t) k] = get ("wp" + juce::String (k + 1));
        return v;
    }

    juce::StringArray valueTexts()
    {
        juce::StringArray texts;
        for (auto& l : panel.valueLabels)
            texts.add (l.getText());
        return texts;
    }

    ZelMod_ProbLfoPanel panel;
};

// Presses at the first point, drags through the rest, releases at the last.
void sweep (juce::Component& c, std::initializer_list<juce::Point<float>> points)
{
    const auto down = *points.begin();
    c.mouseDown (mouseAt (c, down, leftButton));
    for (auto p : points)
        if (p != down)
            c.mouseDrag (mouseAt (c, p, leftButton, down, true));
    c.mouseUp (mouseAt (c, *std::prev (points.end()), {}, down, true));
}
} // namespace

TEST (ProbLfoPanel, RangeTexts)
{
    struct Case { float value; const char* rate; const char* phase; };
    const Case cases[] = {
        { 0.0f, "0.01Hz", "000%" },
        { 0.25f, "5Hz", "025%" },
        { 0.5f, "10Hz", "050%" },
        { 0.057f, "1.14Hz", "005%" },
        { 1.0f, "20Hz", "100%" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (probLfoRateRangeText (c.value), c.rate) << c.value;
        EXPECT_EQ (probLfoPhaseRangeText (c.value), c.phase) << c.value;
    }
}

TEST (ProbLfoPanel, RangeGroupsFollowTheirSwitchesAndSync)
{
    BoundProbLfoPanel f;
    auto& p = f.panel;

    // Both ranges start off: disabled, faded, no values.
    EXPECT_EQ (f.valueTexts(), juce::StringArray ({ "---", "---", "---", "---" }));
    EXPECT_FALSE (p.rateRange.isEnabled());
    EXPECT_NEAR (p.phaseRange.getAlpha(), 0.38f, 0.005f);
    EXPECT_EQ (p.rateKnob.getTextValueSuffix(), "nosync");

    // Switched on by the host: the bounds read as frequency and percentage.
    f.set ("raterngonoff", 1.0f);
    f.set ("phrngonoff", 1.0f);
    f.set ("phrngmin", 0.25f);
    EXPECT_EQ (f.valueTexts(), juce::StringArray ({ "0.01Hz", "20Hz", "025%", "100%" }));
    // Hosts show the bounds as the labels do.
    juce::StringArray hostTexts;
    for (const auto* suffix : { "raterngmin", "raterngmax", "phrngmin", "phrngmax" })
        hostTexts.add (f.hostText (suffix));
    EXPECT_EQ (hostTexts, f.valueTexts());
    EXPECT_TRUE (p.rateRange.isEnabled());
    EXPECT_FLOAT_EQ (p.rateRange.getAlpha(), 1.0f);
    const auto on = p.unitColour.brighter (0.2f), off = p.unitColour.darker (0.5f);
    EXPECT_EQ (p.valueLabels[0].findColour (juce::Label::textColourId), on);
    EXPECT_EQ (p.titles[0].findColour (juce::Label::textColourId), on);

    // A thumb dragged by the user writes the bound and relabels it.
    p.rateRange.setMaxValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.get ("raterngmax"), 0.5f);
    EXPECT_EQ (p.valueLabels[1].getText(), "10Hz");

    // Synced, the rate bounds read as the note values the engine draws from them.
    p.syncButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (p.rateKnob.getTextValueSuffix(), "sync");
    EXPECT_EQ (f.valueTexts(), juce::StringArray ({ "16/1", "1/2T", "025%", "100%" }));
    f.set ("raterngonoff", 0.0f);
    EXPECT_EQ (f.valueTexts(), juce::StringArray ({ "---", "---", "025%", "100%" }));
    EXPECT_EQ (p.valueLabels[0].findColour (juce::Label::textColourId), off);
    EXPECT_FALSE (p.rateRange.isEnabled());

    // Free again, a range switched off reads "---".
    p.syncButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (f.valueTexts(), juce::StringArray ({ "---", "---", "025%", "100%" }));
    p.phaseRangeSwitch.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.get ("phrngonoff"), 0.0f);
    EXPECT_EQ (f.valueTexts(), juce::StringArray ({ "---", "---", "---", "---" }));
    EXPECT_NEAR (p.phaseRange.getAlpha(), 0.38f, 0.005f);
}

// Whatever the order of the host's changes, the labels of a panel that was
// open through them read as those of a panel made for the state they leave.
// (A minimum set above the maximum pushes the other thumb along without
// writing it, by design, so the bounds drawn here keep their order.)
TEST (ProbLfoPanel, RangeLabelsShowTheStateWhateverTheHistory)
{
    BoundProbLfoPanel f;
    juce::Random random (5108);
    const char* suffixes[] = { "sync", "raterngonoff", "raterng", "phrngonoff", "phrng" };

    for (int change = 0; change < 60; ++change)
    {
        const juce::String suffix = suffixes[random.nextInt (5)];
        float value = (float) random.nextInt (2);
        if (suffix.endsWith ("rng"))
        {
            const float a = random.nextFloat(), b = random.nextFloat();
            value = juce::jmin (a, b);
            f.set (suffix + "min", 0.0f);
            f.set (suffix + "max", juce::jmax (a, b));
            f.set (suffix + "min", value);
        }
        else
        {
            f.set (suffix, value);
        }
        zqtest::pumpMessages (2);

        ZelMod_ProbLfoPanel fresh (f.processor.getModulation().probLfo[1], 1);
        fresh.attachParameters (f.processor.getValueTreeState(), 1);
        for (size_t k = 0; k < fresh.valueLabels.size(); ++k)
            EXPECT_EQ (f.panel.valueLabels[k].getText(), fresh.valueLabels[k].getText())
                << "change " << change << " (" << suffix << " = " << value << "), label " << k;
    }
}

TEST (ProbLfoPanel, SwitchesAndKnobsBindTheUnitsParameters)
{
    BoundProbLfoPanel f (3);
    auto& p = f.panel;

    // "Exp" is the square mode, "Sat" the saturation, "Phi" the phase inversion.
    const std::pair<juce::Button*, const char*> switches[] = {
        { &p.expButton, "squ" }, { &p.satButton, "sat" }, { &p.phiButton, "phinv" }, { &p.syncButton, "sync" }
    };
    for (auto [button, suffix] : switches)
    {
        button->setToggleState (true, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (f.get (suffix), 1.0f) << suffix;
    }

    f.set ("rate", 0.3f);
    f.set ("ph", 0.6f);
    EXPECT_NEAR (p.rateKnob.getValue(), 0.3, 1e-6);
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider::valueText (p.phaseKnob), "60%");
    // Hosts show what the boxes show, the rate as the note value while synced.
    EXPECT_EQ (f.hostText ("ph"), "60%");
    EXPECT_EQ (f.hostText ("rate"), ZelMod2_CLAF_NumbBoxSlider::valueText (p.rateKnob));
    EXPECT_EQ (f.hostText ("rate"), "1/1");
    EXPECT_EQ (p.rateKnob.getName(), "LFO Rate");
    EXPECT_EQ (p.satButton.getTooltip(), "Saturetion  :  switches saturation on/off");
}

TEST (ProbLfoPanel, OneDragSetsEveryProbabilityItCrosses)
{
    BoundProbLfoPanel f;
    auto& bars = *f.panel.probSliders;
    ASSERT_GT (bars.sliders[0].getHeight(), 40);

    auto centreX = [&bars] (int k) { return (float) bars.sliders[(size_t) k].getBounds().getCentreX(); };
    const auto& first = bars.sliders.front().getBounds();
    const float quarterDown = (float) first.getY() + 0.25f * (float) first.getHeight();

    // Across all eight at a quarter of the way down, as a pointer moves: every
    // bar it passes takes that height.
    std::vector<juce::Point<float>> path;
    for (float x = centreX (0); x <= centreX (7); x += 4.0f)
        path.push_back ({ x, quarterDown });
    bars.mouseDown (mouseAt (bars, path.front(), leftButton));
    for (auto p : path)
        bars.mouseDrag (mouseAt (bars, p, leftButton, path.front(), true));
    bars.mouseUp (mouseAt (bars, path.back(), {}, path.front(), true));
    // The bars' travel is inset by the thumb, so a quarter down is a little above 0.75.
    const auto swept = f.probabilities();
    EXPECT_GT (swept[0], 0.72f);
    EXPECT_LT (swept[0], 0.85f);
    for (float v : swept)
        EXPECT_FLOAT_EQ (v, swept[0]);

    // Above the row sets the top value, below it the bottom value.
    sweep (bars, { { centreX (1), quarterDown }, { centreX (1), -50.0f }, { centreX (3), (float) bars.getHeight() + 50.0f } });
    EXPECT_FLOAT_EQ (f.get ("wp2"), 1.0f);
    EXPECT_LT (f.get ("wp4"), 0.02f);

    // A drag into the one-pixel gap or past the last bar's right edge sets
    // nothing until the pointer is over a bar again.
    const auto before = f.probabilities();
    const float gapX = (float) bars.sliders[4].getBounds().getRight();
    const float pastLast = (float) bars.sliders[7].getBounds().getRight() + 30.0f;
    bars.mouseDown (mouseAt (bars, { gapX, quarterDown }, leftButton));
    EXPECT_EQ (bars.getActiveSlider(), nullptr);
    bars.mouseDrag (mouseAt (bars, { pastLast, (float) first.getBottom() - 5.0f }, leftButton, { gapX, quarterDown }, true));
    EXPECT_EQ (bars.getActiveSlider(), nullptr);
    EXPECT_EQ (f.probabilities(), before);
    bars.mouseDrag (mouseAt (bars, { centreX (6), -10.0f }, leftButton, { gapX, quarterDown }, true));
    EXPECT_EQ (bars.getActiveSlider(), &bars.sliders[6]);
    bars.mouseUp (mouseAt (bars, { centreX (6), -10.0f }, {}, { gapX, quarterDown }, true));
    EXPECT_EQ (bars.getActiveSlider(), nullptr);
    EXPECT_FLOAT_EQ (f.get ("wp7"), 1.0f);
}

TEST (ProbLfoPanel, TraceDrawsThePublishedLevels)
{
    BoundProbLfoPanel f;
    auto& display = f.panel.display;
    auto& published = f.processor.getModulation().probLfo[1].publishedLevel;
    const auto plot = display.getPlotArea();
    ASSERT_GT (plot.getHeight(), 10.0f);

    // What the engine publishes reaches the display through the publish job's delivery.
    auto tick = [&] (double level)
    {
        published.publish (level);
        published.deliver();
        display.renderPublishedLevel();
    };

    tick (0.75);
    auto trace = display.getTrace();
    EXPECT_FLOAT_EQ (trace.getBounds().getY(), plot.getY() + 0.25f * plot.getHeight());
    EXPECT_FLOAT_EQ (trace.getBounds().getX(), plot.getX());
    EXPECT_EQ (display.getShownImage().getWidth(), display.getWidth());

    // 66 points a sweep: the 67th starts again at the left edge.
    for (int i = 1; i < 66; ++i)
        tick (i % 2 == 0 ? 0.0 : 1.0);
    trace = display.getTrace();
    EXPECT_NEAR (trace.getBounds().getRight(), plot.getX() + 65.0f / 64.0f * plot.getWidth(), 0.01f);
    EXPECT_FLOAT_EQ (trace.getBounds().getBottom(), plot.getBottom());

    tick (std::numeric_limits<double>::quiet_NaN());
    trace = display.getTrace();
    EXPECT_TRUE (trace.getBounds().isEmpty());
    EXPECT_FLOAT_EQ (trace.getBounds().getY(), plot.getY()) << "a level that is no number sits on the top edge";

    // A display with no size still renders an image of one pixel.
    display.setBounds (0, 0, 0, 0);
    display.renderImage (0.5f);
    EXPECT_EQ (display.getShownImage().getWidth(), 1);
    EXPECT_EQ (display.getShownImage().getHeight(), 1);
}

TEST (ProbLfoPanel, TraceRunsOnlyWhileThePageIsVisible)
{
    BoundProbLfoPanel f;
    auto& display = f.panel.display;
    f.panel.setVisible (true);
    EXPECT_TRUE (display.isTimerRunning (ZelProbLFO_WaveDispPanel::traceTimer));
    f.panel.setVisible (false);
    EXPECT_FALSE (display.isTimerRunning (ZelProbLFO_WaveDispPanel::traceTimer));
}

// Every control's place at one size.
TEST (ProbLfoPanel, LayoutPinnedAtOneSize)
{
    BoundProbLfoPanel b;
    // Recorded from the layout as the gallery shows it, child by child.
    const juce::StringArray expected {
        "363 14 187 97", "10 1 327 191", "26 229 132 30", "189 229 132 30", "33 203 19 19", "196 203 19 19",
        "374 143 69 25", "374 200 69 25", "469 143 69 25", "469 200 69 25", "374 257 69 25",
        "469 257 69 25", "374 122 69 15", "469 122 69 15", "374 179 69 15", "469 179 69 15",
        "374 236 69 15", "469 236 69 15", "58 203 100 19", "221 203 100 19", "26 267 53 15",
        "105 267 53 15", "189 267 53 15", "268 267 53 15"
    };
    EXPECT_EQ (childLayout (b.panel), expected);
}
