#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The lock state of the sixteen steps of a sequencer page (Acid, M5816,
// Step16), as its "Lock" row shows it. The row writes a step's flag through
// setStepLock whenever a lock button changes; rows that skip locked steps
// read all sixteen at once through copyStepLocks. Message thread; the
// recursive lock lets a page hold it while its own rows write.
class StepLockPage
{
public:
    using Flags = std::array<bool, 16>;

    // The kind numbers the sequencer as seq_mode does: 0 Acid, 2 M5816, 3 Step16.
    explicit StepLockPage (int kind) : sequencerKind (kind) {}
    virtual ~StepLockPage() = default;

    void setStepLock (int step, bool locked)
    {
        const juce::ScopedLock sl (pageLock);

        if (juce::isPositiveAndBelow (step, (int) stepLockFlags.size()))
            stepLockFlags[(size_t) step] = locked;
    }

    Flags copyStepLocks() const
    {
        const juce::ScopedLock sl (pageLock);
        return stepLockFlags;
    }

    // The first page above the component (from its parent up) of that kind;
    // a kind below 0 takes any page.
    static StepLockPage* findAbove (const juce::Component& component, int kind)
    {
        for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
            if (auto* page = dynamic_cast<StepLockPage*> (c); page != nullptr && (kind < 0 || page->sequencerKind == kind))
                return page;

        return nullptr;
    }

    const int sequencerKind;

private:
    juce::CriticalSection pageLock;
    Flags stepLockFlags {};
};
