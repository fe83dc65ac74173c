// The modulation strip, a unit's LFO, probability-LFO, sample-and-hold and
// step-LFO pages, the modulation window on each modulator type, the MPE
// envelope page, and the Octave and Scaler units in the rack slot, in the
// default colour mode and a dark one: build/gallery/editor-modstrip-*.png,
// editor-lfo-*.png, editor-problfo-*.png, editor-sah-*.png,
// editor-steplfo-*.png, editor-modwindow-*.png, editor-mpe-*.png,
// editor-octscale-*.png.

#include "../editor/EditorGallery.h"
#include "../midifx/OctaveScalerFixture.h"
#include "MpeTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/ProbLfoPanel.h"
#include "gui/modulation/SahPanel.h"

namespace
{
// The number goes into the processor's colourMode and the name ends each image's file name, so the
// pictures of one mode do not overwrite those of the other. Every test in this file loops over
// both entries.
const std::pair<int, const char*> modes[] = { { 1, "default" }, { 4, "black" } };

// A unit's upright name reaches past its strip at its blank ends.
bool drawnPastItsParent (juce::Component& c)
{
    // Matches on the component's name alone, so the title has to keep this exact name for the
    // octave and scaler pictures to treat it as a special case.
    return c.getName() == "fxunittitle";
}

// A menu's text reaches a pixel past a box this small; the box clips it.
bool menuTextInItsBox (juce::Component& c)
{
    // Looks at the direct parent and no further up. The cast gives null for a null parent as well,
    // so a component without a parent is simply not a match.
    return dynamic_cast<juce::ComboBox*> (c.getParentComponent()) != nullptr;
}

// The mode is captured by copy, so the returned function stays valid after this call has ended and
// can be run whenever the editor is being built.
zqtest::HeadlessEditor::ProcessorSetup inColourMode (int mode)
{
    return [mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; };
}
} // namespace

TEST (ModulationGallery, StripWithLevelsAndAUnitOff)
{
    for (auto [mode, name] : modes)
    {
        // Cleared before the editor is built and again in each pass, so that no pass starts from
        // settings an earlier one has left.
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto* seq = h.mainPanel().getSeqModePanel();
        seq->chooseSection (0);
        auto& strip = seq->getModSection();
        // Parameter ids count the units from 1 and the units array counts from 0, so this is
        // units[2], the one that also gets level 0.0 below.
        h.setParameter ("mod_unit3_onoff", 0.0f);
        h.setParameter ("mod_macro2", 0.6f);
        h.setParameter ("mod_macro6", 1.0f);
        // One level for each unit, in strip order, taking in both ends of the range and two values
        // between.
        const float levels[] = { 0.8f, 0.35f, 0.0f, 1.0f };
        for (int u = 0; u < 4; ++u)
            strip.units[u]->setLevel (levels[u]);

        // Rendered as a part of the whole editor, unlike the pages below that are built alone and
        // photographed with a snapshot of their own.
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
        // Index 1 is used for both the LFO data and the panel, and belongs to the ids that start
        // with mod2. The panel is declared after the editor, so it is destroyed first, while the
        // data it was given still exists.
        LfoUnitPanel panel (p.getModulation().lfo[1], 1);
        // Attached before the parameters are set, so that the new values reach the controls
        // through the attachments.
        panel.attachParameters (p.getValueTreeState(), 1);
        h.setParameter ("mod2_lfo_wave", 1.0f);
        h.setParameter ("mod2_lfo_wid", 0.7f);
        h.setParameter ("mod2_lfo_sat", 1.0f);
        panel.setBounds (0, 0, 560, 296);
        zqtest::pumpMessages (30);
        // The timer's work is called directly, so the picture does not depend on whether the timer
        // has fired during the pump.
        panel.timerCallback (LfoUnitPanel::renderTimer);
        // A fixed phase puts the overlay at the same place in every run.
        panel.display.overlay.setPhase (0.3f);

        // The last argument is the scale: at 2, for example, a panel of 560 by 296 would give an
        // image of 1120 by 592 pixels. The true clips the image to the component's bounds.
        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, zqtest::galleryScale());
        zqtest::checkAndSaveGalleryImage (image, panel, juce::String ("lfo-") + name, 8, {});
    }
}

TEST (ModulationGallery, WindowOnEachModulatorType)
{
    // The order is that of the type parameter's values, because the loop index is both written to
    // mod_unit2_type and used to pick the name. Value 3 has to be mpe, for example. A new type
    // must be added at its own value.
    const char* types[] = { "lfo", "plfo", "slfo", "mpe", "sah" };

    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto& window = h.mainPanel().getSeqModePanel()->getModulationWindowContent();
        // The content is sized directly, without a window being opened around it.
        window.setSize (680, 360);
        window.showUnit (1);

        for (int t = 0; t < 5; ++t)
        {
            // The type change reaches the page through messages, so the pump has to come between
            // it and the snapshot.
            h.setParameter ("mod_unit2_type", (float) t);
            zqtest::pumpMessages (20);
            const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, zqtest::galleryScale());
            // Type and mode both go into the name, as in modwindow-lfo-default, which gives ten
            // separate images.
            zqtest::checkAndSaveGalleryImage (image, window, juce::String ("modwindow-") + types[t] + "-" + name, 6,
                                             zqtest::isEnvelopePoint);
        }
    }
}

TEST (ModulationGallery, MpeEnvelopePage)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto& window = h.mainPanel().getSeqModePanel()->getModulationWindowContent();
        window.setSize (680, 360);
        window.showUnit (2);
        // Value 3 is the MPE type, and unit 3 is index 2 in unitPanels and in showUnit.
        h.setParameter ("mod_unit3_type", 3.0f);
        auto& panel = window.unitPanels[2]->mpePanel;
        auto xml = std::make_unique<juce::XmlElement> ("mpe3");
        // Columns are x, y and the break flag. The y value runs downwards, so the curve's level is
        // one less y: 0.9 at the left edge lies near the bottom at level 0.1, and 0.15 is a peak
        // at level 0.85.
        const float pts[][3] = { { 0.0f, 0.9f, 1 }, { 0.2f, 0.15f, 1 }, { 0.45f, 0.6f, 0 }, { 0.7f, 0.3f, 1 }, { 0.9f, 0.8f, 0 } };
        for (auto& p : pts)
        {
            auto* c = xml->createNewChildElement ("poinst");
            c->setAttribute ("xfactor", p[0]);
            c->setAttribute ("yfactor", p[1]);
            // The cast stores the flag as a whole number, the form in which written trees hold it.
            c->setAttribute ("breakflag", (int) p[2]);
        }
        panel.envPanel.pointsField.readPointsTree (xml.get());
        panel.presetNameValue = "Wobble Bass";
        // Set by hand, since no playing unit moves the bar here.
        panel.envPanel.positionBar.position = 0.4f;
        zqtest::pumpMessages (20);

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, zqtest::galleryScale());
        zqtest::checkAndSaveGalleryImage (image, panel, juce::String ("mpe-") + name, 8, zqtest::isEnvelopePoint);

        // Sync swaps the speed knob for the note-value menu, so the same envelope is taken a
        // second time with the other control in view.
        h.setParameter ("mod3_mpenv_sync", 1.0f);
        zqtest::pumpMessages (20);
        const auto synced = panel.createComponentSnapshot (panel.getLocalBounds(), true, zqtest::galleryScale());
        zqtest::checkAndSaveGalleryImage (synced, panel, juce::String ("mpe-sync-") + name, 8, zqtest::isEnvelopePoint);
    }
}

TEST (ModulationGallery, ProbLfoPage)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto& p = h.processor();
        ZelMod_ProbLfoPanel panel (p.getModulation().probLfo[0], 0);
        panel.attachParameters (p.getValueTreeState(), 0);
        // Points 5 and 7 are not set and keep their defaults. The rate range has its minimum, 0.2,
        // below its maximum, 0.65.
        const std::pair<const char*, float> settings[] = {
            { "mod1_plfo_wp1", 0.9f },  { "mod1_plfo_wp2", 0.2f },     { "mod1_plfo_wp3", 0.0f },
            { "mod1_plfo_wp4", 1.0f },  { "mod1_plfo_wp6", 0.35f },    { "mod1_plfo_wp8", 0.7f },
            { "mod1_plfo_raterngonoff", 1.0f }, { "mod1_plfo_raterngmin", 0.2f }, { "mod1_plfo_raterngmax", 0.65f },
            { "mod1_plfo_phrngmin", 0.1f }, { "mod1_plfo_sat", 1.0f }, { "mod1_plfo_rate", 0.4f },
        };
        for (auto [id, value] : settings)
            h.setParameter (id, value);
        panel.setBounds (0, 0, 560, 296);
        // Feeds the display a run of values between 0.1 and 0.9, a little over three sine periods
        // in 50 calls, in place of the timer. The first value is 0.5 and the fifth is about 0.9.
        for (int i = 0; i < 50; ++i)
            panel.display.renderImage (0.5f + 0.4f * std::sin ((float) i * 0.4f));

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, zqtest::galleryScale());
        zqtest::checkAndSaveGalleryImage (image, panel, juce::String ("problfo-") + name, 8, {});
    }
}

TEST (ModulationGallery, SahPage)
{
    for (auto [mode, name] : modes)
    {
        zqtest::clearSettingsFile();
        zqtest::HeadlessEditor h (inColourMode (mode));
        auto& p = h.processor();
        auto& data = p.getModulation().sah[2];
        ZelMod_SahPanel panel (data, 2);
        panel.attachParameters (p.getValueTreeState(), 2);
        h.setParameter ("mod3_sah_srcwave", 0.0f);
        h.setParameter ("mod3_sah_dstsync", 1.0f);
        h.setParameter ("mod3_sah_smth", 0.25f);
        panel.setBounds (0, 0, 560, 296);
        for (int i = 0; i < 40; ++i)
        {
            // The integer division holds each value for three passes: i from 0 to 2 gives 0.0, 3
            // to 5 gives 37 % 10 = 7 and so 0.7, 6 to 8 gives 0.4, and 9 to 11 gives 0.1. The
            // result is a repeatable staircase that looks sampled and held.
            data.displayValueA = (float) ((i / 3 * 37) % 10) / 10.0f;
            // Goes through load() because one atomic cannot be assigned from another.
            data.displayValueB = data.displayValueA.load();
            // Called once for each value just stored, so every step of the staircase is picked up
            // without a timer.
            panel.display.sampleAndExtend();
        }

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, zqtest::galleryScale());
        zqtest::checkAndSaveGalleryImage (image, panel, juce::String ("sah-") + name, 8, {});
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
        auto& page = seq.getModulationWindowContent().unitPanels[1]->stepLfoPanel();
        // An assertion and not an expectation: with another page showing, the rest of the test
        // would photograph a hidden component, so it stops here.
        ASSERT_TRUE (page.isVisible());

        for (int k = 1; k <= 16; ++k)
        {
            const auto n = juce::String (k);
            // Heights stay between 0.15 and 0.95, so no bar is empty or quite full. Step 1 gets
            // about 0.5.
            h.setParameter ("mod2_slfo_vl" + n, 0.15f + 0.8f * std::abs (std::sin ((float) k * 0.45f)));
            // Runs through all of 0 to 12 in the first 13 steps, as 5 and 13 share no factor: 5,
            // 10, 2, 7 and so on.
            h.setParameter ("mod2_slfo_w" + n, (float) ((k * 5) % 13));
            // Steps 5, 10 and 15 get 0, and the others get 5 for step 1 up to 20 for step 16.
            h.setParameter ("mod2_slfo_m1_r" + n, (float) (k % 5 == 0 ? 0 : k + 4));
            // Turns off steps 6 and 12.
            h.setParameter ("mod2_slfo_on" + n, k % 6 == 0 ? 0.0f : 1.0f);
        }
        h.setParameter ("mod2_slfo_lk4", 1.0f);
        h.setParameter ("mod2_slfo_lk9", 1.0f);
        h.setParameter ("mod2_slfo_wave", 2.0f);
        h.setParameter ("mod2_slfo_start", 2.0f);
        h.setParameter ("mod2_slfo_size", 11.0f);
        zqtest::pumpMessages (100);
        // The dimming and the step change below are run directly, so the picture does not wait for
        // a timer or a posted update.
        page.timerCallback (ZelMod_StepLfoPanel::dimTimer);
        page.stepPanel.stepValue = 6;
        page.stepPanel.handleAsyncUpdate();
        zqtest::pumpMessages (60);

        // The page and its control strip are taken from the same state, the strip as a separate
        // image with a name of its own.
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
        // Twelve entries, one for each semitone. Those at places 0, 2, 4, 5, 7, 9 and 11, the
        // steps of a major scale, hold their own place number and the rest hold -1.
        f.scaler->mapEditor.parseScaleMap ("SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
        zqtest::pumpMessages (30);
        auto& rack = f.h.mainPanel().getRackPanel();
        zqtest::renderGalleryPart (f.h.editor(), rack, juce::String ("octscale-") + name, 8, drawnPastItsParent);

        // The synchronous notification runs the buttons' listeners before the call returns, so the
        // second picture needs no pump.
        f.scaler->powerButton.setToggleState (false, juce::sendNotificationSync);
        f.octave->powerButton.setToggleState (false, juce::sendNotificationSync);
        zqtest::renderGalleryPart (f.h.editor(), rack, juce::String ("octscale-off-") + name, 8, drawnPastItsParent);
    }
}
