// What one audio block touches: the cache lines and pages a processBlock
// reads or writes, counted under valgrind's lackey and told by owner.
//
//   zq_block_footprint run CONFIG SEQ BLOCKS SIZE STOPPED RANGES   plays BLOCKS
//       marked blocks of SIZE samples (with the transport stopped after the
//       warm-up where STOPPED is 1) and writes the heap blocks alive at the
//       end (address, size, the code that called the allocator) to RANGES;
//   zq_block_footprint filter LINES               reads lackey's trace on stdin
//       and writes each line touched inside the marked blocks to LINES.
//
// bench/footprint/block_footprint.py runs both and prints the table.

#include "../PlayingSession.h"

#include <valgrind/valgrind.h>

#include <new>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unordered_map>

extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

namespace
{
// Every heap block alive, in a table of its own outside the heap.
struct Allocation
{
    void* ptr;
    size_t size;
    void* caller;
};

constexpr size_t tableSize = (size_t) 1 << 21;
Allocation* table = nullptr;
bool recording = false;
thread_local bool inside = false;

size_t slotOf (void* p) noexcept { return ((reinterpret_cast<uintptr_t> (p) >> 4) * 0x9E3779B97F4A7C15ull) & (tableSize - 1); }
void* const tombstone = reinterpret_cast<void*> (1);

void remember (void* p, size_t size, void* caller)
{
    if (! recording || p == nullptr || inside)
        return;
    inside = true;
    for (size_t i = slotOf (p);; i = (i + 1) & (tableSize - 1))
        if (table[i].ptr == nullptr || table[i].ptr == tombstone)
        {
            table[i].ptr = p;
            table[i].size = size;
            table[i].caller = caller;
            break;
        }
    inside = false;
}

void forget (void* p)
{
    if (table == nullptr || p == nullptr)
        return;
    for (size_t i = slotOf (p); table[i].ptr != nullptr; i = (i + 1) & (tableSize - 1))
        if (table[i].ptr == p)
        {
            table[i].ptr = tombstone;
            return;
        }
}

int play (int config, int seqMode, int blocks, int blockSize, bool stopped, const char* rangesFile)
{
    table = static_cast<Allocation*> (mmap (nullptr, tableSize * sizeof (Allocation), PROT_READ | PROT_WRITE,
                                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    recording = true;

    juce::ScopedJuceInitialiser_GUI juce;
    // A bar of warm-up: voices and echoes under way, at a valgrind run's pace.
    blockSize = juce::jlimit (1, 8192, blockSize);
    playing::PlayingSession session ((playing::Config) config, seqMode, blockSize, 96000 / blockSize);
    if (session.p == nullptr)
        return 1;

    if (stopped)
    {
        // Past the stop's own silence, which lands within 1024 samples.
        session.host.playing = false;
        for (int b = 0; b < 4096 / blockSize + 2; ++b)
        {
            session.prepareBlock();
            session.play();
        }
    }

    for (int b = 0; b < blocks; ++b)
    {
        session.prepareBlock();
        VALGRIND_PRINTF ("ZQMARK begin\n");
        session.process();
        VALGRIND_PRINTF ("ZQMARK end\n");
        session.host.ppq += blockSize / 24000.0;
    }

    recording = false;
    auto* out = std::fopen (rangesFile, "w");
    int marker = 0;
    std::fprintf (out, "stack %p\n", static_cast<void*> (&marker));
    std::fprintf (out, "range %p %zu processor\n", static_cast<void*> (session.p.get()), sizeof (*session.p));
    std::fprintf (out, "range %p %zu session\n", static_cast<void*> (&session), sizeof (session));
    for (size_t i = 0; i < tableSize; ++i)
        if (table[i].ptr != nullptr && table[i].ptr != tombstone)
        {
            std::fprintf (out, "heap %p %zu %p\n", table[i].ptr, table[i].size, table[i].caller);
        }
    std::fclose (out);
    // Nothing more to count: the teardown is left out.
    std::_Exit (0);
}

// Lackey's lines: "I  addr,size" for an instruction, " L/S/M addr,size" for data.
int filter (const char* linesFile)
{
    std::unordered_map<uint64_t, int> code, data; // line -> blocks that touched it
    std::unordered_map<uint64_t, std::pair<int, uint64_t>> written; // and the code that wrote it first
    std::unordered_map<uint64_t, bool> blockCode, blockData;
    std::unordered_map<uint64_t, uint64_t> blockWritten;
    uint64_t lastInstruction = 0;
    long blocks = 0, accesses = 0;
    bool in = false;
    std::string s;

    std::ios::sync_with_stdio (false);
    while (std::getline (std::cin, s))
    {
        // Valgrind's own lines (the markers among them) start with "**" or "==".
        if (! s.empty() && s[0] == '*')
        {
            if (s.find ("ZQMARK begin") != std::string::npos)
            {
                in = true;
                blockCode.clear();
                blockData.clear();
                blockWritten.clear();
            }
            else if (s.find ("ZQMARK end") != std::string::npos)
            {
                in = false;
                ++blocks;
                for (auto& l : blockCode) ++code[l.first];
                for (auto& l : blockData) ++data[l.first];
                for (auto& l : blockWritten)
                {
                    auto& w = written[l.first];
                    if (w.first++ == 0)
                        w.second = l.second;
                }
            }
            continue;
        }
        if (! in || s.size() < 4)
            continue;
        const bool instruction = s[0] == 'I';
        if (! instruction && ! (s[0] == ' ' && (s[1] == 'L' || s[1] == 'S' || s[1] == 'M')))
            continue;
        char* end = nullptr;
        const uint64_t address = std::strtoull (s.c_str() + 3, &end, 16);
        const uint64_t size = end != nullptr && *end == ',' ? std::strtoull (end + 1, nullptr, 10) : 1;
        ++accesses;
        if (instruction)
            lastInstruction = address;
        const bool store = ! instruction && s[1] != 'L';
        for (uint64_t l = address >> 6; l <= (address + (size ? size - 1 : 0)) >> 6; ++l)
        {
            (instruction ? blockCode : blockData)[l] = true;
            if (store)
                blockWritten.emplace (l, lastInstruction);
        }
    }

    auto* out = std::fopen (linesFile, "w");
    std::fprintf (out, "blocks %ld accesses %ld\n", blocks, accesses);
    for (auto& l : code) std::fprintf (out, "I %llx %d\n", (unsigned long long) (l.first << 6), l.second);
    for (auto& l : data) std::fprintf (out, "D %llx %d\n", (unsigned long long) (l.first << 6), l.second);
    for (auto& l : written)
        std::fprintf (out, "W %llx %d %llx\n", (unsigned long long) (l.first << 6), l.second.first,
                      (unsigned long long) l.second.second);
    std::fclose (out);
    return 0;
}
} // namespace

// The heap block's owner is told by the code that called the allocator: the
// caller of operator new, or of malloc where JUCE's blocks call it directly.
#define ZQ_CALLER __builtin_return_address (0)
extern "C"
{
void* malloc (size_t n) { auto* p = __libc_malloc (n); remember (p, n, ZQ_CALLER); return p; }
void* calloc (size_t a, size_t b) { auto* p = __libc_calloc (a, b); remember (p, a * b, ZQ_CALLER); return p; }
void* realloc (void* old, size_t n)
{
    forget (old);
    auto* p = __libc_realloc (old, n);
    remember (p, n, ZQ_CALLER);
    return p;
}
void* memalign (size_t a, size_t n) { auto* p = __libc_memalign (a, n); remember (p, n, ZQ_CALLER); return p; }
void* aligned_alloc (size_t a, size_t n) { auto* p = __libc_memalign (a, n); remember (p, n, ZQ_CALLER); return p; }
int posix_memalign (void** r, size_t a, size_t n)
{
    *r = __libc_memalign (a, n);
    remember (*r, n, ZQ_CALLER);
    return *r != nullptr ? 0 : 12;
}
void free (void* p) { forget (p); __libc_free (p); }
}

namespace
{
void* allocate (size_t n, void* caller)
{
    auto* p = __libc_malloc (n != 0 ? n : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    remember (p, n, caller);
    return p;
}

void* allocateAligned (size_t n, std::align_val_t a, void* caller)
{
    auto* p = __libc_memalign ((size_t) a, n != 0 ? n : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    remember (p, n, caller);
    return p;
}
} // namespace

void* operator new (size_t n) { return allocate (n, ZQ_CALLER); }
void* operator new[] (size_t n) { return allocate (n, ZQ_CALLER); }
void* operator new (size_t n, const std::nothrow_t&) noexcept { try { return allocate (n, ZQ_CALLER); } catch (...) { return nullptr; } }
void* operator new[] (size_t n, const std::nothrow_t&) noexcept { try { return allocate (n, ZQ_CALLER); } catch (...) { return nullptr; } }
void* operator new (size_t n, std::align_val_t a) { return allocateAligned (n, a, ZQ_CALLER); }
void* operator new[] (size_t n, std::align_val_t a) { return allocateAligned (n, a, ZQ_CALLER); }
void operator delete (void* p) noexcept { free (p); }
void operator delete[] (void* p) noexcept { free (p); }
void operator delete (void* p, size_t) noexcept { free (p); }
void operator delete[] (void* p, size_t) noexcept { free (p); }
void operator delete (void* p, std::align_val_t) noexcept { free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { free (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { free (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { free (p); }

int main (int argc, char** argv)
{
    if (argc == 8 && std::string (argv[1]) == "run")
        return play (std::atoi (argv[2]), std::atoi (argv[3]), std::atoi (argv[4]), std::atoi (argv[5]),
                     std::atoi (argv[6]) != 0, argv[7]);
    if (argc == 3 && std::string (argv[1]) == "filter")
        return filter (argv[2]);
    std::cerr << "usage: zq_block_footprint run CONFIG SEQ BLOCKS SIZE STOPPED RANGES | filter LINES\n";
    return 2;
}
