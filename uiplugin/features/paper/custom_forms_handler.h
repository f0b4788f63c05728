#pragma once

#include <optional>

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/paper/paper_notifications.h"

namespace Feature {
inline constexpr FeatureId FormName = 6012;
inline constexpr FeatureId SaveForm = 6013;
inline constexpr FeatureId FormIsBorderless = 6014;
inline constexpr FeatureId FormWidthRange = 6015;
inline constexpr FeatureId FormHeightRange = 6016;
inline constexpr FeatureId FormWidth = 6017;
inline constexpr FeatureId FormHeight = 6018;
inline constexpr FeatureId FormUnit = 6019;
inline constexpr FeatureId DeleteForm = 6020;
inline constexpr FeatureId ResetForm = 6021;
inline constexpr FeatureId SelectForm = 6022;
inline constexpr FeatureId FormEditor = 6023;
}  // namespace Feature

// The dialog in which the user saves, deletes and selects paper sizes of their own.
class CCustomFormsHandler final : public CFeatureHandler {
public:
    EngineStatus Detach() override;
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId, Notification code, void*, void*) override;
    EngineStatus OnControlCommand(FeatureId control) override;
    EngineStatus OnControlFocus(FeatureId control) override;
    // The rules call it just before the dialog opens.
    EngineStatus Commit(FeatureId, const char*, const char*, const char*) override;

private:
    struct Range {
        double lowest;
        double highest;
    };

    std::wstring Text(FeatureId control) const;
    void SetText(FeatureId control, std::wstring_view text);
    void ShowText(FeatureId control, std::wstring_view text);
    void SetButton(FeatureId button, WidgetState state);
    std::wstring TrimmedName() const;
    bool IsValidName(const std::wstring& name) const;
    // 0 when no paper has the name.
    OptionId FindPaper(const std::wstring& name) const;
    EngineStatus TellPaperSize(Notification code, void* data = nullptr, void* reply = nullptr);

    // Of the chosen unit; nothing when that is neither inches nor millimetres.
    std::optional<double> MicrometresPerUnit() const;
    Range RangeOf(FeatureId field, double unit) const;
    double SetField(FeatureId field, double value, double unit);
    void RefreshUnits();

    bool ShowsSizeOf(OptionId paper);
    void UpdateButtons(FeatureId changed);
    void SaveCustomForm();
    void ConfirmDelete();
    void DeleteCustomForm();
    void ForgetForm(PaperId id);
    void SelectNamedForm();
    void ResetEditor();

    void LoadCurrentPaperSize();
    void ShowStoredForm(const std::wstring& name);
    void ShowOptionSize(PaperId id);
    void ShowFormSize(const PaperDimensions& micrometres);

    std::wstring defaultName_ = L"Custom";
    std::optional<CustomSizeLimits> limits_;
    // The unit that the two fields are written in, in micrometres.
    std::optional<double> shownUnit_;
};
