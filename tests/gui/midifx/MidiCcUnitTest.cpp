/*
 * Checks the controller panel: eight strips on two pages of four, each with a value knob, a range
 * box, a minimum box and a target list. The tests compare controls with parameters in both
 * directions, then follow the page through its buttons, the hidden tab bar and the fx_ccctrl_page
 * parameter, which have to agree. A triggered click is delivered as a message, so tests that click
 * pump the message loop before they look at the result. Restore, reset and preset tests go through
 * state trees that hold their values as text.
 */
#include "FxUnitsTestSupport.h"

using zqtest::CurveCcScaleUnitsInRack;

TEST (MidiCcUnit, StripsBindTheirController)
{
    CurveCcScaleUnitsInRack r;

    // Strip i of page p is controller 4p + i + 1.
    for (int index = 0; index < 8; ++index)
    {
        // Strips are counted across both pages: index 5 is page 1, unit 1, and its parameters end
        // in 6.
        auto& strip = r.cc.strip (index);
        const auto n = juce::String (index + 1);
        EXPECT_EQ (strip.knob.knob.getName(), n);
        EXPECT_EQ (r.cc.pages[(size_t) (index / 4)]->ctrlUnits[(size_t) (index % 4)].get(), &strip);

        // A different value for each strip, from 0.3 for the first to 0.65 for the last, so
        // crossed bindings fail.
        r.h.setParameter ("fx_ccctrl_val" + n, 0.3f + 0.05f * (float) index);
        EXPECT_FLOAT_EQ ((float) strip.knob.knob.getValue(), 0.3f + 0.05f * (float) index) << n;
        r.h.setParameter ("fx_ccctrl_val" + n + "_modsrc2", 2.0f);
        EXPECT_EQ (strip.knob.slots[1].getSource(), 2) << n;
        // Box 0 holds the range ("max") and box 1 the minimum ("min"). These two ids join their
        // suffix without an underscore, unlike the modulation ids.
        r.h.setParameter ("fx_ccctrl_val" + n + "max", 0.4f);
        EXPECT_FLOAT_EQ ((float) strip.boxes[0].getValue(), 0.4f) << n;
        r.h.setParameter ("fx_ccctrl_val" + n + "min", 0.2f);
        EXPECT_FLOAT_EQ ((float) strip.boxes[1].getValue(), 0.2f) << n;
    }

    const auto& six = r.cc.strip (5).paramIds;
    EXPECT_EQ (six, juce::StringArray ({ "fx_ccctrl_val6", "fx_ccctrl_val6_moddep1", "fx_ccctrl_val6_moddep2",
                                         "fx_ccctrl_val6_modsrc1", "fx_ccctrl_val6_modsrc2", "fx_ccctrl_val6max",
                                         "fx_ccctrl_val6min", "fx_ccctrl_target6" }));
    EXPECT_EQ (r.cc.strip (5).boxes[1].getParameterId(), "fx_ccctrl_val6min");
}

TEST (MidiCcUnit, TargetListMapsToTheParameter)
{
    CurveCcScaleUnitsInRack r;
    // Strip 2 is the third controller, so its parameter is fx_ccctrl_target3.
    auto& box = r.cc.strip (2).targetBox;

    // 129 choices: "----------", then CC 0 to CC 127 in eight groups of sixteen.
    EXPECT_EQ (box.getNumItems(), 129);
    // Only items that open a submenu are collected, which leaves out the "----------" entry.
    juce::StringArray groups;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        if (it.getItem().subMenu != nullptr)
            groups.add (it.getItem().text);
    EXPECT_EQ (groups.size(), 8);
    EXPECT_EQ (groups[0], "CC 0 - 15");
    EXPECT_EQ (groups[7], "CC 112 - 127");

    // The parameter is one above the controller number because 0 stands for no controller: 17
    // shows CC 16 and 128 shows CC 127.
    const std::pair<float, const char*> shown[] = { { 0.0f, "----------" }, { 1.0f, "CC 0" }, { 17.0f, "CC 16" },
                                                    { 128.0f, "CC 127" } };
    for (auto [value, text] : shown)
    {
        r.h.setParameter ("fx_ccctrl_target3", value);
        EXPECT_EQ (box.getText(), text) << value;
    }

    // Choosing an item sets the parameter: the item of controller k is k + 1.
    box.setSelectedId (64 + 2, juce::sendNotificationSync);
    // Item ids are one above the parameter value: item 66 sets the parameter to 65, which is CC
    // 64.
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target3"), 65.0f);
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target4"), 0.0f);
}

TEST (MidiCcUnit, KnobTexts)
{
    EXPECT_EQ (MidiCtrlUnit::rangeText (1.0), "RNG 100%");
    EXPECT_EQ (MidiCtrlUnit::minimumText (1.0), "Min  127");

    CurveCcScaleUnitsInRack r;
    r.h.setParameter ("fx_ccctrl_val7min", 0.5f);
    r.h.setParameter ("fx_ccctrl_val7max", 1.0f);
    auto& knob = r.cc.strip (6).knob.knob;

    // What the value knob shows is the controller value that will be sent.
    const std::pair<double, const char*> sent[] = { { 0.0, "63" }, { 0.5, "95" }, { 1.0, "127" } };
    for (auto [v, text] : sent)
        EXPECT_EQ (knob.getTextFromValue (v), text) << v;

    r.h.setParameter ("fx_ccctrl_val7max", 0.5f);
    // The range scales only the part above the minimum: a full knob now gives 0.5 + 1.0 * 0.5 *
    // 0.5 = 0.75, so again 95.
    EXPECT_EQ (knob.getTextFromValue (1.0), "95");
    auto& range = r.cc.strip (6).boxes[0];
    EXPECT_EQ (range.getTextFromValue (range.getValue()), "RNG 50%");
}

TEST (MidiCcUnit, PageButtonsShowAndStoreThePage)
{
    CurveCcScaleUnitsInRack r;
    auto& pages = r.cc.pageButton;
    auto& tabs = r.cc.pageTabs;
    ASSERT_EQ (tabs.getNumTabs(), 2);
    // A depth of 0 hides the tabs' own bar, which leaves the page buttons to switch pages.
    EXPECT_EQ (tabs.getTabBarDepth(), 0);
    EXPECT_TRUE (pages.pageButtons[0].getToggleState());
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);

    // Clicking "2" shows the second page and stores it; clicking it again keeps both.
    for (int click = 0; click < 2; ++click)
    {
        pages.pageButtons[1].triggerClick();
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.h.parameter ("fx_ccctrl_page") == 1.0f; }));
        // On the second click the parameter is already 1, so the wait above ends at once; this
        // pumping gives that click time to arrive before the checks.
        zqtest::pumpMessages (20);
        EXPECT_TRUE (pages.pageButtons[1].getToggleState()) << click;
        EXPECT_FALSE (pages.pageButtons[0].getToggleState()) << click;
        EXPECT_EQ (tabs.getCurrentTabIndex(), 1) << click;
        EXPECT_EQ (tabs.getCurrentContentComponent(), r.cc.pages[1].get());
    }

    // From outside, the button and the page shown follow together.
    r.h.setParameter ("fx_ccctrl_page", 0.0f);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return pages.pageButtons[0].getToggleState(); }));
    EXPECT_FALSE (pages.pageButtons[1].getToggleState());
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);

    // Initialize returns to the first page.
    pages.pageButtons[1].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return tabs.getCurrentTabIndex() == 1; }));
    r.cc.resetToDefaults();
    // Read without pumping: the reset has to move the button, the page and the parameter before it
    // returns.
    EXPECT_TRUE (pages.pageButtons[0].getToggleState());
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_page"), 0.0f);
}

// However the page parameter changes, the lit button and the knobs shown
// name the same page: a knob turned then edits a controller of that page.
TEST (MidiCcUnit, LitButtonAndShownPageAgreeOnEveryPath)
{
    CurveCcScaleUnitsInRack r;
    auto& processor = r.processor();
    auto& undo = processor.getUndoManager();

    // True only if exactly one button is lit and its page is shown. With neither lit, lit is 0 and
    // the first test fails; with both lit, lit is 1 and the second fails.
    auto agree = [] (ZelMidiFX_CC& unit)
    {
        const int lit = unit.pageButton.pageButtons[1].getToggleState() ? 1 : 0;
        return unit.pageButton.pageButtons[(size_t) lit].getToggleState()
               && ! unit.pageButton.pageButtons[(size_t) (1 - lit)].getToggleState()
               && unit.pageTabs.getCurrentTabIndex() == lit;
    };
    auto shownPage = [] (ZelMidiFX_CC& unit) { return unit.pageTabs.getCurrentTabIndex(); };

    // A click on "2" then one more change from each path.
    r.cc.pageButton.pageButtons[1].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.h.parameter ("fx_ccctrl_page") == 1.0f; }));
    // The whole state saved while page 2 is shown, for the "state load" path below.
    juce::MemoryBlock onPageTwo;
    processor.getStateInformation (onPageTwo);

    struct Path
    {
        const char* name;
        std::function<void()> change;
        int page;
    };
    // The order matters, as each path starts from the page the one before it left. The pages
    // expected alternate 0, 1, 0, 1, 0, 1 from a start on page 1, so no path can pass without a
    // change. Redo has to follow undo directly, because a new change in between would clear what
    // can be redone.
    const Path paths[] = {
        { "host", [&] { r.h.setParameter ("fx_ccctrl_page", 0.0f); }, 0 },
        { "host again", [&] { r.h.setParameter ("fx_ccctrl_page", 1.0f); }, 1 },
        { "undo", [&] { processor.beginUndoTransaction(); undo.undo(); }, 0 },
        { "redo", [&] { undo.redo(); }, 1 },
        { "click 1", [&] { r.cc.pageButton.pageButtons[0].triggerClick(); }, 0 },
        { "state load", [&] { processor.setStateInformation (onPageTwo.getData(), (int) onPageTwo.getSize()); }, 1 },
    };

    for (const auto& path : paths)
    {
        path.change();
        // An expectation rather than an assertion, so one failing path is named and the others
        // still run.
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return shownPage (r.cc) == path.page && agree (r.cc); })) << path.name;
    }

    // An editor opened on page 2 shows page 2's knobs under the lit "2".
    r.h.setParameter ("fx_ccctrl_page", 1.0f);
    // A second panel on the same processor, outside the rack. No messages are pumped after
    // attaching, so the page has to be right as soon as attachParameters returns.
    ZelMidiFX_CC reopened (processor.getMidiFx().cc);
    reopened.attachParameters (processor.getValueTreeState());
    EXPECT_EQ (reopened.pageButton.currentPage, 1);
    EXPECT_EQ (shownPage (reopened), 1);
    EXPECT_TRUE (agree (reopened));
}

TEST (MidiCcUnit, RestoreAndInitialize)
{
    CurveCcScaleUnitsInRack r;
    // Set away from 0 first: targets 2 and 3 must visibly fall back to 0, and target 4, which the
    // tree leaves out, must keep its 9.
    r.h.setParameter ("fx_ccctrl_target2", 9.0f);
    r.h.setParameter ("fx_ccctrl_target3", 9.0f);
    r.h.setParameter ("fx_ccctrl_target4", 9.0f);

    // The only power property in this tree is fx_harm_onoff, and the unit is expected to be off
    // after the restore.
    r.cc.restoreState (zqtest::treeOf ("MidiFX_MidiCC", {
        { "fx_ccctrl_target1", "12" },
        { "fx_ccctrl_target2", "abc" },
        { "fx_ccctrl_target3", "200" },
        { "fx_ccctrl_val5", "0.8" },
        { "fx_ccctrl_val5_modsrc1", "6" },
        { "fx_ccctrl_val5_moddep1", "-0.25" },
        { "fx_ccctrl_val8max", "0.3" },
        { "fx_ccctrl_val8min", "0.1" },
        { "fx_harm_onoff", "0" },
    }));

    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target1"), 12.0f);
    // Parameter 12 is CC 11, one below, as in the target list.
    EXPECT_EQ (r.cc.strip (0).targetBox.getText(), "CC 11");
    // Text that is no number is "----------"; a number past the list leaves no controller either.
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target2"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target3"), 0.0f);
    // Absent properties leave their controls.
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target4"), 9.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_ccctrl_val5"), 0.8f);
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_val5_modsrc1"), 6.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_ccctrl_val5_moddep1"), -0.25f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_ccctrl_val8max"), 0.3f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_ccctrl_val8min"), 0.1f);

    // Power off disables both pages and the page switch; no alpha changes.
    EXPECT_FALSE (r.cc.isPowerOn());
    EXPECT_FALSE (r.cc.pages[0]->isEnabled());
    EXPECT_FALSE (r.cc.pages[1]->isEnabled());
    EXPECT_FALSE (r.cc.pageButton.isEnabled());
    EXPECT_EQ (r.cc.pages[0]->getAlpha(), 1.0f);

    r.cc.resetToDefaults();
    EXPECT_TRUE (r.cc.isPowerOn());
    EXPECT_TRUE (r.cc.pages[1]->isEnabled());

    // Covers both pages, including strips the restore did not touch. The range returns to 1.0 and
    // the rest to 0.
    for (int n = 1; n <= 8; ++n)
    {
        const auto id = juce::String (n);
        EXPECT_EQ (r.h.parameter ("fx_ccctrl_target" + id), 0.0f) << n;
        EXPECT_EQ (r.h.parameter ("fx_ccctrl_val" + id), 0.0f) << n;
        EXPECT_EQ (r.h.parameter ("fx_ccctrl_val" + id + "_modsrc1"), 0.0f) << n;
        EXPECT_EQ (r.h.parameter ("fx_ccctrl_val" + id + "max"), 1.0f) << n;
        EXPECT_EQ (r.h.parameter ("fx_ccctrl_val" + id + "min"), 0.0f) << n;
    }
    EXPECT_EQ (r.cc.strip (1).targetBox.getText(), "----------");
}

TEST (MidiCcUnit, PresetHoldsEveryControllerAndComesBack)
{
    CurveCcScaleUnitsInRack r;
    r.h.setParameter ("fx_ccctrl_target6", 75.0f);
    r.h.setParameter ("fx_ccctrl_val6", 0.6f);
    r.h.setParameter ("fx_ccctrl_val6min", 0.25f);

    const auto xml = r.cc.createPresetXml ("Filter sweep");
    // Asserted, because the pointer is dereferenced from here on.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_MidiCC");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Filter sweep");

    // Clears the three values first, so that they can come back only from the preset.
    r.cc.resetToDefaults();
    r.cc.restoreState (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ (r.h.parameter ("fx_ccctrl_target6"), 75.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_ccctrl_val6"), 0.6f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_ccctrl_val6min"), 0.25f);
}
