#pragma once

// The interfaces of the settings components. Render modules call them by slot, so the order of the
// operations is fixed. Results are 1 and 0, an option counts as set only when it is 1, and nothing
// throws. settings_values.h is the convenient way to read and write keys.

#include <windows.h>

#include <memory>

#include "common/contracts/settings_key.h"
#include "common/deleting_destructor.h"

class CWideString;
struct JobSettingsBlock;
struct PageGeometryInfo;
struct PreviewOptionsBlock;
struct PrivateDevmode;
struct SubsetSourceRecordA;
struct SubsetSourceRecordB;
struct ISettingsModule;

inline constexpr GUID CLSID_SettingsStore = {
    0x1B90550A, 0x0CF7, 0x4606, {0xB0, 0x7C, 0xD4, 0x80, 0xE4, 0xA7, 0x92, 0xD7}};
inline constexpr GUID CLSID_KeySet = {0x4DBD1749, 0x5337, 0x4153, {0xA8, 0xE3, 0x6A, 0xB4, 0x04, 0x20, 0x65, 0x82}};
inline constexpr GUID CLSID_SettingsBroker = {
    0x794C6A48, 0x47EA, 0x4888, {0xBC, 0xD0, 0x62, 0xAB, 0x8C, 0xB6, 0xB9, 0x0F}};
inline constexpr GUID CLSID_KeySubsetModule = {
    0x4293955C, 0x73C8, 0x4AFB, {0xB3, 0xE8, 0x3F, 0x94, 0x89, 0x2C, 0xBB, 0x94}};
inline constexpr GUID CLSID_DevmodeSettingsReader = {
    0x20D5547A, 0x186B, 0x486D, {0x95, 0x18, 0x1D, 0xB0, 0x79, 0xCF, 0x53, 0xD9}};
inline constexpr GUID CLSID_ProductDataProvider = {
    0xE39B83BA, 0x61BC, 0x4685, {0xAA, 0x4F, 0x55, 0x51, 0x17, 0x45, 0xFD, 0xC6}};
inline constexpr GUID CLSID_HostCompatModule = {
    0xFC24F8D3, 0xA901, 0x4280, {0x92, 0x1D, 0x6F, 0xD2, 0x13, 0x97, 0x1B, 0xDF}};
inline constexpr GUID CLSID_JobParamsModule = {
    0x87E2F240, 0xA264, 0x4A27, {0x80, 0xF2, 0x26, 0x48, 0xD6, 0x16, 0xFF, 0x7F}};
inline constexpr GUID CLSID_PageGeometryModule = {
    0xE23BED56, 0x1040, 0x4AB3, {0xA3, 0xA5, 0xC1, 0x6F, 0x85, 0xD2, 0xD8, 0x5F}};
inline constexpr GUID CLSID_DevmodeSettingsWriter = {
    0x9A6CD89F, 0x74F1, 0x4491, {0x8F, 0xEE, 0x8B, 0x0B, 0xEB, 0xD0, 0xF7, 0xDC}};
inline constexpr GUID CLSID_HelperProviderModule = {
    0xA54A5B57, 0x3B62, 0x4407, {0x93, 0x69, 0x3D, 0x8F, 0x0B, 0x1C, 0xE3, 0x2E}};
inline constexpr GUID CLSID_HelperModuleB = {
    0xF0AC0074, 0x7771, 0x4D23, {0x91, 0x0C, 0xEC, 0x34, 0xDD, 0x3D, 0xA3, 0x83}};

// The export of the plug-in and of the settings helper library.
using CreateSettingsInstanceFunction = BYTE WINAPI(const GUID* id, void** component);
inline constexpr char kCreateSettingsInstanceName[] = "CreateSettingsInstance";

// Slot 0 of every interface is the deleting destructor. It is spelled as an ordinary operation because
// GCC would give a virtual destructor two slots.
struct ISettingsComponent {
    static constexpr DWORD kFreeMemory = 1;

    virtual void* Destroy(DWORD flags) = 0;

protected:
    ~ISettingsComponent() = default;

    // The body of Destroy, in a class that is final or has a virtual destructor.
    template <typename Self>
    static void* DestroyObject(Self* self, DWORD flags) {
        return DestroyAs(self, flags);
    }
};

struct SettingsReleaser {
    template <typename Interface>
    void operator()(Interface* component) const {
        component->Release();
    }
};

// The owner of a component.
template <typename Interface>
using SettingsPtr = std::unique_ptr<Interface, SettingsReleaser>;

// Key i of a type is bit i % 8 of byte i / 8.
struct KeySetMask {
    DWORD count;
    DWORD size;
    const BYTE* bits;
};

struct KeySetMasks {
    KeySetMask ofType[kKeyTypeCount];
};

struct IKeySet : ISettingsComponent {
    virtual BYTE InitFromMasks(const KeySetMasks* masks) = 0;
    virtual BYTE InitFrom(IKeySet* other) = 0;
    virtual BYTE Init() = 0;
    virtual void Release() { Destroy(kFreeMemory); }
    virtual DWORD Reserved1() { return 0; }
    virtual void Reserved2(DWORD) {}

    virtual BYTE TestBool(LONG index) = 0;
    virtual BYTE TestByte(LONG index) = 0;
    virtual BYTE TestWord(LONG index) = 0;
    virtual BYTE TestDword(LONG index) = 0;
    virtual BYTE TestFloat(LONG index) = 0;
    virtual BYTE TestDouble(LONG index) = 0;
    virtual BYTE TestEnum(LONG index) = 0;
    virtual BYTE TestString(LONG index) = 0;
    virtual BYTE TestBinary(LONG index) = 0;

    virtual void MarkBool(LONG index) = 0;
    virtual void MarkByte(LONG index) = 0;
    virtual void MarkWord(LONG index) = 0;
    virtual void MarkDword(LONG index) = 0;
    virtual void MarkFloat(LONG index) = 0;
    virtual void MarkDouble(LONG index) = 0;
    virtual void MarkEnum(LONG index) = 0;
    virtual void MarkString(LONG index) = 0;
    virtual void MarkBinary(LONG index) = 0;

    // The set becomes the result; its own masks may be among the operands.
    virtual BYTE Intersect(const KeySetMasks* a, const KeySetMasks* b) = 0;
    virtual BYTE Union(const KeySetMasks* a, const KeySetMasks* b) = 0;
    // Valid until the set is initialised again.
    virtual const KeySetMasks* GetMasks() = 0;
};

// A growable array as it passes between modules. Only the first two fields are read.
template <typename Element>
struct SettingsArray {
    Element* elements = nullptr;
    LONG count = 0;
    LONG capacity = 0;
    LONG growthStep = 0;
};

struct SettingsBinaryRecord {
    BYTE* data;
    WORD length;
};

using SettingsStringTable = SettingsArray<CWideString*>;
using SettingsBinaryTable = SettingsArray<SettingsBinaryRecord>;
using SettingsModuleList = SettingsArray<ISettingsModule*>;

// A key that was never written cannot be read. Strings and binaries are read as copies, which the
// store owns until they are given back, or until it is initialised again or released.
struct ISettingsStore : ISettingsComponent {
    virtual BYTE InitFrom(ISettingsStore* source) = 0;
    virtual BYTE Init() = 0;
    virtual void Release() { Destroy(kFreeMemory); }
    virtual DWORD Reserved1() { return 0; }
    virtual void Reserved2(DWORD) {}
    virtual BYTE GetLayoutVersion(DWORD* version) = 0;

    virtual BYTE GetBool(LONG index, BYTE* value) = 0;
    virtual BYTE GetByte(LONG index, BYTE* value) = 0;
    virtual BYTE GetWord(LONG index, WORD* value) = 0;
    virtual BYTE GetDword(LONG index, DWORD* value) = 0;
    virtual BYTE GetFloat(LONG index, float* value) = 0;
    virtual BYTE GetDouble(LONG index, double* value) = 0;
    virtual BYTE GetEnum(LONG index, DWORD* value) = 0;
    virtual BYTE GetString(LONG index, CWideString** copy) = 0;
    virtual BYTE GetBinary(LONG index, BYTE** copy, DWORD* length) = 0;

    virtual BYTE SetBool(LONG index, BYTE value) = 0;
    virtual BYTE SetByte(LONG index, BYTE value) = 0;
    virtual BYTE SetWord(LONG index, WORD value) = 0;
    virtual BYTE SetDword(LONG index, DWORD value) = 0;
    virtual BYTE SetFloat(LONG index, float value) = 0;
    virtual BYTE SetDouble(LONG index, double value) = 0;
    virtual BYTE SetEnum(LONG index, const DWORD* value) = 0;
    virtual BYTE SetString(LONG index, const CWideString* value) = 0;
    virtual BYTE SetBinary(LONG index, const BYTE* data, DWORD length) = 0;

    virtual void ReleaseString(CWideString* copy) = 0;
    virtual void ReleaseBinary(BYTE* copy) = 0;

    virtual BYTE HasBool(LONG index) = 0;
    virtual BYTE HasByte(LONG index) = 0;
    virtual BYTE HasWord(LONG index) = 0;
    virtual BYTE HasDword(LONG index) = 0;
    virtual BYTE HasFloat(LONG index) = 0;
    virtual BYTE HasDouble(LONG index) = 0;
    virtual BYTE HasEnum(LONG index) = 0;
    virtual BYTE HasString(LONG index) = 0;
    virtual BYTE HasBinary(LONG index) = 0;

    // The keys that hold a value. The store keeps owning the set.
    virtual IKeySet* GetKeySet() = 0;
    // For strings and binaries `data` is a SettingsStringTable or SettingsBinaryTable, and `bytes` 0.
    virtual BYTE GetTypeArray(SettingsKeyType type, void** data, DWORD* bytes, DWORD* count) = 0;
};

// A store with modules around it. Providers compute a key that has no value, or that is read with
// `force`; listeners hear of a key that is written with `notify`.
struct ISettingsAccess : ISettingsComponent {
    // Takes over each module that it could initialise. The modules read and write through `access`.
    virtual BYTE Init(ISettingsAccess* access, const SettingsModuleList* providers,
                      const SettingsModuleList* listeners) = 0;
    virtual void Release() { Destroy(kFreeMemory); }
    virtual DWORD Reserved1() { return 0; }
    virtual void Reserved2(DWORD) {}
    virtual BYTE UpdateProviders() = 0;
    virtual BYTE UpdateListeners() = 0;

    virtual BYTE GetBool(LONG index, BYTE* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetByte(LONG index, BYTE* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetWord(LONG index, WORD* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetDword(LONG index, DWORD* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetFloat(LONG index, float* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetDouble(LONG index, double* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetEnum(LONG index, DWORD* value, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetString(LONG index, CWideString** copy, BYTE force, BYTE resolveDependencies) = 0;
    virtual BYTE GetBinary(LONG index, BYTE** copy, DWORD* length, BYTE force, BYTE resolveDependencies) = 0;

    virtual BYTE SetBool(LONG index, BYTE value, BYTE notify) = 0;
    virtual BYTE SetByte(LONG index, BYTE value, BYTE notify) = 0;
    virtual BYTE SetWord(LONG index, WORD value, BYTE notify) = 0;
    virtual BYTE SetDword(LONG index, DWORD value, BYTE notify) = 0;
    virtual BYTE SetFloat(LONG index, float value, BYTE notify) = 0;
    virtual BYTE SetDouble(LONG index, double value, BYTE notify) = 0;
    virtual BYTE SetEnum(LONG index, const DWORD* value, BYTE notify) = 0;
    virtual BYTE SetString(LONG index, const CWideString* value, BYTE notify) = 0;
    virtual BYTE SetBinary(LONG index, const BYTE* data, DWORD length, BYTE notify) = 0;

    virtual void ReleaseString(CWideString* copy) = 0;
    virtual void ReleaseBinary(BYTE* copy) = 0;

    virtual BYTE HasBool(LONG index) = 0;
    virtual BYTE HasByte(LONG index) = 0;
    virtual BYTE HasWord(LONG index) = 0;
    virtual BYTE HasDword(LONG index) = 0;
    virtual BYTE HasFloat(LONG index) = 0;
    virtual BYTE HasDouble(LONG index) = 0;
    virtual BYTE HasEnum(LONG index) = 0;
    virtual BYTE HasString(LONG index) = 0;
    virtual BYTE HasBinary(LONG index) = 0;

    virtual ISettingsStore* GetStore() = 0;
    virtual BYTE IsKeyProvided(SettingsKeyType type, LONG index) = 0;
};

// CLSID_SettingsBroker.
struct ISettingsBroker : ISettingsAccess {
    virtual void ClearMembers() = 0;
    virtual void Reset() = 0;
    // Reads with `resolveDependencies` fail until this has run after Init.
    virtual BYTE BuildDependencyTable() = 0;
    virtual BYTE ResolveDependencies(const SettingsKey* key) = 0;
};

// Owns a fixed set of keys, and brings them up to date or carries their values somewhere else.
struct ISettingsModule : ISettingsComponent {
    virtual BYTE Init(ISettingsAccess* access) = 0;
    virtual void Release() { Destroy(kFreeMemory); }
    virtual DWORD Reserved1() { return 0; }
    virtual void Reserved2(DWORD) {}
    virtual BYTE UpdateAll() = 0;

    virtual BYTE UpdateBool(LONG index) = 0;
    virtual BYTE UpdateByte(LONG index) = 0;
    virtual BYTE UpdateWord(LONG index) = 0;
    virtual BYTE UpdateDword(LONG index) = 0;
    virtual BYTE UpdateFloat(LONG index) = 0;
    virtual BYTE UpdateDouble(LONG index) = 0;
    virtual BYTE UpdateEnum(LONG index) = 0;
    virtual BYTE UpdateString(LONG index) = 0;
    virtual BYTE UpdateBinary(LONG index) = 0;

    virtual BYTE OwnsBool(LONG index) = 0;
    virtual BYTE OwnsByte(LONG index) = 0;
    virtual BYTE OwnsWord(LONG index) = 0;
    virtual BYTE OwnsDword(LONG index) = 0;
    virtual BYTE OwnsFloat(LONG index) = 0;
    virtual BYTE OwnsDouble(LONG index) = 0;
    virtual BYTE OwnsEnum(LONG index) = 0;
    virtual BYTE OwnsString(LONG index) = 0;
    virtual BYTE OwnsBinary(LONG index) = 0;

    virtual IKeySet* GetKeySet() = 0;
};

template <typename... Targets>
struct ISettingsTargetModule : ISettingsModule {
    virtual BYTE SetTarget(Targets... targets) = 0;
};

// CLSID_HelperProviderModule. The target is a printer.
using IHelperProviderModule = ISettingsTargetModule<HANDLE>;
// CLSID_JobParamsModule. Any of the blocks may be null.
using IJobParamsModule = ISettingsTargetModule<JobSettingsBlock*, PreviewOptionsBlock*, PageGeometryInfo*>;
// CLSID_HostCompatModule and CLSID_PageGeometryModule.
using IHostCompatModule = ISettingsTargetModule<struct DEVINFO*>;
using IPageGeometryModule = ISettingsTargetModule<struct GDIINFO*>;

// CLSID_KeySubsetModule.
struct IKeySubsetModule : ISettingsTargetModule<const SubsetSourceRecordA*, const SubsetSourceRecordB*> {
    virtual BYTE CopyKeys(ISettingsAccess* source) = 0;
};

// CLSID_DevmodeSettingsReader: Init, Load, UpdateAll.
struct IDevmodeSettingsReader : ISettingsModule {
    virtual BYTE Load(const PrivateDevmode* block) = 0;
};

// CLSID_DevmodeSettingsWriter: Init, Attach, UpdateAll.
struct IDevmodeSettingsWriter : ISettingsModule {
    virtual BYTE Attach(PrivateDevmode* block) = 0;
};
