#pragma once

#include <string_view>

namespace standin {

// Points an import at `function`, for good: in this program, in every DLL that is not Wine's own,
// loaded now or later, and in their GetProcAddress. `name` is "Function" for that function of any DLL,
// or "library.dll!Function", which takes precedence. Use it through Override.
void RedirectImport(std::string_view name, void* function);

// The system's own function of that name, or null.
void* FindSystemFunction(std::string_view name);

}  // namespace standin
