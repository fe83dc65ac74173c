#include "../controls/ControlsTestSupport.h"
#include "../editor/EditorGallery.h"

#include "gui/editor/EditorGeometry.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/AcidPanel.h"
#include "gui/sequencers/StepActPopupWndw.h"

using zqtest::HeadlessEditor;

namespace
{
// Calls fn (editor, its sequencer area, colour mode, mode name) in the
// default colour mode and a dark one.
template <typename Fn>
void inTwoColourModes (Fn&& fn)
{
    zqtest::clearSettingsFile();

    for (auto [mode, name] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        HeadlessEditor h ([mode = mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; });
        auto* area = h.find<ZelQuin2_SeqModeMainPanel>();
        ASSERT_NE (area, nullptr);
        fn (h, *area, mode, juce::String (name));
    }
}
} // namespace

// The Acid page in the default colour mode and a dark one, with a pattern
// that shows every kind of step (on, off, accented, sliding, locked, with
// modulation) and the light over step 5.
TEST (SequencerGallery, AcidPageInTwoColourModes)
{
    inTwoColourModes ([] (HeadlessEditor& h, ZelQuin2_SeqModeMainPanel& area, int mode, const juce::String& name)
    {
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
        area.addAndMakeVisible (*page);
        page->setBounds (area.getLocalBounds());
        page->attachParameters (h.processor().getValueTreeState());
        page->colourMode = mode;
        page->updateColourMode();
        page->stepLights.showStep (4);

        zqtest::renderGalleryPage (*page, *page, "acid-" + name);
        area.removeChildComponent (page.get());
    });
}

// The Step16 and Dark pages as the sequencer-mode panel shows them, in the
// default colour mode and a dark one: every step action, a few locks, rows
// locked on the randomise strips, modulated pitches and the playing step lit.
TEST (SequencerGallery, Step16AndDarkPagesInTwoColourModes)
{
    inTwoColourModes ([] (HeadlessEditor& h, ZelQuin2_SeqModeMainPanel& area, int, const juce::String& name)
    {
        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            h.setParameter ("step16_pitch" + s, (float) ((n * 5) % 13));
            h.setParameter ("step16_oct" + s, (float) (n % 5 - 2));
            h.setParameter ("step16_velo" + s, (float) n / 16.0f);
            h.setParameter ("step16_stepact" + s, (float) (n % 8));
            h.setParameter ("step16_stepactdivmul" + s, n % 3 == 0 ? 1.0f : 0.0f);
            h.setParameter ("step16_prob" + s, n % 3 == 0 ? 0.6f : 1.0f);
            h.setParameter ("darkseq_pitch" + s, (float) ((n * 7) % 16) / 16.0f);
            h.setParameter ("darkseq_buttona" + s, (float) (n % 5 == 0 ? 2 : n % 4 == 0 ? 1 : 0));
            h.setParameter ("darkseq_buttonb" + s, (float) (n % 6 == 0 ? 1 : n == 16 ? 2 : 0));
        }
        h.setParameter ("step16_lock9", 1.0f);
        h.setParameter ("darkseq_lock4", 1.0f);
        h.setParameter ("step16_pitch2_modsrc1", 1.0f);
        h.setParameter ("step16_pitch2_moddep1", 0.5f);
        h.setParameter ("darkseq_pitch6_modsrc2", 6.0f);
        h.setParameter ("darkseq_pitch6_moddep2", -0.4f);
        h.setParameter ("paramhorilock3", 1.0f);
        h.setParameter ("paramhorilock6", 1.0f);

        area.selectSequencerPage (ZelQuin2_SeqModeMainPanel::step16Page);
        auto& step16 = area.getStep16Page();
        step16.stepLights.showStep (4);
        zqtest::renderGalleryPage (step16, step16, "step16-" + name);

        area.selectSequencerPage (ZelQuin2_SeqModeMainPanel::darkPage);
        auto& dark = area.getDarkPage();
        dark.showPlayingStep (10);
        zqtest::renderGalleryPage (dark, dark, "dark-" + name);
    });
}

// The M5816 page with every kind of step action (counts, sub-steps off,
// joins), skips, locks, a locked row and modulation, in two colour modes;
// and the step-action window of a "x4" step with sub-steps 2 and 3 joined
// and sub-step 4 off.
TEST (SequencerGallery, M5816PageAndStepActionWindow)
{
    inTwoColourModes ([] (HeadlessEditor& h, ZelQuin2_SeqModeMainPanel& areaRef, int mode, juce::String name)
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

// The step-action window as a click on its cell opens it in the editor at
// 200 %: three cells wide as the cell is shown, drawn at that size.
TEST (SequencerGallery, StepActionWindowOpenedInTheEditorAt200Percent)
{
    zqtest::clearSettingsFile();
    HeadlessEditor h;
    const auto size = EditorGeometry::sizeForScale (2.0f, h.editor().isBottomPanelShown());
    h.editor().setSize (size.x, size.y);
    h.setParameter ("m5816_scount6", 5.0f);
    h.setParameter ("m5816_step6_subconnect1", 1.0f);

    auto& area = *h.find<ZelQuin2_SeqModeMainPanel>();
    area.selectSequencerPage (ZelQuin2_SeqModeMainPanel::m5816Page);
    auto& cell = *area.getM5816Page().stepActionRow.cells[5];
    cell.mouseDown (zqtest::mouseAt (cell, { 5.0f, 5.0f }, zqtest::leftButton));
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<M5816Seq_StepActUnit::StepActPopupWndw>() != nullptr; }));
    zqtest::pumpMessages (60);

    const auto shownCell = h.editor().getLocalArea (&cell, cell.getLocalBounds());
    auto& window = *h.find<M5816Seq_StepActUnit::StepActPopupWndw>();
    EXPECT_EQ (window.getWidth(), (int) (3.0f * (float) shownCell.getWidth()));
    zqtest::renderGalleryPage (h.editor(), h.editor(), "m5816-step-action-200");

    cell.mouseUp (zqtest::mouseAt (cell, { 5.0f, 5.0f }, {}));
}

// The Euclid and Hexa pages as the sequencer-mode panel shows them, in the
// default colour mode and a dark one: Euclid with four different rhythms
// (track 3 off, track 2 in relative mode) and its play marks, Hexa with
// weights, probabilities, modulated pitches and the step light on step 3.
TEST (SequencerGallery, EuclidAndHexaPagesInTwoColourModes)
{
    zqtest::clearSettingsFile();

    for (auto [mode, name] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        HeadlessEditor h ([mode = mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; });
        auto* area = h.find<ZelQuin2_SeqModeMainPanel>();
        ASSERT_NE (area, nullptr);

        const int rhythms[4][3] = { { 15, 4, 0 }, { 11, 4, 2 }, { 7, 2, 1 }, { 4, 2, 0 } };
        for (int t = 0; t < 4; ++t)
        {
            const auto prefix = "euclid_trk" + juce::String (t + 1);
            h.setParameter (prefix + "_steps", (float) rhythms[t][0]);
            h.setParameter (prefix + "_pulse", (float) rhythms[t][1]);
            h.setParameter (prefix + "_rot", (float) rhythms[t][2]);
            h.setParameter (prefix + "_pitch", (float) (48 + 7 * t));
        }
        h.setParameter ("euclid_trk3_onoff", 0.0f);
        h.setParameter ("euclid_trk2_prelmode", 1.0f);
        h.setParameter ("euclid_trk2_pshift", 7.0f);
        h.setParameter ("euclid_trk1_pulse_modsrc1", 2.0f);
        h.setParameter ("euclid_trk1_pulse_moddep1", 0.5f);

        const float weights[] = { 1.0f, 0.35f, 0.2f, 0.6f, 0.1f, 0.0f, 0.8f };
        for (int i = 1; i <= 7; ++i)
        {
            h.setParameter ("hexa_pitch" + juce::String (i), (float) ((i * 5) % 13));
            h.setParameter ("hexa_centerstepact" + juce::String (i), weights[i - 1]);
            if (i <= 5)
            {
                h.setParameter ("hexa_stepact" + juce::String (i), weights[(i + 2) % 7]);
                h.setParameter ("hexa_stepoct" + juce::String (i), weights[(i + 4) % 7]);
            }
        }
        h.setParameter ("hexa_slurprob", 0.3f);
        h.setParameter ("hexa_accprob", 0.55f);
        h.setParameter ("hexa_pitch2_modsrc1", 1.0f);
        h.setParameter ("hexa_pitch2_moddep1", 0.4f);
        h.setParameter ("hexa_stepact2_modsrc1", 6.0f);
        h.setParameter ("hexa_stepact2_moddep1", -0.5f);

        area->selectSequencerPage (ZelQuin2_SeqModeMainPanel::euclidPage);
        auto& euclid = area->getEuclidPage();
        euclid.rhythmDisplay.renderRhythm (true, 6);
        zqtest::renderGalleryPage (euclid, euclid, juce::String ("euclid-") + name);

        area->selectSequencerPage (ZelQuin2_SeqModeMainPanel::hexaPage);
        auto& hexa = area->getHexaPage();
        hexa.hexagon.showStep (3);
        zqtest::renderGalleryPage (hexa, hexa, juce::String ("hexa-") + name);
    }
}
