/*
 * Translates between features and the public fields of a DEVMODE, and keeps a copy of those fields
 * in the private block. Writing goes from the store's current option to its DEVMODE value, then
 * into the field together with its flag. RecordAppliedFields copies the fields as they stand, so
 * it belongs after the writing; ReadAppliedField gives the copies back by feature. The last two
 * functions judge a block by the program recorded in it.
 */
#include "uiplugin/shell/public_devmode.h"

#include "common/system_info.h"
#include "common/text.h"

LONG ReadPublicField(const DEVMODEW& devmode, FeatureId feature) {
    switch (feature) {
    case Feature::PaperSize: return devmode.dmPaperSize;
    case Feature::MediaType: return devmode.dmMediaType;
    case Feature::InputBin: return devmode.dmDefaultSource;
    case Feature::Orientation: return devmode.dmOrientation;
    case Feature::Resolution: return devmode.dmPrintQuality;
    case Feature::Duplex: return devmode.dmDuplex;
    case Feature::IcmIntent: return devmode.dmICMIntent;
    case Feature::IcmMethod: return devmode.dmICMMethod;
    default: return 0;
    }
}

void WritePublicField(DEVMODEW& devmode, FeatureId feature, LONG value) {
    // The fields differ in type, some short and some DWORD, so the value is cast to whichever it
    // meets; a short keeps just the low 16 bits.
    const auto write = [&](auto& field, DWORD flag) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        devmode.dmFields |= flag;
    };
    switch (feature) {
    case Feature::PaperSize: return write(devmode.dmPaperSize, DM_PAPERSIZE);
    case Feature::MediaType: return write(devmode.dmMediaType, DM_MEDIATYPE);
    case Feature::InputBin: return write(devmode.dmDefaultSource, DM_DEFAULTSOURCE);
    case Feature::Orientation: return write(devmode.dmOrientation, DM_ORIENTATION);
    case Feature::Resolution:
        // One value serves both directions: 600 becomes 600 by 600. ReadPublicField can therefore
        // read dmPrintQuality alone.
        write(devmode.dmPrintQuality, DM_PRINTQUALITY);
        return write(devmode.dmYResolution, DM_YRESOLUTION);
    case Feature::Duplex: return write(devmode.dmDuplex, DM_DUPLEX);
    case Feature::IcmIntent: return write(devmode.dmICMIntent, DM_ICMINTENT);
    case Feature::IcmMethod: return write(devmode.dmICMMethod, DM_ICMMETHOD);
    }
}

std::optional<LONG> CurrentDevmodeValue(IFeatureStore& store, FeatureId feature) {
    OptionId option = 0;
    LONG value = 0;
    // Either failure gives nothing, and the callers then leave the field and its flag as they
    // were.
    if (store.GetCurrentOption(feature, option) != kSuccess ||
        store.OptionToDevmodeValue(feature, option, value) != kSuccess)
        return std::nullopt;
    return value;
}

void WriteCurrentFields(DEVMODEW& devmode, IFeatureStore& store, std::initializer_list<FeatureId> features) {
    for (const FeatureId feature : features) {
        if (const auto value = CurrentDevmodeValue(store, feature))
            WritePublicField(devmode, feature, *value);
    }
}

void RecordAppliedFields(PrivateDevmode& block, const DEVMODEW& devmode) {
    // Replaces the whole record at once. The ICM intent and method are kept outside it and are not
    // touched here.
    block.Applied = {.PaperSize = devmode.dmPaperSize,
                     .Orientation = devmode.dmOrientation,
                     .MediaType = static_cast<LONG>(devmode.dmMediaType),
                     .Duplex = devmode.dmDuplex,
                     .DefaultSource = devmode.dmDefaultSource,
                     .PrintQuality = devmode.dmPrintQuality};
}

LONG ReadAppliedField(const PrivateDevmode& block, FeatureId feature) {
    switch (feature) {
    case Feature::PaperSize: return block.Applied.PaperSize;
    case Feature::MediaType: return block.Applied.MediaType;
    case Feature::InputBin: return block.Applied.DefaultSource;
    case Feature::Orientation: return block.Applied.Orientation;
    case Feature::Resolution: return block.Applied.PrintQuality;
    case Feature::IcmIntent: return block.AppliedIcmIntent;
    case Feature::IcmMethod: return block.AppliedIcmMethod;
    default: return 0;
    }
}

std::optional<std::wstring> RecordedProgram(const PrivateDevmode& block) {
    // Room for the longest name compared in IsFromPhotoPrinting: "WindowsPhotoGallery.exe" has 23
    // characters, 24 with its terminator.
    constexpr DWORD kNameSize = 25;
    char name[kNameSize] = {};
    DWORD length = 0;
    // The copy into a string gives c_str() a terminator, and the temporary lasts until the call
    // returns.
    if (ExtractFileName(std::string(FieldText(block.HostPath)).c_str(), name, kNameSize, &length) != kSuccess)
        return std::nullopt;
    return Widen(FieldText(name));
}

bool IsFromPhotoPrinting(const PrivateDevmode& block) {
    // Compares the major number alone, so 6.1 counts as 6.0 does. On other systems the recorded
    // program is not looked at.
    if (GetWindowsVersion().major != kWindowsVista.major)
        return false;
    // A name that could not be had becomes empty and matches neither program.
    const std::wstring program = RecordedProgram(block).value_or(L"");
    return EqualsNoCase(program, L"WindowsPhotoGallery.exe") || EqualsNoCase(program, L"explorer.exe");
}
