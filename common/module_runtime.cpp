// Each module has its own static C++ runtime, which expects the process to end with it: it never gives
// back its reserve for exceptions, its thread slot or the semaphores of its locks. A driver is loaded and
// unloaded many times in one process, so the linker leads the runtime's requests through here (see add_dll),
// and they are undone at the end. The modules' own code asks for neither slots nor semaphores.

#include <windows.h>

#include <algorithm>

#ifdef _WIN64
#define IMPORT_ENTRY(kind, name, argumentBytes) asm("__" kind "___imp_" name)
#else
#define IMPORT_ENTRY(kind, name, argumentBytes) asm("___" kind "__imp__" name "@" #argumentBytes)
#endif

namespace __gnu_cxx {
void __freeres() noexcept;
}

struct RuntimeLock {
    long counter;
    HANDLE semaphore;
};

extern decltype(&TlsAlloc) systemTlsAlloc IMPORT_ENTRY("real", "TlsAlloc", 0);
extern decltype(&CreateSemaphoreW) systemCreateSemaphore IMPORT_ENTRY("real", "CreateSemaphoreW", 16);
extern "C" void __real___gthr_win32_mutex_destroy(RuntimeLock* lock);

namespace {

// The runtime takes no more than a handful.
template <typename Item>
struct Taken {
    void Add(Item item) {
        if (const LONG index = InterlockedIncrement(&count) - 1; index < kRoom)
            items[index] = item;
    }
    Item* begin() { return items; }
    Item* end() { return items + std::min(count, kRoom); }

    static constexpr LONG kRoom = 16;
    Item items[kRoom];
    LONG count;
};

Taken<DWORD> slots;
Taken<HANDLE> semaphores;

DWORD WINAPI TakeSlot() {
    const DWORD slot = systemTlsAlloc();
    slots.Add(slot);
    return slot;
}

HANDLE WINAPI TakeSemaphore(SECURITY_ATTRIBUTES* security, LONG initial, LONG most, const wchar_t* name) {
    const HANDLE semaphore = systemCreateSemaphore(security, initial, most, name);
    semaphores.Add(semaphore);
    return semaphore;
}

struct RuntimeCleaner {
    ~RuntimeCleaner() {
        __gnu_cxx::__freeres();
        for (const DWORD slot : slots)
            TlsFree(slot);
        for (const HANDLE semaphore : semaphores) {
            if (semaphore)
                CloseHandle(semaphore);
        }
    }
};

// Constructed first, so destroyed last.
[[gnu::init_priority(101)]] RuntimeCleaner cleaner;

}  // namespace

decltype(&TlsAlloc) runtimeTlsAlloc IMPORT_ENTRY("wrap", "TlsAlloc", 0) = TakeSlot;
decltype(&CreateSemaphoreW) runtimeCreateSemaphore IMPORT_ENTRY("wrap", "CreateSemaphoreW", 16) = TakeSemaphore;

// The few locks that the runtime does end must not be closed twice.
extern "C" void __wrap___gthr_win32_mutex_destroy(RuntimeLock* lock) {
    std::replace(semaphores.begin(), semaphores.end(), lock->semaphore, HANDLE{});
    __real___gthr_win32_mutex_destroy(lock);
}
