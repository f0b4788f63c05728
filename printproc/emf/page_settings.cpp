#include "printproc/emf/page_settings.h"

#include <cstring>

namespace {

// A side's pages, before and after their marks, and the marks that alternate from page to page.
constexpr size_t kKeptBlocks = 4;
constexpr size_t kKeptMarks = 8;

bool AreEqual(const PrivateDevmode& one, const PrivateDevmode& other) {
    return std::memcmp(&one, &other, sizeof one) == 0;
}

// Moves the first element that matches to the front, and answers it; null when none does.
template <typename Entry, typename Matches>
Entry* BringToFront(std::list<Entry>& entries, Matches matches) {
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (matches(*entry)) {
            entries.splice(entries.begin(), entries, entry);
            return &entries.front();
        }
    }
    return nullptr;
}

template <typename Entry>
void KeepAtMost(std::list<Entry>& entries, size_t count) {
    while (entries.size() > count)
        entries.pop_back();
}

}  // namespace

CProcessorSettingsClient* CPageSettings::Loaded(const DEVMODEW& devmode) {
    const PrivateDevmode* block = FindPrivateDevmode(&devmode);
    if (!block)
        return nullptr;
    if (LoadedBlock* known =
            BringToFront(loaded_, [&](const LoadedBlock& entry) { return AreEqual(entry.block, *block); }))
        return known->settings.get();
    auto settings = std::make_unique<CProcessorSettingsClient>();
    // As with a mark, a failure is not taken for the block's.
    if (!settings->ConnectByPrinter(printerName_.c_str()) || !settings->LoadFromDevmode(block))
        return nullptr;
    loaded_.push_front({*block, std::move(settings)});
    KeepAtMost(loaded_, kKeptBlocks);
    return loaded_.front().settings.get();
}

MarkOutcome CPageSettings::Mark(DEVMODEW& devmode, const MarkId& id,
                                const std::function<MarkOutcome(PageMarks&)>& mark) {
    PrivateDevmode* block = FindPrivateDevmode(&devmode);
    const auto isSameMark = [&](const MadeMark& made) { return made.id == id && AreEqual(made.before, *block); };
    if (const MadeMark* made = block ? BringToFront(marks_, isSameMark) : nullptr) {
        std::memcpy(block, &made->after, sizeof *block);
        return made->outcome;
    }
    const PrivateDevmode before = block ? *block : PrivateDevmode{};
    PageMarks marks(printerName_.c_str(), &devmode);
    const MarkOutcome outcome = mark(marks);
    // No call failed: the job stops for the page's DEVMODE, and says so rather than leave an older error.
    if (!block && outcome == MarkOutcome::Failed)
        SetLastError(ERROR_INVALID_DATA);
    // A failure may have been one of memory or of the plug-in, and is not taken for the block's.
    if (block && outcome != MarkOutcome::Failed) {
        marks_.push_front({id, before, *block, outcome});
        KeepAtMost(marks_, kKeptMarks);
    }
    return outcome;
}
