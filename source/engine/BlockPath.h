#pragma once

// Marks the functions every audio block runs. The compiler places them
// together in the binary (.text.hot), so a block whose code a busy host has
// pushed out of the caches reads it from a few pages, not from dozens spread
// over the library: a page's first touch after that costs far more than a line.
#if defined(__GNUC__)
 #define ZQ_BLOCK_PATH __attribute__ ((hot))
#else
 #define ZQ_BLOCK_PATH
#endif
