/*
 * Lays out eight bars with a name under each and turns the panel's own mouse events into presses
 * on single bars. A press finds the bar under the pointer and remembers it as active; each drag
 * event ends that press and starts a new one at the clamped position, so the active bar changes as
 * the pointer moves along the row. Parameter values travel separately, through one attachment for
 * each bar.
 */
#include "gui/modulation/ProbLfoWaveSliders.h"

ZelProbLFO_WaveProbSliderPanel::ZelProbLFO_WaveProbSliderPanel (int unit)
{
    unitIndex = unit;
    mainColour = (*theme)[ColourTheme::modUnitFirst + unit];
    backgroundColour = (*theme)[ColourTheme::modPanelDark];

    for (int k = 0; k < numWaves; ++k)
    {
        auto& s = sliders[(size_t) k];
        // The text box goes first: a slider that has one builds its label
        // again at each change of look or style.
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s.setLookAndFeel (&*sliderLook);
        s.setSliderStyle (juce::Slider::LinearVertical);
        // Without this the bar under the first press would receive the whole drag, and the panel
        // could not pass it on to the neighbours.
        s.setInterceptsMouseClicks (false, false);
        s.setColour (juce::Slider::thumbColourId, mainColour.brighter (0.3f));
        s.setColour (juce::Slider::trackColourId, mainColour.brighter (0.3f).withAlpha ((juce::uint8) 0xe6));
        s.setColour (juce::Slider::backgroundColourId, backgroundColour);
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
        s.setColour (juce::Slider::textBoxOutlineColourId, mainColour.darker (0.3f));
        addAndMakeVisible (s);

        auto& l = labels[(size_t) k];
        l.setLookAndFeel (&*labelLook);
        l.setText (waveNames[k], juce::dontSendNotification);
        l.setEditable (false);
        l.setInterceptsMouseClicks (false, false);
        l.setJustificationType (juce::Justification::left);
        l.setColour (juce::Label::backgroundColourId, backgroundColour);
        l.setColour (juce::Label::textColourId, mainColour.darker (0.2f));
        addAndMakeVisible (l);
    }
}

ZelProbLFO_WaveProbSliderPanel::~ZelProbLFO_WaveProbSliderPanel()
{
    // The attachments refer to the sliders, so they go first; the looks are then taken off while
    // bars, labels and looks all still exist.
    attachments.clear();
    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

void ZelProbLFO_WaveProbSliderPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int unit)
{
    attachments.clear();
    // Units count from 0 here and from 1 in the parameter names: unit 0 and bar 0 give
    // "mod1_plfo_wp1".
    const auto prefix = "mod" + juce::String (unit + 1) + "_plfo_wp";
    for (int k = 0; k < numWaves; ++k)
        attachments.add (new PolledSliderAttachment (state, prefix + juce::String (k + 1),
                                                                                   sliders[(size_t) k]));
}

void ZelProbLFO_WaveProbSliderPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZelProbLFO_WaveProbSliderPanel::layoutChildren()
{
    // Repeated calls with the same bounds do nothing, so a change to the layout that does not come
    // from the bounds must also reset laidOutFor.
    if (getLocalBounds() == laidOutFor)
        return;

    laidOutFor = getLocalBounds();
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    // Eight bars and seven one-pixel gaps are centred. With W = 300, w is 36 and x0 is (300 - 288
    // - 7) / 2, cut to 2. With H = 120 the bars run from 8 to 93 and the labels from 95 to 116.
    const int w = (int) (0.121 * W);
    const int top = (int) (0.072 * H), bottom = (int) (0.78 * H);
    const int x0 = (int) ((double) (W - 8 * w - 7) * 0.5);
    const int labelTop = bottom + juce::jmax (1, (int) (0.02 * H)), labelBottom = H - (int) (0.04 * H);

    for (int k = 0; k < numWaves; ++k)
    {
        const int x = x0 + k * (w + 1);
        sliders[(size_t) k].setBounds (x, top, w, bottom - top);
        labels[(size_t) k].setBounds (x, labelTop, w, juce::jmax (0, labelBottom - labelTop));
    }
}

juce::Slider* ZelProbLFO_WaveProbSliderPanel::sliderAt (juce::Point<int> p)
{
    for (auto& s : sliders)
        if (s.getBounds().contains (p))
            return &s;
    return nullptr;
}

juce::Point<int> ZelProbLFO_WaveProbSliderPanel::clampToBars (juce::Point<int> p) const
{
    const auto& first = sliders.front().getBounds();
    const auto& last = sliders.back().getBounds();
    // The inner jmax keeps each upper limit at or above its lower one while the bars have no size,
    // as jlimit requires.
    return { juce::jlimit (first.getX(), juce::jmax (first.getX(), last.getRight()), p.x),
             juce::jlimit (first.getY(), juce::jmax (first.getY(), last.getBottom() - 2), p.y) };
}

void ZelProbLFO_WaveProbSliderPanel::release (const juce::MouseEvent& e)
{
    // The active bar is forgotten before it gets its mouseUp, so a second release in a row sends
    // it nothing.
    if (auto* s = std::exchange (active, nullptr))
        s->mouseUp (e.getEventRelativeTo (s));
}

void ZelProbLFO_WaveProbSliderPanel::pressAt (const juce::MouseEvent& e, juce::Point<int> p)
{
    active = sliderAt (p);
    // The event first takes the position p in panel coordinates, which may be a clamped one, and
    // is then converted to the bar's own. In a gap no bar is active and no press is sent.
    if (active != nullptr)
        active->mouseDown (e.withNewPosition (p).getEventRelativeTo (active));
}

void ZelProbLFO_WaveProbSliderPanel::mouseDown (const juce::MouseEvent& e)
{
    release (e);
    pressAt (e, e.getPosition());
}

void ZelProbLFO_WaveProbSliderPanel::mouseDrag (const juce::MouseEvent& e)
{
    release (e);
    // Clamping lets a drag that strays above or below the row go on setting the bar in that
    // column.
    pressAt (e, clampToBars (e.getPosition()));
}

void ZelProbLFO_WaveProbSliderPanel::mouseUp (const juce::MouseEvent& e)
{
    release (e);
}

void ZelProbLFO_WaveProbSliderPanel::mouseExit (const juce::MouseEvent& e)
{
    release (e);
    // The bars get no mouse events of their own, so the panel passes the exit on to each of them,
    // whether it was active or not.
    for (auto& s : sliders)
    {
        const auto relative = e.getEventRelativeTo (&s);
        s.mouseUp (relative);
        s.mouseExit (relative);
    }
}
