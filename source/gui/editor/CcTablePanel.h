#pragma once

#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

class ZelQuintara2AudioProcessorEditor;

// The "Midi CC Table" box: saves the learned controllers (which parameter
// each controller 0 to 127 drives) to a ".quin2cc" file and loads one back.
// The file is XML with the root "QUIN2_CCTABLE" and the attributes cc0 to
// cc127, each a parameter ID or empty.
class CcTablePanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numControllers = 128;
    static constexpr const char* extension = ".quin2cc";
    static constexpr const char* rootTag = "QUIN2_CCTABLE";

    CcTablePanel();
    ~CcTablePanel() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    // The buttons' actions: Save copies the processor's table at once, then
    // asks for the file.
    void launchChooser (bool save);
    // The choosers' answers. A name that gets ".quin2cc" appended and then
    // names an existing file is replaced only after asking.
    void saveChosen (const juce::File& chosen, bool chooserConfirmedIt);
    void loadChosen (const juce::File& chosen);

    // The chosen name with ".quin2cc" appended unless it ends so (any case).
    static juce::File withTableExtension (const juce::File& chosen);
    // 128 empty entries: no controller assigned.
    static juce::StringArray emptyTable();
    static std::unique_ptr<juce::XmlElement> createTableXml (const juce::StringArray& table);
    // Written beside the file, then moved over it.
    static bool writeTable (const juce::StringArray& table, const juce::File& file);
    // The 128 entries of a controller-table file (missing ones empty), or
    // false when it is not one: then the table is left as it was.
    static bool readTable (const juce::File& file, juce::StringArray& table);

    juce::StringArray table;

private:
    void writeChosen (const juce::File& target);

    juce::SharedResourcePointer<ZelCLAF_SecLabel4> titleLook;
    juce::SharedResourcePointer<ZelCLAF_MidiMapButton> buttonLook;

public:
    juce::Label title { {}, "Midi CC Table" };
    juce::TextButton saveButton { "Save" }, loadButton { "Load" };
    juce::Path separator;

private:
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcTablePanel)
};
