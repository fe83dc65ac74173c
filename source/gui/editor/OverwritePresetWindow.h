#pragma once

#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <functional>

// The question "Overwrite existing file?" with the answers "Overwrite" (0) and
// "Save as new" (1), shown in a call-out box. Dismissing the box answers
// nothing.
class ZelOverWritePresetWndw : public ZelQuintara2_GuiBase
{
public:
    ZelOverWritePresetWndw (const juce::String& message, std::function<void (int)> onChoice);
    ~ZelOverWritePresetWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Answers as a click on the button would, then closes the box.
    void choose (int choice);

    // Shows the question in a call-out box inside the editor, pointing at the
    // anchor area (editor coordinates). The editor's width sizes it.
    static void show (juce::Component& editor, juce::Rectangle<int> anchorArea, std::function<void (int)> onChoice);

    static constexpr const char* question = "Overwrite existing file?";

private:
    juce::String message;
    std::function<void (int)> onChoice;
    juce::SharedResourcePointer<ZelCLAF_PresetButton2> buttonLook;
    juce::TextButton overwriteButton { "Overwrite" }, saveAsNewButton { "Save as new" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelOverWritePresetWndw)
};
