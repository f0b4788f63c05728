#pragma once

#include "common/settings_forwarder.h"
#include "common/spooler.h"

class IFeatureStore;
struct IProductDataProvider;

// The plug-in's way to the settings: it moves values between the feature store, the settings keys and
// the private DEVMODE block. Results are 1 and 0, and nothing throws.
class CSettingsClient final : public CSettingsForwarder {
public:
    // For ImportFeatureValues.
    static constexpr BYTE kCurrentOptions = 0;
    static constexpr BYTE kDefaultOptions = 1;
    // For ExportFeatureValues: with the option states and conflicts that a change brings, or the bare values.
    static constexpr DWORD kSetOptions = 0;
    static constexpr DWORD kSetOptionsDirectly = 1;

    CSettingsClient();
    ~CSettingsClient();

    void* Destroy(DWORD flags) override { return DestroyObject(this, flags); }
    BYTE Init(ISettingsAccess* access, const SettingsModuleList* providers,
              const SettingsModuleList* listeners) override;

    // Needs the settings helper library. The printer stays the caller's, and open while the client is used.
    virtual BYTE Initialize(HANDLE printer);
    // The same for a printer whose identity the caller has read already, and knows to be unchanged.
    BYTE InitializeIdentified(const PrinterIdentity& printer);
    // Features to keys, and with them the product's data for those options.
    virtual BYTE ImportFeatureValues(IFeatureStore* features, BYTE useDefaults);
    // Keys to features.
    virtual BYTE ExportFeatureValues(IFeatureStore* features, DWORD mode);
    virtual BYTE LoadFromDevmode(const PrivateDevmode* block);
    virtual BYTE SaveToDevmode(PrivateDevmode* block);
    // Whether somebody changed the public fields since the keys were written.
    virtual BYTE IsPublicDevmodeChanged(const DEVMODEW* devmode);
    // Both release the components, so that Initialize can run again.
    virtual void ClearMembers();
    virtual void Shutdown();

private:
    BYTE InitializeWith(HANDLE printer, const PrinterIdentity* known);

    HANDLE printer_ = nullptr;
    // Of the printer that the product data was opened for, and the reader's blocks were unpacked for.
    PrinterIdentity productDataPrinter_;
    SettingsPtr<IProductDataProvider> productData_;
    SettingsPtr<IDevmodeSettingsReader> devmodeReader_;
    SettingsPtr<IDevmodeSettingsWriter> devmodeWriter_;
};
