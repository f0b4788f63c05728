#pragma once

#include <optional>

#include "standin/system/files.h"
#include "standin/universal/devmode.h"

namespace host {

// What the user accepted in the property sheets: the DEVMODE, and the printer's tree in the user's
// registry. Every command installs the printer anew, so they are kept in a file for each model, in the
// folder that ORVO_PREFERENCES names. Without that variable nothing is kept.
class PreferencesFile {
public:
    explicit PreferencesFile(const std::optional<std::wstring>& model);

    void Save(HANDLE printer, const standin::Devmode& devmode) const;
    // Puts the registry tree back and answers the DEVMODE; nothing when nothing was saved.
    std::optional<standin::Devmode> Restore(HANDLE printer) const;

private:
    standin::Path path_;
    // As messages name it.
    std::wstring shown_;
};

}  // namespace host
