/*
 * Opens a combo box's popup inside the fixture's editor and reads back the options and items the
 * popup was opened with. The box and the menu capture are shared through one fixture, and the
 * popup tests attach the box to the editor before asking for a menu, since none opens outside one.
 * The last two tests open no popup: they check the tooltip taken from the constructor, and the
 * text label's identity and colours after colour changes.
 */
#include "ControlsTestSupport.h"

#include "gui/controls/ZelComboBox.h"

using namespace zqtest;

namespace
{
// GoogleTest builds a new fixture for each test, so no item, selection or colour carries over from
// one test to the next.
struct Combo : EditorFixture
{
    void fill (int n)
    {
        // Clearing first lets a loop refill the box without repeating ids, and drops the separator
        // of the round before. Ids start at 1 because JUCE keeps 0 for "nothing selected".
        box.clear (juce::dontSendNotification);
        for (int i = 1; i <= n; ++i)
            box.addItem ("Item " + juce::String (i), i);
    }

    ZelComboBox box { "Midi channel" };
    MenuCapture menus;
};
} // namespace

TEST_F (Combo, ColumnsFollowTheNumberOfItems)
{
    editor->addAndMakeVisible (box);
    // The counts sit on both sides of each step: 8 items fit one column and 9 need two, 16 still
    // fit two and 17 need four. With the separator added, 8 items make 9 entries and must still
    // give one column.
    const std::pair<int, int> cases[] = { { 1, 1 }, { 8, 1 }, { 9, 2 }, { 16, 2 }, { 17, 4 }, { 128, 4 } };
    for (const auto& c : cases)
    {
        fill (c.first);
        box.addSeparator(); // separators are no choices
        box.showPopup();
        EXPECT_EQ (menus.options.getMinimumNumColumns(), c.second) << c.first;
        EXPECT_EQ (menus.options.getMaximumNumColumns(), 16);
    }
    editor->removeChildComponent (&box);
}

TEST_F (Combo, SizesFollowTheEditorsWidth)
{
    editor->addAndMakeVisible (box);
    fill (3);
    box.setSelectedId (2, juce::dontSendNotification);

    // Twice the width doubles the item height from 26 to 52, but the minimum width goes from 62 to
    // 125, so rounding has to come after scaling. At 300, plain scaling would give about 16 and 7;
    // the expected 20 and 12 are lower limits.
    const std::tuple<int, int, int> cases[] = { { 1140, 62, 26 }, { 300, 20, 12 }, { 2280, 125, 52 } };
    for (const auto& [width, minWidth, itemHeight] : cases)
    {
        editor->setSize (width, 650);
        box.showPopup();
        EXPECT_EQ (menus.options.getMinimumWidth(), minWidth) << width;
        EXPECT_EQ (menus.options.getStandardItemHeight(), itemHeight) << width;
        EXPECT_EQ (menus.options.getItemThatMustBeVisible(), 2);
        EXPECT_EQ (menus.options.getTargetComponent(), &box);
        EXPECT_EQ (menus.options.getTargetScreenArea().getWidth(), 0);
    }
    editor->removeChildComponent (&box);
}

TEST_F (Combo, TheSelectedItemIsTickedInSubMenusToo)
{
    editor->addAndMakeVisible (box);
    fill (3);
    juce::PopupMenu sub;
    sub.addItem (10, "Ten");
    sub.addItem (11, "Eleven");
    box.getRootMenu()->addSubMenu ("More", sub);
    box.setSelectedId (11, juce::dontSendNotification);

    box.showPopup();
    // Id 11 lies in the submenu, so items 1 to 3 and 10 must all come out unticked.
    for (const auto& item : menus.items (true))
        EXPECT_EQ (item.ticked, item.id == 11) << item.text;

    // The choice becomes the selected item; a dismissed popup changes nothing.
    menus.choose (2);
    EXPECT_EQ (box.getSelectedId(), 2);
    box.showPopup();
    menus.choose (0);
    EXPECT_EQ (box.getSelectedId(), 2);
    editor->removeChildComponent (&box);
}

TEST_F (Combo, AnEmptyBoxOffersOneDisabledDash)
{
    editor->addAndMakeVisible (box);
    // The dash becomes an item of the box itself, so a second popup must find it there and not add
    // another.
    for (int round = 0; round < 2; ++round)
    {
        box.showPopup();
        const auto items = menus.items();
        // Stops the test here on a wrong count, before the first item is indexed.
        ASSERT_EQ (items.size(), 1u);
        EXPECT_EQ (items[0].id, 1);
        EXPECT_EQ (items[0].text, "----");
        EXPECT_FALSE (items[0].enabled);
    }
    EXPECT_EQ (box.getNumItems(), 1);
    editor->removeChildComponent (&box);
}

TEST_F (Combo, OutsideTheEditorNoPopupAndTheBoxStaysUsable)
{
    juce::Component panel;
    panel.addAndMakeVisible (box);
    fill (4);
    box.showPopup();
    EXPECT_FALSE (menus.opened());
    // A box still marked active would count as open with no menu on screen to close it.
    EXPECT_FALSE (box.isPopupActive());

    // Once inside an editor it opens.
    panel.removeChildComponent (&box);
    editor->addAndMakeVisible (box);
    box.showPopup();
    EXPECT_TRUE (menus.opened());
    editor->removeChildComponent (&box);
}

TEST (ComboBoxTooltip, OnlyANonEmptyTextIsSet)
{
    ZelComboBox with ("Target controller"), without;
    EXPECT_EQ (with.getTooltip(), "Target controller");
    EXPECT_EQ (without.getTooltip(), "");
}

// A colour change keeps the box's text label and gives it the colours a
// juce::ComboBox gives the label it makes; the shown text and an editable
// label stay as they were.
TEST_F (Combo, AColourChangeRecoloursTheTextLabelItKeeps)
{
    // JUCE keeps the label private, so it is looked up among the children; null means the box has
    // none.
    auto labelOf = [] (juce::ComboBox& b)
    {
        juce::Label* found = nullptr;
        for (auto* child : b.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                found = l;
        return found;
    };

    fill (3);
    box.setSelectedId (2, juce::dontSendNotification);
    box.setEditableText (true);
    auto* label = labelOf (box);
    ASSERT_NE (label, nullptr);

    box.setColour (juce::ComboBox::textColourId, juce::Colours::orange);
    // The same pointer proves the label was kept, and stopping on a mismatch keeps the checks
    // below from reading a deleted label.
    ASSERT_EQ (labelOf (box), label);
    box.setColour (juce::TextEditor::highlightColourId, juce::Colours::teal);
    ASSERT_EQ (labelOf (box), label);

    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::orange);
    EXPECT_EQ (label->findColour (juce::TextEditor::textColourId), juce::Colours::orange);
    EXPECT_EQ (label->findColour (juce::TextEditor::highlightColourId), juce::Colours::teal);
    EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (label->getText(), "Item 2");
    EXPECT_TRUE (label->isEditable());

    // The same colours as a box that makes its label anew.
    juce::ComboBox plain;
    plain.setColour (juce::ComboBox::textColourId, juce::Colours::orange);
    plain.setColour (juce::TextEditor::highlightColourId, juce::Colours::teal);
    // The editor's background and outline were never set here, so the plain box supplies their
    // expected values. The casts give ids from different enums the one type the list needs.
    for (int id : { (int) juce::Label::textColourId, (int) juce::Label::backgroundColourId, (int) juce::TextEditor::textColourId,
                    (int) juce::TextEditor::backgroundColourId, (int) juce::TextEditor::highlightColourId,
                    (int) juce::TextEditor::outlineColourId })
        EXPECT_EQ (label->findColour (id), labelOf (plain)->findColour (id)) << id;
}
