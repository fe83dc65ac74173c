/*
 * Draws the hexagon of pitch knobs and moves a light to the playing step. resized works out the
 * geometry in component pixels, keeps the light's places in that unit, then scales the squares and
 * circles to image pixels for renderHexagonImage, which paints lines, rings and numbers into one
 * image behind the live knobs. paint rescales and renders again when the display density differs,
 * updateColourMode when the colours change. The step arrives through a shared Value: valueChanged
 * passes it to showStep while the panel is shown, and otherwise leaves it to be read on the next
 * showing.
 */
#include "gui/sequencers/HexaHexagonPanel.h"

#include "core/NumberText.h"
#include "core/PluginProcessor.h"
#include "gui/controls/ColourChannels.h"
#include "gui/controls/ShownInWindow.h"
#include "gui/sequencers/HexaPanel.h"
#include "gui/theme/EmbeddedFonts.h"
#include "gui/theme/NoteNames.h"
#include "gui/theme/ScaledPicture.h"

namespace
{
// The hexagon's vertical unit: the knobs spread by 0.16, the picture's lines by 0.17.
float verticalUnit (float height, float factor)
{
    // One percent comes off at top and bottom first: height 400 with factor 0.16 gives 392 * 0.16
    // = 62.72.
    return juce::jmax (0.0f, height - 2.0f * (height * 0.01f)) * factor;
}

// Centre first, then the outer steps clockwise from the top.
std::array<juce::Point<float>, 7> hexagonPoints (float cx, float cy, float d, float dx)
{
    // The top and bottom points lie two units from the centre, the four side points one unit up or
    // down. The order is the step index shared by knobs, circles and light.
    return { { { cx, cy }, { cx, cy - 2.0f * d }, { cx + dx, cy - d }, { cx + dx, cy + d },
               { cx, cy + 2.0f * d }, { cx - dx, cy + d }, { cx - dx, cy - d } } };
}
} // namespace

//==============================================================================
HexaSeq_Knob::HexaSeq_Knob()
{
    knob.setTooltip ("Set the pitch value");
    // Angles run clockwise from the top, which is also 2 pi, so this arc reaches 0.55 pi (99
    // degrees) to either side.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.45f, juce::MathConstants<float>::pi * 2.55f, true);
    knob.onValueChange = [this] { updateNoteName(); };
    knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

void HexaSeq_Knob::updateNoteName()
{
    // Writing a property doesn't redraw the knob, so a repaint follows. This runs by itself on
    // value changes; a change of scale alone needs updatePitchNoteNames.
    knob.getProperties().set ("Pitch", noteNameOfPitch (knob.getValue(), &knob));
    knob.repaint();
}

void HexaSeq_Knob::resized()
{
    const int w = getWidth(), h = getHeight();
    const int b = h >= 3 ? h - 2 : 0;
    // The lower 37 percent of the inner height becomes the band for the two slots, the rest the
    // knob: a 100 x 100 component has 98 inside, a band of 36 and a knob height of 62.
    const int band = juce::jmin (b, (int) ((float) b * 0.37f));
    const int knobH = b - band;
    const int iw = w >= 3 ? w - 2 : 0;
    knob.setBounds (1, 1, iw, knobH);

    const int f = (int) ((float) iw * 0.18f);
    const int g = juce::jmax (0, iw - 2 * f);
    const int e = (int) ((float) band * 0.12f);
    int l = juce::jmax (0, band - 2 * e);
    const int q = juce::jmax (2, (int) ((float) l * 0.15f));
    l -= juce::jmin (l, q);
    // Both slots are squares, inset equally from left and right. In the 100 x 100 example f is 17,
    // g 64, e 4 and l ends at 24, so they sit at x 18 and 58, y 67.
    slots[0].setBounds (1 + f, knobH + e + 1, juce::jmin (g, l), l);
    const int w2 = juce::jmin (g - juce::jmin (g, l), l);
    slots[1].setBounds (1 + f + g - w2, knobH + e + 1, w2, l);
}

void HexaSeq_Knob::updateColourMode()
{
    using ColourChannels::hexText;
    using ColourChannels::scaled;
    knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0x00000000));
    juce::Colour text (0xffd5d5d5);
    // These two colours travel as hex text in the knob's properties, so computed ones go through
    // hexText. Modes without a branch below keep these defaults.
    juce::String scale1 ("0x30eaeae1"), scale2 ("0xffeaeae1");

    if (colourMode == 0)
    {
        text = scaled ((*theme)[25], 0.5555556f);
        scale1 = "0xff9f9f9f";
        scale2 = "0xff101010";
    }
    else if (colourMode == 6)
    {
        text = scaled ((*theme)[31], 0.5555556f);
        scale1 = hexText (scaled ((*theme)[31], 0.8f));
        scale2 = hexText (scaled ((*theme)[31], 0.5128205f));
    }
    else if (colourMode == 11)
    {
        text = scaled ((*theme)[360], 0.8333333f);
        scale1 = hexText (scaled ((*theme)[12], 0.7407407f));
        scale2 = hexText (scaled ((*theme)[12], 0.45454544f));
    }

    knob.setColour (juce::Slider::textBoxTextColourId, text);
    knob.getProperties().set ("scaleColor1", scale1);
    knob.getProperties().set ("scaleColor2", scale2);
    repaint();
}

//==============================================================================
HexaSeq_HexaPanel::HexaSeq_HexaPanel (juce::Value& currentStep)
{
    addAndMakeVisible (picture);
    picture.setInterceptsMouseClicks (false, false);
    stepValue.referTo (currentStep);
    stepValue.addListener (this);

    for (auto& k : knobs)
    {
        addAndMakeVisible (k);
        k.knob.setName ("Pitch");
        k.resized();
        k.knob.setLookAndFeel (&knobLook.get());
        k.knob.getProperties().set ("Pitch", "C");
    }

    addAndMakeVisible (stepLed);
    stepLed.setLookAndFeel (&ledLook.get());
    stepLed.setEditable (false, false, false);
    stepLed.setInterceptsMouseClicks (false, false);
    // Transparent text is the light's off state: showStep switches the light by this colour, not
    // by its visibility.
    stepLed.setColour (juce::Label::textColourId, juce::Colour (0x00000000));

    addAndMakeVisible (randomiseButton);
    randomiseButton.setButtonText ("R");
    randomiseButton.setLookAndFeel (&buttonLook.get());
    randomiseButton.setTooltip ("Left-click = randomize pitch values.  Right-click = initialize pitch values");
    randomiseButton.setLearnId ("rndtrig1");
    randomiseButton.onRequest = [this] (int mode) { requestRandomise (mode); };
}

HexaSeq_HexaPanel::~HexaSeq_HexaPanel()
{
    stepValue.removeListener (this);
    // Knobs, light and button are declared before the shared looks and destroyed after them, so
    // they drop their looks here.
    for (auto& k : knobs)
        k.knob.setLookAndFeel (nullptr);
    stepLed.setLookAndFeel (nullptr);
    randomiseButton.setLookAndFeel (nullptr);
}

void HexaSeq_HexaPanel::requestRandomise (int mode)
{
    SeqRandomiseButton::runPatternAction (findParentComponentOfClass<ZelQuin2_HexaPanel>(),
                                          [mode] (ZelQuintara2AudioProcessor& p) { p.hexaPatternAction (mode); });
}

void HexaSeq_HexaPanel::updatePitchNoteNames()
{
    for (auto& k : knobs)
        k.updateNoteName();
}

//==============================================================================
std::array<juce::Point<float>, HexaSeq_HexaPanel::knobCount> HexaSeq_HexaPanel::knobCentres (int w, int h)
{
    // The spread follows the height, also horizontally.
    return hexagonPoints ((float) w * 0.5f, (float) h * 0.5f, verticalUnit ((float) h, 0.16f), (float) h * 0.333333f);
}

std::array<juce::Point<float>, 6> HexaSeq_HexaPanel::hexagonCorners (float W, float H)
{
    // The larger factor puts the top and bottom corners just outside the knob centres: at height
    // 400 the top corner lies 133.28 above the centre, the top knob 125.44. Index 0, the centre,
    // is left out.
    const auto p = hexagonPoints (W * 0.5f, H * 0.5f, verticalUnit (H, 0.17f), H * 0.333333f);
    return { p[1], p[2], p[3], p[4], p[5], p[6] };
}

void HexaSeq_HexaPanel::resized()
{
    setLayoutAreaFromBounds();
    const int w = getWidth(), h = getHeight();
    displayScale = ScaledPicture::scaleFor (*this);
    drawArea = { 0.0f, 0.0f, (float) w * displayScale, (float) h * displayScale };
    picture.setBounds (0, 0, w, h);
    picture.setBoundingBox (drawArea);

    // Each square is a quarter of the width, centred on its point: a 400 x 400 panel gives squares
    // of 100, the top one centred on (200, 74.56).
    const float s = (float) w * 0.25f;
    const auto centres = knobCentres (w, h);
    for (int i = 0; i < knobCount; ++i)
        knobSquares[(size_t) i] = { centres[(size_t) i].x - s / 2.0f, centres[(size_t) i].y - s / 2.0f, s, s };

    // Knobs stay 5 percent inside their square, at least one pixel, which leaves room for the
    // painted ring: a square of 100 gives a margin of 5 and a knob of 90.
    const int m = juce::jmax (1, (int) ((float) juce::roundToInt (knobSquares[0].getHeight()) * 0.05f));
    for (int i = 0; i < knobCount; ++i)
    {
        const auto& q = knobSquares[(size_t) i];
        knobs[(size_t) i].setBounds (juce::roundToInt (q.getX()) + m, juce::roundToInt (q.getY()) + m,
                                     juce::jmax (0, juce::roundToInt (q.getWidth()) - 2 * m),
                                     juce::jmax (0, juce::roundToInt (q.getHeight()) - 2 * m));
    }

    // Taking 39.5 percent off each side leaves a number circle of 21 for a square of 100, centred
    // on the square's bottom edge.
    const float lw = juce::jmax (0.0f, s - 2.0f * (s * 0.395f)), lh = lw;
    for (int i = 0; i < knobCount; ++i)
    {
        const auto& q = knobSquares[(size_t) i];
        labelCircles[(size_t) i] = { q.getX() + s / 2.0f - lw / 2.0f, q.getY() + s / 2.0f + s / 2.0f - lh / 2.0f, lw, lh };
    }
    // Copied before the scaling below, because the light is a component and needs component
    // pixels, while the painted shapes need image pixels.
    ledPlaces = labelCircles;

    const int S = juce::jmax (10, (int) ((float) w * 0.075f));
    randomiseButton.setBounds ((int) ((float) w * 0.91f), (int) ((float) h * 0.02f), S, S);

    const auto toImage = juce::AffineTransform::scale (displayScale);
    for (int i = 0; i < knobCount; ++i)
    {
        knobSquares[(size_t) i] = knobSquares[(size_t) i].transformedBy (toImage);
        labelCircles[(size_t) i] = labelCircles[(size_t) i].transformedBy (toImage);
    }
    // Set before valueChanged, since showStep gives the light empty bounds until the layout is
    // done.
    laidOut = true;
    renderHexagonImage (knobSquares);
    valueChanged (stepValue);
}

juce::Colour HexaSeq_HexaPanel::lineColour() const
{
    switch (colourMode)
    {
        case 0: return juce::Colour (0xff909090);
        case 1: return backgroundColour.brighter (0.2f);
        case 2: return backgroundColour.brighter (0.35f);
        case 3: return backgroundColour.brighter (0.33f);
        case 4: return (*theme)[29].brighter (0.3f);
        case 6: return ColourChannels::scaled (backgroundColour, 0.625f);
        case 7: return backgroundColour.brighter (0.5f);
        case 11: return (*theme)[360];
        default: return backgroundColour.brighter (0.25f); // 5, 8, 9, 10
    }
}

// Expects squares, labelCircles and drawArea in image pixels at displayScale, so callers bring
// them to the same scale first. The painting order matters: the filled discs hide the lines
// beneath them, and the numbers go on last.
void HexaSeq_HexaPanel::renderHexagonImage (std::array<juce::Rectangle<float>, knobCount> squares)
{
    const float W = drawArea.getWidth(), H = drawArea.getHeight();
    const float cx = W * 0.5f, cy = H * 0.5f;
    juce::Image image (juce::Image::RGB, juce::jmax (1, (int) W), juce::jmax (1, (int) H), true);
    juce::Graphics g (image);
    g.fillAll (backgroundColour);

    const auto corners = hexagonCorners (W, H);
    juce::Path lines;
    lines.startNewSubPath (corners[0]);
    for (int i = 1; i < 6; ++i)
        lines.lineTo (corners[(size_t) i]);
    lines.closeSubPath();
    for (int i : { 0, 1, 2, 3, 5, 4 })
    {
        lines.startNewSubPath (cx, cy);
        lines.lineTo (corners[(size_t) i]);
        lines.closeSubPath();
    }
    g.setColour (lineColour());
    g.strokePath (lines, juce::PathStrokeType (1.2f * displayScale, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const auto ring = themeColour (349);
    juce::Path knobRings, labelRings;
    for (int i = 0; i < knobCount; ++i)
    {
        knobRings.addEllipse (squares[(size_t) i]);
        labelRings.addEllipse (labelCircles[(size_t) i]);
    }
    // Knob discs come first, then the number circles, whose fill cuts into the lower edge of the
    // knob rings. Widths are scaled so that lines keep their apparent thickness at higher density.
    for (auto [path, width] : { std::pair { &knobRings, 1.5f }, std::pair { &labelRings, 1.0f } })
    {
        g.setColour (backgroundColour);
        g.fillPath (*path);
        g.setColour (ring);
        g.strokePath (*path, juce::PathStrokeType (width * displayScale));
    }

    juce::Font font (EmbeddedFonts::typefaceForName ("SemiBold"));
    font.setHeight (0.71f * labelCircles[0].getHeight());
    juce::GlyphArrangement glyphs;
    for (int i = 0; i < knobCount; ++i)
    {
        const auto& r = labelCircles[(size_t) i];
        // The centre shows C and the outer steps their index, so the circle marked 3 belongs to
        // knobs[3]. A minimum horizontal scale of 1 keeps the text from being squeezed.
        glyphs.addFittedText (font, i == 0 ? juce::String ("C") : juce::String (i), r.getX(), r.getY(), r.getWidth(),
                              r.getHeight(), juce::Justification::centred, 1, 1.0f);
    }
    juce::Path numbers;
    glyphs.createPath (numbers);
    g.setColour (themeColour (313));
    g.fillPath (numbers);

    pictureImage = image;
    ScaledPicture::show (picture, image, drawArea, displayScale);
}

//==============================================================================
void HexaSeq_HexaPanel::valueChanged (juce::Value&)
{
    if (isShownInWindow (*this))
        showStep (NumberText::leadingInt (stepValue.toString()));
    else
        shownAgain.missedWhileHidden();
}

void HexaSeq_HexaPanel::showStep (int step)
{
    if (step == -1)
    {
        stepLed.setColour (juce::Label::textColourId, juce::Colour (0x00000000));
        return;
    }

    stepLed.setColour (juce::Label::textColourId, ledColour);
    const auto& place = ledPlaces[(size_t) juce::jlimit (0, knobCount - 1, step)];
    stepLed.setBounds (laidOut ? juce::Rectangle<int> (juce::roundToInt (place.getX()), juce::roundToInt (place.getY()),
                                                       juce::roundToInt (place.getWidth()), juce::roundToInt (place.getHeight()))
                               : juce::Rectangle<int>());
}

void HexaSeq_HexaPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // Shown at another density than laid out for: the picture follows.
    if (laidOut && ScaledPicture::differs (displayScale, ScaledPicture::scaleOf (g)))
    {
        const float scale = ScaledPicture::scaleOf (g);
        // The arrays already hold image pixels at the old scale, so just the ratio is applied:
        // going from 1 to 2 doubles them. It must be taken before displayScale is overwritten.
        // ledPlaces stay as they are, being in component pixels.
        const auto toImage = juce::AffineTransform::scale (scale / displayScale);

        for (int i = 0; i < knobCount; ++i)
        {
            knobSquares[(size_t) i] = knobSquares[(size_t) i].transformedBy (toImage);
            labelCircles[(size_t) i] = labelCircles[(size_t) i].transformedBy (toImage);
        }

        displayScale = scale;
        drawArea = { 0.0f, 0.0f, (float) getWidth() * scale, (float) getHeight() * scale };
        picture.setBoundingBox (drawArea);
        renderHexagonImage (knobSquares);
    }
}

void HexaSeq_HexaPanel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (auto& k : knobs)
    {
        k.setModDepthOutlineColour (themeColour (145));
        k.setKnobColour (backgroundColour);
        k.colourMode = colourMode;
        k.updateColourMode();
    }

    randomiseButton.setColour (juce::TextButton::buttonOnColourId, accentColour);
    randomiseButton.setColour (juce::TextButton::buttonColourId, backgroundColour);
    randomiseButton.setColour (juce::TextButton::textColourOffId, themeColour (253));
    randomiseButton.setColour (juce::TextButton::textColourOnId, accentColour);

    switch (colourMode)
    {
        case 0: case 5: case 8: case 9: case 10: ledColour = themeColour (37); break;
        case 3: ledColour = juce::Colour (0xfffac559); break;
        case 4: ledColour = juce::Colour (0xffedbd67); break;
        case 6: ledColour = (*theme)[7]; break;
        case 11: ledColour = ColourChannels::scaled ((*theme)[36], 0.5f); break;
        default: ledColour = juce::Colour (0xfffff352); break; // 1, 2, 7
    }

    // The colours are baked into the image, so a new mode needs a new picture; before the first
    // layout there is no geometry to draw.
    if (laidOut)
        renderHexagonImage (knobSquares);
    repaint();
}
