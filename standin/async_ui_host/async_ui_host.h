#pragma once

#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/critical_section.h"
#include "platform/async_notify.h"
#include "standin/loader/override.h"

namespace standin {

// The spooler's asynchronous print-UI host. For each request it loads the named module of the installed
// driver and calls the entry point on a thread of its own. It waits for those threads when it ends, so
// declare it after whatever keeps the senders' modules loaded. Library: standin_async_ui_host.
class AsyncUIHost : Pinned {
public:
    AsyncUIHost();
    ~AsyncUIHost();

    // "entry point: reply" for each request that has been served; the reply is "none" for a closed channel.
    std::vector<std::wstring> Served();

private:
    class Channel;

    // Nothing when the entry point is missing or gives no reply.
    std::optional<std::wstring> Serve(ByteView request);

    CriticalSection lock_;
    std::vector<std::wstring> served_;
    std::vector<UniqueHandle> threads_;
    Override channels_;
};

}  // namespace standin
