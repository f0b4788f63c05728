#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "printproc/emf/page_marks.h"

// What a mark did to a page's settings.
enum class MarkOutcome { Untouched, Marked, Failed };

inline MarkOutcome MarkedOrFailed(bool succeeded) {
    return succeeded ? MarkOutcome::Marked : MarkOutcome::Failed;
}

// The settings in the pages' DEVMODEs, as the processor reads and marks them during a job. The pages of a
// job mostly carry equal blocks, so a block is unpacked for reading once while its equals follow, and a
// mark is packed once: a block that equals one that was marked before gets the bytes that the mark left
// there, which are those that packing it again would give.
class CPageSettings : Pinned {
public:
    // A mark's kind, and each value that it writes besides the block's own.
    using MarkId = std::array<DWORD, 4>;

    explicit CPageSettings(const wchar_t* printerName) : printerName_(printerName ? printerName : L"") {}

    // 0 for a page without settings, and for a key that they lack.
    template <SettingsKeyType Type>
    SettingValue<Type> Read(const DEVMODEW& devmode, TypedKey<Type> key) {
        CProcessorSettingsClient* settings = Loaded(devmode);
        return settings ? ReadSetting(*settings, key).value_or(0) : 0;
    }

    // Runs `mark` on the page's settings, unless the same mark has been made on an equal block.
    MarkOutcome Mark(DEVMODEW& devmode, const MarkId& id, const std::function<MarkOutcome(PageMarks&)>& mark);

private:
    struct LoadedBlock {
        PrivateDevmode block;
        std::unique_ptr<CProcessorSettingsClient> settings;
    };
    struct MadeMark {
        MarkId id;
        PrivateDevmode before;
        PrivateDevmode after;
        MarkOutcome outcome;
    };

    CProcessorSettingsClient* Loaded(const DEVMODEW& devmode);

    const std::wstring printerName_;
    // The most recently used first.
    std::list<LoadedBlock> loaded_;
    std::list<MadeMark> marks_;
};
