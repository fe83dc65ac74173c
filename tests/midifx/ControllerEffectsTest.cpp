/*
 * Runs the two controller effects, mod wheel/aftertouch/pitch bend and free CC slots, through a
 * RackFixture and checks the MIDI bytes they send. A test sets the chain order and parameters,
 * runs blocks and reads messages() after each one. The effects evaluate their outputs on a sample
 * clock that carries on across blocks, and they send an output just when it differs from what was
 * last sent. State therefore lives in the fixture from one run to the next, and a test that needs
 * a clean start builds a new one.
 */
#include "MidiFxRackTestSupport.h"

using namespace fxtest;

namespace
{
using Params = std::vector<std::pair<const char*, float>>;
using Bytes = std::vector<int>;

struct ControllerCase
{
    const char* order;
    Params params;
    // Channels count from 1, so 16 gives status low nibble 0xf. The row with 0 expects the same
    // bytes as channel 1.
    int channel;
    std::vector<Bytes> sent; // at sample 0 of the first block
};

TEST (MidiFxControllers, FirstBlockSendsWhatDiffersFromZero)
{
    // Values scale to 0..127 and round: 0.5 * 127 = 63.5 gives 64. The expected bytes fold in a
    // minimum and a range as min + value * range * (1 - min), so 0.5 with 0.2 and 0.5 gives 0.4
    // and 51. Pitch bend sends its low seven bits first: 0.5 gives 0x60 * 128 = 12288, halfway up
    // from the centre 8192, and 1 stops at 16383. A CC target is the controller number plus one,
    // with 0 for none, and slots send in slot order, not in the order they were set.
    const ControllerCase cases[] = {
        { midiCtrl, { { "fx_midictrl_mw", 0.5f } }, 1, { { 0xb0, 1, 64 } } },
        { midiCtrl, { { "fx_midictrl_mw", 0.5f }, { "fx_midictrl_mwmin", 0.2f }, { "fx_midictrl_mwmax", 0.5f } }, 1, { { 0xb0, 1, 51 } } },
        { midiCtrl, { { "fx_midictrl_at", 0.5f } }, 1, { { 0xd0, 64 } } },
        { midiCtrl, { { "fx_midictrl_pb", 1 } }, 1, { { 0xe0, 0x7f, 0x7f } } },
        { midiCtrl, { { "fx_midictrl_pb", 0.5f } }, 1, { { 0xe0, 0, 0x60 } } },
        { midiCtrl, { { "fx_midictrl_pb", -0.5f } }, 1, { { 0xe0, 0, 0x20 } } },
        { midiCtrl, { { "fx_midictrl_pb", -1 } }, 1, { { 0xe0, 0, 0 } } },
        { midiCtrl, { { "fx_midictrl_pb", 0 } }, 1, {} },
        { midiCtrl, { { "fx_midictrl_mw", 1 }, { "fx_midictrl_at", 1 }, { "fx_midictrl_pb", 1 } }, 16,
          { { 0xbf, 1, 127 }, { 0xdf, 127 }, { 0xef, 0x7f, 0x7f } } },
        { midiCtrl, { { "fx_midictrl_mw", 1 } }, 0, { { 0xb0, 1, 127 } } },
        { midiCtrl, { { "fx_midictrl_onoff", 0 }, { "fx_midictrl_mw", 1 } }, 1, {} },
        { midiCc, { { "fx_ccctrl_target1", 1 }, { "fx_ccctrl_val1", 1 } }, 1, { { 0xb0, 0, 127 } } },
        { midiCc, { { "fx_ccctrl_target1", 128 }, { "fx_ccctrl_val1", 1 } }, 1, { { 0xb0, 127, 127 } } },
        { midiCc, { { "fx_ccctrl_target1", 0 }, { "fx_ccctrl_val1", 1 } }, 1, {} },
        { midiCc, { { "fx_ccctrl_target1", 8 }, { "fx_ccctrl_val1", 1 }, { "fx_ccctrl_val1min", 0.5f }, { "fx_ccctrl_val1max", 0.5f } }, 1,
          { { 0xb0, 7, 95 } } },
        { midiCc, { { "fx_ccctrl_target2", 8 }, { "fx_ccctrl_val2", 0.5f }, { "fx_ccctrl_target1", 8 }, { "fx_ccctrl_val1", 1 } }, 1,
          { { 0xb0, 7, 127 }, { 0xb0, 7, 64 } } },
        { midiCc, { { "fx_ccctrl_target3", 4 }, { "fx_ccctrl_val3_modsrc1", 9 }, { "fx_ccctrl_val3_moddep1", 1 } }, 1,
          { { 0xb0, 3, 127 } } },
    };

    for (const auto& c : cases)
    {
        // A new fixture per row starts with every output at 0, so a row whose result is 0 expects
        // no message.
        RackFixture f;
        // Source 9 is at full level for every row, but just the last row selects it: base value 0
        // plus depth 1 * 1.0 gives 127.
        f.modulate (9, 1.0f);
        f.channel = c.channel;
        f.order (c.order);
        for (const auto& [id, value] : c.params)
            f.set (id, value);
        f.run ({ event (5, 100, 60) });

        std::vector<Bytes> sent;
        for (const auto& m : f.messages())
        {
            EXPECT_EQ (m.position, 0);
            sent.push_back (m.bytes);
        }
        EXPECT_EQ (sent, c.sent) << c.params.front().first;
    }
}

// 48 kHz: one evaluation every 528 samples.
TEST (MidiFxControllers, SendClockOf512SampleBlocks)
{
    RackFixture f;
    f.order ("MIDIFX:80 90");
    f.set ("fx_ccctrl_target1", 20);

    // The first block evaluates at once; then 32 of every 33 blocks do.
    std::vector<int> positions, silentBlocks;
    // An evaluation falls 528 - 512 = 16 samples later in its block than the one before. After 32
    // blocks that drift adds up to one whole block, which then stays silent: 67 blocks less two
    // silent ones leave 65.
    int evaluated = 0;
    for (int b = 0; b < 67; ++b)
    {
        // A new value every block, so that every evaluation sends.
        f.set ("fx_midictrl_mw", (float) (b + 1) / 100.0f);
        // A step of 0.01 moves the 7-bit value by 1.27, so rounding cannot give the same value
        // twice running and hide an evaluation.
        f.set ("fx_ccctrl_val1", (float) (b + 1) / 100.0f);
        f.run ({ event (-1, -1, -1) });
        const auto sent = f.messages();
        if (! sent.empty())
        {
            ++evaluated;
            // Stops the test before sent[1] is read if one of the two effects stayed quiet.
            ASSERT_EQ (sent.size(), 2u);
            EXPECT_EQ (sent[0].position, sent[1].position);
            positions.push_back (sent[0].position);
        }
        else
        {
            silentBlocks.push_back (b);
        }
    }
    EXPECT_EQ (evaluated, 65);
    EXPECT_EQ (silentBlocks, (std::vector<int> { 33, 66 }));
    EXPECT_EQ (std::vector<int> (positions.begin(), positions.begin() + 3), (std::vector<int> { 0, 16, 32 }));
}

TEST (MidiFxControllers, SentOnlyOnChange)
{
    RackFixture f;
    f.order (midiCtrl);
    f.set ("fx_midictrl_mw", 0.5f);

    int sent = 0;
    auto runFor = [&] (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            f.run ({ event (-1, -1, -1) });
            sent += (int) f.messages().size();
        }
    };

    runFor (50);
    EXPECT_EQ (sent, 1);

    f.set ("fx_midictrl_onoff", 0);
    runFor (5);
    f.set ("fx_midictrl_onoff", 1);
    runFor (5);
    EXPECT_EQ (sent, 1) << "switching off and on does not resend";

    // Reset forgets the last sent values and restarts the clock, so a single block is enough to
    // see the resend.
    f.rack->reset();
    runFor (1);
    EXPECT_EQ (sent, 2) << "after a reset every output that is not 0 is sent again";
}

TEST (MidiFxControllers, LongBlocksDoNotRunTheClockOutOfRange)
{
    RackFixture f;
    f.order (midiCtrl);
    for (int b = 0; b < 2000; ++b)
        f.run ({ event (-1, -1, -1) }, 8192);

    // Back to short blocks: the usual rate at once, not a burst of catching up.
    int evaluated = 0;
    for (int b = 0; b < 33; ++b)
    {
        f.set ("fx_midictrl_mw", (float) (b + 1) / 100.0f);
        f.run ({ event (-1, -1, -1) }, 64);
        evaluated += f.messages().empty() ? 0 : 1;
    }
    // 33 blocks of 64 are 2112 samples, exactly four periods of 528. A fifth evaluation is allowed
    // because the clock's phase after the long blocks is not fixed.
    EXPECT_LE (evaluated, 5);
    EXPECT_GE (evaluated, 4);
}
} // namespace
