// The mutation driver. As a test it makes the same short pass every time. ./run fuzz sets FUZZ_SECONDS
// and FUZZ_SEED for a long one, or FUZZ_INPUT to feed one saved input.

#include "tests/fuzz/target.h"
#include "tests/fuzz/watchdog.h"

namespace {

constexpr DWORD kShortPassSeed = 1;

std::optional<DWORD> NumberFromEnvironment(const char* name) {
    const char* const text = std::getenv(name);
    return text && *text ? std::optional<DWORD>(std::strtoul(text, nullptr, 10)) : std::nullopt;
}

// In a saved input each piece follows its size.
Bytes Join(const Input& input) {
    Bytes bytes;
    for (const Bytes& piece : input) {
        AppendBytes(bytes, BytesOf(static_cast<DWORD>(piece.size())));
        AppendBytes(bytes, piece);
    }
    return bytes;
}

Input Split(ByteView bytes) {
    Input input;
    ByteReader reader(bytes);
    while (const auto size = reader.Read<DWORD>()) {
        const ByteView piece = reader.ReadBytes(*size).value();
        input.emplace_back(piece.begin(), piece.end());
    }
    return input;
}

// A few changes get past the checks of a format; many find what lies behind them sooner.
Input Mutated(Input input, Target& target, Mutator& mutator) {
    for (size_t changes = 1 + mutator.Below(size_t{1} << mutator.Below(6)); changes > 0; --changes)
        target.Mutate(input, mutator);
    return input;
}

void Fuzz(const std::string& name, TargetPtr (*makeTarget)(), DWORD shortPassInputs) {
    const auto seconds = NumberFromEnvironment("FUZZ_SECONDS");
    const DWORD seed = NumberFromEnvironment("FUZZ_SEED").value_or(kShortPassSeed);
    const standin::Path folder = standin::ProgramFolder().parent_path() / L"fuzz-inputs";
    std::filesystem::create_directories(folder);
    Watchdog watchdog(folder / (name + '.' + std::to_string(seed)));
    Mutator mutator(seed);
    const TargetPtr target = makeTarget();
    const std::vector<Input> samples = target->Samples(mutator);
    const auto feed = [&](const Input& input) {
        watchdog.Watch(Join(input));
        target->Feed(input);
    };
    if (const wchar_t* const saved = _wgetenv(L"FUZZ_INPUT"); saved && *saved)
        return feed(Split(standin::ReadWholeFile(saved)));

    const ULONGLONG start = GetTickCount64();
    const auto elapsed = [&] { return static_cast<DWORD>((GetTickCount64() - start) / 1000); };
    DWORD count = 0;
    DWORD longest = 0;
    for (; seconds ? elapsed() < *seconds : count < shortPassInputs; ++count) {
        const Input input = Mutated(mutator.Pick(samples), *target, mutator);
        const DWORD before = GetTickCount();
        feed(input);
        // What is slow here may be a hang with other numbers.
        if (const DWORD time = GetTickCount() - before; time > longest) {
            longest = time;
            standin::WriteWholeFile(folder / (name + ".slowest"), Join(input));
        }
    }
    CHECK(HeapValidate(GetProcessHeap(), 0, nullptr));
    std::printf("%s: %lu inputs in %lu seconds, seed %lu; the slowest took %lu ms\n", name.c_str(), count, elapsed(),
                seed, longest);
}

}  // namespace

#define FUZZ_TARGET(name, makeTarget, shortPassInputs) \
    TEST_CASE(name) {                                  \
        Fuzz(name, makeTarget, shortPassInputs);       \
    }

FUZZ_TARGET("devmode", MakeDevmodeTarget, 12)
FUZZ_TARGET("payload", MakePayloadTarget, 12)
FUZZ_TARGET("ticket", MakeTicketTarget, 20)
FUZZ_TARGET("feature-store", MakeFeatureStoreTarget, 12)
FUZZ_TARGET("forms", MakeFormsTarget, 12)
FUZZ_TARGET("shortcuts", MakeShortcutsTarget, 2)
FUZZ_TARGET("auto-configuration", MakeSnapshotTarget, 12)
FUZZ_TARGET("dialog-request", MakeDialogRequestTarget, 10)
FUZZ_TARGET("preview-request", MakePreviewRequestTarget, 5)
FUZZ_TARGET("device-id", MakeDeviceIdTarget, 60)
FUZZ_TARGET("page-bitmap", MakePageBitmapTarget, 8)
