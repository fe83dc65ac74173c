#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The choosers of the controller-table files (".quin2cc"), starting at the
// given file; the caller launches them asynchronously. They open inside the
// parent (the editor), as all the editor's choosers do.
std::unique_ptr<juce::FileChooser> makeCcTableSaveChooser (const juce::File& start, juce::Component* parent);
std::unique_ptr<juce::FileChooser> makeCcTableLoadChooser (const juce::File& start, juce::Component* parent);
