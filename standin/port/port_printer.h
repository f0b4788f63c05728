#pragma once

#include <windows.h>

#include <winsplp.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "standin/port/shared_state.h"

namespace standin {

// A port monitor with a printer behind it that does as it is told.
class PortPrinter : Pinned {
public:
    struct WriteOutcome {
        bool succeeded;
        size_t taken;
    };
    using WriteScript = std::function<WriteOutcome(ByteView offered)>;

    struct State {
        // What the port answers, length field and all; none for a printer that does not answer.
        std::optional<std::string> deviceId = DeviceIdWithStatus("$AB0$AC0,ff,DN,IDLE,CUT,K0,C0,DM");
        // Decides each write. Without one, all is taken.
        WriteScript script;
        bool refusesToOpen;
        bool refusesToStart;
        bool refusesToEnd;

        bool isOpen;
        bool isInDocument;
        std::string received;
        // What each write took, 0 for those that took nothing.
        std::vector<size_t> writes;
        int deviceIdReads;
    };

    static std::string DeviceIdWithStatus(const std::string& status);
    // The port monitor's functions. Its monitor handle is the address of a PortPrinter.
    static MONITOR2 Functions();

    void SetStatus(const std::string& status);
    void SetScript(WriteScript script);

    SharedState<State> state;
};

}  // namespace standin
