#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Controls attached to parameters, in place of JUCE's parameter attachments,
// with the same undo and gesture behaviour. JUCE's attachment hears a host's
// change on the audio thread and posts a message from there (a heap block, a
// lock and a write() inside the audio callback). These act on a change made
// on the message thread at once, as JUCE's do; a change made on any other
// thread only puts its attachment on a lock-free list (one exchange and a
// compare-and-swap there: no lock, no wait, no system call), and the message
// thread shows the listed ones on the open editor's display frames (a timer
// while no frames come). A poll with nothing listed reads no parameter.
// (Header only: a new source file would regroup the library's unity batches.)
class PolledParameterAttachment;

// Every attachment alive, polled on the message thread.
class ParameterPoll : private juce::Timer
{
public:
    static constexpr int tickMs = 20, frameGapMs = 100, frameWatchMs = 500;

    static void add (PolledParameterAttachment* a)
    {
        auto*& poll = instance();

        if (poll == nullptr)
            poll = new ParameterPoll();

        poll->attachments.push_back (a);
    }

    // The poll runs while an editor is open: controls a processor outlives
    // in no host, but a test can keep, are never read after it has gone.
    struct WhileEditorOpen
    {
        WhileEditorOpen() { ++openEditors(); }
        ~WhileEditorOpen() { --openEditors(); }
    };

    // The attachment's listener has already gone: once it is off the lists
    // here, no thread can list it again.
    static void remove (PolledParameterAttachment* a)
    {
        auto* poll = instance();

        if (poll == nullptr)
            return;

        poll->takeListed();

        for (auto* list : { &poll->attachments, &poll->listed })
            for (auto& entry : *list)
                if (entry == a)
                    entry = nullptr;

        ++poll->removed;
        poll->compactOrClose();
    }

    // Any thread (the audio thread too): the attachment's parameter changed
    // there. Lock-free; an attachment already listed is not listed again.
    static void list (PolledParameterAttachment& a) noexcept;

    // A display frame of an open editor: the poll follows the frames.
    static void displayFrame()
    {
        if (auto* poll = instance())
        {
            poll->lastFrameMs = juce::Time::getMillisecondCounterHiRes();
            poll->followListedNow();

            if (instance() == poll && poll->getTimerInterval() != frameWatchMs)
                poll->startTimer (frameWatchMs);
        }
    }

    // Brings every control up to date now, listed or not.
    static void followAll()
    {
        if (auto* poll = instance())
            poll->followAllNow();
    }

private:
    ParameterPoll() { startTimer (tickMs); }

    static ParameterPoll*& instance()
    {
        static ParameterPoll* poll = nullptr;
        return poll;
    }

    template <typename Fn>
    void forEach (Fn&& fn);

    static std::atomic<PolledParameterAttachment*>& listHead() noexcept
    {
        static std::atomic<PolledParameterAttachment*> head { nullptr };
        return head;
    }

    // Moves what other threads listed onto the message thread's own list.
    void takeListed();
    void followListedNow();
    void followAllNow();

    void compactOrClose()
    {
        if (depth > 0 || removed == 0)
            return;

        attachments.erase (std::remove (attachments.begin(), attachments.end(), nullptr), attachments.end());
        listed.erase (std::remove (listed.begin(), listed.end(), nullptr), listed.end());
        removed = 0;

        if (attachments.empty())
        {
            instance() = nullptr;
            delete this;
        }
    }

    static int& openEditors()
    {
        static int count = 0;
        return count;
    }

    void timerCallback() override
    {
        const bool framesCome = juce::Time::getMillisecondCounterHiRes() - lastFrameMs < frameGapMs;

        if (! framesCome && openEditors() > 0)
            followListedNow();

        if (instance() == this)
        {
            const int interval = framesCome ? frameWatchMs : tickMs;

            if (getTimerInterval() != interval)
                startTimer (interval);
        }
    }

    // Callbacks may add and remove attachments meanwhile: removed ones are
    // cleared in place and compacted once no pass runs.
    std::vector<PolledParameterAttachment*> attachments, listed;
    int depth = 0, removed = 0;
    double lastFrameMs = -1.0e9;
};

// Follows one parameter's value for a control; drop-in for juce::ParameterAttachment.
class PolledParameterAttachment : private juce::AudioProcessorParameter::Listener
{
public:
    // Made on the message thread, which it remembers without asking JUCE
    // (that takes a mutex).
    PolledParameterAttachment (juce::RangedAudioParameter& p, std::function<void (float)> parameterChangedCallback,
                               juce::UndoManager* um = nullptr)
        : parameter (p), undoManager (um), setValue (std::move (parameterChangedCallback)),
          messageThread (juce::Thread::getCurrentThreadId())
    {
        ParameterPoll::add (this);
        parameter.addListener (this);
    }

    ~PolledParameterAttachment() override
    {
        parameter.removeListener (this);
        ParameterPoll::remove (this);
    }

    void sendInitialUpdate()
    {
        shown = parameter.getValue();
        show();
    }

    void setValueAsCompleteGesture (float newDenormalisedValue)
    {
        callIfParameterValueChanged (newDenormalisedValue, [this] (float f)
        {
            beginGesture();
            parameter.setValueNotifyingHost (f);
            endGesture();
        });
    }

    void beginGesture()
    {
        if (undoManager != nullptr)
            undoManager->beginNewTransaction();

        parameter.beginChangeGesture();
    }

    void setValueAsPartOfGesture (float newDenormalisedValue)
    {
        callIfParameterValueChanged (newDenormalisedValue, [this] (float f) { parameter.setValueNotifyingHost (f); });
    }

    void endGesture() { parameter.endChangeGesture(); }

    // Shows the parameter's value when it differs from what was shown.
    void follow()
    {
        const float now = parameter.getValue();

        if (now != shown)
        {
            shown = now;
            show();
        }
    }

private:
    // On any other thread (the audio thread) the poll shows it.
    void parameterValueChanged (int, float) override
    {
        if (juce::Thread::getCurrentThreadId() == messageThread)
            follow();
        else
            ParameterPoll::list (*this);
    }

    void parameterGestureChanged (int, bool) override {}

    void show()
    {
        if (setValue != nullptr)
            setValue (parameter.convertFrom0to1 (shown));
    }

    template <typename Callback>
    void callIfParameterValueChanged (float newDenormalisedValue, Callback&& callback)
    {
        const auto newValue = parameter.convertTo0to1 (newDenormalisedValue);

        if (parameter.getValue() != newValue)
            callback (newValue);
    }

    juce::RangedAudioParameter& parameter;
    juce::UndoManager* undoManager = nullptr;
    std::function<void (float)> setValue;
    const juce::Thread::ThreadID messageThread;
    float shown = -1.0f;

    // The poll's list of attachments changed on other threads.
    friend class ParameterPoll;
    std::atomic<bool> isListed { false };
    PolledParameterAttachment* nextListed = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PolledParameterAttachment)
};

inline void ParameterPoll::list (PolledParameterAttachment& a) noexcept
{
    if (a.isListed.exchange (true, std::memory_order_acq_rel))
        return;

    // Only whole lists are taken off, so a head seen again is the same list.
    auto& head = listHead();
    auto* first = head.load (std::memory_order_relaxed);

    do
        a.nextListed = first;
    while (! head.compare_exchange_weak (first, &a, std::memory_order_release, std::memory_order_relaxed));
}

inline void ParameterPoll::takeListed()
{
    for (auto* a = listHead().exchange (nullptr, std::memory_order_acquire); a != nullptr; a = a->nextListed)
        listed.push_back (a);
}

template <typename Fn>
void ParameterPoll::forEach (Fn&& fn)
{
    ++depth;

    for (size_t i = 0; i < attachments.size(); ++i)
        if (auto* a = attachments[i])
            fn (*a);

    --depth;
    compactOrClose();
}

inline void ParameterPoll::followListedNow()
{
    takeListed();

    // Inside a running pass (a callback that polls) what was taken waits for
    // that pass to reach it, or for the next poll.
    if (listed.empty() || depth > 0)
        return;

    ++depth;

    for (size_t i = 0; i < listed.size(); ++i)
    {
        if (auto* a = listed[i])
        {
            // Unlisted before its value is read: a change meanwhile lists it again.
            a->isListed.store (false, std::memory_order_seq_cst);
            a->follow();
        }
    }

    listed.clear();
    --depth;
    compactOrClose();
}

inline void ParameterPoll::followAllNow()
{
    forEach ([] (PolledParameterAttachment& a) { a.follow(); });
}

//==============================================================================
// Drop-ins for juce::SliderParameterAttachment, ButtonParameterAttachment and
// ComboBoxParameterAttachment.
class PolledSliderParameterAttachment : private juce::Slider::Listener
{
public:
    PolledSliderParameterAttachment (juce::RangedAudioParameter& param, juce::Slider& s, juce::UndoManager* um = nullptr)
        : slider (s), attachment (param, [this] (float f) { setValue (f); }, um)
    {
        slider.valueFromTextFunction = [&param] (const juce::String& text)
        { return (double) param.convertFrom0to1 (param.getValueForText (text)); };
        slider.textFromValueFunction = [&param] (double value)
        { return param.getText (param.convertTo0to1 ((float) value), 0); };
        slider.setDoubleClickReturnValue (true, param.convertFrom0to1 (param.getDefaultValue()));

        // The slider's range maps as the parameter's does, whatever range
        // the slider is later given.
        auto range = param.getNormalisableRange();
        auto within = [range] (double start, double end) mutable -> juce::NormalisableRange<float>&
        {
            range.start = (float) start;
            range.end = (float) end;
            return range;
        };

        juce::NormalisableRange<double> newRange {
            (double) range.start, (double) range.end,
            [within] (double s0, double e0, double v) mutable { return (double) within (s0, e0).convertFrom0to1 ((float) v); },
            [within] (double s0, double e0, double v) mutable { return (double) within (s0, e0).convertTo0to1 ((float) v); },
            [within] (double s0, double e0, double v) mutable { return (double) within (s0, e0).snapToLegalValue ((float) v); }
        };
        newRange.interval = range.interval;
        newRange.skew = range.skew;
        newRange.symmetricSkew = range.symmetricSkew;
        slider.setNormalisableRange (newRange);

        sendInitialUpdate();
        slider.valueChanged();
        slider.addListener (this);
    }

    ~PolledSliderParameterAttachment() override { slider.removeListener (this); }

    void sendInitialUpdate() { attachment.sendInitialUpdate(); }

private:
    void setValue (float newValue)
    {
        const juce::ScopedValueSetter<bool> svs (ignoreCallbacks, true);
        slider.setValue (newValue, juce::sendNotificationSync);
    }

    void sliderValueChanged (juce::Slider*) override
    {
        if (! ignoreCallbacks)
            attachment.setValueAsPartOfGesture ((float) slider.getValue());
    }

    void sliderDragStarted (juce::Slider*) override { attachment.beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { attachment.endGesture(); }

    juce::Slider& slider;
    PolledParameterAttachment attachment;
    bool ignoreCallbacks = false;
};

class PolledComboBoxParameterAttachment : private juce::ComboBox::Listener
{
public:
    PolledComboBoxParameterAttachment (juce::RangedAudioParameter& param, juce::ComboBox& c, juce::UndoManager* um = nullptr)
        : comboBox (c), storedParameter (param), attachment (param, [this] (float f) { setValue (f); }, um)
    {
        sendInitialUpdate();
        comboBox.addListener (this);
    }

    ~PolledComboBoxParameterAttachment() override { comboBox.removeListener (this); }

    void sendInitialUpdate() { attachment.sendInitialUpdate(); }

private:
    void setValue (float newValue)
    {
        const auto normValue = storedParameter.convertTo0to1 (newValue);
        const auto index = juce::roundToInt (normValue * (float) (comboBox.getNumItems() - 1));

        if (index == comboBox.getSelectedItemIndex())
            return;

        const juce::ScopedValueSetter<bool> svs (ignoreCallbacks, true);
        comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
    }

    void comboBoxChanged (juce::ComboBox*) override
    {
        if (ignoreCallbacks)
            return;

        const auto numItems = comboBox.getNumItems();
        const auto selected = (float) comboBox.getSelectedItemIndex();
        const auto newValue = numItems > 1 ? selected / (float) (numItems - 1) : 0.0f;
        attachment.setValueAsCompleteGesture (storedParameter.convertFrom0to1 (newValue));
    }

    juce::ComboBox& comboBox;
    juce::RangedAudioParameter& storedParameter;
    PolledParameterAttachment attachment;
    bool ignoreCallbacks = false;
};

class PolledButtonParameterAttachment : private juce::Button::Listener
{
public:
    PolledButtonParameterAttachment (juce::RangedAudioParameter& param, juce::Button& b, juce::UndoManager* um = nullptr)
        : button (b), attachment (param, [this] (float f) { setValue (f); }, um)
    {
        sendInitialUpdate();
        button.addListener (this);
    }

    ~PolledButtonParameterAttachment() override { button.removeListener (this); }

    void sendInitialUpdate() { attachment.sendInitialUpdate(); }

private:
    void setValue (float newValue)
    {
        const juce::ScopedValueSetter<bool> svs (ignoreCallbacks, true);
        button.setToggleState (newValue >= 0.5f, juce::sendNotificationSync);
    }

    void buttonClicked (juce::Button*) override
    {
        if (! ignoreCallbacks)
            attachment.setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
    }

    juce::Button& button;
    PolledParameterAttachment attachment;
    bool ignoreCallbacks = false;
};

//==============================================================================
// Drop-ins for AudioProcessorValueTreeState's Slider-, Button- and
// ComboBoxAttachment: an unknown ID attaches nothing.
template <typename Attachment, typename Control>
class PolledStateAttachment
{
public:
    PolledStateAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, Control& control)
    {
        if (auto* parameter = state.getParameter (parameterId))
            attachment = std::make_unique<Attachment> (*parameter, control, state.undoManager);
        else
            jassertfalse;
    }

private:
    std::unique_ptr<Attachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (PolledStateAttachment)
};

using PolledSliderAttachment = PolledStateAttachment<PolledSliderParameterAttachment, juce::Slider>;
using PolledButtonAttachment = PolledStateAttachment<PolledButtonParameterAttachment, juce::Button>;
using PolledComboBoxAttachment = PolledStateAttachment<PolledComboBoxParameterAttachment, juce::ComboBox>;
