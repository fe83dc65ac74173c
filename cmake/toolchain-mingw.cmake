# What the Windows toolchains share: Debian's mingw-w64 for ZQ_MINGW_TRIPLE
# (the posix thread model, which std::thread and std::mutex need), set by the
# toolchain file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZQ_MINGW_TRIPLE}-windres)

# The mingw sysroot, plus the prefix that holds the static image libraries
# built for this tree (ZQ_WINDOWS_DEPS, passed on the command line).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZQ_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${ZQ_MINGW_TRIPLE} ${ZQ_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Static runtime and libraries: the binaries import only system DLLs.
string(STRIP "-static ${ZQ_MINGW_LINKER_FLAGS}" zq_mingw_link)
set(CMAKE_EXE_LINKER_FLAGS_INIT "${zq_mingw_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${zq_mingw_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${zq_mingw_link}")
