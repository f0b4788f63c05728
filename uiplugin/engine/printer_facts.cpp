#include "uiplugin/engine/printer_facts.h"

#include "common/printer_access.h"
#include "common/text.h"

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
    wchar_t file[kComponentSize];
    if (!ReadComponentValue(ini_.path, file, L"", key) || !ComponentPathOf(file, path))
        return false;
    if (iniStamp_)
        paths_.emplace(key, path);
    return true;
}
