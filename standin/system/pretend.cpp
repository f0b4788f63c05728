/*
 * Lets the process see another Windows version, elevation, language, host program or user by
 * overriding system calls. A handler gets the next implementation as its first argument, and
 * passes the call on, changes its answer or answers alone. The Pretend functions capture their
 * values by copy, so the overrides do not depend on the caller's arguments.
 */
#include "standin/system/pretend.h"

#include "common/text.h"
#include "standin/system/installed_printer.h"

namespace standin {
namespace {

// Only the predefined root itself counts as the machine. KEY_READ holds none of the listed rights,
// so opening a key to read it goes through.
bool ChangesMachine(HKEY parent, REGSAM access) {
    constexpr REGSAM kChanging = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE | GENERIC_WRITE | GENERIC_ALL;
    return parent == HKEY_LOCAL_MACHINE && (access & kChanging);
}

template <typename Char>
DWORD HandOutPath(const std::basic_string<Char>& path, Char* buffer, DWORD size) {
    return CopyText({buffer, size}, path) ? static_cast<DWORD>(path.size()) : size;
}

}  // namespace

Override PretendWindowsVersion(WindowsVersion version) {
    return STANDIN_OVERRIDE(GetVersionExW, [version](auto next, OSVERSIONINFOW* info) {
        // The next call comes first because it fills the whole structure. Only the two version
        // numbers are then replaced, and the build number stays.
        const BOOL succeeded = next(info);
        info->dwMajorVersion = version.major;
        info->dwMinorVersion = version.minor;
        return succeeded;
    });
}

Override PretendElevation(TOKEN_ELEVATION_TYPE type) {
    return STANDIN_OVERRIDE(GetTokenInformation, [type](auto next, HANDLE token, TOKEN_INFORMATION_CLASS question,
                                                        void* answer, DWORD size, DWORD* needed) {
        const BOOL succeeded = next(token, question, answer, size, needed);
        // A failed call, such as one that only asks for the size, has left no answer to replace.
        if (succeeded && question == TokenElevationType)
            *static_cast<TOKEN_ELEVATION_TYPE*>(answer) = type;
        return succeeded;
    });
}

Override PretendUiLanguage(LANGID language) {
    return STANDIN_OVERRIDE(GetUserDefaultUILanguage, [language](auto) { return language; });
}

Overrides PretendHostProgram(const std::wstring& path) {
    const auto answering = [](auto text) {
        // A null module means the host program. The buffer's type follows the caller's, so one
        // handler serves both the wide and the narrow function.
        return [text](auto next, HMODULE module, auto* buffer, DWORD size) {
            return module ? next(module, buffer, size) : HandOutPath(text, buffer, size);
        };
    };
    return {STANDIN_OVERRIDE(GetModuleFileNameW, answering(path)),
            STANDIN_OVERRIDE(GetModuleFileNameA, answering(Narrow(path)))};
}

Overrides PretendRestrictedUser() {
    CompleteSpooler();
    constexpr LONG kDenied = ERROR_ACCESS_DENIED;
    const auto deny = [](auto...) { return DWORD{ERROR_ACCESS_DENIED}; };
    return {
        STANDIN_OVERRIDE(OpenPrinterW,
                         [](auto next, LPWSTR name, HANDLE* printer, PRINTER_DEFAULTSW* defaults) {
                             // Null defaults name no access, so that call is passed on.
                             // PRINTER_ALL_ACCESS contains the administer bit and is denied.
                             const bool administers = defaults && (defaults->DesiredAccess & PRINTER_ACCESS_ADMINISTER);
                             return administers ? FailWith(ERROR_ACCESS_DENIED) : next(name, printer, defaults);
                         }),
        STANDIN_OVERRIDE(SetPrinterW, [](auto...) { return FailWith(ERROR_ACCESS_DENIED); }),
        STANDIN_OVERRIDE(SetPrinterDataW, deny),
        STANDIN_OVERRIDE(SetPrinterDataExW, deny),
        STANDIN_OVERRIDE(DeletePrinterDataW, deny),
        STANDIN_OVERRIDE(DeletePrinterDataExW, deny),
        STANDIN_OVERRIDE(RegOpenKeyExW,
                         [=](auto next, HKEY parent, LPCWSTR path, DWORD options, REGSAM access, HKEY* key) {
                             return ChangesMachine(parent, access) ? kDenied : next(parent, path, options, access, key);
                         }),
        STANDIN_OVERRIDE(RegCreateKeyW,
                         [=](auto next, HKEY parent, LPCWSTR path, HKEY* key) {
                             // Creating counts as a change even when the key exists already:
                             // KEY_WRITE contains two of the changing rights.
                             return ChangesMachine(parent, KEY_WRITE) ? kDenied : next(parent, path, key);
                         }),
        STANDIN_OVERRIDE(RegCreateKeyExW,
                         [=](auto next, HKEY parent, auto... rest) {
                             return ChangesMachine(parent, KEY_WRITE) ? kDenied : next(parent, rest...);
                         }),
    };
}

MessageBoxes::MessageBoxes(int answer)
    : override_(STANDIN_OVERRIDE(MessageBoxW, [this, answer](auto, HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
          // Several threads may show boxes at once, so the list is touched only under the lock.
          // The override is the last member: it starts after the lock and the list exist, and ends
          // before they go.
          const std::lock_guard lock(lock_);
          shown_.push_back({text ? text : L"", caption ? caption : L"", style});
          return answer;
      })) {}

std::vector<MessageBoxes::Shown> MessageBoxes::All() {
    const std::lock_guard lock(lock_);
    return shown_;
}

}  // namespace standin
