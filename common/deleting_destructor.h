#pragma once

#include <windows.h>

// The body of a deleting destructor that outside code calls by slot. It is spelled as an ordinary operation
// because GCC would give a virtual destructor two slots; flag 1 frees the memory too. `Self` is final or
// has a virtual destructor.
template <typename Self>
void* DestroyAs(Self* self, DWORD flags) {
    constexpr DWORD kFreeMemory = 1;
    void* const address = self;
    if (flags & kFreeMemory)
        delete self;
    else
        self->~Self();
    return address;
}
