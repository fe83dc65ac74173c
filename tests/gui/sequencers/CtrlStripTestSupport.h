#pragma once

// The control strip and clock panel as the editor holds them: a processor
// with its headless editor, the sequencer-mode panel's strip and clock panel,
// and clicks as the mouse makes them.

#include "../editor/EditorTestSupport.h"

#include "gui/editor/SeqModeMainPanel.h"

namespace zqtest
{
class CtrlStripFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettingsFile();
        h = std::make_unique<HeadlessEditor> (beforeOpen());
    }

    void TearDown() override { h.reset(); }

    // What a test sets up on the processor before the editor opens.
    virtual HeadlessEditor::ProcessorSetup beforeOpen() { return {}; }

    ZelQuin2_SeqModeMainPanel& seq() { return *h->mainPanel().getSeqModePanel(); }
    CtrlPanel& strip() { return seq().getCtrlStrip(); }
    ClockSetPanel& clock() { return seq().getClockPanel(); }

    float parameter (const juce::String& id) { return h->parameter (id); }

    // As the host automates it.
    void automate (const juce::String& id, float plainValue)
    {
        auto* p = h->processor().getValueTreeState().getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    // Shows a sequencer's page and with it its control panel.
    void showSequencer (int index)
    {
        h->setParameter ("seq_mode", (float) index);
        ASSERT_TRUE (pumpUntil ([&] { return strip().getCurrentTabIndex() == index; }));
    }

    // A click as the button gets it from the mouse (the click arrives as a message).
    static void click (juce::Button& b)
    {
        b.triggerClick();
        pumpMessages (20);
    }

    std::unique_ptr<HeadlessEditor> h;
};
} // namespace zqtest
