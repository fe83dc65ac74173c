#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The effect units' preset files: one XML document per file, with one
// extension per unit type, kept in one folder per type (the second scaler
// shares the Scale folder). Message thread only.
namespace MidiFxPresetFiles
{
// Far above any unit preset; a larger file is not read, nor one nested deeper
// (the deepest preset holds the unit, its velocity curve and the curve's points).
constexpr juce::int64 maxPresetBytes = 1024 * 1024;
constexpr int maxPresetDepth = 8;
// How far below the preset folder the scan looks, and at most how many
// folders it lists: enough for any preset collection, while a folder set to a
// whole disk still opens its menu at once.
constexpr int maxFolderDepth = 6;
constexpr int maxFolders = 400;

// ".midifxoct" ... ".midifxscale2" for the types 0 to 9; empty otherwise.
juce::String extensionOf (int unitType);

// The settings entry of a type's preset folder: the second scaler (9) shares
// the Scale folder (3).
int folderEntryOf (int unitType) noexcept;

// Lists the folder's presets into the menu: one submenu per subfolder (all of
// them, nested ones too, hidden ones and links skipped, sorted by full path)
// holding that folder's own files, then the folder's own files. Items are
// numbered from firstItemId in listing order and ticked where they are the
// current preset. Returns the listed files' full paths in that order.
juce::StringArray scanFolder (const juce::File& folder, const juce::String& extension,
                              const juce::String& currentPath, int firstItemId, juce::PopupMenu& menu);

// The file Save As writes for the chooser's answer: the extension is appended
// unless the name already ends in it (exactly, or in any case when ignoreCase).
juce::File saveAsTarget (const juce::File& chosen, const juce::String& extension, bool ignoreCase = false);

// The preset document of a file, or null when the file is missing, too large,
// no complete XML document, nested too deep, or its root is not rootTag (any
// root when rootTag is empty).
std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file, const juce::String& rootTag);

// The same checks of a preset's text from elsewhere (the clipboard).
std::unique_ptr<juce::XmlElement> readPresetText (const juce::String& text, const juce::String& rootTag);
} // namespace MidiFxPresetFiles
