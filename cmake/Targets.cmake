# The kinds of target in this tree. SOURCES name files or patterns below the calling folder ("*.cpp"
# takes subfolders too); LIBRARIES are linked in the order given.

# Everything that is installed as the sample printer's driver files.
set(DRIVER_DIR ${PROJECT_BINARY_DIR}/driver)
# Programs, and the libraries that only they load.
set(BIN_DIR ${PROJECT_BINARY_DIR}/bin)
add_custom_target(modules)
add_custom_target(driver_files ALL)
add_dependencies(driver_files modules)

function(add_each_subdirectory parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_fill_target name precompiled)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
    foreach(source IN LISTS arg_SOURCES)
        if(source MATCHES "\\*")
            file(GLOB_RECURSE source CONFIGURE_DEPENDS ${source})
        endif()
        target_sources(${name} PRIVATE ${source})
    endforeach()
    target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
    target_precompile_headers(${name} REUSE_FROM ${precompiled})
endfunction()

# add_code_library(NAME SOURCES ... [LIBRARIES ...]): a static library.
function(add_code_library name)
    add_library(${name} STATIC)
    _fill_target(${name} precompiled ${ARGN})
endfunction()

# add_dll(NAME DIRECTORY SOURCES ... [LIBRARIES ...]): a DLL with the undecorated exports of the .def
# file among its sources; without C++ sources, one that holds only resources.
function(add_dll name directory)
    add_library(${name} MODULE)
    _fill_target(${name} precompiled ${ARGN})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${directory} LINKER_LANGUAGE CXX)
    get_target_property(sources ${name} SOURCES)
    if(sources MATCHES "\\.cpp")
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:module_runtime>)
        target_link_options(${name} PRIVATE LINKER:--kill-at,--enable-stdcall-fixup)
        # For common/module_runtime.cpp: the import entries by their x64 and their x86 names.
        foreach(symbol __imp_TlsAlloc __imp_CreateSemaphoreW _imp__TlsAlloc@0 _imp__CreateSemaphoreW@16
                       __gthr_win32_mutex_destroy)
            target_link_options(${name} PRIVATE LINKER:--wrap=${symbol})
        endforeach()
    else()
        target_link_options(${name} PRIVATE -nostdlib LINKER:--entry=0,--exclude-all-symbols)
    endif()
    if(directory STREQUAL DRIVER_DIR)
        add_dependencies(driver_files ${name})
    endif()
endfunction()

# draw_pictures(SCRIPT FOLDER): runs a script that draws with tools/drawing.py. It is given a folder
# below the calling folder's build folder, and writes its pictures and "pictures.rc" there.
function(draw_pictures script folder)
    set(tools ${PROJECT_SOURCE_DIR}/tools)
    add_custom_command(OUTPUT ${folder}/pictures.rc
        COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${tools} ${PYTHON} -B ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${folder}
        DEPENDS ${script} ${tools}/drawing.py VERBATIM)
endfunction()

# What the version resource calls a module, unless its folder says otherwise.
set(FILE_TYPE VFT_DLL)
set(FILE_SUBTYPE VFT2_UNKNOWN)

# add_driver_module(NAME DESCRIPTION SOURCES ... [LIBRARIES ...]): a module that ships.
function(add_driver_module name description)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${name}_version.rc)
    add_dll(${name} ${DRIVER_DIR} ${ARGN} SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
    if(CHECKED)
        return()
    endif()
    set(check ${PROJECT_SOURCE_DIR}/tools/check_imports.py)
    set(dist ${PROJECT_SOURCE_DIR}/dist/${ARCH})
    add_custom_command(OUTPUT ${dist}/${name}.dll
        COMMAND ${PYTHON} ${check} ${CMAKE_OBJDUMP} $<TARGET_FILE:${name}>
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${name}> ${dist}/${name}.dll
        DEPENDS ${name} ${check} ${PROJECT_SOURCE_DIR}/tools/windows2000_imports.txt VERBATIM)
    add_custom_target(${name}_dist DEPENDS ${dist}/${name}.dll)
    add_dependencies(modules ${name}_dist)
endfunction()

# add_program(NAME SOURCES ... [LIBRARIES ...]): a console program that starts at wmain.
function(add_program name)
    _add_program(${name} precompiled ${ARGN})
endfunction()

function(_add_program name precompiled)
    add_executable(${name})
    _fill_target(${name} ${precompiled} ${ARGN})
    target_link_options(${name} PRIVATE -municode)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR})
endfunction()

# Tests are compiled without optimisation, which is most of their build time.
add_precompiled_headers(precompiled_tests <doctest.h> <filesystem>)
target_link_libraries(precompiled_tests PUBLIC doctest)
target_compile_options(precompiled_tests PUBLIC $<$<COMPILE_LANGUAGE:CXX>:-O0>)

# add_test_library(NAME SOURCES ... [LIBRARIES ...]): fixtures that several suites share.
function(add_test_library name)
    add_library(${name} STATIC)
    _fill_target(${name} precompiled_tests ${ARGN} LIBRARIES precompiled_tests standin_system)
endfunction()

# add_test_suite(NAME SOURCES ... [LIBRARIES ...]): each test case becomes the CTest test
# "ARCH/NAME/case", run in a process and a Wine prefix of its own.
function(add_test_suite name)
    _add_program(${name}_tests precompiled_tests ${ARGN} LIBRARIES test_support)
    target_link_options(${name}_tests PRIVATE LINKER:--undefined=$<$<STREQUAL:${ARCH},x86>:_>wmain)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake)
    file(CONFIGURE OUTPUT ${script} CONTENT "
include(\"${PROJECT_SOURCE_DIR}/cmake/TestCases.cmake\")
add_test_cases(\"${ARCH}/${name}\" \"${BIN_DIR}/${name}_tests.exe\" \"${PROJECT_SOURCE_DIR}/tools/wine/launch\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# add_benchmarks(NAME SOURCES ... [LIBRARIES ...])
function(add_benchmarks name)
    add_program(${name}_bench ${ARGN} LIBRARIES bench_support standin_system)
endfunction()
