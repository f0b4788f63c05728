#pragma once

#include "uiplugin/settings/settings_module.h"

// The print processor's job summary, as far as it is read here.
struct SubsetSourceRecordA {
    LONG RepeatMode;
    LONG Unread1;
    BOOL PreviewPass;
    LONG Unread2[2];
    DWORD Copies;
    LONG Unread3[2];
    SHORT FirstPageOrientation;
    DWORD SheetCount;
    BOOL SecondPass;
    BOOL LargeCustomPaper;
    LONG Unread4[2];
    DWORD PageCount;
    DWORD JobId;
};

// The print processor's cell table, likewise.
struct SubsetSourceRecordB {
    DWORD Value2040;
    DWORD Value2041;
    DWORD Value2042;
    DWORD Value2043;
    LONG Unread1;
    DWORD Value2044;
    LONG Unread2[3];
    BOOL Flag183;
    BOOL Flag214;
    LONG Unread3[2];
    BYTE Rectangles[384];
};

static_assert(offsetof(SubsetSourceRecordA, FirstPageOrientation) == 32 && offsetof(SubsetSourceRecordA, JobId) == 60);
static_assert(offsetof(SubsetSourceRecordB, Flag183) == 36 && offsetof(SubsetSourceRecordB, Rectangles) == 52);

// Turns what the print processor sends to the render side into keys. Each record keeps the other's
// booleans and dwords from being written, so a caller gives one at a time.
class CKeySubsetModule final : public CSettingsModule<IKeySubsetModule> {
public:
    CKeySubsetModule();

    BYTE SetTarget(const SubsetSourceRecordA* a, const SubsetSourceRecordB* b) override;
    BYTE CopyKeys(ISettingsAccess* source) override;
    void ClearMembers() override;

private:
    bool UpdateKey(SettingsKey key) override;

    const SubsetSourceRecordA* a_ = nullptr;
    const SubsetSourceRecordB* b_ = nullptr;
};
