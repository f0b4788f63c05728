#pragma once

#include <windows.h>

#include <string>

// Tells a job's writer that the job was cancelled at the printer, through a variable of the process.
class CancelSignal {
public:
    explicit CancelSignal(DWORD jobId) : name_("Job" + std::to_string(static_cast<int>(jobId)) + "CancelStatus") {}

    void Raise() const { SetEnvironmentVariableA(name_.c_str(), "1"); }
    void Clear() const { SetEnvironmentVariableA(name_.c_str(), nullptr); }

    // Whether it was raised; it no longer is.
    bool Take() const {
        char value[100] = {};
        GetEnvironmentVariableA(name_.c_str(), value, sizeof value);
        if (value[0] != '1')
            return false;
        SetEnvironmentVariableA(name_.c_str(), "0");
        return true;
    }

private:
    std::string name_;
};
