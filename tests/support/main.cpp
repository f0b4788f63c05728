/*
 * Converts the wide command line to UTF-8 and returns doctest's result as the exit code.
 */
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest.h>

#include "common/text.h"

int wmain(int count, wchar_t** wideArguments) {
    std::vector<std::string> texts;
    std::vector<const char*> arguments;
    for (const wchar_t* argument : std::span(wideArguments, count))
        texts.push_back(Narrow(argument, CP_UTF8));
    // A separate loop, since growing the vector could move strings already pointed to.
    for (const std::string& text : texts)
        arguments.push_back(text.c_str());
    return doctest::Context(count, arguments.data()).run();
}
