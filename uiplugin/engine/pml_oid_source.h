#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/com.h"
#include "platform/xml_dom.h"
#include "uiplugin/engine/data_source.h"

// A text that the file leaves out is empty.
struct PmlOidEntry {
    std::wstring name;
    std::wstring value;
};

// An XML file. It keeps COM initialised on its thread, so its nodes must be released before it is.
class CXmlDocument {
public:
    HRESULT Load(const wchar_t* path);
    // Null when nothing matches.
    ComPtr<IXMLDOMNode> SelectSingleNode(const wchar_t* path) const;

private:
    std::optional<ScopedCom> com_;
    ComPtr<IXMLDOMDocument> document_;
};

// The named values that the driver may ask a device for.
class CPmlOidSource final : public CDataSource {
public:
    // kOidFileNotLoaded for a file that is missing or no XML, kFailure for XML of another kind.
    EngineStatus Open(const wchar_t* path) override;
    // In the file's order. False unless a file is open.
    bool GetOidNodes(std::vector<PmlOidEntry>& entries) const;

private:
    static bool ReadOidNode(IXMLDOMNode& node, PmlOidEntry& entry);

    CXmlDocument document_;
    ComPtr<IXMLDOMNode> root_;
};
