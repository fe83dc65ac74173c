#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <functional>
#include <memory>

// The preset menus' shared dialogs: the overwrite question, the asynchronous
// file choosers and the steps of Save As. "Preset folder not found" is the
// editor's showPresetFolderNotFound.

// Asks "Overwrite existing file?" in a call-out box at the anchor; the answer
// (0 overwrite, 1 save as new) arrives at the owner's handleSaveChoice. A box
// closed by a click outside answers nothing. Nothing outside an editor.
void confirmOverwrite (ZelQuintara2_GuiBase& owner, juce::Component& anchor);

// A chooser with no pattern (every file matches). Every chooser of the editor
// is JUCE's own dialog, never the system's: given the editor as parent it
// opens inside the editor, so they all open the same way.
std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& initial,
                                                    juce::Component* parent = nullptr);

// A chooser with the pattern; an empty or blank pattern matches every file.
std::unique_ptr<juce::FileChooser> makeSaveFileChooser (const juce::String& title, const juce::File& initial,
                                                        const juce::String& pattern, juce::Component* parent = nullptr);

// Gives the keys to the file-name field of the save chooser just opened in
// the parent, so that a name can be typed at once. The window system may
// refuse the focus until the dialog shows: it is asked again for a moment.
void focusChooserNameField (juce::Component* parent);

// Opens the Save As chooser in the folder for files of the extension, inside the
// owner's editor. The chosen file (empty when cancelled) and whether the chooser
// asked before replacing it arrive at onChosen while the owner lives.
void launchSaveAsChooser (std::unique_ptr<juce::FileChooser>& chooser, juce::Component& owner, const juce::File& folder,
                          const juce::String& extension, std::function<void (const juce::File&, bool)> onChosen);

// Opens the folder chooser at initial, inside the owner's editor; the answer
// (empty when cancelled) arrives at onChosen while the owner lives.
void launchFolderChooser (std::unique_ptr<juce::FileChooser>& chooser, juce::Component& owner, const juce::File& initial,
                          std::function<void (const juce::File&)> onChosen);

// Save As's last step: writes at once unless the target would replace a file
// nobody was asked about (an appended extension names another file). Then
// "Overwrite existing file?" at the anchor: overwrite writes, save as new
// calls saveAsAgain, while the owner lives. Nothing outside an editor.
void writeOrAskToReplace (juce::Component& owner, juce::Component& anchor, const juce::File& chosen,
                          bool chooserConfirmedChosen, const juce::File& target, std::function<void()> write,
                          std::function<void()> saveAsAgain);

// The start both effect menus share: the "Preset" submenu that listFiles fills
// (none while no folder is set) and a separator.
void addPresetSubmenu (juce::PopupMenu& menu, const juce::String& folder,
                       const std::function<void (juce::PopupMenu&)>& listFiles);

// Save, Save as..., Open Preset Folder and Set Preset Folder, each block
// followed by a separator, as both effect menus list them.
void addPresetFileCommands (juce::PopupMenu& menu, int saveId, int saveAsId, int openFolderId, int setFolderId);

// Shows the menu; a chosen item reaches onItem while the owner lives. The
// button it opened from (when `at` is one) goes back to normal.
void showPresetMenu (juce::Component& owner, juce::Component& at, const juce::PopupMenu& menu,
                     const juce::PopupMenu::Options& options, std::function<void (int)> onItem);
