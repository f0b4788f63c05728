#pragma once

#include <functional>
#include <string>

namespace standin {

// Does the work a few times, for what it keeps for good, and then `rounds` times. Names what the process
// then holds more of, among heap blocks, handles, thread slots, GDI objects and temporary files; empty
// when they stayed level.
std::string FindLeaks(int rounds, const std::function<void()>& work);

}  // namespace standin
