#include "presentation/frame.h"

#include "presentation/dialog_frames.h"
#include "presentation/sheet_frames.h"

std::unique_ptr<COrvoFrame> CreateFrame(DWORD frameType, void* callerData, HMODULE resources) {
    switch (frameType) {
    case FrameType_CPSUIPages: return std::make_unique<COrvoCPSUIFrame>(callerData, resources);
    case FrameType_ModalDialog: return std::make_unique<COrvoModalDialogFrame>(callerData, resources);
    case FrameType_ModelessDialog: return std::make_unique<COrvoModelessDialogFrame>(callerData, resources);
    case FrameType_MessagePopup: return std::make_unique<COrvoMessagePopupFrame>(callerData, resources);
    case FrameType_MessageBox: return std::make_unique<COrvoMessageBox>(callerData, resources);
    case FrameType_CPSUITreeView: return std::make_unique<COrvoCPSUITreeViewFrame>(callerData, resources);
    default: return nullptr;
    }
}
