#include "gui/editor/CcTableChoosers.h"

std::unique_ptr<juce::FileChooser> makeCcTableSaveChooser (const juce::File& start)
{
    return std::make_unique<juce::FileChooser> ("save cc table as...", start, "*.quin2cc", true);
}

std::unique_ptr<juce::FileChooser> makeCcTableLoadChooser (const juce::File& start)
{
    return std::make_unique<juce::FileChooser> ("", start, "*.quin2cc", true);
}
