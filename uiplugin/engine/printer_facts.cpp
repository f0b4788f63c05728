#include "uiplugin/engine/printer_facts.h"

#include <mutex>

#include "common/critical_section.h"
#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/text.h"

namespace {

// What the INIs seen in this process named, each for as long as its stamp is the one it had when read.
struct IniPaths {
    FileStamp stamp;
    std::unordered_map<std::wstring, std::wstring> paths;
};

CriticalSection knownLock;
std::unordered_map<std::wstring, IniPaths> knownPaths;

std::optional<std::wstring> KnownPath(const wchar_t* ini, const FileStamp& stamp, const wchar_t* key) {
    const std::lock_guard lock(knownLock);
    const auto known = knownPaths.find(ini);
    if (known == knownPaths.end() || known->second.stamp != stamp)
        return std::nullopt;
    const auto path = known->second.paths.find(key);
    return path != known->second.paths.end() ? std::optional(path->second) : std::nullopt;
}

void LearnPath(const wchar_t* ini, const FileStamp& stamp, const wchar_t* key, const wchar_t* path) {
    const std::lock_guard lock(knownLock);
    IniPaths& known = knownPaths[ini];
    if (known.stamp != stamp)
        known = {.stamp = stamp, .paths = {}};
    known.paths.insert_or_assign(key, path);
}

}  // namespace

void CPrinterFacts::Forget() {
    name_.clear();
    ini_ = {};
    iniStamp_.reset();
    paths_.clear();
}

const std::wstring& CPrinterFacts::Name(const CPrinterAccess* printer) {
    if (wchar_t name[MAX_PATH]; name_.empty() && printer && printer->GetPrinterName(name, MAX_PATH))
        name_ = name;
    return name_;
}

void CPrinterFacts::LearnName(const wchar_t* name) {
    if (name && *name && std::wcslen(name) < MAX_PATH)
        name_ = name;
}

bool CPrinterFacts::GetComponentPath(CPrinterAccess* printer, const wchar_t* key, wchar_t (&path)[MAX_PATH]) {
    if (!key || !printer || !printer->FindDriverIni())
        return false;
    if (!ini_.path[0])
        ini_ = printer->GetFoundDriverIni();
    if (!ini_.path[0])
        return printer->GetComponentPath(key, path);
    if (const auto stamp = StampOf(ini_.path); stamp != iniStamp_) {
        paths_.clear();
        iniStamp_ = stamp;
    }
    if (const auto known = paths_.find(key); known != paths_.end())
        return CopyText(path, known->second);
    if (const auto known =
            iniStamp_ ? Guarded(std::optional<std::wstring>(), [&] { return KnownPath(ini_.path, *iniStamp_, key); })
                      : std::nullopt) {
        paths_.emplace(key, *known);
        return CopyText(path, *known);
    }
    wchar_t file[kComponentSize];
    if (!ReadComponentValue(ini_.path, file, L"", key) || !ComponentPathOf(file, path))
        return false;
    if (iniStamp_) {
        paths_.emplace(key, path);
        Guarded([&] { LearnPath(ini_.path, *iniStamp_, key, path); });
    }
    return true;
}
