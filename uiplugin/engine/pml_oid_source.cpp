#include "uiplugin/engine/pml_oid_source.h"

#include "common/guarded.h"

namespace {

// Nothing when there is no such child; otherwise whether its text could be read.
std::optional<bool> ReadChildText(IXMLDOMNode& parent, const wchar_t* name, std::wstring& text) {
    ComPtr<IXMLDOMNode> child;
    if (parent.selectSingleNode(UniqueVariant(name).bstrVal, &child) != S_OK || !child)
        return std::nullopt;
    UniqueBstr content;
    if (FAILED(child->get_text(content.put())) || !content)
        return false;
    text = content.get();
    return true;
}

}  // namespace

HRESULT CXmlDocument::Load(const wchar_t* path) {
    if (!path)
        return E_INVALIDARG;
    if (!com_)
        com_.emplace();
    const HRESULT created = CoCreateInstance(kClsidXmlDocument, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDocument,
                                             reinterpret_cast<void**>(document_.ReleaseAndGetAddressOf()));
    if (FAILED(created))
        return created;
    return Guarded(E_FAIL, [&] {
        VARIANT_BOOL loaded = VARIANT_FALSE;
        return SUCCEEDED(document_->load(UniqueVariant(path), &loaded)) && loaded ? S_OK : E_INVALIDARG;
    });
}

ComPtr<IXMLDOMNode> CXmlDocument::SelectSingleNode(const wchar_t* path) const {
    ComPtr<IXMLDOMNode> node;
    if (document_ && path)
        Guarded([&] { document_->selectSingleNode(UniqueVariant(path).bstrVal, &node); });
    return node;
}

EngineStatus CPmlOidSource::Open(const wchar_t* path) {
    root_.Reset();
    if (!path)
        return kFailure;
    if (FAILED(document_.Load(path)))
        return kOidFileNotLoaded;
    root_ = document_.SelectSingleNode(L"component/software/orvo");
    return StatusOf(root_.Get());
}

bool CPmlOidSource::ReadOidNode(IXMLDOMNode& node, PmlOidEntry& entry) {
    // A name counts once it is there, a value only once its text is read.
    const bool hasName = ReadChildText(node, L"pmlname", entry.name).has_value();
    return ReadChildText(node, L"oidvalue", entry.value).value_or(false) || hasName;
}

bool CPmlOidSource::GetOidNodes(std::vector<PmlOidEntry>& entries) const {
    entries.clear();
    return Guarded(false, [&] {
        ComPtr<IXMLDOMNodeList> nodes;
        const UniqueVariant path(L"//component/software/orvo/PmlOIDs/pmldata");
        if (!root_ || FAILED(root_->selectNodes(path.bstrVal, &nodes)) || !nodes)
            return false;
        long count = 0;
        nodes->get_length(&count);
        for (long index = 0; index < count; ++index) {
            ComPtr<IXMLDOMNode> node;
            nodes->get_item(index, &node);
            if (PmlOidEntry entry; node && ReadOidNode(*node.Get(), entry))
                entries.push_back(std::move(entry));
        }
        return true;
    });
}
