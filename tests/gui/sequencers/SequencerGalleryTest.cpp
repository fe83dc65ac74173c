#include "../editor/EditorGallery.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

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
