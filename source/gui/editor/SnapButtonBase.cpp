#include "gui/editor/SnapButtonBase.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

juce::StringArray SnapButtonBase::makeSnapshotIds()
{
    juce::StringArray ids;

    for (int i = 1; i <= numSnapshots; ++i)
        ids.add ("snap" + juce::String (i));

    return ids;
}

SnapButtonBase::SnapButtonBase (int i) : index (i), snapshotIds (makeSnapshotIds()) {}

SnapButtonBase::SnapButtonBase (const SnapButtonBase& source) : SnapButtonBase (source.index) {}

SnapButtonBase::ZelConfirmWndw::ZelConfirmWndw (int source, int target, SnapButtonBase* ownerButton,
                                                const juce::String& t, const Colours& c)
    : text (t), colours (c), sourceIndex (source), targetIndex (target), owner (ownerButton)
{
    buttons[0].setButtonText ("OK");
    buttons[1].setButtonText ("Cancel");

    for (auto& b : buttons)
    {
        addAndMakeVisible (b);
        b.setLookAndFeel (&*buttonLook);
        b.setColour (juce::TextButton::buttonOnColourId, colours.buttonOn);
        b.setColour (juce::TextButton::buttonColourId, colours.button);
        b.setColour (juce::TextButton::textColourOffId, colours.buttonTextOff);
        b.setColour (juce::TextButton::textColourOnId, colours.buttonTextOn);
    }

    buttons[0].onClick = [this]
    {
        if (sourceIndex != targetIndex)
            if (auto* editor = findParentEditor (owner))
                editor->getProcessor().copySnapshot (sourceIndex, targetIndex);
        dismiss();
    };

    buttons[1].onClick = [this] { dismiss(); };
}

SnapButtonBase::ZelConfirmWndw::~ZelConfirmWndw()
{
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void SnapButtonBase::ZelConfirmWndw::dismiss()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
