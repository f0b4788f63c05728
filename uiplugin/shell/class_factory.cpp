#include "uiplugin/shell/class_factory.h"

#include "common/guarded.h"
#include "uiplugin/shell/oem_ui_plugin.h"

namespace {

// A query that fails leaves no object behind.
template <typename Object>
HRESULT CreateAndQuery(REFIID id, void** object) {
    return Guarded(E_OUTOFMEMORY, [&] {
        auto* const created = new Object;
        const HRESULT result = created->QueryInterface(id, object);
        created->Release();
        return result;
    });
}

}  // namespace

HRESULT CPluginClassFactory::Create(REFCLSID classId, REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (classId != CLSID_OEMUI && classId != CLSID_OEMPTPROVIDER)
        return CLASS_E_CLASSNOTAVAILABLE;
    return CreateAndQuery<CPluginClassFactory>(id, object);
}

HRESULT CPluginClassFactory::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (id != IID_IUnknown && id != IID_IClassFactory)
        return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

HRESULT CPluginClassFactory::CreateInstance(IUnknown* outer, REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return outer ? CLASS_E_NOAGGREGATION : CreateAndQuery<COemUiPlugin>(id, object);
}

HRESULT CPluginClassFactory::LockServer(BOOL lock) {
    LockModule(lock);
    return S_OK;
}
