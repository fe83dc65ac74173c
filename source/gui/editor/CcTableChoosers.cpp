/*
 * Both choosers come from the same helper with the same file pattern; the flags given at launch
 * decide between opening and saving.
 */
#include "gui/editor/CcTableChoosers.h"

#include "gui/midifx/PresetDialogs.h"

std::unique_ptr<juce::FileChooser> makeCcTableSaveChooser (const juce::File& start, juce::Component* parent)
{
    return makeSaveFileChooser ("save cc table as...", start, "*.quin2cc", parent);
}

std::unique_ptr<juce::FileChooser> makeCcTableLoadChooser (const juce::File& start, juce::Component* parent)
{
    return makeSaveFileChooser ("", start, "*.quin2cc", parent);
}
