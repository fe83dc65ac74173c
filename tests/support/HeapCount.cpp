/*
 * Replaces the C allocation functions, forwarding each call to glibc's own and adding to a total
 * when the calling thread has counting on. A CountHeapAllocations object clears the total and
 * switches its thread on until destroyed.
 */
#include "HeapCount.h"

#include <atomic>
#include <cstddef>

// operator new ends in malloc, so counting here sees C++ and C allocations alike.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);
}

namespace
{
thread_local bool countHere = false;
// Shared by all threads, so a second counter would restart the first one's total.
std::atomic<int> heapAllocations { 0 };
} // namespace

extern "C"
{
void* malloc (size_t size)
{
    if (countHere)
        heapAllocations.fetch_add (1);
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    if (countHere)
        heapAllocations.fetch_add (1);
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    // Counts as one allocation even when the block shrinks or stays put.
    if (countHere)
        heapAllocations.fetch_add (1);
    return __libc_realloc (p, size);
}

void free (void* p) { __libc_free (p); }
}

namespace zqtest
{
CountHeapAllocations::CountHeapAllocations()
{
    heapAllocations = 0;
    countHere = true;
}

CountHeapAllocations::~CountHeapAllocations() { countHere = false; }

int CountHeapAllocations::count() const { return heapAllocations.load(); }
} // namespace zqtest
