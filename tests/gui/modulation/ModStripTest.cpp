/*
 * Checks the modulation strip at two levels. Layout, level, face and colour tests build the strip
 * or a single unit directly, without a processor, and call steps such as readLevels or renderFace
 * by hand. Tests of power, macro parameters and saved modes open a HeadlessEditor and reach the
 * strip inside it, pumping messages where a change arrives asynchronously. Levels run from
 * ModUnitLevels through readLevels into the units' displays, and the same reads decide how soon
 * the next one is due. Every test first creates JUCE's GUI initialiser, so that it outlives the
 * components declared after it.
 */
#include "../../support/RepaintedAreas.h"
#include "../editor/EditorTestSupport.h"
#include "../../support/ComponentMoves.h"

#include "gui/controls/ColourChannels.h"
#include "gui/controls/MidiLearn.h"
#include "gui/modulation/ModMainPanel.h"

using namespace zqtest;

namespace
{
// The strip belongs to the editor inside h, so each HeadlessEditor needs its own call.
ZelQuin2_ModMainPanel& stripOf (HeadlessEditor& h)
{
    return h.mainPanel().getSeqModePanel()->getModSection();
}

// Buttons count from 1 here but from 0 in the panel, so button 2 is macroButtons.units[1]. A
// property that was never set comes back as an empty text.
juce::String modeProperty (ZelQuintara2AudioProcessor& p, int button)
{
    return p.getUiStateTree().getProperty ("macrobutton_mode" + juce::String (button)).toString();
}
} // namespace

TEST (ModStrip, LaysOutUnitsKnobsAndButtonsAtTheirWidths)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ModUnitLevels levels;
    ZelQuin2_ModMainPanel strip (juce::ValueTree ("uistate"), levels);
    strip.setBounds (0, 0, 1000, 100);

    // Units are 99 wide and start 106 apart, which leaves gaps of 7. The knobs follow at 319 + 99
    // + 7 = 425, and the buttons, after a gap of 5, at 425 + 316 + 5 = 746, ending exactly at
    // 1000.
    const int xs[] = { 1, 107, 213, 319 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (strip.units[i]->getBounds(), juce::Rectangle<int> (xs[i], 1, 99, 98)) << i;
    EXPECT_EQ (strip.macroKnobs.getBounds(), juce::Rectangle<int> (425, 1, 316, 98));
    EXPECT_EQ (strip.macroButtons.getBounds(), juce::Rectangle<int> (746, 1, 254, 98));

    // Narrow or empty, nothing gets a negative size.
    for (int w : { 0, 3, 17 })
    {
        strip.setBounds (0, 0, w, 4);
        for (auto* c : strip.getChildren())
            EXPECT_GE (c->getWidth(), 0);
    }
}

TEST (ModStrip, UnitStripPlacesItsControls)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuin2_ModUnitPanel unit (2);
    unit.setBounds (0, 0, 100, 100);

    // Top row 40 high: Power the square at its left, the bar beside it.
    EXPECT_EQ (unit.powerButton.getBounds(), juce::Rectangle<int> (5, 5, 32, 32));
    EXPECT_EQ (unit.levelDisplay.getBounds(), juce::Rectangle<int> (46, 16, 48, 20));
    // Bottom row 60 high without 7 above and below: window button left, handle right.
    EXPECT_EQ (unit.popupButton.getBounds(), juce::Rectangle<int> (12, 53, 26, 34));
    // Both lower controls are 26 wide and centred in halves of 50: (50 - 26) / 2 = 12, and 50 + 12
    // = 62. Vertically, 34 centred in the 46 left of the row gives 40 + 7 + 6 = 53.
    EXPECT_EQ (unit.dragSource.getBounds(), juce::Rectangle<int> (62, 53, 26, 34));
    EXPECT_EQ (unit.dragSource.name, "Mod3");
}

// Names count from 1 while the arrays count from 0. Macro numbers run on from the knobs to the
// buttons, so knob unit 3 is Macro4 and button unit 0 is Macro5.
TEST (ModStrip, DragSourcesNameTheirSources)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ModUnitLevels levels;
    ZelQuin2_ModMainPanel strip (juce::ValueTree ("uistate"), levels);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (strip.units[i]->dragSource.name, "Mod" + juce::String (i + 1));
        EXPECT_EQ (strip.macroKnobs.units[i]->dragSource.name, "Macro" + juce::String (i + 1));
        EXPECT_EQ (strip.macroButtons.units[i]->dragSource.name, "Macro" + juce::String (i + 5));
        EXPECT_EQ (strip.macroButtons.units[i]->button.getButtonText(), "Macro" + juce::String (i + 5));
    }
}

TEST (ModStrip, LevelBarsFollowThePublishedLevelsClamped)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ModUnitLevels levels;
    ZelQuin2_ModMainPanel strip (juce::ValueTree ("uistate"), levels);
    strip.setBounds (0, 0, 1000, 100);

    // One value above the range, one below, one inside and one that is no number. NaN needs its
    // own case because it fails every comparison, so a plain limit to 0..1 would let it through to
    // the bar's width.
    const float published[] = { 1.3f, -0.2f, 0.5f, std::numeric_limits<float>::quiet_NaN() };
    const float shown[] = { 1.0f, 0.0f, 0.5f, 0.0f };
    for (int u = 0; u < 4; ++u)
        levels.levels[(size_t) u] = published[u];
    // Called directly, so the test depends on neither a timer nor the message loop.
    strip.readLevels();

    for (int u = 0; u < 4; ++u)
    {
        auto& display = strip.units[u]->levelDisplay;
        EXPECT_FLOAT_EQ (display.getLevel(), shown[u]) << u;
        const auto bar = display.getBarBounds();
        EXPECT_NEAR (bar.getWidth(), shown[u] * (float) display.getWidth(), 0.01f) << u;
        // At level 0 the bar is empty and its left edge means nothing, so only bars with a width
        // are checked for it.
        if (shown[u] > 0.0f)
        {
            EXPECT_EQ (bar.getX(), 0.0f) << "grows from the left";
        }
    }
}

// A level changes on every frame: the bar's component stays where it is
// (moving a shown component asks the window system whether it is showing),
// its colour reaches as far as the level, and the change repaints the bar
// only as far as the longer of the old and the new level reaches.
TEST (ModStrip, ALevelChangeRedrawsTheBarWithoutMovingIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuin2_ModUnitPanel unit (0);
    unit.setBounds (0, 0, 100, 100);
    auto& display = unit.levelDisplay;
    display.setBackgroundColour (juce::Colours::black);
    display.barColour = juce::Colours::white;
    zqtest::ComponentMoves moves (display.bar);
    float before = 0.1f;
    // This must come before the repaint recorder is attached: taking the colour may repaint more
    // than the level's reach, and that should not count against the cases below.
    display.setLevel (before); // takes the bar's colour
    zqtest::RepaintedAreas repainted (display);

    for (float level : { 0.25f, 0.75f, 0.0f, 1.0f, 0.5f })
    {
        repainted.areas.clear();
        display.setLevel (level);
        EXPECT_EQ (display.bar.getBounds(), display.getLocalBounds()) << level;
        // Rounded up so that a partly covered last pixel is repainted too. With the display 48
        // wide, going from 0.25 to 0.75 reaches 36, and falling from 0.75 to 0 reaches 36 again,
        // because the old bar has to be erased.
        const auto reach = (int) std::ceil (juce::jmax (before, level) * (float) display.getWidth());
        EXPECT_EQ (repainted.bounds(), juce::Rectangle<int> (0, 0, reach, display.getHeight())) << before << " to " << level;
        before = level;

        const auto picture = display.createComponentSnapshot (display.getLocalBounds(), true, 1.0f);
        // At a width of 48 the levels end on whole pixels: 0.25 gives 12, so pixel 11 is the last
        // lit one and pixel 12 the first dark one. Level 0 has no lit pixel and level 1 no dark
        // one, hence the two conditions.
        const int lit = juce::roundToInt (level * (float) display.getWidth());
        const int y = display.getHeight() / 2;
        if (lit > 0)
        {
            EXPECT_GT (picture.getPixelAt (lit - 1, y).getBrightness(), 0.95f) << "lit to the level, " << level;
        }
        if (lit < display.getWidth())
        {
            EXPECT_LT (picture.getPixelAt (lit, y).getBrightness(), 0.05f) << "dark beyond it, " << level;
        }
    }

    EXPECT_EQ (moves.count, 0);
}

// The level display is opaque: a level frame draws nothing of the unit's
// face under it, which would cost a whole picture's drawing 25 times a second.
TEST (ModStrip, ALevelFrameLeavesOutTheFaceUnderTheDisplay)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuin2_ModUnitPanel unit (0);
    unit.setBounds (0, 0, 100, 100);
    // JUCE leaves out what lies beneath a component only if that component is opaque, so the
    // background here is a colour without transparency.
    unit.levelDisplay.setBackgroundColour (juce::Colours::black);
    const auto display = unit.levelDisplay.getBounds();
    zqtest::RepaintedAreas face (unit.face);
    juce::Image image (juce::Image::ARGB, 100, 100, true);

    // The first two clips lie wholly within the display, so nothing of the face remains to be
    // drawn. The last reaches one pixel beyond it, which is enough to bring the face back.
    const struct
    {
        juce::Rectangle<int> clip;
        int facePaints;
    } cases[] = {
        { display, 0 },
        { display.reduced (3, 2), 0 },
        { unit.powerBounds, 1 },
        { display.expanded (1), 1 },
    };

    for (const auto& c : cases)
    {
        face.paints = 0;
        juce::Graphics g (image);
        // The clip plays the part of the area a frame has to redraw.
        g.reduceClipRegion (c.clip);
        unit.paintEntireComponent (g, false);
        EXPECT_EQ (face.paints, c.facePaints) << c.clip.toString();
    }
}

TEST (ModStrip, LevelsAtRestAreReadLessOftenUntilOneMoves)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ModUnitLevels levels;
    ZelQuin2_ModMainPanel strip (juce::ValueTree ("uistate"), levels);
    strip.setBounds (0, 0, 1000, 100);
    using Strip = ZelQuin2_ModMainPanel;

    // The period is checked before each read, so it has to stay live after 0 up to restTicks - 1
    // unchanged reads, and changes only with the read that completes restTicks.
    for (int tick = 1; tick <= Strip::restTicks; ++tick)
    {
        EXPECT_EQ (strip.levelPeriod(), Strip::livePeriodMs) << "after " << tick - 1 << " reads at rest";
        strip.readLevels();
    }

    EXPECT_EQ (strip.levelPeriod(), Strip::restPeriodMs);

    // One moving unit out of four is enough to bring the live period back, and it does so in the
    // very read that sees the change.
    levels.levels[2] = 0.25f;
    strip.readLevels();
    EXPECT_EQ (strip.levelPeriod(), Strip::livePeriodMs) << "a level that moves is followed closely again";
    EXPECT_FLOAT_EQ (strip.units[2]->levelDisplay.getLevel(), 0.25f);
}

// Levels are read on the display's frames while they come, so the strip adds
// no wake-ups of its own to the open editor; its own timer takes over when
// the frames stop.
TEST (ModStrip, LevelsAreReadOnDisplayFramesAndByTimerWithoutThem)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component shown;
    // Declared before the poll because its callback holds a reference to the counter.
    int polls = 0;
    FramePacedPoll poll (shown, [&] { ++polls; });

    poll.setPeriod (ZelQuin2_ModMainPanel::livePeriodMs);
    EXPECT_EQ (poll.getTickInterval(), ZelQuin2_ModMainPanel::livePeriodMs) << "no frames yet: the timer reads";

    // The first frame reads at once instead of waiting for a period to pass.
    poll.displayFrame();
    EXPECT_EQ (polls, 1);
    EXPECT_EQ (poll.getTickInterval(), FramePacedPoll::frameWatchMs) << "frames come: the timer only watches";
    poll.displayFrame();
    EXPECT_EQ (polls, 1) << "a frame before the period has passed reads nothing";
    // Sleeping blocks the message thread, so no timer callback can run meanwhile and the second
    // read must come from the frame.
    juce::Thread::sleep (ZelQuin2_ModMainPanel::livePeriodMs + 5);
    poll.displayFrame();
    EXPECT_EQ (polls, 2);

    // Sleeps past the gap after which frames count as stopped, then lets messages run. Going from
    // 2 reads to 4 shows that the timer keeps reading rather than firing once.
    juce::Thread::sleep (FramePacedPoll::frameGapMs + 10);
    EXPECT_TRUE (pumpUntil ([&] { return polls >= 4; }, 5000)) << "frames stopped: the timer reads again";
    EXPECT_EQ (poll.getTickInterval(), ZelQuin2_ModMainPanel::livePeriodMs);

    poll.setPeriod (0);
    EXPECT_EQ (poll.getTickInterval(), 0);
}

// The image grows with the density while the face keeps its place in the unit: at 1.5, a 60 by 40
// unit gets a 90 by 60 image. getBoundsInParent includes the component's transform, so a stale one
// would show there.
TEST (ModStrip, FaceImageFollowsTheDisplayScale)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuin2_ModUnitPanel unit (0);
    unit.setBounds (0, 0, 60, 40);

    // Back at a density used before, too: the face must not keep the last one's transform.
    for (float scale : { 1.0f, 2.0f, 1.0f, 1.5f, 1.0f })
    {
        unit.renderFace (scale);
        EXPECT_EQ (unit.face.getImage().getWidth(), (int) (60 * scale));
        EXPECT_EQ (unit.face.getImage().getHeight(), (int) (40 * scale));
        EXPECT_EQ (unit.face.getBoundsInParent().toNearestInt(), juce::Rectangle<int> (0, 0, 60, 40));
    }
}

TEST (ModStrip, PowerShowsAndHidesTheUnitsControls)
{
    juce::ScopedJuceInitialiser_GUI gui;
    HeadlessEditor h;
    auto& unit = *stripOf (h).units[1];
    // Two separate conditions rather than one and its negation: if only some of the three controls
    // changed, neither would hold.
    auto shown = [&] { return unit.levelDisplay.isVisible() && unit.dragSource.isVisible() && unit.popupButton.isVisible(); };
    auto hidden = [&] { return ! unit.levelDisplay.isVisible() && ! unit.dragSource.isVisible() && ! unit.popupButton.isVisible(); };

    // Unit 2 starts off, as its parameter does.
    ASSERT_EQ (h.parameter ("mod_unit2_onoff"), 0.0f);
    EXPECT_TRUE (hidden());
    EXPECT_TRUE (unit.powerButton.isVisible());

    // triggerClick posts a message instead of clicking immediately, so the parameter changes only
    // once messages are pumped.
    unit.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return h.parameter ("mod_unit2_onoff") == 1.0f; }));
    EXPECT_TRUE (shown());

    // The host's change arrives through the attachment.
    h.setParameter ("mod_unit2_onoff", 0.0f);
    EXPECT_TRUE (pumpUntil (hidden));
    EXPECT_TRUE (unit.powerButton.isVisible());
    h.setParameter ("mod_unit2_onoff", 1.0f);
    EXPECT_TRUE (pumpUntil (shown));
}

TEST (ModStrip, AnEditorOpensWithEachStripAsItsPowerStands)
{
    juce::ScopedJuceInitialiser_GUI gui;
    HeadlessEditor h ([] (ZelQuintara2AudioProcessor& p)
                      {
                          p.getValueTreeState().getParameter ("mod_unit1_onoff")->setValueNotifyingHost (0.0f);
                          p.getValueTreeState().getParameter ("mod_unit4_onoff")->setValueNotifyingHost (1.0f);
                      });
    // Nothing is pumped between opening the editor and these checks, so a strip that caught up
    // only through a later message would fail.
    EXPECT_FALSE (stripOf (h).units[0]->dragSource.isVisible());
    EXPECT_TRUE (stripOf (h).units[3]->dragSource.isVisible());
}

TEST (ModStrip, MacroControlsDriveTheirParameters)
{
    juce::ScopedJuceInitialiser_GUI gui;
    HeadlessEditor h;
    auto& strip = stripOf (h);

    strip.macroKnobs.units[2]->knob.setValue (0.75, juce::sendNotificationSync);
    // 0.75 has an exact float representation, so comparing with == is sound here.
    EXPECT_TRUE (pumpUntil ([&] { return h.parameter ("mod_macro3") == 0.75f; }));
    EXPECT_EQ (strip.macroKnobs.units[2]->knob.getParameterId(), "mod_macro3");

    // A fresh button is momentary: on while held, off at the release.
    auto& button = strip.macroButtons.units[1]->button;
    EXPECT_EQ (button.getParamId(), "mod_macro6");
    pressOn (button);
    EXPECT_EQ (h.parameter ("mod_macro6"), 1.0f);
    // The release is handed straight to the button as a single click without a drag. The parameter
    // is read right after it, so the button has to write it synchronously.
    button.mouseUp ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                      &button, &button, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false });
    EXPECT_EQ (h.parameter ("mod_macro6"), 0.0f);
}

TEST (ModStrip, MacroButtonModesAreKeptInTheStateAndSurviveAReload)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Declared outside the block so that the saved state outlives the first editor and its
    // processor.
    juce::MemoryBlock saved;
    {
        HeadlessEditor h;
        auto& buttons = stripOf (h).macroButtons;
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE (buttons.isMomentary (i)) << i;

        // Passes the chosen item's id to the handler, so no menu has to open.
        buttons.units[1]->button.handleModeMenuResult (MidiLearnMenu::toggleItem);
        EXPECT_EQ (modeProperty (h.processor(), 2), "1");
        // The untouched neighbour is stored as momentary, so changing one button's mode must not
        // spill over to another.
        EXPECT_EQ (modeProperty (h.processor(), 1), "0");
        h.processor().getStateInformation (saved);
    }

    HeadlessEditor reloaded;
    reloaded.processor().setStateInformation (saved.getData(), (int) saved.getSize());
    auto& buttons = stripOf (reloaded).macroButtons;
    // This editor was already open when the state was loaded, so the modes are explicitly read
    // again from the tree.
    buttons.restoreButtonModes();
    EXPECT_FALSE (buttons.isMomentary (1));
    EXPECT_TRUE (buttons.isMomentary (0));

    // Back to momentary: an engaged toggle switches off.
    auto& button = buttons.units[1]->button;
    // Engaged first, so that the return to momentary has something to switch off.
    button.setToggleState (true, juce::sendNotificationSync);
    button.handleModeMenuResult (MidiLearnMenu::momentaryItem);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (modeProperty (reloaded.processor(), 2), "0");
}

// The stored value counts as a number, whether it is held as text or as an integer, and anything
// other than zero means toggle. Text is read as far as its leading digits go: "7abc" gives 7,
// while "toggle" gives 0 and so stays momentary.
TEST (ModStrip, ModeTextsReadAsMomentaryOnlyWhenTheyAreZero)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case { juce::var stored; bool momentary; };
    const Case cases[] = {
        { juce::var(), true },                              // missing
        { "", true },                                       // empty
        { "toggle", true },                                 // no number
        { "0", true },      { 0, true },
        { "1", false },     { 1, false },
        { "-3", false },    { "7abc", false },
        { "99999999999999999999999999", false },            // saturates instead of overflowing
    };

    for (const auto& c : cases)
    {
        juce::ValueTree ui ("uistate");
        // A void value stands for a missing property, so it is left out of the tree rather than
        // stored.
        if (! c.stored.isVoid())
            ui.setProperty ("macrobutton_mode3", c.stored, nullptr);
        ZelQuin2_MacroButtonPanel panel (ui);
        EXPECT_EQ (panel.isMomentary (2), c.momentary) << c.stored.toString();
    }

    // Without a tree, nothing is read or written and the buttons stay momentary.
    ZelQuin2_MacroButtonPanel detached { juce::ValueTree() };
    detached.storeButtonMode (0, false);
    detached.restoreButtonModes();
    EXPECT_TRUE (detached.isMomentary (0));
}

TEST (ModStrip, ColourModeRepaintsUnitsFaceAndMacroRows)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ModUnitLevels levels;
    ZelQuin2_ModMainPanel strip (juce::ValueTree ("uistate"), levels);
    strip.setBounds (0, 0, 1000, 100);
    ColourTheme theme;

    // Two modes in a row, so that colours left over from the first would fail in the second.
    for (int mode : { 1, 4 })
    {
        strip.colourMode = mode;
        strip.updateColourMode();
        const auto background = theme.forMode (13, mode);
        EXPECT_EQ (strip.units[0]->levelDisplay.backgroundColour, background);
        // The expected face is the theme's entry 470, darkened to 0.625 and laid over the
        // background at alpha 0x1a, which is 26 of 255 or about a tenth.
        const auto fill = background.overlaidWith (ColourChannels::scaled (theme[470], 0.625f).withAlpha ((juce::uint8) 0x1a));
        const auto centre = strip.units[0]->face.getImage().getPixelAt (40, 40);
        // A difference of 2 allows for rounding when the translucent colour is blended.
        EXPECT_NEAR (centre.getRed(), fill.getRed(), 2);
        EXPECT_NEAR (centre.getBlue(), fill.getBlue(), 2);
        EXPECT_EQ (strip.macroKnobs.units[0]->knob.findColour (juce::Slider::backgroundColourId), background);
        EXPECT_EQ (strip.macroButtons.units[0]->caption.findColour (juce::Label::backgroundColourId), background);
    }
}
