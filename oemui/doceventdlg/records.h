#pragma once

// Private copies of the callers' records, in which every text is terminated. A record may come from
// another process, and need not be aligned.

#include <cstring>
#include <memory>

#include "common/contracts/job_dialogs.h"
#include "common/contracts/preview_request.h"
#include "common/exceptions.h"

template <size_t... Sizes>
void Terminate(wchar_t (&... fields)[Sizes]) {
    ((fields[Sizes - 1] = 0), ...);
}

inline void TerminateTexts(ManualDuplexRequest& record) {
    Terminate(record.StringModulePath, record.BitmapModulePath);
}

inline void TerminateTexts(JobStorageRequest& record) {
    Terminate(record.UserName, record.JobName, record.Lines[0], record.Lines[1], record.Lines[2], record.SettingsKey,
              record.StringModulePath, record.HelpFilePath);
}

inline void TerminateTexts(JobUIRequest& record) {
    Terminate(record.MessageText, record.MessageType, record.UserName, record.StringModulePath, record.PrinterName,
              record.FlagItems, record.WindowTitle, record.OkText, record.CheckBoxText);
}

inline void TerminateTexts(PrintPreviewRequest& record) {
    Terminate(record.StringModulePath, record.PrinterName, record.DocumentName, record.ColorToolArgument);
}

// Throws without a record or without memory.
template <typename Record>
std::shared_ptr<Record> CopyRecord(const void* record) {
    if (!record)
        throw COrvoException(ERROR_INVALID_DATA);
    auto copy = std::make_shared<Record>();
    std::memcpy(copy.get(), record, sizeof(Record));
    TerminateTexts(*copy);
    return copy;
}

inline bool IsModal(const JobUIRequest& request) {
    return request.Modal == 1;
}
