/*
 * Runs the editor in which a user names a paper size, measures it in inches or millimetres, and
 * saves, deletes or selects it. A field's text lives in option 1 of its feature; the code parses
 * it, holds it to the limits and writes it back with two decimals. Stored sizes are in
 * micrometres, and MicrometresPerUnit converts between the two. Changes to the list of papers are
 * told to the PaperSize feature by notification. shownUnit_ has to match the unit of the text in
 * the fields, so RefreshUnits runs before LoadCurrentPaperSize fills them.
 */
#include "uiplugin/features/paper/custom_forms_handler.h"

#include <algorithm>
#include <cmath>

#include "common/system_info.h"
#include "uiplugin/engine/record_access.h"
#include "uiplugin/features/paper/decimal_text.h"
#include "uiplugin/features/paper/form_store.h"
#include "uiplugin/features/paper/option_text.h"
#include "uiplugin/features/paper/paper_table.h"

namespace {

// The options of a field.
constexpr OptionId kShownText = 1;
constexpr OptionId kDefaultText = 2;
// Of Feature::FormUnit.
constexpr OptionId kInches = 1;
constexpr OptionId kMillimetres = 2;
// Of Feature::FormIsBorderless.
constexpr OptionId kBordered = 1;
constexpr OptionId kBorderless = 2;

constexpr DWORD kDeleteCaption = 876;
constexpr DWORD kDeleteQuestion = 877;
constexpr DWORD kDefaultNameText = 1018;

constexpr double kMicrometresPerMillimetre = 1000;
// Stands in when the PaperSize feature gives no limits. These are database units, not micrometres;
// RangeOf scales them to the chosen unit.
constexpr CustomSizeLimits kDefaultLimits{3600, 6000, 10200, 52800};

std::wstring FieldNumber(double value) {
    return FormatDecimal(value, 2);
}

// Input methods of these languages type an ideographic space.
const wchar_t* Spaces() {
    const WORD language = PRIMARYLANGID(GetUiLanguage());
    return language == LANG_CHINESE || language == LANG_JAPANESE || language == LANG_KOREAN ? L" \u3000" : L" ";
}

}  // namespace

std::wstring CCustomFormsHandler::Text(FeatureId control) const {
    return OptionTextOf(*services_, control, kShownText);
}

void CCustomFormsHandler::SetText(FeatureId control, std::wstring_view text) {
    ReplaceOptionText(*services_, classId_, control, kShownText, text);
}

// SetText alone changes the text of the option; this also makes that option the current one.
void CCustomFormsHandler::ShowText(FeatureId control, std::wstring_view text) {
    SetText(control, text);
    services_->SetCurrentOption(classId_, control, kShownText);
}

void CCustomFormsHandler::SetButton(FeatureId button, WidgetState state) {
    services_->SetFeatureState(classId_, button, state);
}

std::wstring CCustomFormsHandler::TrimmedName() const {
    std::wstring name = Text(Feature::FormName);
    // For a name of nothing but spaces the search answers npos, and npos + 1 wraps to 0, so the
    // whole name is erased. The next line then works on an empty string and leaves it empty.
    name.erase(name.find_last_not_of(Spaces()) + 1);
    name.erase(0, name.find_first_not_of(Spaces()));
    return name;
}

// The default name only fills the field until the user types one, so no form can be saved under
// it. The comparison is exact, case included.
bool CCustomFormsHandler::IsValidName(const std::wstring& name) const {
    return !name.empty() && name != defaultName_;
}

OptionId CCustomFormsHandler::FindPaper(const std::wstring& name) const {
    OptionId option = 0;
    services_->FindOptionByText(Feature::PaperSize, name.c_str(), option);
    // The entry that opens this editor is an option of PaperSize too, but not a paper. Typing its
    // text counts as an unknown name.
    return OpensEditor(Feature::PaperSize, option) ? 0 : option;
}

EngineStatus CCustomFormsHandler::TellPaperSize(Notification code, void* data, void* reply) {
    return services_->SendFeatureNotification(Feature::FormEditor, Feature::PaperSize, code, data, reply);
}

EngineStatus CCustomFormsHandler::Detach() {
    // Limits last for one attachment. Initialize asks for them again, and RangeOf uses the
    // defaults if that fails.
    limits_.reset();
    return kSuccess;
}

EngineStatus CCustomFormsHandler::Initialize() {
    if (!services_)
        return kSuccess;
    if (CustomSizeLimits limits; TellPaperSize(Notification::GetCustomSizeLimits, &limits) == kSuccess)
        limits_ = limits;
    // Forgetting the old unit makes the conversion factor 1, so RefreshUnits takes the text in the
    // fields to be in the current unit already. The limits have to be fetched before this, as the
    // ranges and the clamping depend on them.
    shownUnit_.reset();
    RefreshUnits();
    wchar_t name[kOptionTextSize] = {};
    LoadDisplayString(kDefaultNameText, name);
    if (name[0])
        defaultName_ = name;
    return kSuccess;
}

EngineStatus CCustomFormsHandler::OnNotify(FeatureId, Notification code, void*, void*) {
    if (services_ && code == Notification::RefreshUnits)
        RefreshUnits();
    return kSuccess;
}

EngineStatus CCustomFormsHandler::OnControlCommand(FeatureId control) {
    if (!services_)
        return kSuccess;
    // FormIsBorderless has no case because SaveCustomForm reads it when it is needed. Controls
    // without a case are ignored, and the answer is still success.
    switch (control) {
    case Feature::FormName:
    case Feature::FormWidth:
    case Feature::FormHeight: UpdateButtons(control); break;
    case Feature::SaveForm: SaveCustomForm(); break;
    case Feature::FormUnit: RefreshUnits(); break;
    case Feature::DeleteForm: ConfirmDelete(); break;
    case Feature::ResetForm: ResetEditor(); break;
    case Feature::SelectForm: SelectNamedForm(); break;
    }
    return kSuccess;
}

EngineStatus CCustomFormsHandler::OnControlFocus(FeatureId control) {
    if (!services_ || (control != Feature::FormWidth && control != Feature::FormHeight))
        return kSuccess;
    // Rewrites the field as a number within the limits. Text that is no number parses as 0 and is
    // then raised to the lowest value if that is greater.
    if (const auto unit = MicrometresPerUnit())
        SetField(control, ParseDecimal(Text(control)), *unit);
    return kSuccess;
}

EngineStatus CCustomFormsHandler::Commit(FeatureId, const char*, const char*, const char*) {
    OptionId paper = 0;
    const EngineStatus status = services_ ? services_->GetCurrentOption(Feature::PaperSize, paper) : kFailure;
    // Only the entry for a custom paper opens the editor with fresh fields; for other papers the
    // fields keep their text.
    if (paper == Option::CustomPaper)
        LoadCurrentPaperSize();
    return status;
}

std::optional<double> CCustomFormsHandler::MicrometresPerUnit() const {
    switch (services_->CurrentOptionOr(Feature::FormUnit, 0)) {
    case kInches: return kMicrometresPerInch;
    case kMillimetres: return kMicrometresPerMillimetre;
    default: return std::nullopt;
    }
}

CCustomFormsHandler::Range CCustomFormsHandler::RangeOf(FeatureId field, double unit) const {
    const CustomSizeLimits limits = limits_.value_or(kDefaultLimits);
    // Database units to micrometres, then micrometres to the chosen unit. In inches the two inch
    // factors cancel out, leaving 1 / kDatabaseUnitsPerInch.
    const double scale = kMicrometresPerInch / kDatabaseUnitsPerInch / unit;
    return field == Feature::FormWidth ? Range{limits.minWidth * scale, limits.maxWidth * scale}
                                       : Range{limits.minHeight * scale, limits.maxHeight * scale};
}

// Answers the value as the limits left it.
double CCustomFormsHandler::SetField(FeatureId field, double value, double unit) {
    const auto [lowest, highest] = RangeOf(field, unit);
    // Written so that a NaN, for which the comparison is false, ends at the lowest value too. The
    // result is not rounded, though the text in the field has two decimals.
    value = value >= lowest ? std::min(value, highest) : lowest;
    SetText(field, FieldNumber(value));
    return value;
}

void CCustomFormsHandler::RefreshUnits() {
    const auto unit = MicrometresPerUnit();
    if (!unit)
        return;
    // The old unit over the new one, while the new one is remembered. From inches to millimetres
    // that is 25400 / 1000 = 25.4, so 8.50 becomes 215.90. If the unit has not changed the factor
    // is 1, and the fields are merely clamped again. When the unit is unknown the early return
    // keeps shownUnit_, so a later call still converts from the right one.
    const double factor = std::exchange(shownUnit_, unit).value_or(*unit) / *unit;
    for (const auto& [field, label] : {std::pair(Feature::FormWidth, Feature::FormWidthRange),
                                       std::pair(Feature::FormHeight, Feature::FormHeightRange)}) {
        const auto [lowest, highest] = RangeOf(field, *unit);
        SetText(label, L"(" + FieldNumber(lowest) + L" - " + FieldNumber(highest) + L")");
        SetField(field, ParseDecimal(Text(field)) * factor, *unit);
    }
}

// False also when the unit, the paper's id or its exact size cannot be had, which UpdateButtons
// treats like a size that differs.
bool CCustomFormsHandler::ShowsSizeOf(OptionId paper) {
    const auto unit = MicrometresPerUnit();
    PaperId id = 0;
    PaperDimensions size;
    if (!unit || services_->GetOptionValue(Feature::PaperSize, paper, id) != kSuccess ||
        services_->SendFeatureNotification(Feature::PaperSizeText, Feature::PaperSize, Notification::GetExactPaperSize,
                                           &id, &size) != kSuccess)
        return false;
    const auto shows = [&](FeatureId field, LONG micrometres) {
        // Both sides are compared as the text a field would show, since a stored size may be finer
        // than two decimals. A form of 206324 micrometres is 8.12299 inches and matches a field
        // that says 8.12.
        return FieldNumber(ParseDecimal(Text(field))) == FieldNumber(micrometres / *unit);
    };
    return shows(Feature::FormWidth, size.width) && shows(Feature::FormHeight, size.height);
}

// A name that is free, or whose paper has another size, can be saved. A name whose paper has the
// size shown can be deleted or selected instead, so Delete is offered only where Save is removed.
void CCustomFormsHandler::UpdateButtons(FeatureId changed) {
    using enum WidgetState;
    const auto set = [&](WidgetState save, WidgetState remove, WidgetState select) {
        SetButton(Feature::SaveForm, save);
        SetButton(Feature::DeleteForm, remove);
        SetButton(Feature::SelectForm, select);
    };
    const std::wstring name = TrimmedName();
    if (!IsValidName(name))
        return set(Disabled, Removed, Disabled);
    const OptionId paper = FindPaper(name);
    if (paper == 0 || !ShowsSizeOf(paper))
        return set(Enabled, Removed, Disabled);
    // A database paper found by its name is already there in this size, so there is nothing to
    // save, and it is not the user's to delete.
    if (changed == Feature::FormName && paper <= kLastDatabasePaper)
        return set(Disabled, Removed, Disabled);
    set(Removed, Enabled, Enabled);
}

void CCustomFormsHandler::SaveCustomForm() {
    const auto unit = MicrometresPerUnit();
    const bool isBorderless = services_->CurrentOptionOr(Feature::FormIsBorderless, kBordered) == kBorderless;
    UserForm form{.name = TrimmedName(), .kind = isBorderless ? FormKind::Borderless : FormKind::Bordered};
    if (!unit || !IsValidName(form.name))
        return;
    const auto measure = [&](FeatureId field) {
        // Clamps the field, shows the result and answers it in micrometres: 8.5 inches give
        // 215900. What is saved therefore lies within the limits even if the field never lost the
        // focus.
        return std::lround(SetField(field, ParseDecimal(Text(field)), *unit) * *unit);
    };
    form.size = {measure(Feature::FormWidth), measure(Feature::FormHeight)};

    // An id tells its form's kind, so a form that changes its kind cannot keep it.
    const PaperId replaced = FindPaper(form.name);
    // The option id that FindPaper answers serves as the form's id. Keeping it lets a form be
    // saved again with a new size under the same id.
    if (IsFormId(replaced, form.kind))
        form.id = replaced;
    else if (TellPaperSize(Notification::AllocatePaperId, &form, &form.id) != kSuccess)
        return;
    // The id has to be known by now because it is part of the record. If the write fails, nothing
    // has been announced and the list of papers stays as it was.
    if (!CFormStore(*services_).Save(form))
        return;
    // A form that went from bordered to borderless, or back, now has a new id, so the option with
    // the old one has to go. Database papers lie at or below the base and are not removed.
    if (replaced > kBorderedFormBase && replaced != form.id)
        ForgetForm(replaced);
    TellPaperSize(Notification::FormAdded, &form);
    SetButton(Feature::SaveForm, WidgetState::Disabled);
    SetButton(Feature::SelectForm, WidgetState::Enabled);
}

void CCustomFormsHandler::ConfirmDelete() {
    wchar_t question[kOptionTextSize] = {};
    wchar_t caption[kOptionTextSize] = {};
    LoadDisplayString(kDeleteQuestion, question);
    LoadDisplayString(kDeleteCaption, caption);
    // Right-to-left languages need the reading order flag, or the message box lays out their text
    // from left to right.
    const UINT style = MB_OKCANCEL | MB_ICONEXCLAMATION | (IsRightToLeft(GetUiLanguage()) ? MB_RTLREADING : 0);
    if (MessageBoxW(GetForegroundWindow(), question, caption, style) == IDOK)
        DeleteCustomForm();
}

void CCustomFormsHandler::DeleteCustomForm() {
    const std::wstring name = TrimmedName();
    // The id is looked up first, because ForgetForm has the option removed and the name would then
    // no longer lead to it.
    const PaperId id = FindPaper(name);
    // Fails when the store holds no value of that name, and then nobody is told of a removal.
    if (!CFormStore(*services_).Delete(name))
        return;
    if (id > kBorderedFormBase)
        ForgetForm(id);
    SetButton(Feature::DeleteForm, WidgetState::Disabled);
}

// Tells both the paper list and the shortcuts, which may refer to the paper. The store is left
// alone, as its value is either deleted or overwritten by then.
void CCustomFormsHandler::ForgetForm(PaperId id) {
    TellPaperSize(Notification::FormRemoved, &id);
    services_->SendFeatureNotification(Feature::FormEditor, Feature::Shortcuts, Notification::PaperOptionRemoved, &id);
}

void CCustomFormsHandler::SelectNamedForm() {
    if (OptionId paper = FindPaper(TrimmedName()))
        TellPaperSize(Notification::SelectPaper, &paper);
    else
        TellPaperSize(Notification::RestorePreviousPaper);
}

void CCustomFormsHandler::ResetEditor() {
    // Option 2 of each field holds its initial text; copying it into option 1 leaves the initial
    // text intact for the next reset.
    for (const FeatureId field : {Feature::FormWidth, Feature::FormHeight, Feature::FormName})
        SetText(field, OptionTextOf(*services_, field, kDefaultText));
    TellPaperSize(Notification::RestorePreviousPaper);
}

// The dialog starts from the paper that was chosen before it.
void CCustomFormsHandler::LoadCurrentPaperSize() {
    OptionId paper = 0;
    if (services_->GetPreviousOption(Feature::PaperSize, paper) != kSuccess)
        services_->GetDefaultOption(Feature::PaperSize, paper);
    PaperId id = 0;
    services_->GetOptionValue(Feature::PaperSize, paper, id);
    // Brings shownUnit_ in line with the chosen unit before the fields are filled. Otherwise the
    // next RefreshUnits would convert the new text from a unit it was not written in.
    RefreshUnits();
    // Ids above this base are the user's own forms, whose exact size and kind are in the store.
    // For other papers the size is asked of the PaperSize feature.
    if (id > kBorderedFormBase) {
        const std::wstring name = OptionTextOf(*services_, Feature::PaperSize, paper);
        ShowText(Feature::FormName, name);
        ShowStoredForm(name);
    } else {
        services_->SetCurrentOption(classId_, Feature::FormIsBorderless, kBordered);
        ShowText(Feature::FormName, OptionTextOf(*services_, Feature::FormName, kDefaultText));
        ShowOptionSize(id);
    }
    // Comes last, since the buttons depend on the name and the size now shown.
    UpdateButtons(Feature::FormName);
}

void CCustomFormsHandler::ShowStoredForm(const std::wstring& name) {
    // value_or answers a map by value, which the loop keeps alive after the temporary store is
    // gone. If the store cannot be read or no name matches, the fields stay as they are.
    for (const auto& [id, form] : CFormStore(*services_).Load().value_or(UserFormMap{})) {
        if (!EqualsNoCase(form.name, name))
            continue;
        ShowFormSize(form.size);
        services_->SetCurrentOption(classId_, Feature::FormIsBorderless,
                                    form.kind == FormKind::Borderless ? kBorderless : kBordered);
    }
}

void CCustomFormsHandler::ShowOptionSize(PaperId id) {
    PaperDimensions tenths;
    TellPaperSize(Notification::GetPaperSize, &id, &tenths);
    // A paper without a usable size is shown with the size of the default paper, taken from its
    // option record.
    if (tenths.width == 0 || tenths.height == 0) {
        OptionId paper = 0;
        OptionInfo record{};
        services_->GetDefaultOption(Feature::PaperSize, paper);
        services_->GetOptionInfo(Feature::PaperSize, paper, record);
        TellPaperSize(Notification::GetOptionSize, &tenths, &record);
    }
    ShowFormSize({tenths.width * kMicrometresPerTenth, tenths.height * kMicrometresPerTenth});
}

// Shows the size without clamping it, so a paper outside the limits first appears with its real
// measures.
void CCustomFormsHandler::ShowFormSize(const PaperDimensions& micrometres) {
    if (const auto unit = MicrometresPerUnit()) {
        ShowText(Feature::FormWidth, FieldNumber(micrometres.width / *unit));
        ShowText(Feature::FormHeight, FieldNumber(micrometres.height / *unit));
    }
}
