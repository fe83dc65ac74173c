#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>
#include <vector>

// A host session written out as data: the settings a user makes and what the
// host does, each at a sample. Drawn from a seed, played through the
// processor, shrunk while it still fails, and written as text that reads back
// into the same session, so a failure can be replayed exactly.
namespace randomsession
{
// One thing done at a sample. Every verb but "key" is done between blocks,
// before the block that starts at `at`; a key lands inside its block.
//   set <id> <value>            a parameter, as the editor writes it
//   pattern <seq> <row> <half>  a pattern action: randomise a row of a sequencer
//   rack <code>...              the effects rack order
//   start <ppq> <bpm>           the transport starts; a negative ppq resumes where it stopped
//   preroll <beats> <bpm>       the transport starts that many beats before position 0
//   stop, tempo <bpm>, jump <ppq>, unloop
//   loop <beats>                a host loop of that length from the sixteenth now playing
//   save, load <index>          the state, as the host saves and restores it
//   key <note> <velocity>       input MIDI: a Note On, or a Note Off for velocity 0
struct Action
{
    juce::int64 at = 0;
    juce::String verb;
    juce::StringArray args;

    double arg (int i) const { return args[i].getDoubleValue(); }
    int intArg (int i) const { return args[i].getIntValue(); }
    juce::String toString() const;
};

struct Session
{
    juce::int64 seed = 1;       // every engine's generator and the pattern generator
    double sampleRate = 48000.0;
    int preparedBlock = 8192;   // what prepareToPlay announces; longer blocks re-prepare
    int blockSize = 512;        // 0: each block's size drawn from blockSeed, 1 to 8,192
    juce::int64 blockSeed = 0;
    juce::int64 length = 0;     // samples played before the final stop
    std::vector<Action> actions; // in the order done; `at` never decreases

    void add (juce::int64 at, const juce::String& verb, const juce::StringArray& args = {});
    // One header line, then one line per action; lines starting with '#' are
    // comments.
    juce::String describe() const;
    static std::optional<Session> parse (const juce::String& text);
};

// Spreads nearby seeds apart (splitmix64): juce::Random's first draws from
// seeds 1, 2, 3 ... are nearly the same.
inline juce::int64 scramble (juce::int64 seed) noexcept
{
    auto z = (juce::uint64) seed + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return (juce::int64) ((z ^ (z >> 31)) >> 1);
}

// A session drawn from the seed (RandomSessionDraw.cpp).
Session draw (juce::int64 seed);
// A session drawn from the seed that must play alike at every block size.
Session drawAlike (juce::int64 seed);

// Block sizes as a host hands them out: a fixed size, or a drawn size per block
// (log-uniform from 1 to 8,192).
class BlockPlan
{
public:
    explicit BlockPlan (const Session& s) : fixed (s.blockSize), random (scramble (s.blockSeed)) {}

    int next()
    {
        if (fixed > 0)
            return fixed;
        return juce::jlimit (1, maxBlock, (int) std::exp (random.nextDouble() * std::log ((double) maxBlock + 1.0)));
    }

    static constexpr int maxBlock = 8192;

private:
    int fixed;
    juce::Random random;
};
} // namespace randomsession
