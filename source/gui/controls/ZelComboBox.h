#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's drop-down list: its popup opens at the pointer, in one, two or
// four columns by the number of items, with item sizes that follow the
// editor's width. An empty box offers one disabled "----".
class ZelComboBox : public juce::ComboBox
{
public:
    explicit ZelComboBox (const juce::String& tooltip = {});

    // The text label takes the box's colours. juce::ComboBox makes a new label
    // at each colour change, which costs the editor's opening dearly.
    void colourChanged() override;

    void showPopup() override;

    // The popup's items, the selected one ticked (sub-menus too). Adds the
    // disabled "----" to an empty box first.
    juce::PopupMenu preparePopupMenu();
    juce::PopupMenu::Options popupOptions (const juce::Component& editor, juce::Point<int> where);
    // Hides the popup, then selects a chosen item; 0 (dismissed) changes nothing.
    void handlePopupResult (int result);

    static int minimumColumnsFor (int numItems) noexcept { return numItems < 9 ? 1 : numItems < 17 ? 2 : 4; }
    int countChoices() const;
};
