#include "gui/midifx/PresetDialogs.h"

#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PluginEditor.h"

void confirmOverwrite (ZelQuintara2_GuiBase& owner, juce::Component& anchor)
{
    auto* editor = findParentEditor (&owner);

    if (editor == nullptr)
        return;

    juce::Component::SafePointer<ZelQuintara2_GuiBase> safeOwner (&owner);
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
    return std::make_unique<juce::FileChooser> (title, initial, juce::String(), true, false, parent);
}

std::unique_ptr<juce::FileChooser> makeSaveFileChooser (const juce::String& title, const juce::File& initial,
                                                        const juce::String& pattern, juce::Component* parent)
{
    const auto patterns = pattern.trim().isEmpty() ? juce::String ("*") : pattern;
    return std::make_unique<juce::FileChooser> (title, initial, patterns, true, false, parent);
}
