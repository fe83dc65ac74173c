#include "ModTestSupport.h"

#include <cstdint>
#include <set>
#include <vector>

using namespace modtest;

namespace
{
using Handler = ZelQuin2_ModHandler<float>;

using Unit = ZelQuin2_ModUnitEngine<float>;

template <typename Object>
std::vector<unsigned char> bytesOf (const Object& object)
{
    const auto* p = reinterpret_cast<const unsigned char*> (&object);
    return { p, p + sizeof (Object) };
}

// The cache lines (64 bytes, by address) of an object whose bytes differ from `before`.
template <typename Object>
std::set<size_t> changedLines (const Object& object, const std::vector<unsigned char>& before)
{
    std::set<size_t> lines;
    const auto now = bytesOf (object);
    const auto start = reinterpret_cast<std::uintptr_t> (&object);
    for (size_t i = 0; i < before.size(); ++i)
        if (now[i] != before[i])
            lines.insert ((start + i) / 64);
    return lines;
}
} // namespace

// A host runs instances in turn on different cores: every line a block writes
// must travel. Over drawn settings (units on or off, of every kind, macros at
// rest) and block lengths, a block that nothing reads changes one line of the
// handler, the same one every block, the blocks that publish the levels
// among them. A running LFO without jitter changes one line of its unit.
TEST (ModHandlerWrites, ASteadyBlockChangesOneLineOfTheHandler)
{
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
        std::vector<int> steadyLfos;
        for (int u = 0; u < 4; ++u)
        {
            const auto n = juce::String (u + 1);
            const bool on = random.nextBool();
            const int type = random.nextInt (Unit::numTypes);
            const float jitter = random.nextInt (4) == 0 ? random.nextFloat() : 0.0f;
            set ("mod_unit" + n + "_onoff", on ? 1.0f : 0.0f);
            set ("mod_unit" + n + "_type", (float) type);
            set ("mod" + n + "_lfo_wave", (float) random.nextInt (8));
            set ("mod" + n + "_lfo_rate", random.nextFloat());
            set ("mod" + n + "_lfo_sync", (float) random.nextInt (2));
            set ("mod" + n + "_lfo_ph", random.nextBool() ? 0.0f : random.nextFloat());
            set ("mod" + n + "_lfo_jit", jitter);
            if (on && type == 0 && jitter == 0.0f)
                steadyLfos.push_back (u);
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
        auto run = [&]
        {
            handler->beginModulationBlock (block, (float) ppq, true, -1, false, n);
            handler->finishModulationBlock();
            ppq += n * 2.0 / sampleRate;
        };
        // Past the knobs' ramps; then over four publishes.
        for (int b = 0; b * n < handler->getPublishInterval() + 4800; ++b)
            run();

        std::set<size_t> handlerLines;
        std::vector<std::set<size_t>> lfoLines (steadyLfos.size());
        for (int b = 0; b < 4 * handler->getPublishInterval() / n + 2; ++b)
        {
            const auto before = bytesOf (*handler);
            std::vector<std::vector<unsigned char>> lfosBefore;
            for (int u : steadyLfos)
                lfosBefore.push_back (bytesOf (*handler->getUnit (u)));

            run();
            const auto lines = changedLines (*handler, before);
            handlerLines.insert (lines.begin(), lines.end());
            for (size_t i = 0; i < steadyLfos.size(); ++i)
            {
                const auto unitLines = changedLines (*handler->getUnit (steadyLfos[i]), lfosBefore[i]);
                lfoLines[i].insert (unitLines.begin(), unitLines.end());
            }
        }
        for (size_t i = 0; i < steadyLfos.size(); ++i)
            EXPECT_EQ (lfoLines[i].size(), 1u) << "the LFO of unit " << steadyLfos[i] << ", case " << c << ": " << drawn;
        EXPECT_EQ (handlerLines.size(), 1u) << "case " << c << ", " << n << " samples: " << drawn;
    }
}
