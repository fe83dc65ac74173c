/*
 * Keeps a two-thumb slider and two parameters in step in both directions. Parameter changes arrive
 * through the followers and reach the slider by way of setValue; slider changes go back through
 * sliderValueChanged and setNewDenormalisedValue. The ignoreCallbacks flag, guarded by
 * callbackLock, stops the first path from setting off the second.
 */
#include "gui/modulation/TwoValueSliderAttachment.h"

MultiValueAttachedControlBase::MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& s,
                                                              const juce::StringArray& parameterIds)
    : state (s), ids (parameterIds)
{
    // An id without a parameter gets no follower, so the rest of the binding still works.
    for (const auto& id : ids)
        if (auto* parameter = state.getParameter (id))
            followers.push_back (std::make_unique<PolledParameterAttachment> (
                *parameter, [this, id] (float value) { setValue (id, value); }));
}

MultiValueAttachedControlBase::~MultiValueAttachedControlBase()
{
    removeListeners();
}

void MultiValueAttachedControlBase::removeListeners()
{
    followers.clear();
}

void MultiValueAttachedControlBase::sendInitialUpdate()
{
    for (auto& follower : followers)
        follower->sendInitialUpdate();
}

void MultiValueAttachedControlBase::setNewDenormalisedValue (const juce::String& parameterId, float newValue)
{
    auto* parameter = state.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    // The parameter holds its value as 0 to 1, so the comparison is made after conversion. A
    // slider callback writes both ids, and this check keeps the unmoved one from notifying the
    // host.
    const float normalised = state.getParameterRange (parameterId).convertTo0to1 (newValue);
    if (normalised != parameter->getValue())
        parameter->setValueNotifyingHost (normalised);
}

//==============================================================================
class TwoValueSliderAttachment::Pimpl : private MultiValueAttachedControlBase,
                                        private juce::Slider::Listener
{
public:
    Pimpl (juce::AudioProcessorValueTreeState& s, const juce::String& minId, const juce::String& maxId,
           juce::Slider& sl)
        : MultiValueAttachedControlBase (s, { minId, maxId }), minimumId (minId), maximumId (maxId), slider (sl)
    {
        auto rangeOf = [this] (const juce::String& id)
        {
            return state.getParameter (id) != nullptr ? state.getParameterRange (id) : juce::NormalisableRange<float>();
        };
        const auto low = rangeOf (minimumId), high = rangeOf (maximumId);
        // The range runs from the minimum parameter's start to the maximum's end: 20..1000 and
        // 100..20000 give 20..20000. Interval and skew come from the maximum alone.
        slider.setRange (low.start, high.end, high.interval);
        slider.setSkewFactor (high.skew, false);

        // Runs after setRange, which would otherwise still limit the values to the slider's old
        // range, and before addListener, so the first values cause no callback here.
        sendInitialUpdate();
        slider.addListener (this);
    }

    ~Pimpl() override
    {
        slider.removeListener (this);
        // The followers call the setValue overridden here, so they must go while this object is
        // whole; the base destructor runs too late for that.
        removeListeners();
    }

    void setValue (const juce::String& id, float newValue) override
    {
        const juce::ScopedLock lock (callbackLock);
        // The synchronous notification re-enters sliderValueChanged on this thread before the
        // setter returns. The lock is re-entrant, and the flag makes that call return without
        // writing to the parameters.
        const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);

        if (id == minimumId)
            slider.setMinValue (newValue, juce::sendNotificationSync, true);
        else if (id == maximumId)
            slider.setMaxValue (newValue, juce::sendNotificationSync, true);
    }

private:
    void sliderValueChanged (juce::Slider*) override
    {
        const juce::ScopedLock lock (callbackLock);

        // Changes made while the right button is held stay on the slider and are not written.
        if (ignoreCallbacks || juce::ModifierKeys::currentModifiers.isRightButtonDown())
            return;

        setNewDenormalisedValue (minimumId, (float) slider.getMinValue());
        setNewDenormalisedValue (maximumId, (float) slider.getMaxValue());
    }

    void sliderDragStarted (juce::Slider*) override
    {
        forEachParameter ([] (juce::RangedAudioParameter& p) { p.beginChangeGesture(); });
    }

    void sliderDragEnded (juce::Slider*) override
    {
        forEachParameter ([] (juce::RangedAudioParameter& p) { p.endChangeGesture(); });
    }

    template <class Action>
    void forEachParameter (Action action)
    {
        for (const auto& id : ids)
            if (auto* p = state.getParameter (id))
                action (*p);
    }

    const juce::String minimumId, maximumId;
    juce::Slider& slider;
    bool ignoreCallbacks = false;
    juce::CriticalSection callbackLock;
};

TwoValueSliderAttachment::TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& minimumId,
                                                    const juce::String& maximumId, juce::Slider& slider)
    : pimpl (std::make_unique<Pimpl> (state, minimumId, maximumId, slider))
{
}

TwoValueSliderAttachment::~TwoValueSliderAttachment() = default;
