/*
 * Puts the sequencer panel, the modulation window, the recorder and the MIDI map window into
 * chosen states and hands each to the gallery renderer under its own name. Each test loops over
 * two colour modes and builds a fresh editor for each, so no open window or chosen section carries
 * over. The colour mode goes in through a setup function run on the processor; parameters and
 * clicks follow on the finished editor.
 */
#include "EditorGallery.h"

#include "core/EffectAndModulationModels.h"
#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

namespace
{
// Both values are captured by copy because the returned function runs after this call has ended.
HeadlessEditor::ProcessorSetup inColourMode (int mode, int recorderFull = 0)
{
    return [mode, recorderFull] (ZelQuintara2AudioProcessor& p)
    {
        p.colourMode = mode;
        p.getUiStateTree().setProperty ("recpanel_fulmin", recorderFull, nullptr);
    };
}

struct ModeCase
{
    int mode;
    const char* name;
};

// The name ends each picture's name, as in "seqmode-trig-black", and so keeps the two modes'
// pictures apart.
const ModeCase modes[] = { { 1, "default" }, { 4, "black" } };

class SeqModeGallery : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};
} // namespace

TEST_F (SeqModeGallery, PanelWithEachSectionAndPage)
{
    const char* sections[] = { "mod", "snap", "trig", "map" };

    for (const auto& m : modes)
    {
        HeadlessEditor h (inColourMode (m.mode));
        auto& panel = *h.mainPanel().getSeqModePanel();

        // Mode 1 pairs sections 0 to 3 with pages 0 to 3, mode 4 with pages 2 to 5; together they
        // cover all six.
        for (int s = 0; s < 4; ++s)
        {
            panel.chooseSection (s);
            // Each section beside another page, so every page is seen too.
            h.setParameter ("seq_mode", (float) (s + (m.mode == 4 ? 2 : 0)));
            zqtest::pumpMessages (20);
            zqtest::renderGalleryPage (h.editor(), panel, juce::String ("seqmode-") + sections[s] + "-" + m.name);
        }
    }
}

TEST_F (SeqModeGallery, ModulationWindowOverThePanel)
{
    for (const auto& m : modes)
    {
        HeadlessEditor h (inColourMode (m.mode));
        h.mainPanel().getSeqModePanel()->showModUnitWindow (m.mode == 4 ? 3 : 0);
        zqtest::renderGalleryPage (h.editor(), h.editor(), juce::String ("modwindow-") + m.name);
    }
}

TEST_F (SeqModeGallery, RecorderInItsStates)
{
    for (const auto& m : modes)
    {
        const juce::String suffix (m.name);
        {
            // The inner scope closes this editor before the full-size one is built.
            HeadlessEditor h (inColourMode (m.mode, 0));
            auto& rack = h.mainPanel().getRackPanel();
            rack.getRecorderPanel().runStartupStep();
            zqtest::renderGalleryPage (h.editor(), rack, "recorder-minimised-" + suffix);
        }

        HeadlessEditor h (inColourMode (m.mode, 1));
        h.setParameter ("record_leng", 4);
        auto& rack = h.mainPanel().getRackPanel();
        auto& recorder = rack.getRecorderPanel();
        auto& data = h.processor().getMidiFx().rec;
        recorder.runStartupStep();
        zqtest::renderGalleryPage (h.editor(), rack, "recorder-full-" + suffix);

        recorder.recordButton.triggerClick();
        // triggerClick only posts the click, so messages must run before the picture is taken.
        zqtest::pumpMessages (20);
        zqtest::renderGalleryPage (h.editor(), rack, "recorder-armed-" + suffix);

        // Stands in for a finished recording. The take is flagged before armed drops, so a reader
        // that sees armed cleared also finds the take ready.
        data.takeReady.store (true);
        data.armed.store (false);
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return recorder.dragIcon.isVisible(); }));
        zqtest::renderGalleryPage (h.editor(), rack, "recorder-take-" + suffix);
    }
}

TEST_F (SeqModeGallery, MidiInputMapWindow)
{
    for (const auto& m : modes)
    {
        HeadlessEditor h (inColourMode (m.mode));
        h.editor().showMidiMapWindow();
        zqtest::renderGalleryPage (h.editor(), h.editor(), juce::String ("mapwindow-") + m.name);
    }

    HeadlessEditor h (inColourMode (1));
    h.setParameter ("miditrig_localnote", 80);
    h.setParameter ("miditrig_glblcl", 1);
    h.processor().midiMapTree.setProperty ("midimap_snap", 128, nullptr);
    h.editor().showMidiMapWindow();
    zqtest::renderGalleryPage (h.editor(), h.editor(), "mapwindow-local");
}
