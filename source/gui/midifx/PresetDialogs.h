#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <memory>

// The preset menus' shared dialogs: the overwrite question and the makers of
// the asynchronous file choosers. "Preset folder not found" is the editor's
// showPresetFolderNotFound.

// Asks "Overwrite existing file?" in a call-out box at the anchor; the answer
// (0 overwrite, 1 save as new) arrives at the owner's handleSaveChoice. A box
// closed by a click outside answers nothing. Nothing outside an editor.
void confirmOverwrite (ZelQuintara2_GuiBase& owner, juce::Component& anchor);

// A chooser with no pattern (every file matches), native where the system has
// one. Given the editor as parent, a dialog drawn by JUCE opens inside the
// editor, as the editor's own preset dialogs do.
std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& initial,
                                                    juce::Component* parent = nullptr);

// A chooser with the pattern; an empty or blank pattern matches every file.
std::unique_ptr<juce::FileChooser> makeSaveFileChooser (const juce::String& title, const juce::File& initial,
                                                        const juce::String& pattern, juce::Component* parent = nullptr);
