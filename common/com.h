#pragma once

#include <windows.h>

#include <wrl/client.h>

#include "common/owners.h"

using Microsoft::WRL::ComPtr;

// Enters an apartment for the scope. A thread that is already in another kind stays in it.
class ScopedCom : Pinned {
public:
    explicit ScopedCom(DWORD model = COINIT_APARTMENTTHREADED) : result_(CoInitializeEx(nullptr, model)) {}
    ~ScopedCom() {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }

    bool IsUsable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

class UniqueVariant : public VARIANT, Pinned {
public:
    UniqueVariant() { VariantInit(this); }
    explicit UniqueVariant(const wchar_t* text) : UniqueVariant() {
        bstrVal = SysAllocString(text);
        if (text && !bstrVal)
            throw std::bad_alloc();
        vt = VT_BSTR;
    }
    ~UniqueVariant() { VariantClear(this); }
};
