/*
 * Runs the questions and file choosers around preset saving, and builds and shows the menus that
 * lead to them. Answers arrive later through callbacks, which check a SafePointer first, because
 * the owner may have been deleted meanwhile. For Save As, launchSaveAsChooser hands its caller the
 * chosen file and whether the chooser asked about it; writeOrAskToReplace takes the same two
 * values and either writes, asks, or starts the choice again.
 */
#include "gui/midifx/PresetDialogs.h"

#include "gui/controls/ControlMenus.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetArchive.h"

void confirmOverwrite (ZelQuintara2_GuiBase& owner, juce::Component& anchor)
{
    auto* editor = findParentEditor (&owner);

    if (editor == nullptr)
        return;

    juce::Component::SafePointer<ZelQuintara2_GuiBase> safeOwner (&owner);
    // The box is placed in the editor, so the anchor's own bounds are converted to editor
    // coordinates.
    ZelOverWritePresetWndw::show (*editor, editor->getLocalArea (&anchor, anchor.getLocalBounds()),
                                  [safeOwner] (int choice)
                                  {
                                      if (safeOwner != nullptr)
                                          safeOwner->handleSaveChoice (choice);
                                  });
}

std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& initial,
                                                    juce::Component* parent)
{
    // The first false turns off the system's dialog. The focus code below depends on that: it
    // looks for JUCE's FileChooserDialogBox among the parent's children.
    return std::make_unique<juce::FileChooser> (title, initial, juce::String(), false, false, parent);
}

std::unique_ptr<juce::FileChooser> makeSaveFileChooser (const juce::String& title, const juce::File& initial,
                                                        const juce::String& pattern, juce::Component* parent)
{
    // Only a blank pattern is replaced; any other is passed on untrimmed.
    const auto patterns = pattern.trim().isEmpty() ? juce::String ("*") : pattern;
    return std::make_unique<juce::FileChooser> (title, initial, patterns, false, false, parent);
}

namespace
{
juce::TextEditor* firstTextField (juce::Component& root)
{
    // Depth first, in child order: a field nested in an earlier child wins over a direct field of
    // a later one. isVisible tests the field's own flag only, so a match may still sit inside a
    // hidden parent.
    for (auto* child : root.getChildren())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && field->isVisible())
            return field;

        if (auto* inside = firstTextField (*child))
            return inside;
    }

    return nullptr;
}

// The chooser's file browser holds one text field, the file name, below its
// path box and list.
juce::TextEditor* chooserNameField (juce::Component& parent)
{
    // Direct children are enough, since JUCE adds the dialog box straight to the parent it is
    // given.
    for (auto* child : parent.getChildren())
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (child))
            return firstTextField (*box);

    return nullptr;
}

void focusNameField (juce::Component::SafePointer<juce::Component> parent, int triesLeft)
{
    if (parent == nullptr)
        return;

    // The field is looked up again on each try, so no pointer to it is kept while the dialog may
    // close.
    if (auto* field = chooserNameField (*parent))
    {
        // Focus can only be taken by a component that is on screen, and the request may fail, so
        // the result is read back below before stopping.
        if (field->isShowing() && ! field->hasKeyboardFocus (false))
            field->grabKeyboardFocus();

        if (field->hasKeyboardFocus (false))
            return;
    }

    // Starting from 20, this gives the first try and up to 20 more, 50 ms apart: about one second,
    // after which it gives up quietly.
    if (triesLeft > 0)
        juce::Timer::callAfterDelay (50, [parent, triesLeft] { focusNameField (parent, triesLeft - 1); });
}
} // namespace

void focusChooserNameField (juce::Component* parent)
{
    // A null parent ends at the first check, so the result of findParentEditor can be passed on
    // untested.
    focusNameField (parent, 20);
}

void launchSaveAsChooser (std::unique_ptr<juce::FileChooser>& chooser, juce::Component& owner, const juce::File& folder,
                          const juce::String& extension, std::function<void (const juce::File&, bool)> onChosen)
{
    // The caller's pointer owns the chooser and must keep it until the answer arrives. Assigning
    // deletes an earlier chooser together with its pending answer. An extension ".ext" gives the
    // pattern "*.ext", an empty one "*".
    chooser = makeSaveFileChooser ("save preset as...", folder, "*" + extension, findParentEditor (&owner));
    juce::Component::SafePointer<juce::Component> alive (&owner);
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [alive, onChosen = std::move (onChosen)] (const juce::FileChooser& c)
                          {
                              // existsAsFile has to be read before anything is written: at this
                              // point a file that exists is one the chooser has warned about. A
                              // cancelled dialog gives an empty file, hence false.
                              const auto chosen = c.getResult();

                              // The chooser asked before replacing the file it returned, and only that.
                              if (alive != nullptr)
                                  onChosen (chosen, chosen.existsAsFile());
                          });
    focusChooserNameField (findParentEditor (&owner));
}

void launchFolderChooser (std::unique_ptr<juce::FileChooser>& chooser, juce::Component& owner, const juce::File& initial,
                          std::function<void (const juce::File&)> onChosen)
{
    chooser = makeFileChooser ("Select Preset Folder", initial, findParentEditor (&owner));
    juce::Component::SafePointer<juce::Component> alive (&owner);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [alive, onChosen = std::move (onChosen)] (const juce::FileChooser& c)
                          {
                              if (alive != nullptr)
                                  onChosen (c.getResult());
                          });
    // Its name field takes the keys too (a typed path, Escape), or they stay with the host.
    focusChooserNameField (findParentEditor (&owner));
}

void writeOrAskToReplace (juce::Component& owner, juce::Component& anchor, const juce::File& chosen,
                          bool chooserConfirmedChosen, const juce::File& target, std::function<void()> write,
                          std::function<void()> saveAsAgain)
{
    // With "lead" chosen and "lead.ext" as target, the chooser's warning covered only "lead",
    // which is why both files and its answer are passed.
    if (! PresetArchive::mustAskBeforeReplacing (chosen, chooserConfirmedChosen, target))
    {
        write();
        return;
    }

    auto* editor = findParentEditor (&owner);

    if (editor == nullptr)
        return;

    juce::Component::SafePointer<juce::Component> alive (&owner);
    ZelOverWritePresetWndw::show (*editor, editor->getLocalArea (&anchor, anchor.getLocalBounds()),
                                  [alive, write = std::move (write), saveAsAgain = std::move (saveAsAgain)] (int choice)
                                  {
                                      if (alive == nullptr)
                                          return;

                                      // In this branch only an explicit 0 writes; every other
                                      // answer goes back to choosing a name.
                                      if (choice == 0)
                                          write();
                                      else
                                          saveAsAgain();
                                  });
}

void addPresetSubmenu (juce::PopupMenu& menu, const juce::String& folder,
                       const std::function<void (juce::PopupMenu&)>& listFiles)
{
    if (folder.isNotEmpty())
    {
        juce::PopupMenu presets;
        // Filled now, while the menu is built, so listFiles is not needed after this call.
        listFiles (presets);
        // Enabled even when empty, which JUCE's addSubMenu would grey.
        juce::PopupMenu::Item item ("Preset");
        item.subMenu = std::make_unique<juce::PopupMenu> (std::move (presets));
        item.isEnabled = true;
        menu.addItem (std::move (item));
    }

    menu.addSeparator();
}

void addPresetFileCommands (juce::PopupMenu& menu, int saveId, int saveAsId, int openFolderId, int setFolderId)
{
    menu.addItem (saveId, "Save");
    menu.addItem (saveAsId, "Save as...");
    menu.addSeparator();
    menu.addItem (openFolderId, "Open Preset Folder");
    menu.addItem (setFolderId, "Set Preset Folder");
    menu.addSeparator();
}

void showPresetMenu (juce::Component& owner, juce::Component& at, const juce::PopupMenu& menu,
                     const juce::PopupMenu::Options& options, std::function<void (int)> onItem)
{
    juce::Component::SafePointer<juce::Component> alive (&owner);
    ControlMenus::show (menu, options, [alive, onItem = std::move (onItem)] (int result)
                        {
                            // JUCE reports 0 for a menu closed without a choice, so item ids must
                            // be above 0 to get through.
                            if (alive != nullptr && result > 0)
                                onItem (result);
                        });

    // The open menu takes over the mouse, so the button could otherwise stay drawn as pressed.
    if (auto* button = dynamic_cast<juce::Button*> (&at))
        button->setState (juce::Button::buttonNormal);
}
