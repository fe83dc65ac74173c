#pragma once

#include <cstdint>

// What this process uses, for the editor's memory and CPU checks. The few
// system calls that differ between the platforms the host is built for.
namespace zqeditorhost::usage
{

// Resident set size in bytes; -1 where unknown.
std::int64_t residentBytes() noexcept;

// Bytes the C heap holds in use (allocated, not freed); -1 where unknown.
std::int64_t heapBytesInUse() noexcept;

// CPU seconds the calling thread has used.
double threadCpuSeconds() noexcept;

// CPU seconds the whole process has used.
double processCpuSeconds() noexcept;

} // namespace zqeditorhost::usage
