#include "../editor/EditorGallery.h"

#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

// The left column of the sequencer area (the control strip over the clock
// panel) for each sequencer, in the default colour mode and a dark one, at
// twice the design size so the small texts can be read.
TEST (CtrlStripGallery, StripAndClockPanelForEachSequencer)
{
    zqtest::clearSettingsFile();
    const char* names[] = { "acid", "dark", "m5816", "step16", "hexa", "euclid" };

    for (auto [mode, modeName] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        HeadlessEditor h ([mode = mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; });
        auto& seq = *h.mainPanel().getSeqModePanel();
        // Values that show every kind of text and a lit button of each selector.
        h.setParameter ("seq_shuffle", 0.75f);
        h.setParameter ("seq_pshift", -7.0f);
        h.setParameter ("seq_reset", 16.0f);
        h.setParameter ("seq_dir", 4.0f);
        h.setParameter ("darkseq_dir2", 2.0f);
        h.setParameter ("darkseq_knobrng", 2.0f);
        h.setParameter ("seqctrl_gate_globalstep", 1.0f);
        h.setParameter ("seq_clktype", 1.0f);
        h.setParameter ("seq_dir_modsrc1", 2.0f);
        h.setParameter ("seq_dir_moddep1", 0.6f);

        for (int page = 0; page < 6; ++page)
        {
            h.setParameter ("seq_mode", (float) page);
            zqtest::pumpMessages (150); // the selectors' tick

            auto& strip = seq.getCtrlStrip();
            auto& clock = seq.getClockPanel();
            EXPECT_EQ (zqtest::componentsOutsideTheirParent (strip).joinIntoString ("; "), juce::String());
            EXPECT_EQ (zqtest::componentsOutsideTheirParent (clock).joinIntoString ("; "), juce::String());

            const auto column = strip.getBounds().getUnion (clock.getBounds()).expanded (6);
            const auto image = seq.createComponentSnapshot (column, true, 2.0f * zqtest::galleryScale());
            EXPECT_GE (zqtest::distinctColours (image), 8);
            EXPECT_GT (zqtest::saveGallery (image, juce::String ("editor-ctrlstrip-") + names[page] + "-" + modeName + ".png"), 0);
        }
    }
}
