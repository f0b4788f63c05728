#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "common/critical_section.h"
#include "langmon/pcllm/langmon_port.h"

// The monitor's ports. A handle is looked up here and never followed, so one that is stale or foreign
// does no harm, and a port outlives every call that is using it.
class PortList {
public:
    // The port's name is taken from now until Remove. False when another port has it.
    bool Add(std::shared_ptr<LangmonPort> port);
    void Remove(const LangmonPort& port);

    // Null for a handle that is not that of an open port.
    std::shared_ptr<LangmonPort> Find(HANDLE handle);
    // The same, and the handle is no longer valid.
    std::shared_ptr<LangmonPort> Invalidate(HANDLE handle);

private:
    struct Entry {
        std::shared_ptr<LangmonPort> port;
        bool isValid = true;
    };

    Entry* EntryOf(HANDLE handle);

    CriticalSection lock_;
    std::vector<Entry> entries_;
};
