// The effect units in the editor's rack slot, open and minimised, in the
// default colour mode and a dark one: build/gallery/editor-fxunits-*.png.

#include "../editor/EditorGallery.h"
#include "FxUnitsTestSupport.h"

#include "gui/editor/MainMenuIds.h"

using zqtest::UnitsInRack;

namespace
{
// The units' upright names reach past the strip at their blank ends, and a
// minimised unit keeps its controls where they were, outside its narrow
// block, where nothing of them is drawn.
bool allowedOutside (juce::Component& c)
{
    // The velocity curve's end points sit on the edges of its plot, half inside.
    if (c.getName() == "fxunittitle" || dynamic_cast<ControlPoint*> (&c) != nullptr)
        return true;

    // Allows only a component that lies wholly outside its parent, such as one at x 100 in a
    // parent 24 wide. One that crosses the edge still counts as an error, since part of it would
    // be drawn and cut off.
    auto* parent = c.getParentComponent();
    return parent != nullptr && ! parent->getLocalBounds().intersects (c.getBoundsInParent());
}

// Settings a producer would have made: values off their defaults, some
// modulation, MIDI control on.
void setUpAsInUse (UnitsInRack& r)
{
    // Plain pairs of parameter id and value, set one by one through the host side, so the controls
    // have to follow as they would under automation.
    const std::pair<const char*, float> values[] = {
        { "fx_tp", 5.0f },          { "fx_tp_modsrc1", 1.0f },      { "fx_tp_moddep1", 0.5f },
        { "fx_tp_midictrl", 1.0f }, { "fx_harm_pshift1", 7.0f },   { "fx_harm_pshift2", -5.0f },
        { "fx_harm_vel2", 0.8f },   { "fx_harm_pshift3", 12.0f },  { "fx_harm_pshift3_modsrc1", 5.0f },
        { "fx_harm_pshift3_moddep1", -0.6f }, { "fx_chance_ch", 0.75f }, { "fx_chance_tarhi", 0.8f },
        { "fx_chance_tarlo", 0.2f }, { "fx_chance_ch_modsrc2", 3.0f }, { "fx_chance_ch_moddep2", 0.4f },
    };

    for (auto [id, v] : values)
        r.h.setParameter (id, v);

    for (int key : { 2, 4, 7, 9, 11 })
        r.h.setParameter ("fx_chance_tarkey" + juce::String (key), 0.0f);

    // The controls follow their parameters through the message queue; without this the pictures
    // could still show the old values.
    zqtest::pumpMessages (30);
}
} // namespace

// One rack is taken through three states in a fixed order: in use, switched off, then switched on
// again and minimised. Each picture builds on the state left by the one before, so moving a step
// changes the pictures after it.
TEST (FxUnitsGallery, OpenAndMinimisedInEachColourMode)
{
    for (const auto& [mode, suffix] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        // Inside the loop, because these tests have no fixture to do it and each turn opens a new
        // editor, which should not start from settings left by the last one.
        zqtest::clearSettingsFile();
        UnitsInRack r (mode);
        setUpAsInUse (r);
        auto& rack = r.h.mainPanel().getRackPanel();
        const juce::String name (suffix);

        zqtest::renderGalleryPart (r.h.editor(), rack, "fxunits-" + name, 8, allowedOutside);

        // With a synchronous notification the listeners have run by the time each call returns, so
        // the picture can be taken straight after.
        r.harmonizer.powerButton.setToggleState (false, juce::sendNotificationSync);
        r.transpose.powerButton.setToggleState (false, juce::sendNotificationSync);
        r.chance.powerButton.setToggleState (false, juce::sendNotificationSync);
        zqtest::renderGalleryPart (r.h.editor(), rack, "fxunits-off-" + name, 8, allowedOutside);

        // Power comes back on first, so the minimised picture shows units that are running and not
        // the switched-off state of the picture before.
        for (auto* unit : r.units())
        {
            unit->powerButton.setToggleState (true, juce::sendNotificationSync);
            unit->minimiseButton.setToggleState (true, juce::sendNotificationSync);
        }

        zqtest::renderGalleryPart (r.h.editor(), rack, "fxunits-minimised-" + name, 4, allowedOutside);

        // A minimised unit is one block in the strip's colour.
        const auto image = r.harmonizer.createComponentSnapshot (r.harmonizer.getLocalBounds());
        // A point halfway across the unit and 2 pixels above the minimise button, where a
        // minimised unit should show nothing but its plain block. The colour is compared exactly,
        // so any text or control drawn there would fail the check.
        const juce::Point<int> inBlock (r.harmonizer.getWidth() / 2, r.harmonizer.minimiseButton.getY() - 2);
        EXPECT_EQ (image.getPixelAt (inBlock.x, inBlock.y), r.harmonizer.theme->forMode (554, mode));
    }
}

// Renders the whole window twice from the same editor, so the second picture also shows that units
// which are already open are laid out again when the window grows.
TEST (FxUnitsGallery, WholeEditorWithUnits)
{
    zqtest::clearSettingsFile();
    UnitsInRack r;
    setUpAsInUse (r);
    zqtest::renderGalleryPage (r.h.editor(), r.h.editor(), "fxunits-whole-100", 8, allowedOutside);

    // At 200 % the units grow with the window.
    r.h.editor().handleMenuCommand (MainMenuIds::resizeLast);
    zqtest::renderGalleryPage (r.h.editor(), r.h.editor(), "fxunits-whole-200", 8, allowedOutside);
}

TEST (FxUnitsGallery, MidiCtrlAndNoteEchoInEachColourMode)
{
    // Each pair holds the colour mode handed to the rack and the word that ends the picture's file
    // name, so the two turns do not overwrite each other's pictures.
    for (const auto& [mode, suffix] : { std::pair { 1, "default" }, std::pair { 8, "darkred" } })
    {
        zqtest::clearSettingsFile();
        zqtest::ControllerUnitsInRack r (mode);
        const std::pair<const char*, float> values[] = {
            { "fx_midictrl_mw", 0.6f },      { "fx_midictrl_mwmin", 0.2f },   { "fx_midictrl_pb", -0.4f },
            { "fx_midictrl_pbmax", 0.5f },   { "fx_midictrl_at_modsrc1", 2.0f }, { "fx_midictrl_at_moddep1", 0.7f },
            { "fx_necho_repeat", 5.0f },     { "fx_necho_offset", -0.3f },    { "fx_necho_pitch", 7.0f },
            { "fx_necho_stepvel2", 0.6f },   { "fx_necho_stepvel3", 0.3f },   { "fx_necho_steponoff4", 0.0f },
            { "fx_necho_stepshift2", 0.5f }, { "fx_necho_stepshift5", -0.4f },
        };
        // The values are set before the first picture and stay for the second, which differs only
        // in the delay setting and the power buttons.
        for (auto [id, v] : values)
            r.h.setParameter (id, v);
        zqtest::pumpMessages (30);

        auto& rack = r.h.mainPanel().getRackPanel();
        zqtest::renderGalleryPart (r.h.editor(), rack, juce::String ("fxunits-ctrl-echo-") + suffix, 8, allowedOutside);

        // Free delay, and both units switched off.
        r.h.setParameter ("fx_necho_delay_sync", 0.0f);
        // Switched off without being minimised, so all controls remain visible and the picture
        // shows how they look when inactive.
        r.midiCtrl.powerButton.setToggleState (false, juce::sendNotificationSync);
        r.noteEcho.powerButton.setToggleState (false, juce::sendNotificationSync);
        zqtest::renderGalleryPart (r.h.editor(), rack, juce::String ("fxunits-ctrl-echo-off-") + suffix, 8,
                                   allowedOutside);
    }
}

// Brings three units into their pictures by two routes: single values go through parameters, while
// the curve and the scale, given as value trees, go through restoreState.
TEST (FxUnitsGallery, VelocityCcScale2InEachColourMode)
{
    for (const auto& [mode, suffix] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        zqtest::clearSettingsFile();
        zqtest::CurveCcScaleUnitsInRack r (mode);
        const std::pair<const char*, float> values[] = {
            { "fx_vel_rnd", 0.35f },          { "fx_vel_rnghi", 0.9f },          { "fx_vel_rnglo", 0.1f },
            { "fx_vel_rnd_modsrc1", 2.0f },   { "fx_vel_rnd_moddep1", 0.5f },    { "fx_ccctrl_target1", 75.0f },
            { "fx_ccctrl_val1", 0.7f },       { "fx_ccctrl_val2", 0.3f },        { "fx_ccctrl_target2", 2.0f },
            { "fx_ccctrl_val2min", 0.4f },    { "fx_ccctrl_val3max", 0.5f },     { "fx_ccctrl_val1_modsrc1", 3.0f },
            { "fx_ccctrl_val1_moddep1", 0.6f }, { "fx_scale2_root", 2.0f },      { "fx_scale2_rootshft", 1.0f },
        };
        for (auto [id, v] : values)
            r.h.setParameter (id, v);

        // A bent velocity curve and a major scale.
        auto preset = zqtest::treeOf ("MidiFX_Velocity", {});
        juce::ValueTree curve ("velocurve");
        // A straight line between the two ends would pass through 0.7 at x 0.3; the middle point
        // at 0.35 is what bends the curve. The points are added in rising x order, ends included.
        for (auto [x, y] : { std::pair { 0.0, 1.0 }, std::pair { 0.3, 0.35 }, std::pair { 1.0, 0.0 } })
        {
            // All three children carry the same type name, so they can be told apart only by their
            // order in the tree.
            juce::ValueTree point ("point1");
            point.setProperty ("xfactor", x, nullptr);
            point.setProperty ("yfactor", y, nullptr);
            point.setProperty ("breakflag", 0, nullptr);
            curve.appendChild (point, nullptr);
        }
        preset.appendChild (curve, nullptr);
        // Called once the tree is complete, with the curve already appended to the preset.
        r.velo.restoreState (preset);
        // The five key entries are set to 0, and their values are given as text, as they would be
        // after reading a preset from XML.
        r.scale2.restoreState (zqtest::treeOf ("MidiFX_Scale2", { { "scale_type1_bkey1", "0" }, { "scale_type1_bkey2", "0" },
                                                                  { "scale_type1_bkey3", "0" }, { "scale_type1_bkey4", "0" },
                                                                  { "scale_type1_bkey5", "0" }, { "presetname", "Major" } }));
        // Pumped for much longer than after plain parameter changes, to give the restored curve
        // and scale time to reach the screen before the picture.
        zqtest::pumpMessages (500);

        auto& rack = r.h.mainPanel().getRackPanel();
        const juce::String name (suffix);
        zqtest::renderGalleryPart (r.h.editor(), rack, "fxunits-velo-cc-scale2-" + name, 8, allowedOutside);

        // The second page of controllers, and every unit switched off.
        r.cc.pageButton.pageButtons[1].triggerClick();
        zqtest::pumpMessages (50);
        // The units have different types, so each is cast to the common base; an initialiser list
        // in a range-for needs a single element type.
        for (auto* unit : { (ZelMidiFxPanelBase*) &r.velo, (ZelMidiFxPanelBase*) &r.cc, (ZelMidiFxPanelBase*) &r.scale2 })
            unit->powerButton.setToggleState (false, juce::sendNotificationSync);
        zqtest::pumpMessages (100);
        zqtest::renderGalleryPart (r.h.editor(), rack, "fxunits-velo-cc-scale2-off-" + name, 8, allowedOutside);

        for (auto* unit : { (ZelMidiFxPanelBase*) &r.velo, (ZelMidiFxPanelBase*) &r.cc, (ZelMidiFxPanelBase*) &r.scale2 })
        {
            // As in the first test, power returns before the units are minimised. The controller
            // unit stays on its second page, since nothing turns it back.
            unit->powerButton.setToggleState (true, juce::sendNotificationSync);
            unit->minimiseButton.setToggleState (true, juce::sendNotificationSync);
        }
        zqtest::renderGalleryPart (r.h.editor(), rack, "fxunits-velo-cc-scale2-minimised-" + name, 4, allowedOutside);
    }
}

// Checks a picture size as well as rendering. At a gallery scale of 1, a curve box 150 wide must
// hold a grid image 300 wide; an image kept from before the resize would be too small and look
// blurred when stretched.
TEST (FxUnitsGallery, WholeEditorWithVelocityCcScale2At200)
{
    zqtest::clearSettingsFile();
    zqtest::CurveCcScaleUnitsInRack r;
    r.h.setParameter ("fx_ccctrl_target1", 12.0f);
    r.h.setParameter ("fx_vel_rnd", 0.2f);
    r.h.editor().handleMenuCommand (MainMenuIds::resizeLast);
    // Gives the resized window time to settle before the render, so that what follows is judged at
    // the final size.
    zqtest::pumpMessages (450);
    zqtest::renderGalleryPage (r.h.editor(), r.h.editor(), "fxunits-velo-cc-scale2-whole-200", 8, allowedOutside);

    // The curve box's grid is drawn again at its new size, at the density
    // the window shows it (twice the box's width in pixels at 200 %).
    EXPECT_EQ (r.velo.shapePanel.gridImage.getWidth(),
               juce::roundToInt (2.0f * zqtest::galleryScale() * (float) r.velo.shapePanel.getWidth()));
}
