set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_SHARED_MODULE_PREFIX "")
set(CMAKE_RC_FLAGS "--codepage=65001")
# Plain arguments in place of response files let ccache share results between checkouts.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
set(CMAKE_C_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_PCH_EXTSUM=1
        ${CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# The headers are asked for Windows 6 so that its constants and records are declared. Which functions
# a module may import is checked after linking, by tools/check_imports.py.
add_compile_definitions(UNICODE _UNICODE NOMINMAX STRSAFE_NO_DEPRECATE _WIN32_WINNT=0x0600)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-O2>" "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror>")
# GCC 12 raises these falsely inside std::wstring.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-restrict;-Wno-stringop-overread>")
if(ARCH STREQUAL "x86")
    # Windows calls in with a stack aligned to four bytes; GCC would assume sixteen.
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-mincoming-stack-boundary=2>)
endif()
option(CHECKED "Stop at undefined behaviour and at misuse of the standard library; nothing goes to dist/" OFF)
if(CHECKED)
    add_compile_definitions($<$<COMPILE_LANGUAGE:CXX>:_GLIBCXX_ASSERTIONS>)
    # The line tables let a trap be traced to its source. The checks mislead the optimiser's warnings.
    add_compile_options(
        "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=undefined;-fsanitize-undefined-trap-on-error;-O1;-g1;-Wno-error>")
endif()
add_link_options(-static LINKER:--dynamicbase,--nxcompat,--no-insert-timestamp)
include_directories(${PROJECT_SOURCE_DIR})

# add_precompiled_headers(NAME HEADER...): the usual system headers and those given, for other targets to reuse.
function(add_precompiled_headers name)
    set(headers <windows.h> <algorithm> <array> <cstdint> <functional> <list> <map> <memory> <mutex> <optional> <span>
                <string> <string_view> <unordered_map> <vector> ${ARGN})
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${headers})
    # GCC never writes the same precompiled header twice, so ccache is told what went into it.
    file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.gch.sum CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${headers}")
endfunction()

add_precompiled_headers(precompiled)
