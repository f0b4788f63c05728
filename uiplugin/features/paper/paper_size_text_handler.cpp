/*
 * Keeps the two option texts that show the current paper's size, one in inches and one in
 * millimetres, and swaps them on a click. The unit names are loaded before the first refresh,
 * because each refresh appends them to the numbers. A refresh asks for the paper's size, turns its
 * sides to the orientation and rewrites both texts. A click can therefore change the selected
 * option alone, without reading the paper again.
 */
#include "uiplugin/features/paper/paper_size_text_handler.h"

#include "uiplugin/features/paper/decimal_text.h"
#include "uiplugin/features/paper/option_text.h"

namespace {

constexpr OptionId kInches = 1;
constexpr OptionId kMillimetres = 2;
constexpr OptionId kPortrait = 1;
constexpr OptionId kLandscape = 2;
constexpr DWORD kInchNameText = 3333;
constexpr DWORD kMillimetreNameText = 3334;
constexpr double kTenthsPerInch = 254;
constexpr LONG kTenthsPerMillimetre = 10;
constexpr int kInchDecimals = 2;

// Sizes are kept upright, so 2100 by 2970 becomes 2970 by 2100 in landscape. An orientation that
// is neither of the two gives a default PaperDimensions.
PaperDimensions AsTurned(const PaperDimensions& size, OptionId orientation) {
    if (orientation == kLandscape)
        return {size.height, size.width};
    return orientation == kPortrait ? size : PaperDimensions{};
}

// The divisor is a double, which keeps the fraction: 2159 tenths are 8.5 inches.
std::wstring Inches(LONG tenths) {
    return FormatDecimal(tenths / kTenthsPerInch, kInchDecimals);
}

// The sum is done in whole numbers: 2159 gives 2164 / 10 = 216, and 2794 gives 2799 / 10 = 279.
std::wstring Millimetres(LONG tenths) {
    // Rounded half up.
    return Format(L"%u", (tenths + kTenthsPerMillimetre / 2) / kTenthsPerMillimetre);
}

}  // namespace

void CPaperSizeTextHandler::LoadUnitName(DWORD id, std::wstring& name) {
    wchar_t text[kOptionTextSize] = {};
    LoadDisplayString(id, text);
    // An empty text leaves the name alone, so the default from the class stays in use.
    if (text[0])
        name = text;
}

EngineStatus CPaperSizeTextHandler::Initialize() {
    LoadUnitName(kInchNameText, inchName_);
    LoadUnitName(kMillimetreNameText, millimetreName_);
    // The result is dropped on purpose of the return below: a paper that cannot be read yet does
    // not fail the initialization.
    RefreshPaperSizeText();
    return kSuccess;
}

EngineStatus CPaperSizeTextHandler::OnNotify(FeatureId, Notification code, void*, void*) {
    return code == Notification::RefreshPaperSizeText ? RefreshPaperSizeText() : kFailure;
}

EngineStatus CPaperSizeTextHandler::Commit(FeatureId feature, const char*, const char*, const char*) {
    return feature == Feature::PaperSizeText ? RefreshPaperSizeText() : kFailure;
}

EngineStatus CPaperSizeTextHandler::OnControlCommand(FeatureId) {
    // 0 stands for no services and for no current option alike. It is neither unit, so the test
    // below also keeps services_ from being used when null.
    const OptionId unit = services_ ? services_->CurrentOptionOr(Feature::PaperSizeText, 0) : 0;
    if (unit != kInches && unit != kMillimetres)
        return kFailure;
    return services_->SetCurrentOption(classId_, Feature::PaperSizeText, unit == kInches ? kMillimetres : kInches,
                                       OptionState::Available, 0, false, /*noSelfCheck*/ true);
}

// A text that the user typed is no paper, and leaves the size as it was.
bool CPaperSizeTextHandler::ReadPaperSize() {
    // Needs services_, which the caller has tested by way of the orientation.
    OptionId paper = 0;
    bool isUserText = false;
    if (services_->GetCurrentOption(Feature::PaperSize, paper, &isUserText) != kSuccess)
        return false;
    PaperId id = 0;
    // For a user's text the rest is skipped and size_ keeps what the last successful reading put
    // there.
    return isUserText || (services_->GetOptionValue(Feature::PaperSize, paper, id) == kSuccess &&
                          services_->SendFeatureNotification(Feature::PaperSizeText, Feature::PaperSize,
                                                             Notification::GetPaperSize, &id, &size_) == kSuccess);
}

EngineStatus CPaperSizeTextHandler::RefreshPaperSizeText() {
    const OptionId orientation = services_ ? services_->CurrentOptionOr(Feature::Orientation, 0) : 0;
    if (orientation == 0 || !ReadPaperSize())
        return kFailure;
    const auto [across, down] = AsTurned(size_, orientation);
    const auto show = [&](OptionId unit, const std::wstring& text) {
        return ReplaceOptionText(*services_, classId_, Feature::PaperSizeText, unit, text);
    };
    // For 2100 by 2970 in portrait the second text is "210 x 297 mm" with the default name. If the
    // first replacement fails, the second is not tried.
    if (!show(kInches, Inches(across) + L" x " + Inches(down) + inchName_) ||
        !show(kMillimetres, Millimetres(across) + L" x " + Millimetres(down) + millimetreName_))
        return kFailure;
    // Selecting it again makes the control show the new text.
    return services_->SetCurrentOption(classId_, Feature::PaperSizeText,
                                       services_->CurrentOptionOr(Feature::PaperSizeText, kInches));
}
