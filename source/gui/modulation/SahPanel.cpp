/*
 * Builds the page's controls, binds them to one unit's parameters and places them beside the
 * trace. The constructor sets looks, texts and callbacks and then runs those callbacks' handlers
 * once, so the page is consistent before parameters are attached. After that, changes arrive
 * through the chooser's onChange and the Sync buttons' onClick, which hide or show the source
 * controls and switch how the rate knobs read. The page's visibility controls the trace timer of
 * the display, which samples the engine data by itself.
 */
#include "gui/modulation/SahPanel.h"

#include "gui/modulation/ModPanelControls.h"
#include "modulation/ModSahData.h"
#include "parameters/ParameterText.h"

// The unit is a zero-based index added to the first unit colour of the theme. The colour is const,
// so attaching another unit's parameters later does not recolour the page.
ZelMod_SahPanel::ZelMod_SahPanel (ModSahData& data, int unit)
    : display (data), unitColour ((*theme)[ColourTheme::modUnitFirst + unit])
{
    using namespace ModPanelControls;
    unitIndex = unit;
    backgroundColour = (*theme)[ColourTheme::modPanelDark];

    display.backgroundColour = backgroundColour;
    display.setMainColour (unitColour.brighter (0.1f));
    addAndMakeVisible (display);

    waveChooser.setLookAndFeel (&*menuLook);
    waveChooser.setName ("Loop Speed");
    // Item ids start at 1, since a JUCE combo box uses id 0 for no selection. The id is therefore
    // the item's index plus one, while updateSourceVisibility compares indices.
    waveChooser.addItemList (ParameterText::namesOf (ParameterText::Format::sampleWave), 1);
    waveChooser.setEditableText (false);
    waveChooser.setScrollWheelEnabled (true);
    waveChooser.setJustificationType (juce::Justification::centredLeft);
    waveChooser.setTooltip ("Speed: Sets the source waveform");
    waveChooser.setColour (juce::ComboBox::backgroundColourId, unitColour.darker (0.1f));
    waveChooser.setColour (juce::ComboBox::textColourId, backgroundColour);
    waveChooser.setColour (juce::ComboBox::outlineColourId, unitColour.withAlpha ((juce::uint8) 0));
    waveChooser.onChange = [this] { updateSourceVisibility(); };
    addAndMakeVisible (waveChooser);

    const std::tuple<juce::Slider*, const char*, const char*> knobs[] = {
        { &sourcePhaseKnob, "Percent", "Phase: Sets the waveform start position" },
        { &sourceRateKnob, "Rate", "Rate: Sets the source waveform rate" },
        { &samplingRateKnob, "SAH Rate", "Rate: Sets the sampling speedn" },
        { &smoothKnob, "Percent", "Smooth: Smooths the sample and hold output signal" },
    };
    for (auto [knob, name, tooltip] : knobs)
    {
        setUpNumberBox (*this, *knob, *numberBoxLook, name, unitColour, backgroundColour);
        knob->setTooltip (tooltip);
    }

    for (auto* s : { &sourceSync, &samplingSync })
    {
        setUpToggle (*this, *s, *switchLook, "Sync", unitColour, backgroundColour);
        s->setTooltip ("Sync: Bpm synced state");
    }
    sourceSync.onClick = [this] { syncChanged (sourceClock); };
    samplingSync.onClick = [this] { syncChanged (samplingClock); };

    const char* captionTexts[] = { "Waveform", "Phase", "Rate", "Sync", "Sampling Rate", "Sync", "Smooth" };
    // captionTexts needs one entry for each label in captions, in the order that cells and
    // controls have in layoutChildren.
    for (size_t i = 0; i < captions.size(); ++i)
        setUpCaption (*this, captions[i], *labelLook, captionTexts[i], juce::Justification::left, unitColour,
                      backgroundColour);
    setUpCaption (*this, titles[0], *sectionLook, "Source Signal", juce::Justification::centred, unitColour, backgroundColour);
    setUpCaption (*this, titles[1], *sectionLook, "Sample & Hold", juce::Justification::centred, unitColour, backgroundColour);

    // No callback has run yet, so the knobs' suffixes and the visibility of the source controls
    // are set here from the controls' initial states.
    syncChanged (sourceClock);
    syncChanged (samplingClock);
    updateSourceVisibility();
}

ZelMod_SahPanel::~ZelMod_SahPanel()
{
    // The attachments refer to the controls and go before them. The timer is stopped and the looks
    // are released while the display, the controls and the shared looks still exist.
    chooserAttachment.reset();
    buttonAttachments.clear();
    sliderAttachments.clear();
    display.stopTimer (ZelSah_WaveDispPanel::traceTimer);

    ModPanelControls::releaseLooks (waveChooser, sourcePhaseKnob, sourceRateKnob, samplingRateKnob, smoothKnob, sourceSync,
                                    samplingSync, captions, titles);
}

void ZelMod_SahPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int unit)
{
    using SliderAttachment = PolledSliderAttachment;
    using ButtonAttachment = PolledButtonAttachment;
    const auto prefix = ModPanelControls::parameterPrefix (unit, "sah");

    // The old bindings go before new ones are made, so calling this again for another unit leaves
    // no control tied to two parameters.
    chooserAttachment.reset();
    sliderAttachments.clear();
    buttonAttachments.clear();

    // The attachments' first updates reach onChange and onClick at once.
    chooserAttachment = std::make_unique<PolledComboBoxAttachment> (state, prefix + "srcwave",
                                                                                                  waveChooser);
    sliderAttachments.add (new SliderAttachment (state, prefix + "srcph", sourcePhaseKnob));
    sliderAttachments.add (new SliderAttachment (state, prefix + "srcrate", sourceRateKnob));
    sliderAttachments.add (new SliderAttachment (state, prefix + "dstrate", samplingRateKnob));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "srcsync", sourceSync));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "dstsync", samplingSync));
    sliderAttachments.add (new SliderAttachment (state, prefix + "smth", smoothKnob));
}

void ZelMod_SahPanel::syncChanged (int clock)
{
    auto& knob = clock == sourceClock ? sourceRateKnob : samplingRateKnob;
    auto& sync = clock == sourceClock ? sourceSync : samplingSync;
    // The suffix serves as a flag: it carries the Sync state as one of two fixed words, and the
    // repaint shows the value in the new reading.
    knob.setTextValueSuffix (sync.getToggleState() ? "sync" : "nosync");
    knob.repaint();
}

void ZelMod_SahPanel::updateSourceVisibility()
{
    // With nothing selected the index is -1, which differs from noiseItemIndex, so the source
    // controls are shown.
    const bool shown = waveChooser.getSelectedItemIndex() != noiseItemIndex;
    for (juce::Component* c : { (juce::Component*) &sourcePhaseKnob, (juce::Component*) &sourceRateKnob,
                                (juce::Component*) &sourceSync })
        c->setVisible (shown);
}

void ZelMod_SahPanel::visibilityChanged()
{
    // isVisible reports only this component's own flag, not its parents'. The display therefore
    // tests at each tick whether it is really shown in a window.
    ModPanelControls::runTraceWhileShown (display, ZelSah_WaveDispPanel::traceTimer, isVisible());
}

void ZelMod_SahPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZelMod_SahPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    // Takes a share of a length and cuts the fraction off, so parts are whole pixels; the jmax
    // calls around it keep small gaps from vanishing.
    auto part = [] (double share, int length) { return (int) (share * (double) length); };

    const int g1 = juce::jmax (1, part (0.015, W)), g2 = juce::jmax (1, part (0.15, H));
    juce::Rectangle<int> shown (g1, 0, juce::jmax (0, W - g1) - part (0.55, W), H);
    shown = { shown.getX() + 1, g2, juce::jmax (0, shown.getWidth() - 2), juce::jmax (0, H - 2 * g2) };
    // With W = 510 and H = 210, g1 is 7 and g2 is 31. The area starts at x = 8 with a width of
    // 221, loses 11 on the left, and the display ends up from 19 to 229, 148 high.
    shown.removeFromLeft (part (0.05, shown.getWidth()));
    display.setBounds (shown);

    // The controls' area starts at the display's right edge, so the display has to be placed
    // first. For the same 510 by 210 it spans 241 to 503 across and 18 to 193 down.
    const auto R = juce::Rectangle<int>::leftTopRightBottom (shown.getRight() + juce::jmax (1, part (0.024, W)), part (0.09, H),
                                                             juce::jmax (shown.getRight(), part (0.988, W)), part (0.92, H));
    const int c = part (0.38, R.getWidth()), gx = part (0.11, R.getWidth());
    const int h = part (0.205, R.getHeight()), gy = part (0.065, R.getHeight());
    // Two columns and their gap are centred in R: with a width of 262, c is 99 and gx is 28, which
    // leaves 36, so x0 is 241 + 18 = 259.
    const int x0 = R.getX() + part (0.5, R.getWidth() - 2 * c - gx);
    const int y0 = R.getY() + part (0.5, R.getHeight() - 4 * h - 3 * gy);
    const int titleHeight = part (0.56, h), wide = 2 * c + gx;

    titleAreas[0] = { x0, y0, wide, titleHeight };
    // Each row hangs from the one above it. With h = 35 and the first title from 19 to 38, the
    // rows start at 45, 91 and 162, the second title lying between the last two.
    const int row1 = titleAreas[0].getBottom() + juce::jmax (1, part (0.2, h));
    const int row2 = row1 + h + juce::jmax (1, gy);
    titleAreas[1] = { x0, row2 + h + juce::jmax (1, part (0.3, h)), wide, titleHeight };
    const int row3 = titleAreas[1].getBottom() + juce::jmax (1, part (0.2, h));

    // The last row holds three cells in the width of two columns. With c = 99 the rate takes 89,
    // the gaps 17 and Sync 26, and smoothing gets what is left up to x0 + wide, here 77.
    const int c3 = part (0.9, c), cellGap = juce::jmax (1, part (0.2, c3));
    const juce::Rectangle<int> sampling (x0, row3, c3, h);
    const juce::Rectangle<int> samplingSyncCell (sampling.getRight() + cellGap, row3, part (0.3, c3), h);
    const auto smooth = juce::Rectangle<int>::leftTopRightBottom (samplingSyncCell.getRight() + cellGap, row3,
                                                                  juce::jmax (samplingSyncCell.getRight() + cellGap, x0 + wide),
                                                                  row3 + h);
    const juce::Rectangle<int> cells[] = { { x0, row1, c, h }, { x0 + c + gx, row1, c, h },
                                           { x0, row2, c, h }, { x0 + c + gx, row2, c, h },
                                           sampling, samplingSyncCell, smooth };
    juce::Component* controls[] = { &waveChooser, &sourcePhaseKnob, &sourceRateKnob, &sourceSync,
                                    &samplingRateKnob, &samplingSync, &smoothKnob };

    // Cells, controls, captions and both area arrays are matched by index alone, so a reordering
    // must be made in each of them.
    for (size_t i = 0; i < 7; ++i)
    {
        const auto& cell = cells[i];
        const int captionHeight = part (0.41, h);
        const auto control = cell.withTrimmedTop (captionHeight);
        // The caption stops short of the control: a cell 35 high gives the control the lower 21
        // rows and the caption the first 11, with 3 between them.
        const auto caption = cell.withHeight (juce::jmax (0, control.getY() - juce::jmax (1, part (0.09, h)) - cell.getY()));
        captionAreas[i] = caption;
        controlAreas[i] = control;
        controls[i]->setBounds (control);
        captions[i].setBounds (caption);
    }
    captions[1].setBounds (captionAreas[1].withTrimmedRight (part (0.4, captionAreas[1].getWidth())));
    // The stored area follows the shortened Phase label, so both keep the same bounds.
    captionAreas[1] = captions[1].getBounds();

    titles[0].setBounds (titleAreas[0]);
    titles[1].setBounds (titleAreas[1]);
}
