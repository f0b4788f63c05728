#pragma once

#include <windows.h>

#include <map>
#include <string>

// What the notifications of Feature::PaperSize carry. A paper id is the value of a paper option.
//
//   Answered              data                     reply
//   GetPaperSize          const PaperId*           PaperDimensions*, 0.1 mm
//   GetExactPaperSize     const PaperId*           PaperDimensions*, micrometres
//   GetOptionSize         PaperDimensions*, 0.1 mm const OptionInfo*
//   FindPaperOfSize       const PaperDimensions*   OptionId*; the size is in micrometres
//   GetCustomSizeLimits   CustomSizeLimits*
//   AllocatePaperId       const UserForm*          PaperId*
//   FormAdded             const UserForm*          (replaces a form of the same id)
//   FormRemoved           const PaperId*
//   SelectPaper           const OptionId*
//
//   Sent to TargetSizeChoice, and valid only during the call
//   FormsLoaded           const UserFormMap*       (forms of both kinds)
//   FormAdded             const UserForm*          (bordered forms only)
//   FormRemoved           const PaperId*
//
//   Sent to BorderlessPaperSize
//   SetBorderless         const OptionId*
//   SetBorderlessState    const WidgetState*

using PaperId = LONG;

inline constexpr PaperId kFirstDatabasePaper = 256;
inline constexpr PaperId kLastDatabasePaper = 900;
// The ids of the user's forms count up from just above these.
inline constexpr PaperId kBorderedFormBase = 1000;
inline constexpr PaperId kBorderlessFormBase = 10000;

struct PaperDimensions {
    LONG width = 0;
    LONG height = 0;
};

// In 1/1200 inch.
struct CustomSizeLimits {
    DWORD minWidth = 0;
    DWORD minHeight = 0;
    DWORD maxWidth = 0;
    DWORD maxHeight = 0;
};

enum class FormKind : DWORD { Bordered = 0, Borderless = 1 };

// A paper size that the user has defined. Its id is also its option and its dmPaperSize.
struct UserForm {
    std::wstring name = {};
    // In micrometres.
    PaperDimensions size = {};
    FormKind kind = FormKind::Bordered;
    PaperId id = 0;
};

using UserFormMap = std::map<PaperId, UserForm>;
