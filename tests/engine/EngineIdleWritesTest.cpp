#include "EngineTestFixture.h"

#if defined(__linux__)
 #include <csignal>
 #include <sys/mman.h>
 #include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <new>

using namespace enginetest;

// A host runs each block on whichever of its threads is free, and every line
// the last block wrote must then come from the core that wrote it. A block
// with nothing to do should write none of the engine's: storing a value its
// slot already holds leaves the bytes alike, so only the pages tell. The
// engine is built on pages of its own, which the block gets read-only; each
// write is recorded, its page opened, and the store goes ahead.
#if defined(__linux__)
namespace
{
struct IdleWriteTrap
{
    static inline char* base = nullptr;
    static inline size_t bytes = 0, pageBytes = 4096;
    static constexpr size_t maxRecorded = 8;
    static inline std::array<std::atomic<long>, maxRecorded> offsets {};
    static inline std::atomic<int> writes { 0 };
    static inline struct sigaction previous {};

    static void onFault (int signal, siginfo_t* info, void* context)
    {
        auto* at = static_cast<char*> (info->si_addr);
        if (base == nullptr || at < base || at >= base + bytes)
        {
            // Not ours: the fault it is.
            sigaction (signal, &previous, nullptr);
            juce::ignoreUnused (context);
            return;
        }

        const int n = writes.fetch_add (1);
        if (n < (int) maxRecorded)
            offsets[(size_t) n].store ((long) (at - base));
        auto* page = base + (size_t) (at - base) / pageBytes * pageBytes;
        mprotect (page, pageBytes, PROT_READ | PROT_WRITE);
    }

    IdleWriteTrap (void* memory, size_t size)
    {
        base = static_cast<char*> (memory);
        bytes = size;
        pageBytes = (size_t) sysconf (_SC_PAGESIZE);
        writes = 0;
        struct sigaction action {};
        action.sa_sigaction = onFault;
        action.sa_flags = SA_SIGINFO;
        sigemptyset (&action.sa_mask);
        sigaction (SIGSEGV, &action, &previous);
        mprotect (base, bytes, PROT_READ);
    }

    ~IdleWriteTrap()
    {
        mprotect (base, bytes, PROT_READ | PROT_WRITE);
        sigaction (SIGSEGV, &previous, nullptr);
        base = nullptr;
    }

    static juce::String recorded()
    {
        juce::String text;
        for (int i = 0; i < juce::jmin (writes.load(), (int) maxRecorded); ++i)
            text << " +" << (juce::int64) offsets[(size_t) i].load();
        return text;
    }
};

// The engine alone on whole pages, so that guarding them guards nothing else.
struct EngineOnOwnPages
{
    size_t bytes;
    void* memory;
    ZelQuin2_MainEngine* engine;

    explicit EngineOnOwnPages (const MainEngineLinks& links)
        : bytes ((sizeof (ZelQuin2_MainEngine) / 4096 + 1) * 4096),
          memory (mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)),
          engine (new (memory) ZelQuin2_MainEngine (links))
    {
    }

    ~EngineOnOwnPages()
    {
        engine->~ZelQuin2_MainEngine();
        munmap (memory, bytes);
    }
};
} // namespace
#endif

TEST (EngineIdleWrites, SettledStoppedBlocksWriteNothingOfTheEngine)
{
#if ! defined(__linux__)
    GTEST_SKIP() << "guards pages with mprotect";
#else
    struct Case
    {
        const char* what;
        int blockSize;
        bool playedFirst; // the transport ran, then stopped: the stop's countdown and silence came first
    };
    const Case cases[] = {
        { "never played, 64", 64, false },
        { "never played, 1024", 1024, false },
        { "played then stopped, 64", 64, true },
        { "played then stopped, 1024", 1024, true },
        { "played then stopped, 7", 7, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EngineFixture f;
        EngineOnOwnPages own (f.links());
        auto& engine = *own.engine;
        engine.setRandomSeed (1234);
        engine.prepare ({ f.sampleRate, 8192, 2 });

        juce::MidiBuffer hostMidi, out;
        out.ensureSize (ZelQuin2_MainEngine::maxOutputBytes);
        auto play = [&] (const HostFn& host, juce::int64 from, juce::int64 length)
        {
            for (juce::int64 start = from; start < from + length; start += c.blockSize)
            {
                out.clear();
                engine.limitBlockOutput (ZelQuin2_MainEngine::maxMessagesPerBlock);
                engine.processSequencers (hostMidi, out, f.noInput, host (start), c.blockSize);
            }
        };

        const auto beat = (juce::int64) f.samplesPerBeat();
        if (c.playedFirst)
            play (f.steadyHost(), 0, 4 * beat);
        // Long past the stop's countdown.
        play (stoppedHost(), 4 * beat, 4 * ZelQuin2_MainEngine::stopCountdownStart + 8192);
        if (c.playedFirst)
        {
            ASSERT_GT (engine.getStepCounter(), 0) << "the steps played";
        }

        {
            IdleWriteTrap trap (own.memory, own.bytes);
            play (stoppedHost(), 0, 8 * c.blockSize);
        }
        EXPECT_EQ (IdleWriteTrap::writes.load(), 0) << "written at" << IdleWriteTrap::recorded();
    }
#endif
}
