#pragma once

// A layout feature as a plain tree, and how such a tree gets into a ticket or into the capabilities.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

// A scored property. With a `parameter` it refers to that, and a ticket gives the parameter the value.
struct LayoutProperty {
    std::wstring name;
    std::wstring value = {};
    std::wstring parameter = {};
    const wchar_t* type = SchemaType::Integer;
};

struct LayoutOption {
    // Empty for an option that its properties describe.
    std::wstring name = {};
    std::vector<LayoutProperty> properties = {};
    // Only the capabilities mark the option that changes nothing.
    bool identity = false;
};

struct LayoutFeature {
    std::wstring name;
    // In a ticket, the selected one.
    std::vector<LayoutOption> options = {};
    std::vector<LayoutFeature> subFeatures = {};
};

struct LayoutCapabilities {
    LayoutFeature feature;
    std::vector<ParameterDefRecord> parameters = {};
    // Whether a feature of that name that the document already has goes.
    bool replaces = false;
};

// The feature takes the place of any of its name, with their parameters.
HRESULT SetLayoutFeature(CPrintTicket& ticket, const LayoutFeature& feature);
HRESULT WriteLayoutCapabilities(CPrintCapabilities& capabilities, const LayoutCapabilities& description);

// The name of the selected option without its prefix; empty when the ticket has none.
std::wstring SelectedKeyword(const CPrintTicket& ticket, const std::wstring& feature);
std::wstring SelectedKeyword(const CPrintTicket& ticket, const std::wstring& feature, const std::wstring& subFeature);

using KeywordTable = std::span<const wchar_t* const>;

// The position of the first keyword that occurs anywhere in the name.
std::optional<int> FindKeywordIn(KeywordTable keywords, const std::wstring& name);

template <typename Table, typename Value>
std::optional<int> PositionOf(const Table& table, const Value& value) {
    const auto found = std::find(std::begin(table), std::end(table), value);
    return found != std::end(table) ? std::optional<int>(found - std::begin(table)) : std::nullopt;
}

template <typename Table>
bool IsPositionOf(const Table& table, int position) {
    return position >= 0 && position < std::ssize(table);
}
