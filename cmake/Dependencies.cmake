find_program(PYTHON python3 REQUIRED)

find_library(ZLIB_ARCHIVE libz.a REQUIRED)
add_library(zlib STATIC IMPORTED)
set_target_properties(zlib PROPERTIES IMPORTED_LOCATION ${ZLIB_ARCHIVE})

set(SQLITE_DIR ${PROJECT_SOURCE_DIR}/build/sqlite CACHE PATH "Folder that holds sqlite3.c and sqlite3.h")
add_library(sqlite STATIC ${SQLITE_DIR}/sqlite3.c)
target_include_directories(sqlite SYSTEM INTERFACE ${SQLITE_DIR})
target_compile_options(sqlite PRIVATE -w)
# The queries write their literals in double quotes.
target_compile_definitions(sqlite PRIVATE SQLITE_DQS=3 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL
                                          SQLITE_DEFAULT_MEMSTATUS=0)

# Only this one header may be seen of the build machine's include folder.
find_file(DOCTEST_HEADER doctest/doctest.h NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include REQUIRED)
configure_file(${DOCTEST_HEADER} doctest/doctest.h COPYONLY)
add_library(doctest INTERFACE)
target_include_directories(doctest SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/doctest)
target_compile_definitions(doctest INTERFACE DOCTEST_CONFIG_NO_MULTITHREADING)
