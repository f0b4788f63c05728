/*
 * Reads the module, command, event and dialog lists from the product database and packs each into
 * one block of bytes. A block is a DWORD count, one fixed-size record per row, and a zeroed record
 * at the end that the count leaves out. LoadList does this for every list; the record type picks
 * the ReadRecord overload that fills it. Columns are taken by position, so each SELECT and its
 * ReadRecord must change together.
 */
#include "uiplugin/settings/product_lists.h"

#include "common/exceptions.h"
#include "common/text.h"
#include "uiplugin/settings/product_query.h"

namespace {

struct IdScopeRecord {
    DWORD Id;
    DWORD Scope;
};

struct ModuleRecord {
    DWORD Type;
    wchar_t FileName[MAX_PATH];
    wchar_t ExportName[MAX_PATH];
};

struct DialogRecord {
    DWORD Id;
    DWORD DialogId;
    DWORD Reserved[3];
    DWORD TitleId;
    DWORD IconId;
    DWORD DialogType;
    DWORD MessageType;
    wchar_t Message[MAX_PATH];
    DWORD HelpId;
    DWORD HasCheckBox;
    DWORD Button1;
    DWORD Button2;
    DWORD Button4;
    DWORD BitmapId;
    wchar_t MessageTitle[MAX_PATH];
};

// Records are copied out as raw memory, so their layout is the format of the block; a moved or
// resized field must fail the build.
static_assert(sizeof(ModuleRecord) == 1044 && sizeof(DialogRecord) == 1100 && offsetof(DialogRecord, TitleId) == 20 &&
              offsetof(DialogRecord, HelpId) == 556 && offsetof(DialogRecord, MessageTitle) == 580);

// Hands out the columns of a row one after the other.
class ColumnCursor {
public:
    // Keeps a reference, so the row must outlive the cursor.
    explicit ColumnCursor(const ProductRow& row) : row_(row) {}

    // Each call moves on by one column, and a NULL reads as empty text. Reading past the row's end
    // throws.
    std::wstring Text() { return row_.at(next_++).value_or(L""); }
    DWORD Number() { return ColumnInteger(Text()); }

private:
    const ProductRow& row_;
    size_t next_ = 0;
};

void ReadRecord(ColumnCursor columns, IdScopeRecord& record) {
    record.Id = columns.Number();
    record.Scope = columns.Number();
}

void ReadRecord(ColumnCursor columns, ModuleRecord& record) {
    record.Type = columns.Number();
    // The column is consumed even when it is N/A, so the export name still comes from the third
    // one. FileName then stays zeroed.
    if (const std::wstring file = columns.Text(); file != L"N/A")
        CopyText(record.FileName, file);
    CopyText(record.ExportName, columns.Text());
}

void ReadRecord(ColumnCursor columns, DialogRecord& record) {
    // The order is that of the SELECT, not of the struct. Reserved has no column and stays zero.
    for (DWORD* field :
         {&record.Id, &record.HasCheckBox, &record.TitleId, &record.DialogId, &record.HelpId, &record.MessageType})
        *field = columns.Number();
    CopyText(record.Message, columns.Text());
    for (DWORD* field :
         {&record.DialogType, &record.IconId, &record.Button1, &record.Button2, &record.Button4, &record.BitmapId})
        *field = columns.Number();
    CopyText(record.MessageTitle, columns.Text());
}

template <typename Record>
Bytes LoadList(sqlite3* database, const char* sql) {
    const auto rows = QueryProductRows(database, sql);
    const auto lacksId = [](const ProductRow& row) { return !row.front(); };
    // CachedList relies on this code to tell an empty list from a damaged one.
    if (rows.empty())
        throw COrvoException(ERROR_NO_DATA);
    // One row without an id refuses the whole list.
    if (std::ranges::any_of(rows, lacksId))
        throw COrvoException(ERROR_INVALID_DATA);

    Bytes list;
    AppendBytes(list, BytesOf(static_cast<DWORD>(rows.size())));
    for (const ProductRow& row : rows) {
        Record record = {};
        ReadRecord(ColumnCursor(row), record);
        AppendBytes(list, BytesOf(record));
    }
    // Appends the closing record: two commands of 8 bytes give 4 + 16 + 8 = 28 bytes.
    list.resize(list.size() + sizeof(Record));
    return list;
}

}  // namespace

Bytes LoadModuleList(sqlite3* database) {
    return LoadList<ModuleRecord>(database,
                                  "SELECT EVqModuleType,VqModuleFilename,VqModuleExportName FROM VQ_MODULE_LIST");
}

Bytes LoadCommandList(sqlite3* database) {
    return LoadList<IdScopeRecord>(database, "SELECT EVqDriverCmdID,EVqDriverCmdScope FROM VQ_COMMAND_LIST");
}

Bytes LoadJobUiEvents(sqlite3* database) {
    return LoadList<IdScopeRecord>(database, "SELECT EVqJobUIEventID,EVqJobUIEventScope FROM VQ_JOBUI_EVENTS");
}

Bytes LoadJobUiDialogs(sqlite3* database) {
    return LoadList<DialogRecord>(database,
                                  "SELECT EVqJobUIDialogID,bCheckBox,uiTitle,uiDialogID,iHelp_id,iMessage_Type,"
                                  "wcstrMessageString,uiDlgType,uiIconID,ibutt1,ibutt2,ibutt4,ibitmap_id,"
                                  "wcstrMessageTitle FROM VQ_JOBUI_DIALOGS");
}
