#pragma once

// Other machines and users than Wine has, each for as long as the result is kept.

#include <windows.h>

#include <string>
#include <vector>

#include "common/critical_section.h"
#include "common/system_info.h"
#include "standin/loader/override.h"

namespace standin {

[[nodiscard]] Override PretendWindowsVersion(WindowsVersion version);
[[nodiscard]] Override PretendElevation(TOKEN_ELEVATION_TYPE type);
[[nodiscard]] Override PretendUiLanguage(LANGID language);
// The path of the program that the modules run in.
[[nodiscard]] Overrides PretendHostProgram(const std::wstring& path);
// A user who may print, but may change neither a printer, nor its data, nor the machine's registry.
[[nodiscard]] Overrides PretendRestrictedUser();

// Answers every message box in the user's place, and keeps what it said.
class MessageBoxes : Pinned {
public:
    struct Shown {
        std::wstring text;
        std::wstring caption;
        UINT style;
    };

    explicit MessageBoxes(int answer = IDOK);

    std::vector<Shown> All();

private:
    CriticalSection lock_;
    std::vector<Shown> shown_;
    Override override_;
};

}  // namespace standin
