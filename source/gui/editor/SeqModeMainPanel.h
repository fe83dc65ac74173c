#pragma once

#include "gui/editor/ZelMessageWindow.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

// The area of the sequencer pages and the lower sections. Until the pages
// exist it draws the area's frame, holds the floating modulation window and
// answers the page calls of the editor with nothing.
class ZelQuin2_SeqModeMainPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuin2_SeqModeMainPanel();

    void paint (juce::Graphics&) override;
    void updateColourMode() override { repaint(); }

    // Page calls of the editor and the main panel.
    enum Page { acidPage = 0, darkPage, m5816Page, step16Page, hexaPage, euclidPage };
    virtual void shiftSteps (Page, int /*direction*/) {}
    virtual void refreshVisiblePageNoteNames() {}
    // Velocity and gate rows follow their Global/Step buttons again.
    virtual void reapplyGlobalStepModes() {}

    MyDocumentWindow& getModulationWindow() noexcept { return modulationWindow; }

private:
    MyDocumentWindow modulationWindow { "Test", juce::Colour (0xff000000), juce::DocumentWindow::closeButton };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_SeqModeMainPanel)
};
