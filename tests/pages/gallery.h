#pragma once

#include "common/contracts/layout_source.h"
#include "common/contracts/presentation.h"
#include "common/string_dll.h"
#include "standin/user/user.h"
#include "tests/pages/gallery_ids.h"
#include "tests/store/plain_features.h"

using standin::Window;
using Texts = std::vector<std::wstring>;

// Writes down what it is asked, as "changed 4190".
class RecordingHost : public IPresentationHost {
public:
    EngineStatus CanCommitControl(DWORD feature, DWORD) override { return Note(L"commit", feature); }
    EngineStatus OnFeatureChanged(DWORD feature, BOOL) override;
    EngineStatus ResolveConstraintConflicts(DWORD feature, BOOL*, BOOL, BOOL) override {
        return Note(L"resolve", feature);
    }
    EngineStatus OnControlFocus(DWORD feature) override { return Note(L"focus", feature); }
    EngineStatus Apply() override { return Note(L"apply", 0); }
    EngineStatus OnControlAction(DWORD feature) override { return Note(L"action", feature); }
    EngineStatus OnControlCommand(DWORD feature) override { return Note(L"command", feature); }
    EngineStatus GetHelpFilePath(const wchar_t** path) override;
    // A feature's topic is its id.
    EngineStatus GetFeatureHelpId(DWORD feature, DWORD* helpId) override;
    EngineStatus DrawControl(DWORD feature, HWND, HMODULE) override { return Note(L"draw", feature); }
    HMODULE GetResourceModule() override { return pictures.get(); }
    CPrinterAccess* GetPrinterAccess() override { return nullptr; }
    EngineStatus QueueFeatureMessage(DWORD feature, LONG, DWORD, DWORD) override { return Note(L"queue", feature); }
    EngineStatus CommitSnapshot() override { return Note(L"snapshot", 0); }

    bool Heard(const std::wstring& call) const { return std::ranges::count(calls, call) > 0; }

    Texts calls;
    // Stands for handlers and rules.
    std::function<void(FeatureId)> onChange;
    UniqueModule pictures;

private:
    EngineStatus Note(const wchar_t* call, DWORD feature);
};

// The presentation module on its own: the gallery dialog over a store that the test fills.
class Gallery : Pinned {
public:
    Gallery();
    ~Gallery() { Free(); }

    // A feature whose options 1, 2, ... have these texts.
    void AddFeature(FeatureId feature, const Texts& options);
    // A feature that takes any number.
    void AddNumber(FeatureId feature, OptionId value);
    // `columns` sets further columns of the row, as in "MinValue = 1, MaxValue = 10".
    void AddWidget(DWORD control, DWORD type, FeatureId feature, const std::string& columns = "LevelID = 0");
    // OK and Cancel.
    void AddEndButtons();
    // Takes the rows out again, for another showing.
    void ClearWidgets();

    EngineStatus Show(DWORD frameType = FrameType_ModalDialog);
    void Work(const std::function<void(Window)>& script, DWORD frameType = FrameType_ModalDialog);
    void Free();

    OptionId Current(FeatureId feature) { return store.CurrentOptionOr(feature, -999); }

    static constexpr FeatureId kAccept = 6102;
    static constexpr FeatureId kDismiss = 6103;

    CFeatureStore store;
    RecordingHost host;
    FeatureMessage message{.WindowID = IDD_GALLERY};
    PresentationRequest request{.CallerData = &message, .ContainerName = L"Gallery"};

private:
    ScratchFolder folder_;
    UniqueModule module_;
    CStringDll strings_;
    std::string widgets_;
    std::unique_ptr<IDataSource> layout_;
    IOrvoPresentationIntf* instance_ = nullptr;
};
