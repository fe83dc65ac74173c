// The modulation strip, a unit's LFO and step-LFO pages, and the Octave and
// Scaler units in the rack slot, in the default colour mode and a dark one:
// build/gallery/editor-modstrip-*.png, editor-lfo-*.png, editor-steplfo-*.png,
// editor-octscale-*.png.

#include "../editor/EditorGallery.h"
#include "../midifx/OctaveScalerFixture.h"

#include "core/EffectAndModulationModels.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/ModFloatingWndw.h"

namespace
{
const std::pair<int, const char*> modes[] = { { 1, "default" }, { 4, "black" } };

// A unit's upright name reaches past its strip at its blank ends.
bool drawnPastItsParent (juce::Component& c)
{
    return c.getName() == "fxunittitle";
}

// A menu's text reaches a pixel past a box this small; the box clips it.
bool menuTextInItsBox (juce::Component& c)
{
    return dynamic_cast<juce::ComboBox*> (c.getParentComponent()) != nullptr;
}

zqtest::HeadlessEditor::ProcessorSetup inColourMode (int mode)
{
    return [mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; };
}
} // namespace

TEST (ModulationGallery, StripWithLevelsAndAUnitOff)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto* seq = h.mainPanel().getSeqModePanel();
        seq->chooseSection (0);
        auto& strip = seq->getModSection();
        h.setParameter ("mod_unit3_onoff", 0.0f);
        h.setParameter ("mod_macro2", 0.6f);
        h.setParameter ("mod_macro6", 1.0f);
        const float levels[] = { 0.8f, 0.35f, 0.0f, 1.0f };
        for (int u = 0; u < 4; ++u)
            strip.units[u]->setLevel (levels[u]);

        zqtest::renderGalleryPart (h.editor(), strip, juce::String ("modstrip-") + name);
    }
}

TEST (ModulationGallery, LfoPage)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto& p = h.processor();
        LfoUnitPanel panel (p.getModulation().lfo[1], 1);
        panel.attachParameters (p.getValueTreeState(), 1);
        h.setParameter ("mod2_lfo_wave", 1.0f);
        h.setParameter ("mod2_lfo_wid", 0.7f);
        h.setParameter ("mod2_lfo_sat", 1.0f);
        panel.setBounds (0, 0, 560, 296);
        zqtest::pumpMessages (30);
        panel.timerCallback (LfoUnitPanel::renderTimer);
        panel.display.overlay.setPhase (0.3f);

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
        zqtest::checkAndSaveGalleryImage (image, panel, juce::String ("lfo-") + name, 8, {});
    }
}

TEST (ModulationGallery, StepLfoPageInTheModulationWindow)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        h.editor().setSize (1140, 650);
        h.setParameter ("mod_unit2_type", 2.0f);
        auto& seq = *h.mainPanel().getSeqModePanel();
        seq.showModUnitWindow (1);
        auto& page = seq.getModulationWindowContent().unitPanels[1]->stepLfoPanel;
        ASSERT_TRUE (page.isVisible());

        for (int k = 1; k <= 16; ++k)
        {
            const auto n = juce::String (k);
            h.setParameter ("mod2_slfo_vl" + n, 0.15f + 0.8f * std::abs (std::sin ((float) k * 0.45f)));
            h.setParameter ("mod2_slfo_w" + n, (float) ((k * 5) % 13));
            h.setParameter ("mod2_slfo_m1_r" + n, (float) (k % 5 == 0 ? 0 : k + 4));
            h.setParameter ("mod2_slfo_on" + n, k % 6 == 0 ? 0.0f : 1.0f);
        }
        h.setParameter ("mod2_slfo_lk4", 1.0f);
        h.setParameter ("mod2_slfo_lk9", 1.0f);
        h.setParameter ("mod2_slfo_wave", 2.0f);
        h.setParameter ("mod2_slfo_start", 2.0f);
        h.setParameter ("mod2_slfo_size", 11.0f);
        zqtest::pumpMessages (100);
        page.timerCallback (ZelMod_StepLfoPanel::dimTimer);
        page.stepPanel.stepValue = 6;
        page.stepPanel.handleAsyncUpdate();
        zqtest::pumpMessages (60);

        zqtest::renderGalleryPart (h.editor(), page, juce::String ("steplfo-") + name, 8, menuTextInItsBox);
        zqtest::renderGalleryPart (h.editor(), page.controlPanel, juce::String ("steplfo-strip-") + name, 4,
                                   menuTextInItsBox);

        // Mode 2: the rate knobs in the menus' places.
        h.setParameter ("mod2_slfo_stepratemode", 1.0f);
        h.setParameter ("mod2_slfo_swg", 0.8f);
        zqtest::pumpMessages (30);
        zqtest::renderGalleryPart (h.editor(), page, juce::String ("steplfo-mode2-") + name, 8, menuTextInItsBox);
    }
}

TEST (ModulationGallery, OctaveAndScalerUnits)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::OctaveAndScalerInRack f (mode);
        f.h.setParameter ("fx_oct", 1.0f);
        f.h.setParameter ("fx_oct_modsrc1", 5.0f);
        f.h.setParameter ("fx_oct_moddep1", 0.5f);
        f.h.setParameter ("fx_scale_root", 2.0f);
        f.scaler->mapEditor.parseScaleMap ("SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
        zqtest::pumpMessages (30);
        auto& rack = f.h.mainPanel().getRackPanel();
        zqtest::renderGalleryPart (f.h.editor(), rack, juce::String ("octscale-") + name, 8, drawnPastItsParent);

        f.scaler->powerButton.setToggleState (false, juce::sendNotificationSync);
        f.octave->powerButton.setToggleState (false, juce::sendNotificationSync);
        zqtest::renderGalleryPart (f.h.editor(), rack, juce::String ("octscale-off-") + name, 8, drawnPastItsParent);
    }
}
