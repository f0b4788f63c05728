#pragma once

#include <windows.h>

#include <string>

// Opens topics of the compiled help file.
class COrvoHelp {
public:
    enum class Kind { WhatsThis, Topic };

    explicit COrvoHelp(const wchar_t* helpFile);

    void ShowHelp(HWND window, DWORD topic, DWORD controlId, Kind kind) const;
    void ShowContextHelp(HWND window, DWORD topic, DWORD id) const { ShowHelp(window, topic, id, Kind::WhatsThis); }
    void ShowTopic(HWND window, DWORD topic, DWORD id) const { ShowHelp(window, topic, id, Kind::Topic); }

private:
    std::wstring helpFile_;
};

// The module's one help object, which lives until the module is unloaded. The file matters only to the
// first call.
COrvoHelp& GetHelpObject(const wchar_t* helpFile);
