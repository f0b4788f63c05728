# Cross-compiles for ARCH (x86 or x64). The win32 thread model is the one that runs on Windows 2000.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARCH)

if(ARCH STREQUAL "x86")
    set(triplet i686-w64-mingw32)
    # With x87 arithmetic, page sizes and cell edges differ from x64 by a pixel.
    set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
    set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
else()
    set(triplet x86_64-w64-mingw32)
endif()

set(CMAKE_C_COMPILER ${triplet}-gcc-win32)
set(CMAKE_CXX_COMPILER ${triplet}-g++-win32)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
