#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// Binds one control to several parameters, as JUCE's attachments bind one.
// A parameter changed on another thread reaches the control asynchronously,
// and then only that parameter: the others keep what the control shows.
class MultiValueAttachedControlBase : public juce::AudioProcessorValueTreeState::Listener,
                                      public juce::AsyncUpdater
{
public:
    MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIds);
    ~MultiValueAttachedControlBase() override;

    void parameterChanged (const juce::String& parameterId, float newValue) override;
    // Shows the value on the control (message thread).
    virtual void setValue (const juce::String& parameterId, float newValue) = 0;

    // Shows every parameter's current value.
    void sendInitialUpdate();
    // Writes the value, telling the host, unless the parameter holds it already.
    void setNewDenormalisedValue (const juce::String& parameterId, float newValue);
    void removeListeners();

protected:
    juce::AudioProcessorValueTreeState& state;
    const juce::StringArray ids;

private:
    void handleAsyncUpdate() override;

    struct Pending
    {
        std::atomic<float> value { 0.0f };
        std::atomic<bool> waiting { false };
    };

    std::unique_ptr<Pending[]> lastValues;
};

// A two-value slider bound to a minimum and a maximum parameter: the minimum
// thumb to the one, the maximum thumb to the other. A drag of either thumb is
// one gesture on both.
class TwoValueSliderAttachment
{
public:
    TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& minimumId,
                              const juce::String& maximumId, juce::Slider& slider);
    ~TwoValueSliderAttachment();

private:
    class Pimpl;
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE (TwoValueSliderAttachment)
};
