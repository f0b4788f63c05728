/*
 * Runs the presentation module's dialog against a scripted store and a host that logs its calls.
 * Features go into the store at once, while widgets are collected as SQL that Show writes into a
 * scratch layout database before it creates a fresh instance. Widgets must therefore be added
 * before Show or Work, and they return in later showings until ClearWidgets.
 */
#include "tests/pages/gallery.h"

#include "common/module.h"
#include "uiplugin/engine/ui_layout_source.h"

namespace {

std::wstring BuiltFile(const wchar_t* name) {
    return standin::BuiltDriverFolder() / name;
}

}  // namespace

// Feature 4190 with "changed" becomes "changed 4190", the exact text that tests compare. Success
// is returned for whatever is noted, so this host vetoes nothing.
EngineStatus RecordingHost::Note(const wchar_t* call, DWORD feature) {
    calls.push_back(Format(L"%s %u", call, feature));
    return kSuccess;
}

EngineStatus RecordingHost::OnFeatureChanged(DWORD feature, BOOL) {
    // Runs before the note, so calls that the handler sets off are logged ahead of "changed".
    if (onChange)
        onChange(feature);
    return Note(L"changed", feature);
}

EngineStatus RecordingHost::GetHelpFilePath(const wchar_t** path) {
    *path = L"C:\\orvo.chm";
    return kSuccess;
}

EngineStatus RecordingHost::GetFeatureHelpId(DWORD feature, DWORD* helpId) {
    *helpId = feature;
    return kSuccess;
}

Gallery::Gallery()
    : module_(LoadLibraryW(BuiltFile(L"orvoview.dll").c_str())), strings_(BuiltFile(L"orvostrings.dll").c_str()) {
    standin::Require(static_cast<bool>(module_), "loading the presentation module");
    host.pictures.reset(LoadLibraryW(BuiltFile(L"orvores.dll").c_str()));
    request.ResourceModule = ThisModule();
    CopyText(request.LayoutPath, (folder_ / "layout.db").wstring());
    // The SQL below and in Show edits this copy and leaves the built layout as it is.
    standin::WriteWholeFile(request.LayoutPath, standin::ReadWholeFile(BuiltFile(L"layout.db")));
    RunSql(request.LayoutPath,
           "DELETE FROM UI_WINDOWS_INFO; INSERT INTO UI_CONTAINERS_INFO VALUES ('Gallery', 1, 2);"
           "INSERT INTO UI_WINDOWS_INFO (WindowID, RTLWindowID, ContainerID, WindowStringID, WindowName) "
           "VALUES (900, 901, 1, 0, 'Gallery')");
}

// Ids count from 1 and an empty text uses one up: {L"", L"Plain"} makes Plain option 2.
void Gallery::AddFeature(FeatureId feature, const Texts& options) {
    AddPlainFeature(store, feature, {});
    OptionId id = 0;
    for (const std::wstring& text : options) {
        OptionInfo option = PlainOption(++id);
        CopyText(option.DisplayText, text);
        store.AddOption(feature, id, option);
    }
}

void Gallery::AddNumber(FeatureId feature, OptionId value) {
    AddPlainFeature(store, feature, {});
    FeatureEntry* entry = nullptr;
    store.GetFeatureEntry(feature, entry);
    // No option exists for the number; it goes straight into Current, marked as user input.
    entry->ui->IsFeatureUserInput = TRUE;
    entry->info.Current = value;
}

void Gallery::AddWidget(DWORD control, DWORD type, FeatureId feature, const std::string& columns) {
    widgets_ +=
        Narrow(Format(L"INSERT INTO UI_WIDGETS_INFO (WindowID, RTLWindowID, ControlID, CtrlType, FeatureID) "
                      L"VALUES (900, 901, %u, %u, %u);",
                      control, type, feature));
    // last_insert_rowid() means the row inserted just above, so the two statements must stay
    // adjacent.
    widgets_ += "UPDATE UI_WIDGETS_INFO SET " + columns + " WHERE rowid = last_insert_rowid();";
}

void Gallery::AddEndButtons() {
    AddFeature(kAccept, {L""});
    AddFeature(kDismiss, {L""});
    AddWidget(IDC_ACCEPT, CtrlType_Button, kAccept, "EndControl = 1, CtrlStringID = 20001");
    AddWidget(IDC_DISMISS, CtrlType_Button, kDismiss, "EndControl = 2, CtrlStringID = 20002");
}

void Gallery::ClearWidgets() {
    widgets_.clear();
}

EngineStatus Gallery::Show(DWORD frameType) {
    // The previous instance goes before its layout source is replaced below.
    Free();
    RunSql(request.LayoutPath, "BEGIN; DELETE FROM UI_WIDGETS_INFO;" + widgets_ +
                                   "UPDATE UI_CONTAINERS_INFO SET FrameType = " + std::to_string(frameType) + "; END");
    // Both tables change together, so that the window still finds its container.
    if (frameType == FrameType_CPSUITreeView)
        RunSql(request.LayoutPath,
               "UPDATE UI_CONTAINERS_INFO SET ContainerID = 11; UPDATE UI_WINDOWS_INFO SET ContainerID = 11");
    layout_ = std::make_unique<CUiLayoutSource>();
    instance_ = FindExport<CreatePresentationFunction>(module_.get(), "CreateInstance")(1);
    return instance_->Show(&host, &store, layout_.get(), &request, &strings_, PresentationMode::Dialog);
}

void Gallery::Work(const std::function<void(Window)>& script, DWORD frameType) {
    standin::WhileOpen([&] { CHECK(Show(frameType) == kSuccess); }, script);
}

// Passes null if nothing was shown or Free already ran.
void Gallery::Free() {
    FindExport<FreePresentationFunction>(module_.get(), "FreeInstance")(std::exchange(instance_, nullptr));
}
