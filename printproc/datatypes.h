/*
 * Names the spool datatypes and sorts them into raw and EMF groups. The enumerators double as
 * indexes into the name table, and the group tests compare their order, so the enumeration and the
 * table must change together.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/text.h"

enum class Datatype { Raw, RawFormFeedAppended, RawFormFeedAuto, Emf1003, Emf1006, Emf1007, Emf1008, Text };

inline constexpr std::array<std::wstring_view, 8> kDatatypeNames = {
    L"RAW",          L"RAW [FF appended]", L"RAW [FF auto]", L"NT EMF 1.003",
    L"NT EMF 1.006", L"NT EMF 1.007",      L"NT EMF 1.008",  L"TEXT"};

constexpr bool IsRaw(Datatype datatype) {
    return datatype <= Datatype::RawFormFeedAuto;
}

// Emf1003 lies just below this range and so does not count as EMF here.
constexpr bool IsEmf(Datatype datatype) {
    return datatype >= Datatype::Emf1006 && datatype <= Datatype::Emf1008;
}

// Nothing for a name that is unknown, or listed but never printed.
inline std::optional<Datatype> FindPrintableDatatype(std::wstring_view name) {
    // "nt emf 1.008" is found at index 6, which is Datatype::Emf1008. An unknown name gives index
    // 8, which the test below rejects.
    const auto found = std::ranges::find_if(kDatatypeNames, [&](auto listed) { return EqualsNoCase(listed, name); });
    const auto datatype = static_cast<Datatype>(found - kDatatypeNames.begin());
    return found != kDatatypeNames.end() && datatype != Datatype::Emf1003 ? std::optional(datatype) : std::nullopt;
}
