#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Fixed-capacity queue for exactly one producer thread and one consumer thread.
// Storage is allocated once, up front, so pushing never allocates or blocks;
// a full queue refuses the item and counts it.
template <typename T>
class SpscQueue
{
public:
    explicit SpscQueue (int capacity) : fifo (capacity + 1), items ((size_t) capacity + 1) {}

    bool push (const T& item) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 + scope.blockSize2 == 0)
        {
            dropped.fetch_add (1, std::memory_order_relaxed);
            return false;
        }

        items[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = item;
        return true;
    }

    bool pop (T& item) noexcept
    {
        const auto scope = fifo.read (1);

        if (scope.blockSize1 + scope.blockSize2 == 0)
            return false;

        item = items[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        return true;
    }

    // Consumer side only.
    void clear() noexcept
    {
        T item;
        while (pop (item)) {}
    }

    int size() const noexcept { return fifo.getNumReady(); }
    int droppedCount() const noexcept { return dropped.load (std::memory_order_relaxed); }

private:
    juce::AbstractFifo fifo;
    std::vector<T> items;
    std::atomic<int> dropped { 0 };
};
