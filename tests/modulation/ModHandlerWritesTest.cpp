#include "ModTestSupport.h"

#include <set>
#include <vector>

using namespace modtest;

namespace
{
using Handler = ZelQuin2_ModHandler<float>;

// The 64-byte lines of the handler object whose bytes differ from `before`.
std::set<size_t> changedLines (const Handler& handler, const std::vector<unsigned char>& before)
{
    std::set<size_t> lines;
    const auto* now = reinterpret_cast<const unsigned char*> (&handler);
    for (size_t i = 0; i < before.size(); ++i)
        if (now[i] != before[i])
            lines.insert (i / 64);
    return lines;
}

std::vector<unsigned char> bytesOf (const Handler& handler)
{
    const auto* p = reinterpret_cast<const unsigned char*> (&handler);
    return { p, p + sizeof (Handler) };
}
} // namespace

// A host runs instances in turn on different cores: every line a block writes
// must travel. Over drawn settings (units on or off, of every kind, macros at
// rest) and block lengths, a block that nothing reads changes one line of the
// handler, the same one every block; a block that publishes the levels adds
// the line of the units' peaks.
TEST (ModHandlerWrites, ASteadyBlockChangesOneLineOfTheHandler)
{
    static_assert (alignof (Handler) >= 64, "the lines are counted from the object's start");
    juce::Random random (20261226);

    for (int c = 0; c < 40; ++c)
    {
        Settings s;
        juce::String drawn;
        auto set = [&] (const juce::String& id, float v)
        {
            drawn << id << "=" << v << " ";
            ASSERT_TRUE (s.set (id, v)) << id;
        };
        for (int u = 0; u < 4; ++u)
        {
            const auto n = juce::String (u + 1);
            set ("mod_unit" + n + "_onoff", random.nextBool() ? 1.0f : 0.0f);
            set ("mod_unit" + n + "_type", (float) random.nextInt (ZelQuin2_ModUnitEngine<float>::numTypes));
            set ("mod" + n + "_lfo_wave", (float) random.nextInt (8));
            set ("mod" + n + "_lfo_rate", random.nextFloat());
            set ("mod" + n + "_lfo_jit", random.nextInt (4) == 0 ? random.nextFloat() : 0.0f);
        }
        for (int m = 1; m <= 8; ++m)
            set ("mod_macro" + juce::String (m), m <= 4 ? random.nextFloat() : (float) random.nextInt (2));

        const int n = 16 + random.nextInt (497);
        juce::HeapBlock<char> storage;
        juce::dsp::AudioBlock<float> block (storage, 12, (size_t) n);
        block.clear();
        auto handler = std::make_unique<Handler> (s.links());
        handler->prepare (specFor (512));
        handler->reset();
        handler->setSeed (c);

        double ppq = 0.0;
        int untilPublish = 0; // the levels go out every interval of samples, from the first block on
        auto run = [&]
        {
            handler->beginModulationBlock (block, (float) ppq, true, -1, false, n);
            handler->finishModulationBlock();
            ppq += n * 2.0 / sampleRate;
            untilPublish -= n;
            const bool published = untilPublish <= 0;
            if (published)
                untilPublish = handler->getPublishInterval();
            return published;
        };
        // Past the knobs' ramps and the first publish.
        for (int b = 0; b * n < handler->getPublishInterval() + 4800; ++b)
            run();

        std::set<size_t> quiet, publishing;
        for (int b = 0; b < 4 * handler->getPublishInterval() / n + 2; ++b)
        {
            const auto before = bytesOf (*handler);
            const bool published = run();
            const auto lines = changedLines (*handler, before);
            (published ? publishing : quiet).insert (lines.begin(), lines.end());
        }
        EXPECT_EQ (quiet.size(), 1u) << "case " << c << ", " << n << " samples: " << drawn;
        EXPECT_LE (publishing.size(), 2u) << "case " << c << ", " << n << " samples: " << drawn;
        for (auto line : quiet)
            EXPECT_EQ (publishing.count (line), 1u) << "the block's line, case " << c;
    }
}
