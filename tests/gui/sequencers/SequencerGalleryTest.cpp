#include "../editor/EditorGallery.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

using zqtest::HeadlessEditor;

// The Acid page in the default colour mode and a dark one, with a pattern
// that shows every kind of step (on, off, accented, sliding, locked, with
// modulation) and the light over step 5.
TEST (SequencerGallery, AcidPageInTwoColourModes)
{
    zqtest::clearSettingsFile();

    for (auto [mode, name] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        HeadlessEditor h ([mode = mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; });
        auto* area = h.find<ZelQuin2_SeqModeMainPanel>();
        ASSERT_NE (area, nullptr);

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

        zqtest::renderGalleryPage (*page, *page, juce::String ("acid-") + name);
        area->removeChildComponent (page.get());
    }
}
