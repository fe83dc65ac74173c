#pragma once

// Counts the heap allocations of the thread that asks for counting, at malloc,
// so that operator new and C allocations alike are seen. One replacement of
// malloc serves the whole test binary.
namespace zqtest
{
class CountHeapAllocations
{
public:
    CountHeapAllocations();
    ~CountHeapAllocations();
    int count() const;
};
} // namespace zqtest
