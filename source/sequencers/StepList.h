#pragma once

#include <array>
#include <cstddef>

// A short list of step indices or offsets, front first, in fixed storage:
// the engines' pass orders never allocate.
template <int capacity>
struct StepList
{
    std::array<int, (std::size_t) capacity> items {};
    int size = 0;

    bool empty() const noexcept { return size == 0; }
    int front() const noexcept { return items[0]; }
    void clear() noexcept { size = 0; }

    void popFront() noexcept
    {
        if (size == 0)
            return;
        for (int i = 1; i < size; ++i)
            items[(std::size_t) i - 1] = items[(std::size_t) i];
        --size;
    }

    void push (int value) noexcept
    {
        if (size < capacity)
            items[(std::size_t) size++] = value;
    }

    // first, first + 1, ... up to the capacity.
    void fillAscending (int first) noexcept
    {
        for (int i = 0; i < capacity; ++i)
            items[(std::size_t) i] = first + i;
        size = capacity;
    }
};
