#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// What the notifications of Feature::PaperSize carry. A paper id is the value of a paper option.
//
//   Answered              data                     reply
//   GetPaperSize          const PaperId*           PaperDimensions*, 0.1 mm
//   GetExactPaperSize     const PaperId*           PaperDimensions*, micrometres
//   GetOptionSize         PaperDimensions*, 0.1 mm const OptionInfo*
//   FindPaperOfSize       const PaperOfSize*       OptionId*
//   IsBorderlessPaper     const PaperId*           bool*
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

// Several papers can have one size, such as a paper and its borderless twin.
struct PaperOfSize {
    // In micrometres.
    PaperDimensions size;
    bool borderless = false;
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

// The user's forms by id, the one added last first: the paper lists, tickets and capabilities show them in this
// order.
class UserFormMap {
public:
    using Entry = std::pair<PaperId, UserForm>;
    using Iterator = std::vector<Entry>::const_iterator;

    Iterator begin() const { return entries_.begin(); }
    Iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    Iterator find(PaperId id) const {
        return std::find_if(begin(), end(), [&](const Entry& entry) { return entry.first == id; });
    }
    bool contains(PaperId id) const { return find(id) != end(); }
    // A form that is there already keeps its place.
    void Assign(const UserForm& form) {
        const auto known = find(form.id);
        if (known != end())
            entries_[known - begin()].second = form;
        else
            entries_.insert(entries_.begin(), {form.id, form});
    }
    bool erase(PaperId id) {
        const auto known = find(id);
        if (known == end())
            return false;
        entries_.erase(known);
        return true;
    }

private:
    std::vector<Entry> entries_;
};
