#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The choosers of the controller-table files (".quin2cc"), starting at the
// given file; the caller launches them asynchronously.
std::unique_ptr<juce::FileChooser> makeCcTableSaveChooser (const juce::File& start);
std::unique_ptr<juce::FileChooser> makeCcTableLoadChooser (const juce::File& start);
