#pragma once

#include <functional>

#include "common/owners.h"

enum class DialogKind { JobStorage, ManualDuplex, Warning };

// Runs a dialog on a thread that keeps this module loaded until it ends. The module holds on to the last
// thread of each kind; the caller gets a handle of its own, or none when no thread was started.
UniqueHandle StartDialogThread(DialogKind kind, std::function<void()> showDialog);
