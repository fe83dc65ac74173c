/*
 * Builds and runs the controls of one weight row, and of the titled probability boxes shown with
 * it. A row owns its bars but lets them take no mouse input: it catches every event itself, finds
 * the bar from the rectangles made in resized() and forwards an adjusted event to it. The bar
 * being edited is held in currentSlider between events, so a stroke crossing several bars reaches
 * each as its own press and release. attachParameters() ties bars and modulation knobs to
 * parameters named by row type and column, and resized() must have run before the mouse code can
 * find a bar.
 */
#include "gui/sequencers/HexaWeightRows.h"

#include "gui/controls/ColourChannels.h"

namespace
{
const char* const rowTitles[] = { "Step Action", "Center Step Action", "Step Octave" };
const char* const rowIds[] = { "hexa_stepact", "hexa_centerstepact", "hexa_stepoct" };
// Indexed by row type, then column. Types 0 and 2 have five captions, and the blanks only fill
// them up to the seven columns of type 1.
const char* const columnTexts[3][7] = { { ">", "<", "=", "?", "C", "", "" },
                                        { "=", "1", "2", "3", "4", "5", "6" },
                                        { "-2", "-1", "0", "+1", "+2", "", "" } };
} // namespace

// Both arguments are clamped before use, because the type indexes the title, ID and caption tables
// and the column count indexes arrays of maxColumns entries. At least one column always exists,
// which resized() relies on when it reads columnRects[0].
HexaSeq_MSlider::HexaSeq_MSlider (int columns, int type)
    : columnCount (juce::jlimit (1, maxColumns, columns)), rowType (juce::jlimit (0, 2, type))
{
    for (int i = 0; i < columnCount; ++i)
    {
        auto& s = sliders[(size_t) i];
        addAndMakeVisible (s);
        s.setLookAndFeel (&sliderLook.get());
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // With clicks refused for the bar and its children, presses over it fall through to the
        // row, which can then carry one drag across several bars.
        s.setInterceptsMouseClicks (false, false);
        s.setRange (0.0, 1.0, 0.01);

        auto& l = labels[(size_t) i];
        addAndMakeVisible (l);
        l.setText ("C", juce::dontSendNotification);
        l.setLookAndFeel (&labelLook.get());
        l.setJustificationType (juce::Justification::centred);
        l.setEditable (false, false, false);
        l.setText (columnTexts[rowType][i], juce::dontSendNotification);
        // In type 0 every caption carries this property. In type 1 only the first does, set after
        // the loop, since its other captions are plain digits.
        if (rowType == 0)
            l.getProperties().set ("SVG", 0);

        addAndMakeVisible (modKnobs[(size_t) i]);
        modKnobs[(size_t) i].slotIndex = 0;
    }

    if (rowType == 1)
        labels[0].getProperties().set ("SVG", 0);

    addAndMakeVisible (title);
    title.setText (rowTitles[rowType], juce::dontSendNotification);
    title.setLookAndFeel (&titleLook.get());
    title.setJustificationType (juce::Justification::centredLeft);
}

// The shared looks are declared after the bars, labels and title, so they are released before
// those are destroyed. Clearing the pointers here keeps a component from referring to a look that
// may go with its last user. The attachments go first, while their sliders are still whole.
HexaSeq_MSlider::~HexaSeq_MSlider()
{
    attachments.clear();
    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
    title.setLookAndFeel (nullptr);
}

juce::String HexaSeq_MSlider::parameterId (int column) const
{
    // IDs count from 1 while columns count from 0: row type 0, column 0 gives "hexa_stepact1".
    return rowIds[rowType] + juce::String (column + 1);
}

void HexaSeq_MSlider::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Dropping the old attachments first means a second call never leaves two of them driving one
    // bar.
    attachments.clear();
    for (int i = 0; i < columnCount; ++i)
    {
        const auto id = parameterId (i);
        auto& s = sliders[(size_t) i];
        attachments.add (new PolledSliderAttachment (state, id, s));
        // The attachment takes over the parameter's continuous range: the bars edit in hundredths.
        s.setRange (0.0, 1.0, 0.01);
        s.setParameterId (id);
        // Each column has a single modulation slot, so the suffixes are fixed: the first Step
        // Action column uses "hexa_stepact1_modsrc1" and "hexa_stepact1_moddep1".
        modKnobs[(size_t) i].attachToParameters (state, id + "_modsrc1", id + "_moddep1");
    }
}

// The rectangles hold the bars only, so a point over the title, labels or modulation knobs gives
// null, and so does any point before the first resized().
FxKnob* HexaSeq_MSlider::sliderAt (juce::Point<int> p)
{
    for (int i = 0; i < columnRects.size(); ++i)
        if (columnRects[i].contains (p))
            return &sliders[(size_t) i];
    return nullptr;
}

//==============================================================================
juce::MouseEvent HexaSeq_MSlider::forBar (const juce::MouseEvent& e, FxKnob& bar) const
{
    // The event is readdressed to the bar, then its position is replaced: x stays in the row's
    // coordinates and y is counted from the top of the bars. With sliderTop 22, a pointer at y 30
    // becomes 8, and one at y 10 becomes 0 rather than -12, so going above the bars reads as their
    // top edge.
    return e.getEventRelativeTo (&bar).withNewPosition (
        juce::Point<float> (e.position.x, juce::jmax (0.0f, e.position.y - (float) sliderTop)));
}

void HexaSeq_MSlider::mouseDown (const juce::MouseEvent& e)
{
    currentSlider = sliderAt (e.getPosition());
    if (currentSlider != nullptr)
        currentSlider->mouseDown (forBar (e, *currentSlider));
}

void HexaSeq_MSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Clamping x keeps a stroke on the first or last bar when the pointer leaves the row sideways.
    // The inner jmax keeps the limits in order when the columns have no width.
    const int x = juce::jlimit (leftDragX, juce::jmax (leftDragX, rightDragX), e.getPosition().x);
    // The column is looked up at the fixed height dragY, not at the pointer's y, so the stroke
    // goes on while the pointer is above or below the bars.
    auto* bar = sliderAt ({ x, dragY });
    if (bar == nullptr)
        return;

    if (bar == currentSlider)
    {
        bar->mouseDrag (forBar (e, *bar));
        return;
    }

    // The bar being left gets its release before the new one gets its press, so the two edits
    // never overlap. A drag that began off the bars has no bar to release and simply starts on the
    // one at its x.
    if (currentSlider != nullptr)
        currentSlider->mouseUp (forBar (e, *currentSlider));
    bar->mouseDown (forBar (e, *bar));
    currentSlider = bar;
}

void HexaSeq_MSlider::mouseUp (const juce::MouseEvent& e)
{
    if (currentSlider != nullptr)
        currentSlider->mouseUp (e.getEventRelativeTo (currentSlider));
    currentSlider = nullptr;
}

void HexaSeq_MSlider::mouseEnter (const juce::MouseEvent& e)
{
    // Hovering uses the same pointer as editing, so that mouseExit() knows which bar to tell.
    currentSlider = sliderAt (e.getPosition());
    if (currentSlider != nullptr)
    {
        currentSlider->mouseEnter (e.getEventRelativeTo (currentSlider));
        currentSlider->repaint();
    }
}

void HexaSeq_MSlider::mouseExit (const juce::MouseEvent& e)
{
    if (currentSlider == nullptr)
        return;

    // A release outside the row still ends the bar's edit.
    if (e.mods.isAnyMouseButtonDown() || currentSlider->isMouseButtonDown (true))
        currentSlider->mouseUp (e.getEventRelativeTo (currentSlider));
    currentSlider->mouseExit (e.getEventRelativeTo (currentSlider));
    currentSlider = nullptr;
}

//==============================================================================
void HexaSeq_MSlider::resized()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const auto trunc = [] (float v) { return (int) v; };

    // Heights are cut from the top and truncated. With H 215, g is 3, the title strip 21, the rest
    // 194, the lower part 58 and the bar band 136.
    const int g = juce::jmax (1, trunc ((float) H * 0.015f));
    const int titleH = juce::jmin (H, trunc ((float) H * 0.1f));
    const int rest = H - titleH;
    const int lowH = juce::jmin (rest, trunc ((float) rest * 0.3f));
    const int bandH = rest - lowH;
    const int innerW = juce::jmax (0, W - 2);

    const int t = titleH - juce::jmin (titleH, g);
    const int margin = trunc ((float) W * 0.05f);
    title.setBounds (margin, 0, juce::jmax (0, W - 2 * margin), juce::jmax (0, t - juce::jmin (1, t)));

    const int n = columnCount;
    // Columns share 97% of the inner width, and what truncation leaves over is split between both
    // sides. With W 302 and five columns, innerW is 300, colW 58 and x0 is 1 + 10 / 2 = 6, so the
    // columns run from 6 to 296.
    const int colW = trunc ((1.0f / (float) juce::jmax (1, n)) * 0.97f * (float) innerW);
    const int x0 = 1 + (innerW - n * colW) / 2;
    columnRects.clear();
    for (int i = 0; i < n; ++i)
    {
        // Each column starts where the previous one ends. Without gaps, a drag cannot fall between
        // two bars.
        const int x = i == 0 ? x0 : columnRects.getLast().getRight();
        columnRects.add ({ x, titleH + 1, juce::jmax (0, colW), juce::jmax (0, bandH - 2) });
        sliders[(size_t) i].setBounds (columnRects.getLast());
    }

    dragY = H / 2;
    sliderTop = titleH + 1;
    leftDragX = columnRects[0].getX() + 1;
    // A rectangle does not contain its right edge, so the limit lies one pixel inside: a last
    // column ending at 296 gives 295.
    rightDragX = columnRects.getLast().getRight() - 1;

    // Continuing with H 215: low is 58 - 3 = 55, less a gap of 5 leaves 50, and yBase is 21 + 3 +
    // 136 + 5 = 165, so the area ends exactly at 215. Half of it, 25, goes to the labels and the
    // rest to the knobs, after a space q of 5.
    int low = lowH - juce::jmin (lowH, g);
    const int gap = juce::jmin (low, trunc ((float) low * 0.1f));
    low -= gap;
    const int yBase = titleH + juce::jmin (lowH, g) + bandH + gap;
    const int half = juce::jmin (low, trunc ((float) low * 0.5f));
    const int q = juce::jmin (half, trunc ((float) half * 0.2f));
    const int cw = juce::jmax (0, columnRects[0].getWidth());

    for (int i = 0; i < n; ++i)
    {
        const int cx = columnRects[i].getX() + columnRects[i].getWidth() / 2;
        labels[(size_t) i].setBounds (cx - cw / 2 + 1, yBase + 1, juce::jmax (0, cw - 2), juce::jmax (0, low - half - 2));
        // Knobs are square, with their side taken from the height, and are centred on the column:
        // 25 - 5 - 2 = 18 pixels in the example, whatever the column width.
        const int k = juce::jmax (0, half - q - 2);
        modKnobs[(size_t) i].setBounds (cx - (half - q) / 2 + 1, yBase + low - half + q + 1, k, k);
    }
}

void HexaSeq_MSlider::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void HexaSeq_MSlider::updateColourMode()
{
    using ColourChannels::scaled;
    const int mode = colourMode;
    backgroundColour = themeColour (25);

    // Modes 1, 2, 3, 4 and 7 keep this slightly lighter label background. The other cases replace
    // it.
    juce::Colour thumb, labelBackground = backgroundColour.brighter (0.1f);
    switch (mode)
    {
        case 0: thumb = juce::Colour (0xffe26564); labelBackground = scaled (backgroundColour, 0.9090909f); break;
        case 1: thumb = (*theme)[86].brighter (0.5f); break;
        case 2: thumb = (*theme)[87].brighter (1.35f); break;
        case 3: thumb = juce::Colour (0xfffac559); break;
        case 4: thumb = (*theme)[53]; break;
        case 5: thumb = juce::Colour (0xffe4d282); labelBackground = backgroundColour.brighter (0.3f); break;
        case 6: thumb = (*theme)[7]; labelBackground = backgroundColour.brighter (0.3f); break;
        case 7: thumb = juce::Colour (0xffbfcaf9); break;
        case 8: thumb = juce::Colour (0xffe75f68); labelBackground = backgroundColour.brighter (0.3f); break;
        case 9: thumb = juce::Colour (0xff32a4e7); labelBackground = backgroundColour.brighter (0.3f); break;
        case 10: thumb = juce::Colour (0xff4ec09a); labelBackground = backgroundColour.brighter (0.3f); break;
        // Any mode without a case of its own lands here, so thumb is set on every path.
        default: thumb = scaled ((*theme)[12], 0.625f); labelBackground = scaled ((*theme)[12], 0.88105726f); break;
    }

    for (int i = 0; i < columnCount; ++i)
    {
        auto& s = sliders[(size_t) i];
        s.setColour (juce::Slider::backgroundColourId, backgroundColour);
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
        s.setColour (juce::Slider::thumbColourId, thumb);
        labels[(size_t) i].setColour (juce::Label::textColourId, themeColour (325));
        labels[(size_t) i].setColour (juce::Label::backgroundColourId, labelBackground);
        modKnobs[(size_t) i].setDepthOutlineColour (themeColour (145));
        modKnobs[(size_t) i].setKnobColour (backgroundColour);
    }

    title.setColour (juce::Label::backgroundColourId, backgroundColour);
    title.setColour (juce::Label::textColourId, themeColour (337));
    repaint();
}

//==============================================================================
HexaSeq_NumbBox::HexaSeq_NumbBox (const juce::String& text, const juce::String& tooltip)
{
    addAndMakeVisible (titleLabel);
    titleLabel.setText (text, juce::dontSendNotification);
    titleLabel.setLookAndFeel (&titleLook.get());
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (box);
    box.valueBox.setTooltip (tooltip);
}

// As in the row, the look is declared after the label that uses it and must be let go first.
HexaSeq_NumbBox::~HexaSeq_NumbBox()
{
    titleLabel.setLookAndFeel (nullptr);
}

void HexaSeq_NumbBox::resized()
{
    setLayoutAreaFromBounds();
    const int w = getWidth(), h = getHeight();
    const int c = (int) ((float) w * 0.05f);
    const int top = juce::jmin (h, (int) ((float) h * 0.41f));
    titleLabel.setBounds (c, 0, juce::jmax (0, w - 2 * c), juce::jmax (0, top));

    // The box takes what the title leaves, less a space above and below. With h 105 the title gets
    // 43, leaving 62. 12 go above the box and 5 below, so it starts at 55 and is 45 high.
    int a = h - top;
    const int e = juce::jmin (a, (int) ((float) a * 0.2f));
    a -= e;
    const int f = juce::jmin (a, (int) ((float) a * 0.1f));
    box.setBounds (0, top + e, w, a - f);
}

void HexaSeq_NumbBox::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void HexaSeq_NumbBox::updateColourMode()
{
    backgroundColour = themeColour (25);
    titleLabel.setColour (juce::Label::backgroundColourId, backgroundColour);
    titleLabel.setColour (juce::Label::textColourId, themeColour (337));
    box.setKnobColour (backgroundColour);
    // Both modulation slots get the same outline as the row's knobs, so the two kinds of control
    // match in each mode.
    for (auto& slot : box.slots)
        slot.setDepthOutlineColour (themeColour (145));
    box.valueBox.setColour (juce::Slider::textBoxOutlineColourId, ColourChannels::scaled (themeColour (25), 0.6756757f));
    box.valueBox.setColour (juce::Slider::textBoxTextColourId, themeColour (133).brighter (0.1f));
    repaint();
}
