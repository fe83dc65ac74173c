/*
 * Shows a short message in one of two forms, as the content of a call-out or as an opaque window
 * inside the editor, and closes it on a click. resized works out the box and text area for the
 * current form and paint only reads them. The free functions create the call-out form, finding the
 * editor from the owner and pointing at an anchor control. The last part handles the close button
 * of a floating tool window, which takes the modulation window off the editor.
 */
#include "gui/editor/ZelMessageWindow.h"

#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/theme/LookAndFeelDrawing.h"

ZelMessageWindow::ZelMessageWindow (const juce::String& t, juce::Colour box_, juce::Colour text_, juce::Colour f1,
                                    juce::Colour f2, juce::Colour f3, juce::Colour f4)
    : text (t), boxColour (box_), textColour (text_), furtherColours { f1, f2, f3, f4 }
{
}

void ZelMessageWindow::resized()
{
    const int w = getWidth(), h = getHeight();

    if (isInCallOut())
    {
        // The call-out draws the frame: the dialog is all of its content.
        box = getLocalBounds();
        // Both margins derive from the height: at 195 by 130 they are 13 and 15, leaving 169 by
        // 100 for the text.
        textArea = box.reduced ((int) (0.1f * (float) h), (int) (0.12f * (float) h));
        return;
    }

    const int d = (int) (0.35f * (float) h);
    // A window smaller than its two margins gives an empty box. At 400 by 210, d is 73 and the box
    // 254 by 64; n is then 9, and 4 more pixels come off the bottom, leaving a text area of 236 by
    // 42.
    box = { d, d, juce::jmax (w - 2 * d, 0), juce::jmax (h - 2 * d, 0) };

    const int n = (int) (0.15f * (float) box.getHeight());
    textArea = box.reduced (n);
    textArea.removeFromBottom ((int) (0.1f * (float) textArea.getHeight()));
}

void ZelMessageWindow::parentHierarchyChanged()
{
    // The form depends on the parent, and setSize runs before the call-out adopts the window.
    // Without a second layout here the call-out would keep the geometry of the other form.
    resized();
    repaint();
}

void ZelMessageWindow::paint (juce::Graphics& g)
{
    if (isInCallOut())
    {
        g.fillAll (boxColour);
        g.setColour (textColour);
        // The small call-out forms would give a tiny text; keep it legible there.
        g.setFont (LafDrawing::keywordFontByPoints ("SemiBold", juce::jmax (minimumTextPoints, 0.2f * (float) getHeight())));
        g.drawFittedText (text, textArea, juce::Justification::centred, 10, 0.1f);
        return;
    }

    paintDialog (g);
}

void ZelMessageWindow::paintDialog (juce::Graphics& g)
{
    // Opaque black over the whole window, the box, and the text fitted in it.
    g.fillAll (juce::Colours::black);
    g.setColour (boxColour);
    g.fillRect (box);
    g.setColour (textColour);
    g.setFont (LafDrawing::keywordFontByPoints ("SemiBold", juce::jmax (minimumTextPoints, 0.16f * (float) textArea.getHeight())));
    g.drawFittedText (text, textArea, juce::Justification::centred, 10, 0.1f);
}

void ZelMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* callOut = findParentComponentOfClass<juce::CallOutBox>())
    {
        callOut->dismiss();
        return;
    }

    // Outside a call-out the editor's message window is hidden and sent behind its siblings, not
    // deleted, so it can be shown again.
    if (auto* editor = findParentEditor (this))
        if (auto* shown = editor->getMessageWindow())
        {
            shown->setVisible (false);
            shown->toBack();
        }
}

namespace
{
ZelQuintara2AudioProcessorEditor* editorOf (juce::Component& owner)
{
    // The owner may be the editor itself, so it is tested before its parents are searched.
    if (auto* editor = dynamic_cast<ZelQuintara2AudioProcessorEditor*> (&owner))
        return editor;
    return findParentEditor (&owner);
}
} // namespace

void showPresetFolderNotFound (juce::Component& owner, juce::Component& anchor)
{
    if (auto* editor = editorOf (owner))
        // Both sides follow the editor's height: 195 by 130 in a 1140 by 650 editor.
        showPresetFolderNotFound (owner, anchor,
                                  { (int) (0.3f * (float) editor->getHeight()), (int) (0.2f * (float) editor->getHeight()) });
}

void showPresetFolderNotFound (juce::Component& owner, juce::Component& anchor, juce::Point<int> size)
{
    auto* editor = editorOf (owner);

    if (editor == nullptr)
        return;

    juce::SharedResourcePointer<ColourTheme> theme;
    auto message = std::make_unique<ZelMessageWindow> ("Preset folder not found", (*theme)[650], (*theme)[651],
                                                       juce::Colour (0xff000000), juce::Colour (0xff000000),
                                                       juce::Colour (0xff000000), juce::Colour (0xff000000));
    // The size is set before launching because the call-out arranges itself around its content's
    // size.
    message->setSize (size.x, size.y);

    // The call-out becomes a child of the editor, so the anchor's bounds are converted to editor
    // coordinates. The launch takes ownership of the message and returns at once.
    const auto area = editor->getLocalArea (&anchor, anchor.getLocalBounds());
    juce::CallOutBox::launchAsynchronously (std::move (message), area, editor);
}

MyDocumentWindow::MyDocumentWindow (const juce::String& title, juce::Colour background)
    : FloatingToolWindow (title, background)
{
}

void MyDocumentWindow::closeButtonPressed()
{
    auto* editor = findParentEditor (this);
    auto* mainPanel = editor != nullptr ? editor->getMainPanel() : nullptr;
    auto* seqPanel = mainPanel != nullptr ? mainPanel->getSeqModePanel() : nullptr;

    // A missing editor, main panel or sequencer panel each ends up as null here, and the close
    // button then does nothing.
    if (seqPanel == nullptr)
        return;

    for (auto* child : editor->getChildren())
        if (child->getComponentID() == componentId)
        {
            // Removing a child detaches it without deleting it. It also changes the array being
            // looped over, so the function returns at once.
            editor->removeChildComponent (&seqPanel->getModulationWindow());
            return;
        }
}
