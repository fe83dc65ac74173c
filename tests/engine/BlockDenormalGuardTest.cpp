#include <gtest/gtest.h>

#include "engine/BlockPath.h"

#include <xmmintrin.h>

// Inside a block denormals flush to zero, whatever the host left set, and the
// host's own setting comes back after it.
TEST (BlockDenormalGuard, FlushesInsideTheBlockAndRestoresTheHostsSetting)
{
    const unsigned int original = _mm_getcsr();
    const unsigned int flags = 0x8040;

    for (const unsigned int host : { original & ~flags, original | flags, (original & ~flags) | 0x8000u })
    {
        SCOPED_TRACE (host);
        _mm_setcsr (host);
        {
            const BlockDenormalGuard guard;
            EXPECT_EQ (_mm_getcsr() & flags, flags);
            volatile float tiny = 1.0e-38f;
            volatile float quarter = tiny * 0.25f;
            EXPECT_EQ (quarter, 0.0f) << "a denormal result flushes";
        }
        EXPECT_EQ (_mm_getcsr(), host);
    }
    _mm_setcsr (original);
}
