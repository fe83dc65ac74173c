#include "engine/BlockPath.h"

#include <cstdint>

// The two ends of the block's code: each in a section of its own that the
// link order puts before and after the default block's functions.
#if defined(__GNUC__)
 #define ZQ_CODE_MARKER __attribute__ ((noinline, used))
#else
 #define ZQ_CODE_MARKER
#endif
extern "C" ZQ_CODE_MARKER void zq_block_code_begin() noexcept {}
extern "C" ZQ_CODE_MARKER void zq_block_code_end() noexcept {}

namespace
{
// More than this is a layout the order did not make: nothing is asked for.
constexpr size_t maxBlockCodeBytes = 128 * 1024;

struct CodeRange
{
    const char* start = nullptr;
    size_t bytes = 0;
};

CodeRange blockCodeRange() noexcept
{
    const auto begin = reinterpret_cast<std::uintptr_t> (&zq_block_code_begin);
    const auto end = reinterpret_cast<std::uintptr_t> (&zq_block_code_end);
    if (end <= begin || end - begin > maxBlockCodeBytes)
        return {};
    return { reinterpret_cast<const char*> (begin), static_cast<size_t> (end - begin) };
}
} // namespace

ZQ_BLOCK_PATH void prefetchBlockCode() noexcept
{
#if defined(__GNUC__)
    const auto range = blockCodeRange();
    for (size_t offset = 0; offset < range.bytes; offset += 64)
        __builtin_prefetch (range.start + offset, 0, 2);
#endif
}
