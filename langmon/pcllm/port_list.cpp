/*
 * Keeps the ports in a vector under one lock and turns a handle back into its port by comparing
 * addresses. Invalidate ends the handle's use, and Remove later drops the entry.
 */
#include "langmon/pcllm/port_list.h"

bool PortList::Add(std::shared_ptr<LangmonPort> port) {
    const std::wstring& name = port->Device().PortName();
    const auto hasName = [&](const Entry& entry) {
        return lstrcmpiW(entry.port->Device().PortName().c_str(), name.c_str()) == 0;
    };
    const std::lock_guard lock(lock_);
    // Case is ignored, so "usb001" clashes with "USB001". Ports with empty names never clash.
    if (!name.empty() && std::ranges::any_of(entries_, hasName))
        return false;
    entries_.push_back({std::move(port)});
    return true;
}

void PortList::Remove(const LangmonPort& port) {
    const std::lock_guard lock(lock_);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.port.get() == &port; });
}

std::shared_ptr<LangmonPort> PortList::Find(HANDLE handle) {
    const std::lock_guard lock(lock_);
    const Entry* entry = EntryOf(handle);
    return entry ? entry->port : nullptr;
}

std::shared_ptr<LangmonPort> PortList::Invalidate(HANDLE handle) {
    const std::lock_guard lock(lock_);
    Entry* entry = EntryOf(handle);
    if (!entry)
        return nullptr;
    // The entry stays, so its name remains taken until Remove.
    entry->isValid = false;
    return entry->port;
}

// Call with lock_ held, and drop the pointer before releasing it: adding or erasing may move
// entries.
PortList::Entry* PortList::EntryOf(HANDLE handle) {
    const auto found =
        std::ranges::find(entries_, handle, [](const Entry& entry) -> HANDLE { return entry.port.get(); });
    return found != entries_.end() && found->isValid ? &*found : nullptr;
}
