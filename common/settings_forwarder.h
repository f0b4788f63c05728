#pragma once

// What the settings clients of the plug-in and of the print processor share.

#include "common/contracts/settings.h"

enum class SettingsLibrary { None, Plugin, Helper };

// The library that serves a component.
SettingsLibrary FindSettingsLibrary(const GUID* id);
// Calls the export of a loaded library. Fails, and writes nothing, without library or export.
BYTE CreateSettingsObjectIn(HMODULE library, const GUID* id, void** component);

// Init, Load or Attach, and UpdateAll. False for a missing module or block too.
bool LoadSettingsBlock(IDevmodeSettingsReader* reader, ISettingsAccess& settings, const PrivateDevmode* block);
bool SaveSettingsBlock(IDevmodeSettingsWriter* writer, ISettingsAccess& settings, PrivateDevmode* block);

// Passes every typed operation on to a broker, which checks the arguments. A client adds Destroy and Init.
class CSettingsForwarder : public ISettingsAccess {
public:
    BYTE UpdateProviders() override { return broker_ && broker_->UpdateProviders(); }
    BYTE UpdateListeners() override { return broker_ && broker_->UpdateListeners(); }

    BYTE GetBool(LONG index, BYTE* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetBool(index, value, force, resolve);
    }
    BYTE GetByte(LONG index, BYTE* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetByte(index, value, force, resolve);
    }
    BYTE GetWord(LONG index, WORD* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetWord(index, value, force, resolve);
    }
    BYTE GetDword(LONG index, DWORD* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetDword(index, value, force, resolve);
    }
    BYTE GetFloat(LONG index, float* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetFloat(index, value, force, resolve);
    }
    BYTE GetDouble(LONG index, double* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetDouble(index, value, force, resolve);
    }
    BYTE GetEnum(LONG index, DWORD* value, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetEnum(index, value, force, resolve);
    }
    BYTE GetString(LONG index, CWideString** copy, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetString(index, copy, force, resolve);
    }
    BYTE GetBinary(LONG index, BYTE** copy, DWORD* length, BYTE force, BYTE resolve) override {
        return broker_ && broker_->GetBinary(index, copy, length, force, resolve);
    }

    BYTE SetBool(LONG index, BYTE value, BYTE notify) override {
        return broker_ && broker_->SetBool(index, value, notify);
    }
    BYTE SetByte(LONG index, BYTE value, BYTE notify) override {
        return broker_ && broker_->SetByte(index, value, notify);
    }
    BYTE SetWord(LONG index, WORD value, BYTE notify) override {
        return broker_ && broker_->SetWord(index, value, notify);
    }
    BYTE SetDword(LONG index, DWORD value, BYTE notify) override {
        return broker_ && broker_->SetDword(index, value, notify);
    }
    BYTE SetFloat(LONG index, float value, BYTE notify) override {
        return broker_ && broker_->SetFloat(index, value, notify);
    }
    BYTE SetDouble(LONG index, double value, BYTE notify) override {
        return broker_ && broker_->SetDouble(index, value, notify);
    }
    BYTE SetEnum(LONG index, const DWORD* value, BYTE notify) override {
        return broker_ && broker_->SetEnum(index, value, notify);
    }
    BYTE SetString(LONG index, const CWideString* value, BYTE notify) override {
        return broker_ && broker_->SetString(index, value, notify);
    }
    BYTE SetBinary(LONG index, const BYTE* data, DWORD length, BYTE notify) override {
        return broker_ && broker_->SetBinary(index, data, length, notify);
    }

    void ReleaseString(CWideString* copy) override {
        if (broker_)
            broker_->ReleaseString(copy);
    }
    void ReleaseBinary(BYTE* copy) override {
        if (broker_)
            broker_->ReleaseBinary(copy);
    }

    BYTE HasBool(LONG index) override { return broker_ && broker_->HasBool(index); }
    BYTE HasByte(LONG index) override { return broker_ && broker_->HasByte(index); }
    BYTE HasWord(LONG index) override { return broker_ && broker_->HasWord(index); }
    BYTE HasDword(LONG index) override { return broker_ && broker_->HasDword(index); }
    BYTE HasFloat(LONG index) override { return broker_ && broker_->HasFloat(index); }
    BYTE HasDouble(LONG index) override { return broker_ && broker_->HasDouble(index); }
    BYTE HasEnum(LONG index) override { return broker_ && broker_->HasEnum(index); }
    BYTE HasString(LONG index) override { return broker_ && broker_->HasString(index); }
    BYTE HasBinary(LONG index) override { return broker_ && broker_->HasBinary(index); }

    ISettingsStore* GetStore() override { return broker_ ? broker_->GetStore() : nullptr; }
    BYTE IsKeyProvided(SettingsKeyType type, LONG index) override {
        return broker_ && broker_->IsKeyProvided(type, index);
    }

protected:
    SettingsPtr<ISettingsAccess> broker_;
};
