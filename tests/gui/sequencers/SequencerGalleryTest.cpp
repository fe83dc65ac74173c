#include "../editor/EditorGallery.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/AcidPanel.h"
#include "gui/sequencers/StepActPopupWndw.h"

using zqtest::HeadlessEditor;

namespace
{
// Runs the drawing once in the default colour mode and once in the black one,
// each with a fresh editor and its sequencer-mode panel.
void inGalleryModes (const std::function<void (HeadlessEditor&, ZelQuin2_SeqModeMainPanel&, int, juce::String)>& draw)
{
    zqtest::clearSettingsFile();

    for (auto [mode, name] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        HeadlessEditor h ([mode = mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; });
        auto* area = h.find<ZelQuin2_SeqModeMainPanel>();
        ASSERT_NE (area, nullptr);
        draw (h, *area, mode, name);
    }
}
} // namespace

// The Acid page in the default colour mode and a dark one, with a pattern
// that shows every kind of step (on, off, accented, sliding, locked, with
// modulation) and the light over step 5.
TEST (SequencerGallery, AcidPageInTwoColourModes)
{
    inGalleryModes ([] (HeadlessEditor& h, ZelQuin2_SeqModeMainPanel& areaRef, int mode, juce::String name)
    {
        auto* area = &areaRef;

        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            h.setParameter ("seq_pitch" + s, (float) ((n * 5) % 13));
            h.setParameter ("seq_oct" + s, (float) (n % 5 - 2));
            h.setParameter ("seq_acc" + s, n % 4 == 1 ? 1.0f : 0.0f);
            h.setParameter ("seq_sld" + s, n % 6 == 3 ? 1.0f : 0.0f);
            h.setParameter ("seq_on" + s, n % 7 == 0 ? 0.0f : 1.0f);
            h.setParameter ("seq_prob" + s, n % 3 == 0 ? 0.6f : 1.0f);
        }
        h.setParameter ("seq_lock9", 1.0f);
        h.setParameter ("seq_pitch2_modsrc1", 1.0f);
        h.setParameter ("seq_pitch2_moddep1", 0.5f);
        h.setParameter ("seq_acc5_modsrc1", 6.0f);
        h.setParameter ("seq_acc5_moddep1", -0.4f);

        auto page = std::make_unique<ZelQuin2_AcidPanel> (h.processor().stepPositionValue);
        area->addAndMakeVisible (*page);
        page->setBounds (area->getLocalBounds());
        page->attachParameters (h.processor().getValueTreeState());
        page->colourMode = mode;
        page->updateColourMode();
        page->stepLights.showStep (4);

        zqtest::renderGalleryPage (*page, *page, "acid-" + name);
        area->removeChildComponent (page.get());
    });
}

// The M5816 page with every kind of step action (counts, sub-steps off,
// joins), skips, locks, a locked row and modulation, in two colour modes;
// and the step-action window of a "x4" step with sub-steps 2 and 3 joined
// and sub-step 4 off.
TEST (SequencerGallery, M5816PageAndStepActionWindow)
{
    inGalleryModes ([] (HeadlessEditor& h, ZelQuin2_SeqModeMainPanel& areaRef, int mode, juce::String name)
    {
        auto* area = &areaRef;

        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            h.setParameter ("m5816_pitch" + s, (float) ((n * 5) % 13));
            h.setParameter ("m5816_oct" + s, (float) (n % 5 - 2));
            h.setParameter ("m5816_velo" + s, 0.3f + 0.04f * (float) n);
            h.setParameter ("m5816_gate" + s, n % 2 == 0 ? 0.8f : 0.35f);
            h.setParameter ("m5816_scount" + s, (float) ((n - 1) % 7));
            h.setParameter ("m5816_step" + s + "_subonoff2", n % 3 == 0 ? 0.0f : 1.0f);
            h.setParameter ("m5816_step" + s + "_subconnect1", n % 4 == 0 ? 1.0f : 0.0f);
            h.setParameter ("m5816_sld" + s, n % 6 == 3 ? 1.0f : 0.0f);
            h.setParameter ("m5816_skip" + s, n == 11 ? 1.0f : 0.0f);
            h.setParameter ("m5816_on" + s, n % 7 == 0 ? 0.0f : 1.0f);
            h.setParameter ("m5816_prob" + s, n % 3 == 0 ? 0.6f : 1.0f);
        }
        h.setParameter ("m5816_lock9", 1.0f);
        h.setParameter ("paramhorilock6", 1.0f);
        h.setParameter ("m5816_pitch2_modsrc1", 1.0f);
        h.setParameter ("m5816_pitch2_moddep1", 0.5f);
        h.setParameter ("m5816_velo5_modsrc1", 6.0f);
        h.setParameter ("m5816_velo5_moddep1", -0.4f);
        h.setParameter ("m5816_gate3_modsrc1", 2.0f);
        h.setParameter ("m5816_gate3_moddep1", 0.6f);
        h.setParameter ("seqctrl_velo_globalstep", 1.0f);
        h.setParameter ("m5816_step14_subconnect2", 1.0f);
        h.setParameter ("m5816_step14_subonoff4", 0.0f);

        auto& page = area->getM5816Page();
        area->selectSequencerPage (ZelQuin2_SeqModeMainPanel::m5816Page);
        // Per-step velocity on, gate left global: the gate row shows disabled.
        ASSERT_TRUE (page.veloRow.isEnabled());
        for (auto& cell : page.stepActionRow.cells)
            cell->layoutPicture();
        page.stepLights.showStep (4);

        zqtest::renderGalleryPage (page, page, "m5816-" + name);

        auto& cell = *page.stepActionRow.cells[13];
        M5816Seq_StepActUnit::StepActPopupWndw window (mode, &cell);
        window.attachParameters (h.processor().getValueTreeState(), 13);
        window.setSize (cell.windowSize.getWidth(), cell.windowSize.getHeight());
        zqtest::renderGalleryPage (window, window, "m5816-step-action-" + name);
    });
}
