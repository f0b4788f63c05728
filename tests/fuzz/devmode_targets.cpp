#include "tests/fuzz/printer_target.h"
#include "uiplugin/settings/settings_payload.h"

using namespace standin;

namespace {

// The bytes that there are, with sizes that tell the truth, as the spooler sees to.
Devmode WholeDevmode(const Bytes& bytes, DWORD size) {
    Devmode devmode(size);
    std::memcpy(devmode.get(), bytes.data(), std::min<size_t>(bytes.size(), size));
    devmode->dmSize = sizeof(DEVMODEW);
    devmode->dmDriverExtra = size - sizeof(DEVMODEW);
    return devmode;
}

// The public fields, the block's header and its compressed stream.
class DevmodeTarget : public PrinterTarget {
    std::vector<Input> Samples(Mutator& mutator) override {
        std::vector<Input> samples;
        for (const Devmode& devmode : SampleDevmodes(mutator))
            samples.push_back({devmode.AllBytes()});
        mutator.words = {DMPAPER_A4, DMPAPER_USER, DMBIN_USER, sizeof(PrivateDevmode), sizeof(SettingsBlob)};
        return samples;
    }

    void Mutate(Input& input, Mutator& mutator) override {
        constexpr size_t kFields = offsetof(DEVMODEW, dmSize);
        constexpr size_t kPage = Devmode::kBlockOffset + offsetof(PrivateDevmode, Page);
        const std::span<BYTE> bytes = input[0];
        const std::span<BYTE> areas[] = {
            bytes,
            bytes.subspan(kFields, offsetof(DEVMODEW, dmFormName) - kFields),
            bytes.first(sizeof(DEVMODEW)),
            bytes.subspan(kPage, offsetof(PrivateDevmode, HostPath) - offsetof(PrivateDevmode, Page)),
        };
        mutator.Overwrite(mutator.Pick(areas));
    }

    void Feed(const Input& input) override {
        FeedAsApplication(input[0]);
        Devmode devmode = WholeDevmode(input[0], default_.Size());
        devmode.Core() = {};
        devmode.Block().Checksum = devmode.Block().Checksum2 = DevmodeBlobChecksum(&devmode.Block());
        MayRefuse([&] { UniversalDriver(printer_.Name()).Merged(devmode.get()); });
        Use(devmode, HashOf(input));
    }

    // The document events get a program's DEVMODE as it is, which may be an old or a foreign one.
    void FeedAsApplication(Bytes bytes) {
        constexpr WORD kSmallest = offsetof(DEVMODEW, dmOrientation);
        DEVMODEW fields = *ByteReader(bytes).Read<DEVMODEW>();
        if (fields.dmSize == default_->dmSize && fields.dmDriverExtra == default_->dmDriverExtra)
            return;
        fields.dmSize = std::max<WORD>(fields.dmSize % (2 * sizeof fields) / 4 * 4, kSmallest);
        fields.dmDriverExtra = fields.dmDriverExtra / 4 * 4;
        std::memcpy(bytes.data(), &fields, sizeof fields);
        bytes.resize(fields.dmSize + fields.dmDriverExtra);
        const GuardedCopy guarded(bytes);
        MayRefuse([&] { UniversalDriver(printer_.Name()).CreateContext(guarded.As<DEVMODEW>()); });
        MayRefuse([&] { UniversalDriver(printer_.Name()).ResetContext(guarded.As<DEVMODEW>()); });
    }
};

// The settings inside the block: a sound DEVMODE, and the payload that is packed into it.
class PayloadTarget : public PrinterTarget {
    std::vector<Input> Samples(Mutator& mutator) override {
        std::vector<Input> samples;
        for (Devmode& devmode : SampleDevmodes(mutator))
            samples.push_back({devmode.AllBytes(), UnpackSettingsBlob(devmode.Block()).value()});
        return samples;
    }

    // Most changes go to the values, as one to the header or a mask has the whole payload refused.
    void Mutate(Input& input, Mutator& mutator) override {
        constexpr size_t kRarely = 50;
        Bytes& payload = input[1];
        const auto header = ByteReader(payload).Read<SettingsPayloadHeader>();
        if (!header || mutator.OneIn(kRarely))
            return mutator.Change(payload);
        if (mutator.OneIn(kRarely))
            return mutator.Overwrite(std::span(payload).first(sizeof *header));
        const std::span<BYTE> data = std::span(payload).subspan(sizeof *header);
        const SettingsSectionDescriptor& section = mutator.Pick(header->Section);
        if (section.ValueOffset > data.size() || section.ValueBytes > data.size() - section.ValueOffset)
            return;
        // A count that an earlier change spoiled may be far more than the values that the bytes can hold.
        const size_t values = std::min<size_t>(section.ValueCount, section.ValueBytes);
        for (size_t changes = 1 + values / kRarely; changes > 0; --changes)
            mutator.Overwrite(data.subspan(section.ValueOffset, section.ValueBytes));
    }

    void Feed(const Input& input) override {
        Devmode devmode = WholeDevmode(input[0], default_.Size());
        if (PackSettingsBlob(input[1], devmode.Block()))
            Use(devmode, HashOf(input));
    }
};

}  // namespace

TargetPtr MakeDevmodeTarget() {
    return std::make_unique<DevmodeTarget>();
}

TargetPtr MakePayloadTarget() {
    return std::make_unique<PayloadTarget>();
}
