#pragma once

#include "uiplugin/engine/handler_services.h"

// The services of the constraint rules, which may also call handlers and reach the store itself.
class CConstraintServices : public CEngineServices {
public:
    using CEngineServices::CEngineServices;

    EngineStatus CallHandlerCommit(FeatureId feature, const char* data1, const char* data2, const char* data3) override;
    EngineStatus ShowMessage(DWORD messageId, const wchar_t* containerName) override;

    virtual EngineStatus Reserved66(UINT_PTR) { return kSuccess; }
    virtual EngineStatus Reserved67(UINT_PTR, UINT_PTR, UINT_PTR) { return kSuccess; }
    virtual EngineStatus Reserved68(UINT_PTR, UINT_PTR, UINT_PTR) { return kSuccess; }
    virtual EngineStatus Reserved69(UINT_PTR, UINT_PTR, UINT_PTR) { return kSuccess; }
    virtual EngineStatus Reserved70(UINT_PTR, UINT_PTR) { return kSuccess; }
    virtual EngineStatus Reserved71(UINT_PTR, UINT_PTR) { return kSuccess; }
    virtual EngineStatus Reserved72(UINT_PTR, UINT_PTR, UINT_PTR) { return kSuccess; }
    virtual EngineStatus GetFeatureStore(CFeatureStore*& store);
    virtual EngineStatus ShowMessageBox(DWORD captionId, DWORD textId);
    virtual EngineStatus Reserved75() { return kSuccess; }
    virtual EngineStatus Reserved76(UINT_PTR) { return kFailure; }
    // Asks QueryOptionText of the feature's handler.
    virtual EngineStatus CallHandlerQuery(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                          LONG& result);
    // False while a conflict is rolled back.
    virtual bool GetActionsEnabled();
};
