/*
 * Gives the XML namespaces as wide strings; they are compared character for character, so even a
 * change of letter case would name another namespace.
 */
#pragma once

// The published namespaces of print tickets and print capabilities.

inline constexpr wchar_t kFrameworkNamespace[] =
    L"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr wchar_t kKeywordNamespace[] =
    L"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
inline constexpr wchar_t kSchemaInstanceNamespace[] = L"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr wchar_t kXmlSchemaNamespace[] = L"http://www.w3.org/2001/XMLSchema";
