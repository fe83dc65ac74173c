#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/PolledAttachments.h"

#include <memory>
#include <vector>

// Binds one control to several parameters, as the attachments bind one: a
// change of one reaches the control alone (at once on the message thread,
// from another thread at the poll); the others keep what the control shows.
class MultiValueAttachedControlBase
{
public:
    MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIds);
    virtual ~MultiValueAttachedControlBase();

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
    std::vector<std::unique_ptr<PolledParameterAttachment>> followers;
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
