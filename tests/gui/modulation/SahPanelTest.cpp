#include "../editor/ComponentTreeWalk.h"
#include "../editor/EditorTestSupport.h"
#include "ModPageParameters.h"

#include "core/EffectAndModulationModels.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/SahPanel.h"

using namespace zqtest;

namespace
{
// One unit's sample-and-hold page bound to a processor's parameters and laid out.
struct BoundSahPanel : ModPageParameters
{
    explicit BoundSahPanel (int unit = 2)
        : ModPageParameters ("mod" + juce::String (unit + 1) + "_sah_"),
          data (processor.getModulation().sah[(size_t) unit]),
          panel (data, unit)
    {
        panel.attachParameters (processor.getValueTreeState(), unit);
        panel.setBounds (0, 0, 560, 296);
    }

    // Which of the source phase, source rate and source Sync are visible.
    std::array<bool, 3> sourceControlsShown()
    {
        return { panel.sourcePhaseKnob.isVisible(), panel.sourceRateKnob.isVisible(), panel.sourceSync.isVisible() };
    }

    ModSahData& data;
    ZelMod_SahPanel panel;
};

const std::array<bool, 3> allShown { true, true, true }, noneShown { false, false, false };
} // namespace

TEST (SahPanel, SourceControlsHiddenForNoise)
{
    BoundSahPanel f;
    auto& p = f.panel;

    // The default waveform is noise, which has no phase or rate.
    EXPECT_EQ (p.waveChooser.getText(), "Noise");
    EXPECT_EQ (f.sourceControlsShown(), noneShown);
    EXPECT_TRUE (p.samplingRateKnob.isVisible());
    EXPECT_TRUE (p.smoothKnob.isVisible());

    struct Case { int wave; const char* text; std::array<bool, 3> shown; };
    const Case byHost[] = { { 0, "Sin", allShown }, { 3, "Down", allShown }, { 4, "Noise", noneShown }, { 2, "Up", allShown } };
    for (const auto& c : byHost)
    {
        f.set ("srcwave", (float) c.wave);
        EXPECT_EQ (p.waveChooser.getText(), c.text);
        EXPECT_EQ (f.sourceControlsShown(), c.shown) << c.text;
    }

    // Chosen in the menu: the parameter follows.
    p.waveChooser.setSelectedItemIndex (ZelMod_SahPanel::noiseItemIndex, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.get ("srcwave"), 4.0f);
    EXPECT_EQ (f.sourceControlsShown(), noneShown);
    p.waveChooser.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.get ("srcwave"), 1.0f);
    EXPECT_EQ (f.sourceControlsShown(), allShown);

    // With nothing chosen the source controls show.
    p.waveChooser.setSelectedItemIndex (ZelMod_SahPanel::noiseItemIndex, juce::sendNotificationSync);
    p.waveChooser.setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (f.sourceControlsShown(), allShown);
}

TEST (SahPanel, SyncSwitchesTurnTheirRateIntoNoteValues)
{
    BoundSahPanel f;
    auto& p = f.panel;
    f.set ("srcwave", 0.0f);
    f.set ("srcrate", 1.0f);
    f.set ("dstrate", 1.0f);

    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider::valueText (p.sourceRateKnob), "20Hz");
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider::valueText (p.samplingRateKnob), "300Hz");

    // A click on the source Sync turns only the source rate into a note value.
    p.sourceSync.setToggleState (true, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.get ("srcsync"), 1.0f);
    EXPECT_EQ (p.sourceRateKnob.getTextValueSuffix(), "sync");
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider::valueText (p.sourceRateKnob), "1/64");
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider::valueText (p.samplingRateKnob), "300Hz");
    // Hosts show what the boxes show.
    EXPECT_EQ (f.hostText ("srcrate"), "1/64");
    EXPECT_EQ (f.hostText ("dstrate"), "300Hz");

    // The host's change of the sampling Sync reaches its knob as well.
    f.set ("dstsync", 1.0f);
    EXPECT_EQ (p.samplingRateKnob.getTextValueSuffix(), "sync");
    f.set ("srcsync", 0.0f);
    EXPECT_EQ (p.sourceRateKnob.getTextValueSuffix(), "nosync");

    f.set ("smth", 0.37f);
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider::valueText (p.smoothKnob), "37%");
    f.set ("srcph", 0.5f);
    for (auto [knob, suffix] : { std::pair { &p.sourceRateKnob, "srcrate" }, std::pair { &p.samplingRateKnob, "dstrate" },
                                 std::pair { &p.smoothKnob, "smth" }, std::pair { &p.sourcePhaseKnob, "srcph" } })
        EXPECT_EQ (f.hostText (suffix), ZelMod2_CLAF_NumbBoxSlider::valueText (*knob)) << suffix;
}

TEST (SahPanel, TraceSweepsTheHeldSamples)
{
    BoundSahPanel f;
    auto& display = f.panel.display;
    const auto plot = display.getPlotArea();
    ASSERT_GT (plot.getHeight(), 10.0f);

    // A silent unit runs along the bottom edge, two points a tick.
    f.data.displayValueA = 0.0f;
    f.data.displayValueB = 0.0f;
    display.sampleAndExtend();
    auto bounds = display.getTrace().getBounds();
    EXPECT_FLOAT_EQ (bounds.getY(), plot.getBottom());
    EXPECT_FLOAT_EQ (bounds.getHeight(), 0.0f);
    EXPECT_TRUE (display.heldValues.empty());

    // 130 points a sweep: the 66th tick starts again at the left edge.
    f.data.displayValueA = 1.0f;
    f.data.displayValueB = 1.0f;
    for (int tick = 1; tick < 65; ++tick)
        display.sampleAndExtend();
    bounds = display.getTrace().getBounds();
    EXPECT_NEAR (bounds.getRight(), plot.getRight() + plot.getWidth() / 128.0f, 0.5f);
    EXPECT_NEAR (bounds.getY(), plot.getY(), 0.5f);
    display.sampleAndExtend();
    EXPECT_LT (display.getTrace().getBounds().getRight(), plot.getX() + plot.getWidth() / 64.0f + 0.5f);

    // A resize starts the sweep again at the left edge.
    for (int tick = 0; tick < 20; ++tick)
        display.sampleAndExtend();
    display.setSize (display.getWidth() + 10, display.getHeight());
    display.sampleAndExtend();
    EXPECT_FLOAT_EQ (display.getTrace().getBounds().getX(), display.getPlotArea().getX());
    EXPECT_LT (display.getTrace().getBounds().getRight(), display.getPlotArea().getX() + display.getPlotArea().getWidth() / 64.0f + 0.5f);
}

TEST (SahPanel, TraceRunsOnlyWhileThePageIsVisible)
{
    BoundSahPanel f;
    f.panel.setVisible (true);
    EXPECT_TRUE (f.panel.display.isTimerRunning (ZelSah_WaveDispPanel::traceTimer));
    f.panel.setVisible (false);
    EXPECT_FALSE (f.panel.display.isTimerRunning (ZelSah_WaveDispPanel::traceTimer));
}

TEST (SahPanel, UnitWindowShowsThePageOfTheUnitsType)
{
    zqtest::clearSettingsFile();
    HeadlessEditor h;
    auto& page = *h.mainPanel().getSeqModePanel()->getModulationWindowContent().unitPanels[1];

    // Types 0 LFO, 1 probability LFO, 4 sample-and-hold; the others have no page here yet.
    struct Case { float type; bool lfo, probLfo, sah; };
    const Case cases[] = { { 1, false, true, false }, { 4, false, false, true }, { 2, false, false, false }, { 0, true, false, false } };
    for (const auto& c : cases)
    {
        h.setParameter ("mod_unit2_type", c.type);
        EXPECT_EQ (page.lfoPanel.isVisible(), c.lfo) << c.type;
        EXPECT_EQ (page.probLfoPanel.isVisible(), c.probLfo) << c.type;
        EXPECT_EQ (page.sahPanel.isVisible(), c.sah) << c.type;
    }
    EXPECT_FALSE (page.probLfoPanel.display.isTimerRunning (ZelProbLFO_WaveDispPanel::traceTimer));
}

// Every control's place at one size.
TEST (SahPanel, LayoutPinnedAtOneSize)
{
    BoundSahPanel b;
    // Recorded from the layout as the gallery shows it, child by child.
    const juce::StringArray expected {
        "21 44 230 208", "284 84 109 30", "424 84 109 30", "284 149 109 30", "284 252 98 30",
        "449 252 84 30", "424 149 109 30", "401 252 29 30", "284 64 109 16", "424 64 66 16",
        "284 129 109 16", "424 129 109 16", "284 232 98 16", "401 232 29 16", "449 232 84 16",
        "284 26 249 28", "284 194 249 28"
    };
    EXPECT_EQ (childLayout (b.panel), expected);
}
