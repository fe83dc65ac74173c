# Cross-compiles for 32-bit Windows (x86) with Debian's mingw-w64. SSE2
# arithmetic, so results match the x64 build's; the __stdcall entry points
# (GetPluginFactory, InitDll, ExitDll) exported undecorated, as hosts look
# them up.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZQ_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(ZQ_MINGW_LINKER_FLAGS "-Wl,--kill-at")
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
