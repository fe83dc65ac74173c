/*
 * Builds and shows the drop-down popup in place of the stock one. showPopup takes a ticked copy of
 * the box's menu, sizes it from the editor's width and the number of items, and opens it
 * asynchronously; the answer comes back through handlePopupResult.
 */
#include "gui/controls/ZelComboBox.h"

#include "gui/controls/ControlMenus.h"
#include "gui/editor/PluginEditor.h"

ZelComboBox::ZelComboBox (const juce::String& tooltip)
{
    if (tooltip.isNotEmpty())
        setTooltip (tooltip);
}

void ZelComboBox::colourChanged()
{
    juce::Label* label = nullptr;

    for (auto* child : getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;

    // With no label to recolour, the base class does its usual work, which makes one.
    if (label == nullptr)
    {
        juce::ComboBox::colourChanged();
        return;
    }

    // The colours of its own that juce::ComboBox gives a label it makes; the
    // label's transparent ground and outline stay as they were made.
    const auto text = findColour (juce::ComboBox::textColourId);
    label->setColour (juce::Label::textColourId, text);
    label->setColour (juce::TextEditor::textColourId, text);
    label->setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::highlightColourId));
    resized();
    repaint();
}

int ZelComboBox::countChoices() const
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it (*getRootMenu(), false); it.next();)
        if (! it.getItem().isSeparator)
            ++n;
    return n;
}

juce::PopupMenu ZelComboBox::preparePopupMenu()
{
    // Goes into the box's own menu, so the next count is 1: it is not added twice, and
    // popupOptions asks for one column.
    if (countChoices() == 0)
        getRootMenu()->addItem (1, "----", false, false);

    // Ticks and look are set on a copy; the box's own items stay as they are.
    auto menu = *getRootMenu();
    const int selected = getSelectedId();
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID != 0)
            it.getItem().isTicked = it.getItem().itemID == selected;

    menu.setLookAndFeel (&getLookAndFeel());
    return menu;
}

juce::PopupMenu::Options ZelComboBox::popupOptions (const juce::Component& editor, juce::Point<int> where)
{
    // An editor 1010 wide gives a minimum width of 55 and items 23 high; one 300 wide falls back
    // to 20 and 12.
    const auto width = ControlMenus::editorWidthFor (editor, *this);
    return ControlMenus::atPoint (juce::PopupMenu::Options().withTargetComponent (this), where)
        .withItemThatMustBeVisible (getSelectedId())
        .withMinimumWidth (juce::jmax (20, (int) (width * 0.055f)))
        .withMaximumNumColumns (16)
        .withMinimumNumColumns (minimumColumnsFor (countChoices()))
        .withStandardItemHeight (juce::jmax (12, (int) (width * 0.023f)));
}

void ZelComboBox::handlePopupResult (int result)
{
    hidePopup();
    if (result != 0)
        setSelectedId (result);
}

void ZelComboBox::showPopup()
{
    auto menu = preparePopupMenu();

    auto* editor = findParentEditor (this);
    if (editor == nullptr)
    {
        // Left open, the box would never offer its popup again.
        hidePopup();
        return;
    }

    // The answer comes later, when the box may be gone; the pointer is then null and the result is
    // dropped.
    ControlMenus::show (menu, popupOptions (*editor, ControlMenus::pointerPosition()),
                        [safe = juce::Component::SafePointer<ZelComboBox> (this)] (int result)
                        {
                            if (auto* box = safe.getComponent())
                                box->handlePopupResult (result);
                        });
}
