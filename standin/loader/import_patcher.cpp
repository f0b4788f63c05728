#include "standin/loader/import_patcher.h"

#include <windows.h>

#include <psapi.h>

#include <cstring>
#include <map>
#include <string>

#include "common/critical_section.h"
#include "common/module.h"

namespace standin {
namespace {

constexpr const char* kSystemLibraries[] = {
    "kernel32.dll", "user32.dll",   "gdi32.dll",    "advapi32.dll", "winspool.drv", "ole32.dll",    "oleaut32.dll",
    "shell32.dll",  "comctl32.dll", "comdlg32.dll", "version.dll",  "msimg32.dll",  "setupapi.dll", "msvcrt.dll",
};

// What ntdll tells of a DLL after binding its imports and before running it.
struct LoadedDll {
    ULONG flags;
    const void* fullName;
    const void* baseName;
    HMODULE module;
    ULONG size;
};
constexpr ULONG kDllLoaded = 1;
using DllNotification = void CALLBACK(ULONG reason, const LoadedDll* dll, void* context);
using RegisterDllNotification = LONG NTAPI(ULONG flags, DllNotification* notify, void* context, void** cookie);

template <typename Record>
Record* At(HMODULE module, size_t offset) {
    return reinterpret_cast<Record*>(reinterpret_cast<BYTE*>(module) + offset);
}

bool IsWinesOwn(HMODULE module) {
    constexpr char kMark[] = "Wine builtin DLL";
    return std::memcmp(At<char>(module, sizeof(IMAGE_DOS_HEADER)), kMark, sizeof kMark) == 0;
}

std::string LibraryName(HMODULE module) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH - 1);
    const char* backslash = std::strrchr(path, '\\');
    return backslash ? backslash + 1 : path;
}

class Patcher {
public:
    // Never destroyed: DLLs call through it until the process is gone.
    static Patcher& Instance() {
        static auto* patcher = new Patcher;
        return *patcher;
    }

    void Redirect(std::string_view name, void* function) {
        {
            const std::lock_guard lock(lock_);
            redirections_[std::string(name)] = function;
        }
        PatchLoadedModules();
    }

    static FARPROC WINAPI ProcAddress(HMODULE module, const char* name) {
        void* function = module && !IS_INTRESOURCE(name) ? Instance().Find(LibraryName(module), name) : nullptr;
        return function ? reinterpret_cast<FARPROC>(function) : Instance().SystemProcAddress(module, name);
    }

    FARPROC SystemProcAddress(HMODULE module, const char* name) const { return getProcAddress_(module, name); }

private:
    Patcher() {
        redirections_["GetProcAddress"] = reinterpret_cast<void*>(&ProcAddress);
        void* cookie = nullptr;
        FindExport<RegisterDllNotification>(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")(
            0, OnDllEvent, this, &cookie);
    }

    static void CALLBACK OnDllEvent(ULONG reason, const LoadedDll* dll, void* patcher) {
        if (reason == kDllLoaded)
            static_cast<Patcher*>(patcher)->Patch(dll->module);
    }

    void* Find(std::string library, const char* function) {
        _strlwr(library.data());
        const std::lock_guard lock(lock_);
        auto found = redirections_.find(library + '!' + function);
        if (found == redirections_.end())
            found = redirections_.find(function);
        return found != redirections_.end() ? found->second : nullptr;
    }

    void PatchLoadedModules() {
        HMODULE modules[512] = {};
        DWORD size = 0;
        EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &size);
        for (HMODULE module : modules) {
            // The reference keeps another thread from unloading the module meanwhile.
            UniqueModule held;
            if (module && !IsWinesOwn(module) &&
                GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, At<wchar_t>(module, 0), held.put()))
                Patch(module);
        }
    }

    void Patch(HMODULE module) {
        const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
        if (IsWinesOwn(module) || headers->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC)
            return;
        const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
        for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, table); table && library->Name; ++library) {
            auto* slot = At<void*>(module, library->FirstThunk);
            for (auto* entry = At<ULONG_PTR>(module, library->OriginalFirstThunk); *entry; ++entry, ++slot) {
                if (IMAGE_SNAP_BY_ORDINAL(*entry))
                    continue;
                const auto* name = reinterpret_cast<const char*>(At<IMAGE_IMPORT_BY_NAME>(module, *entry)->Name);
                if (void* function = Find(At<char>(module, library->Name), name); function && *slot != function)
                    Overwrite(slot, function);
            }
        }
    }

    static void Overwrite(void** slot, void* function) {
        DWORD protection = 0;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        *slot = function;
    }

    decltype(&GetProcAddress) getProcAddress_ =
        FindExport<decltype(GetProcAddress)>(GetModuleHandleW(L"kernel32.dll"), "GetProcAddress");
    CriticalSection lock_;
    std::map<std::string, void*> redirections_;
};

void* FindInLibrary(const char* library, const std::string& function) {
    // Taken from the system, since this program's own import may lead back here.
    static const auto load = reinterpret_cast<decltype(&LoadLibraryA)>(reinterpret_cast<void*>(
        Patcher::Instance().SystemProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
    const HMODULE module = load(library);
    return module ? reinterpret_cast<void*>(Patcher::Instance().SystemProcAddress(module, function.c_str())) : nullptr;
}

}  // namespace

void RedirectImport(std::string_view name, void* function) {
    Patcher::Instance().Redirect(name, function);
}

void* FindSystemFunction(std::string_view name) {
    if (name == "GetProcAddress")
        return reinterpret_cast<void*>(Patcher::ProcAddress);
    if (const size_t mark = name.find('!'); mark != std::string_view::npos)
        return FindInLibrary(std::string(name.substr(0, mark)).c_str(), std::string(name.substr(mark + 1)));
    for (const char* library : kSystemLibraries) {
        if (void* function = FindInLibrary(library, std::string(name)))
            return function;
    }
    return nullptr;
}

}  // namespace standin
