/*
 * On Windows, runs a 16 ms timer beside a vertical-blank callback that stamps the time; once the
 * stamp is 250 ms old, each tick flushes the pending repaints of the open window peers. On other
 * platforms the watch is an empty object.
 */
#include "gui/editor/RepaintFallback.h"

#if JUCE_WINDOWS

struct RepaintFallback::Watch : private juce::Timer
{
    explicit Watch (juce::Component& editor)
        : blanks (&editor, [this] { lastBlank = juce::Time::getMillisecondCounter(); })
    {
        startTimer (frameMs);
    }

    ~Watch() override { stopTimer(); }

    void timerCallback() override
    {
        // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
        if (juce::Time::getMillisecondCounter() - lastBlank < blankTimeoutMs)
            return;

        // Painting may handle other messages, which can close windows.
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
                peer->performAnyPendingRepaintsNow();
    }

    static constexpr int frameMs = 16;
    static constexpr juce::uint32 blankTimeoutMs = 250;
    // Counted from the start: an editor whose blanks come never paints from here.
    juce::uint32 lastBlank = juce::Time::getMillisecondCounter();
    // Declared after lastBlank, which its callback writes.
    juce::VBlankAttachment blanks;
};

#else

struct RepaintFallback::Watch
{
    explicit Watch (juce::Component&) {}
};

#endif

RepaintFallback::RepaintFallback (juce::Component& editor) : watch (std::make_unique<Watch> (editor)) {}

RepaintFallback::~RepaintFallback() = default;
