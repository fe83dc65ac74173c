#include "MidiFxRackTestSupport.h"

#include <malloc.h>

// The test binary already counts allocations at malloc for the main engine's
// own test, so this one cannot replace malloc again. It measures what the
// allocator holds instead: any storage the rack kept growing into, its lists
// or the output buffer, would show as memory in use.
namespace
{
size_t heapInUse() { return mallinfo2().uordblks; }
} // namespace

using namespace fxtest;

namespace
{
// All ten effects on and busy: six voices, eight echoes of every note and of
// every voice, modulation on every slot, controllers changing every block.
void makeBusy (RackFixture& f)
{
    f.order ("MIDIFX:10 20 30 40 50 60 70 80 90 100");
    for (int v = 1; v <= 6; ++v)
        f.set ("fx_harm_pshift" + juce::String (v), (float) (v * 2 - 7));
    f.set ("fx_necho_repeat", 7);
    f.set ("fx_necho_delay_sync", 0);
    f.set ("fx_necho_delay_ftime", 0);
    f.set ("fx_necho_pitch", 1);
    f.set ("fx_vel_rnd", 0.5f);
    f.set ("fx_chance_ch", 0.7f);
    for (auto* id : { "fx_oct", "fx_tp", "fx_scale_root", "fx_vel_rnd", "fx_vel_rnghi", "fx_chance_ch", "fx_chance_tarhi",
                      "fx_harm_pshift1", "fx_harm_vel2", "fx_midictrl_mw", "fx_midictrl_at", "fx_midictrl_pb", "fx_ccctrl_val1" })
    {
        f.set (juce::String (id) + "_modsrc1", 1);
        f.set (juce::String (id) + "_moddep1", 0.3f);
    }
    for (int k = 1; k <= 8; ++k)
        f.set ("fx_ccctrl_target" + juce::String (k), (float) (k + 10));
    f.models.scale.parseScaleMap ("SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
}

void busyBlock (std::vector<SeqStepEvent>& events, int block, int length)
{
    events.clear();
    if (block % 3 != 0)
        events.push_back (event (-1, -1, -1));
    else
        events.push_back (event (-1, length / 2, 40 + block % 40, 0.9f, 2000 + (block % 7) * 300, block % 5 == 0));
}
} // namespace

TEST (MidiFxRackRealTime, FullBusyRackHoldsNoNewHeapMemoryAfterWarmUp)
{
    {
        const auto before = heapInUse();
        auto* probe = static_cast<char*> (std::malloc (4096));
        probe[0] = 1;
        ASSERT_GT (heapInUse(), before) << "the measure must see a kept allocation";
        std::free (probe);
    }

    RackFixture f;
    makeBusy (f);
    std::vector<SeqStepEvent> events;
    events.reserve (4);
    for (int block = 0; block < 200; ++block)
    {
        f.modulate (1, (float) (block % 10) / 10.0f);
        busyBlock (events, block, 64);
        f.host (events, 64);
    }
    ASSERT_GT (f.rack->numSoundingEchoes(), 20) << "the rack must be busy";

    const auto before = heapInUse();
    int written = 0;
    for (int block = 200; block < 3000; ++block)
    {
        f.modulate (1, (float) (block % 10) / 10.0f);
        busyBlock (events, block, 64);
        f.host (events, 64);
        written += f.out.getNumEvents();
        if (block % 700 == 0)
            f.rack->reset();
    }
    EXPECT_EQ (heapInUse(), before);
    EXPECT_GT (written, 1000);
}
