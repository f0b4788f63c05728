/*
 * Turns the fields of two kinds of raw record into settings, and can copy the same keys from
 * another settings store instead. SetTarget only keeps the record pointers; UpdateKey reads
 * through them later, one key at a time, so the records must stay alive until ClearMembers drops
 * them or SetTarget replaces them. CopyKeys does not touch the records.
 */
#include "uiplugin/settings/key_subset_module.h"

namespace {

constexpr KeyRange kKeyTable[] = {
    Keys::PreAnalysisEnabled,
    Keys::PreviewPass,
    Keys::SecondDuplexPass,
    Keys::LargeCustomPaper,
    Keys::RenderCellFlag183,
    Keys::RenderCellFlag214,
    Keys::JobCopies,
    Keys::JobSheetCount,
    Keys::JobPageCount,
    Keys::JobId,
    {Keys::RenderCellValue2040, Keys::RenderCellValue2044},
    Keys::FirstPageOrientation,
    Keys::CellRectangles,
};

// A 32-bit field that feeds a boolean or a dword.
struct Field {
    SettingsKey key;
    // Counted in bytes from the start of the record. WriteField reads four bytes there, so the
    // SHORT orientation and the rectangle array cannot be listed and are handled in UpdateKey.
    size_t offset;
};

constexpr Field kFieldsOfA[] = {
    {Keys::PreAnalysisEnabled, offsetof(SubsetSourceRecordA, RepeatMode)},
    {Keys::PreviewPass, offsetof(SubsetSourceRecordA, PreviewPass)},
    {Keys::JobCopies, offsetof(SubsetSourceRecordA, Copies)},
    {Keys::JobSheetCount, offsetof(SubsetSourceRecordA, SheetCount)},
    {Keys::SecondDuplexPass, offsetof(SubsetSourceRecordA, SecondPass)},
    {Keys::LargeCustomPaper, offsetof(SubsetSourceRecordA, LargeCustomPaper)},
    {Keys::JobPageCount, offsetof(SubsetSourceRecordA, PageCount)},
    {Keys::JobId, offsetof(SubsetSourceRecordA, JobId)},
};

constexpr Field kFieldsOfB[] = {
    {Keys::RenderCellValue2040, offsetof(SubsetSourceRecordB, Value2040)},
    {Keys::RenderCellValue2041, offsetof(SubsetSourceRecordB, Value2041)},
    {Keys::RenderCellValue2042, offsetof(SubsetSourceRecordB, Value2042)},
    {Keys::RenderCellValue2043, offsetof(SubsetSourceRecordB, Value2043)},
    {Keys::RenderCellValue2044, offsetof(SubsetSourceRecordB, Value2044)},
    {Keys::RenderCellFlag183, offsetof(SubsetSourceRecordB, Flag183)},
    {Keys::RenderCellFlag214, offsetof(SubsetSourceRecordB, Flag214)},
};

void WriteField(ISettingsAccess& settings, SettingsKey key, ByteView record, std::span<const Field> fields) {
    const auto field = std::ranges::find(fields, key, &Field::key);
    // A key without a field in this record is left as it is, which is no error.
    if (field == fields.end())
        return;
    const DWORD value = ByteReader(record.subspan(field->offset)).Read<DWORD>().value();
    // Only 1 counts as true: a RepeatMode of 2 writes false to PreAnalysisEnabled.
    if (key.type == EKeyTypeBool)
        WriteSetting(settings, BoolKey{key.index}, value == 1);
    else
        WriteSetting(settings, DwordKey{key.index}, value);
}

// A negative SHORT arrives here sign-extended to a huge DWORD and so becomes 0 as well.
DWORD KnownOrientation(DWORD orientation) {
    return orientation == kPortraitOrientation || orientation == kLandscapeOrientation ? orientation : 0;
}

}  // namespace

CKeySubsetModule::CKeySubsetModule() : CSettingsModule(kKeyTable) {}

BYTE CKeySubsetModule::SetTarget(const SubsetSourceRecordA* a, const SubsetSourceRecordB* b) {
    if (!IsInitialised())
        return false;
    a_ = a;
    b_ = b;
    return true;
}

BYTE CKeySubsetModule::CopyKeys(ISettingsAccess* source) {
    return source && IsInitialised() && Guarded(false, [&] {
               const auto copy = [&]<SettingsKeyType Type>(TypedKey<Type> key) {
                   const auto value = ReadSetting(*source, key);
                   // An empty binary counts as copied but is not written, so the target keeps what
                   // it had.
                   if constexpr (Type == EKeyTypeBinary) {
                       if (value && value->empty())
                           return true;
                   }
                   // A key that the source lacks is no failure; only a refused write is.
                   return !value || WriteSetting(Settings(), key, *value);
               };
               bool copied = true;
               // After the first failure the remaining keys are visited but no longer copied. What
               // was written before stays.
               ForEachKey(kKeyTable, [&](SettingsKey key) { copied = copied && VisitKey(key, copy); });
               return copied;
           });
}

void CKeySubsetModule::ClearMembers() {
    CSettingsModule::ClearMembers();
    a_ = nullptr;
    b_ = nullptr;
}

bool CKeySubsetModule::UpdateKey(SettingsKey key) {
    // These two keys need only their own record, so they are tested before the branches that want
    // exactly one. With B alone, the orientation key ends in WriteField, matches nothing in
    // kFieldsOfB and stays unwritten.
    if (a_ && key == Keys::FirstPageOrientation)
        WriteSetting(Settings(), Keys::FirstPageOrientation, KnownOrientation(a_->FirstPageOrientation));
    else if (b_ && key == Keys::CellRectangles)
        WriteSetting(Settings(), Keys::CellRectangles, b_->Rectangles);
    else if (a_ && !b_)
        WriteField(Settings(), key, BytesOf(*a_), kFieldsOfA);
    else if (b_ && !a_)
        WriteField(Settings(), key, BytesOf(*b_), kFieldsOfB);
    return true;
}
