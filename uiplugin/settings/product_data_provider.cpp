/*
 * Works out settings from the printer's capabilities database and the options that are current in
 * the feature store. Opening finds the database and keeps it in copy_ with the answers of earlier
 * queries; UpdateAll then computes the keys, and ReadStringValue finds the row or feature table
 * for each column. UpdateAll also records the options, texts and settings that were read and the
 * values written. When all of these inputs are unchanged next time, the writes are replayed
 * without computing. ClearMembers closes the module but keeps copy_, so the record can serve the
 * next opening.
 */
#include "uiplugin/settings/product_data_provider.h"

#include "common/contracts/feature_store.h"
#include "common/exceptions.h"
#include "common/printer_access.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/settings/product_columns.h"
#include "uiplugin/settings/product_keys.h"
#include "uiplugin/settings/product_query.h"

namespace {

constexpr OptionId kNoOption = -1;
constexpr OptionId kFirstOption = 1;
constexpr OptionId kPlainMedia = 1;
// Above are the papers that the user added, which print as their base media.
constexpr DWORD kLastProductMedia = 549;
constexpr DWORD kDefaultPenSet = 2;
// The value of Keys::DuplexScalingOptions with which programs are told the duplex unit's margins.
constexpr DWORD kReportDuplexMargins = 2;
constexpr wchar_t kCustomPclPaperSize[] = L"101";

[[noreturn]] void ThrowMissingValue() {
    throw COrvoException(ERROR_INVALID_DATA);
}

std::string FeatureTable(FeatureId feature) {
    return "FDT" + std::to_string(feature);
}

// Equals("OptionID", 3) gives OptionID="3". SQLite takes a double-quoted word that names no column
// as text. A bool passed as the value becomes 0 or 1.
std::string Equals(const char* column, LONG value) {
    return std::string(column) + "=\"" + std::to_string(value) + '"';
}

std::string Select(std::span<const RowColumn> columns) {
    std::string list;
    for (const RowColumn& column : columns)
        list.append(list.empty() ? "" : ",").append(column.name);
    return "SELECT " + list;
}

// The position in the table is also the position in a fetched row, because Select lists the
// columns in the same order.
std::optional<size_t> FindColumn(std::span<const RowColumn> columns, SettingsKey key) {
    const auto column = std::ranges::find(columns, key, &RowColumn::key);
    return column != columns.end() ? std::optional<size_t>(column - columns.begin()) : std::nullopt;
}

}  // namespace

CProductDataProvider::CProductDataProvider() : CSettingsModule(kProductKeys, kFeatureValueKeys) {}

BYTE CProductDataProvider::Open(HANDLE printer, IFeatureStore* features) {
    return OpenWith(printer, features, nullptr);
}

BYTE CProductDataProvider::OpenIdentified(const PrinterIdentity& printer, IFeatureStore* features) {
    return OpenWith(printer.handle, features, &printer);
}

BYTE CProductDataProvider::OpenWith(HANDLE printer, IFeatureStore* features, const PrinterIdentity* known) {
    if (!printer || !features || !IsInitialised())
        return false;
    // The new store is taken over even when the module is already open. The printer is not
    // compared again in that case until ClearMembers has run.
    features_ = features;
    return isOpen_ || Guarded(false, [&] {
               // For the same printer the earlier access object and the facts gathered through it
               // stay in use. For another one both must go, or the old printer's component path
               // would be used.
               if (const PrinterIdentity given = known ? *known : PrinterIdentity::Of(printer);
                   !printer_ || !given.IsSame(givenPrinter_)) {
                   printer_ = std::make_unique<CPrinterAccess>(printer);
                   givenPrinter_ = given;
                   printerFacts_.Forget();
               }
               wchar_t path[MAX_PATH];
               isOpen_ = printerFacts_.GetComponentPath(printer_.get(), Component::CapabilityDatabase, path) &&
                         OpenCopy(path);
               return isOpen_;
           });
}

bool CProductDataProvider::OpenCopy(const wchar_t* source) {
    const std::optional<FileStamp> stamp = StampOf(source);
    // A file without a readable stamp is opened again, since nothing shows that it is unchanged.
    // Returning here keeps the cached rows and the recorded update.
    if (copy_.database && stamp && copy_.stamp == stamp && copy_.source == source)
        return true;
    // Closing the old copy sweeps the temporary folder.
    copy_ = {};
    // From here on a failure leaves copy_ empty, so rows of the old database cannot answer for the
    // new one.
    sqlite3* database = nullptr;
    const int result = OpenProductDatabase(source, &database);
    // Takes ownership before the result is checked, so that a handle returned along with an error
    // is closed too.
    UniqueDatabase opened(database);
    if (result != 0 || !opened)
        return false;
    copy_ = {.source = source, .stamp = stamp, .database = std::move(opened)};
    return true;
}

void CProductDataProvider::ClearMembers() {
    CSettingsModule::ClearMembers();
    features_ = nullptr;
    isOpen_ = false;
    // These two rows depend on the chosen options and must be read again. The product row does
    // not, and stays in copy_.
    mediaQualityRow_.reset();
    paperRow_.reset();
}

BYTE CProductDataProvider::UpdateAll() {
    if (!IsInitialised())
        return false;
    // Tries the recorded update first. If an input differs, a write fails or something throws,
    // everything is computed anew below.
    if (isOpen_ && copy_.update && Guarded(false, [&] { return ReadsTheSame(*copy_.update) && Replay(*copy_.update); }))
        return true;
    copy_.update.reset();
    UpdateRecord record;
    // Set only after the replay attempt: ReadOptionText also runs in that check and would
    // otherwise add to a record.
    recording_ = &record;
    isDamaged_ = false;
    // The record is local, so the pointer must be cleared on every way out, also by an exception.
    const ScopeExit stopRecording([&] { recording_ = nullptr; });
    CSettingsModule::UpdateAll();
    // A key that merely has no value does not fail the update. A failed query, a missing feature
    // row or an unexpected NULL does, and then nothing is kept for replay.
    if (isDamaged_)
        return false;
    // Without the database nothing was computed.
    if (isOpen_)
        copy_.update = std::move(record);
    return true;
}

bool CProductDataProvider::ReadsTheSame(const UpdateRecord& record) {
    const auto isSameOption = [&](const UpdateRecord::OptionRead& read) {
        // Starts from the same value as the recorded call, because the store receives the option
        // by reference and what comes back may depend on it.
        OptionId option = read.given;
        return features_->GetCurrentOption(read.feature, option) == read.status && option == read.option;
    };
    const auto isSameText = [&](const UpdateRecord::TextRead& read) {
        return ReadOptionText(read.feature, read.option) == read.text;
    };
    const auto isSameSetting = [&](const UpdateRecord::SettingRead& read) {
        return VisitKey(read.key, [&](auto key) { return CopyOf(key, ReadSetting(Settings(), key)) == read.value; });
    };
    // A record without a host description did not depend on the host, so the description is not
    // read for it.
    return std::ranges::all_of(record.options, isSameOption) && std::ranges::all_of(record.texts, isSameText) &&
           std::ranges::all_of(record.settings, isSameSetting) &&
           (!record.hostDescription || ReadHostDescription() == *record.hostDescription);
}

// A write that fails now leaves the keys to be worked out again.
bool CProductDataProvider::Replay(const UpdateRecord& record) {
    // Stops at the first write that fails. Those already made stay until UpdateAll computes the
    // keys again.
    return std::ranges::all_of(record.writes, [&](const auto& write) {
        return VisitKey(write.first, [&]<SettingsKeyType Type>(TypedKey<Type> key) {
            // Picks the alternative by position, so the variant must list its types in the order
            // of SettingsKeyType.
            return WriteSetting(Settings(), key, std::get<Type>(write.second));
        });
    });
}

bool CProductDataProvider::UpdateKey(SettingsKey key) {
    return isOpen_ && VisitKey(key, [&](auto typedKey) { return Write(typedKey, Compute(typedKey)); });
}

bool CProductDataProvider::ReadBoolValue(BoolKey key) {
    return ColumnInteger(ReadNumberText(key)) != 0;
}

DWORD CProductDataProvider::ReadDwordValue(DwordKey key) {
    return ColumnInteger(ReadNumberText(key));
}

float CProductDataProvider::ReadFloatValue(FloatKey key) {
    return ColumnFloat(ReadNumberText(key));
}

DWORD CProductDataProvider::ReadEnumValue(EnumKey key) {
    return ColumnInteger(ReadNumberText(key));
}

std::wstring CProductDataProvider::ReadNumberText(SettingsKey key) {
    std::wstring text = ReadStringValue(key);
    // A NULL in a fetched row arrives as an empty text. A string setting can hold that, but a
    // number must not silently become 0.
    if (text.empty())
        ThrowMissingValue();
    return text;
}

std::wstring CProductDataProvider::ReadStringValue(SettingsKey key) {
    // Loads a row when its first key is asked for and then serves the other keys from it.
    const auto textAt = [&](size_t position, std::optional<RowTexts>& row, RowTexts (CProductDataProvider::*load)()) {
        if (!row)
            row = (this->*load)();
        // A query without a match gives an empty row, and a custom paper has 17 texts for 20
        // columns, so the position may lie past the end.
        if (position >= row->size())
            ThrowMissingValue();
        return (*row)[position];
    };
    if (const auto position = FindColumn(kProductColumns, key))
        return textAt(*position, copy_.productRow, &CProductDataProvider::LoadProductRow);
    if (const auto position = FindColumn(kMediaQualityColumns, key))
        return textAt(*position, mediaQualityRow_, &CProductDataProvider::LoadMediaQualityRow);
    if (const auto position = FindColumn(kPaperColumns, key))
        return textAt(*position, paperRow_, &CProductDataProvider::LoadPaperRow);

    const auto column = std::ranges::find(kFeatureColumns, key, &FeatureColumn::key);
    if (column == std::end(kFeatureColumns))
        ThrowMissingValue();
    return QueryFeatureColumn(column->feature, column->name);
}

// A feature that the store has has a row for each of its options.
std::wstring CProductDataProvider::QueryFeatureColumn(FeatureId feature, const char* column) {
    const std::string sql = std::string("SELECT ") + column + " FROM " + FeatureTable(feature) + " WHERE " +
                            Equals("OptionID", CurrentOption(feature));
    // QueryText would return an empty text when there are no rows, so that case is caught first.
    // The second lookup of the same SQL is answered from copy_.rows.
    if (Rows(sql).empty()) {
        isDamaged_ = true;
        ThrowMissingValue();
    }
    return QueryText(sql);
}

const std::vector<ProductRow>& CProductDataProvider::Rows(const std::string& sql) {
    // The whole SQL text is the cache key. A changed option makes a new entry, and going back to
    // the old option finds the old one again.
    if (const auto known = copy_.rows.find(sql); known != copy_.rows.end())
        return known->second;
    std::vector<ProductRow> rows;
    try {
        rows = QueryProductRows(copy_.database.get(), sql);
    } catch (...) {
        // The failed query is not cached, so the next update asks the database again.
        isDamaged_ = true;
        throw;
    }
    return copy_.rows.emplace(sql, std::move(rows)).first->second;
}

// The first column of the last row; empty without rows.
std::wstring CProductDataProvider::QueryText(const std::string& sql) {
    std::wstring text;
    for (const ProductRow& row : Rows(sql)) {
        // A NULL in any of the rows is damage, even though only the last row gives the result.
        if (!row.front()) {
            isDamaged_ = true;
            ThrowMissingValue();
        }
        text = *row.front();
    }
    return text;
}

// The first row, with empty texts for NULL; empty without rows.
CProductDataProvider::RowTexts CProductDataProvider::QueryRow(const std::string& sql) {
    RowTexts texts;
    if (const auto& rows = Rows(sql); !rows.empty()) {
        for (const auto& column : rows.front())
            texts.push_back(column.value_or(L""));
    }
    return texts;
}

DWORD CProductDataProvider::QueryOptionValue(FeatureId feature, OptionId option) {
    return ColumnInteger(QueryText("SELECT OptionIndex FROM CAP_OPTIONS_INFO WHERE " + Equals("FeatureID", feature) +
                                   " AND " + Equals("OptionID", option)));
}

CProductDataProvider::RowTexts CProductDataProvider::LoadProductRow() {
    return QueryRow(Select(kProductColumns) + " FROM PRODUCT_DATA");
}

CProductDataProvider::RowTexts CProductDataProvider::LoadPaperRow() {
    const OptionId paper = ChosenOption(Feature::PaperSize);
    if (IsCustomPaper(paper))
        return DescribeCustomPaper(paper);

    // The keys that choose among the paper's rows may still hold the previous settings.
    const auto fresh = [&](auto key) { return UpdateOwnedKey(key) ? Read(key) : std::nullopt; };
    // A key that cannot be updated counts as missing and takes the default: one-sided, portrait,
    // normal margins. None of the keys read here may come from kPaperColumns, or computing it
    // would lead back here before paperRow_ is filled.
    const bool isTwoSided = fresh(Keys::DuplexMode).value_or(0) != 0;
    UpdateOwnedKey(Keys::DuplexScalingOptions);
    // Read even if its update failed, so a value that is already set still counts. The default
    // applies only when there is none.
    const DWORD scaling = Read(Keys::DuplexScalingOptions).value_or(kReportDuplexMargins);
    const DWORD orientation = fresh(Keys::Orientation).value_or(kPortraitOrientation);
    const bool minimizeMargins = fresh(Keys::MinimizeMarginsEnabled).value_or(false);

    // Duplex is 1 only for two-sided printing with a scaling of 2. Two-sided printing with another
    // scaling uses the one-sided row.
    return QueryRow(Select(kPaperColumns) + " FROM " + FeatureTable(Feature::PaperSize) + " WHERE " +
                    Equals("OptionID", paper) + " AND " +
                    Equals("Duplex", isTwoSided && scaling == kReportDuplexMargins) + " AND " +
                    Equals("Orientation", orientation) + " AND " + Equals("MM", minimizeMargins));
}

// A user's form has no row: the paper handler leaves its measures in features. The last three columns
// have no value for it.
CProductDataProvider::RowTexts CProductDataProvider::DescribeCustomPaper(OptionId paper) {
    // The measure is the display text of the feature's option 1, whichever option is current.
    const auto measure = [&](FeatureId feature) { return OptionText(feature, kFirstOption); };
    const wchar_t* const isCustom = L"1";
    // Any current option but the first means borderless.
    const wchar_t* const isBorderless = CurrentOption(Feature::BorderlessPaperSize) != kFirstOption ? L"1" : L"0";
    const wchar_t* const no = L"0";
    // Listed in the order of kPaperColumns, since ReadStringValue picks the texts by position.
    return {OptionText(Feature::PaperSize, paper),
            kCustomPclPaperSize,
            measure(Feature::PaperWidth),
            measure(Feature::PaperHeight),
            measure(Feature::TopMargin),
            measure(Feature::BottomMargin),
            measure(Feature::LeftMargin),
            measure(Feature::RightMargin),
            isCustom,
            isBorderless,
            no,  // banner
            no,  // envelope
            measure(Feature::TopOverspray),
            measure(Feature::BottomOverspray),
            measure(Feature::LeftOverspray),
            measure(Feature::RightOverspray),
            no};  // borderless postcard
}

CProductDataProvider::RowTexts CProductDataProvider::LoadMediaQualityRow() {
    OptionId media = ChosenOption(Feature::MediaType);
    // Media 549 is used as it is, while 550 is replaced by its base media. The cast makes a
    // negative option large, so it is replaced as well.
    if (static_cast<DWORD>(media) > kLastProductMedia)
        media = CurrentOption(Feature::BaseMedia);
    // Comes after the base media so that a plain page overrides either choice.
    if (Read(Keys::PlainMediaPage).value_or(false))
        media = kPlainMedia;

    std::string rows = " FROM " + FeatureTable(Feature::MediaType) + " WHERE " + Equals("OrvoUIMediaTypeID", media) +
                       " AND " + Equals("OrvoUIPrintQualityID", ChosenOption(Feature::PrintQuality));
    // If one of the fitting rows has mode 1, the pen set has to join the condition. QueryRow takes
    // the first row and would otherwise pick one regardless of the pens.
    const bool dependsOnPens =
        ColumnInteger(QueryText("SELECT COUNT(SarnelPrintMode)" + rows + " AND " + Equals("SarnelPrintMode", 1))) != 0;
    if (dependsOnPens) {
        const DWORD penSet = ChoosePenSet();
        // Stores the set that chose the row, so that the setting and the row agree.
        Write(Keys::PenSet, penSet);
        rows += " AND " + Equals("EKeyEnum_VqIjDsPenSet", penSet);
    }
    return QueryRow(Select(kMediaQualityColumns) + rows);
}

DWORD CProductDataProvider::ChoosePenSet() {
    if (const auto installed = Read(Keys::InstalledPenSet))
        return *installed;
    // The fallback comes from the product row. If it is missing there, the read throws and the set
    // becomes 2.
    return Guarded(kDefaultPenSet, [&] { return ReadEnumValue(Keys::FallbackPenSet); });
}

EngineStatus CProductDataProvider::ReadCurrentOption(FeatureId feature, OptionId& option) {
    // Kept because the call may overwrite option; ReadsTheSame needs the value that went in to
    // repeat the call.
    const OptionId given = option;
    const EngineStatus status = features_->GetCurrentOption(feature, option);
    // An option that influences a setting has to be read through this method. A direct call to the
    // store would not be recorded, and a replay could then miss its change.
    if (recording_)
        recording_->options.push_back({feature, given, status, option});
    return status;
}

OptionId CProductDataProvider::CurrentOption(FeatureId feature) {
    OptionId option = 0;
    if (ReadCurrentOption(feature, option) != kSuccess)
        ThrowMissingValue();
    return option;
}

OptionId CProductDataProvider::ChosenOption(FeatureId feature) {
    const OptionId option = CurrentOption(feature);
    // A current option of -1 becomes option 1, while a failed read has already thrown in
    // CurrentOption.
    return option == kNoOption ? kFirstOption : option;
}

OptionId CProductDataProvider::CurrentOptionOr(FeatureId feature, OptionId fallback) {
    // The status is ignored: the result is whatever the store leaves in fallback.
    ReadCurrentOption(feature, fallback);
    return fallback;
}

std::optional<std::wstring> CProductDataProvider::ReadOptionText(FeatureId feature, OptionId option) {
    OptionInfo record = {};
    std::optional<std::wstring> text;
    if (features_->GetOptionInfo(feature, option, record) == kSuccess)
        text = FieldText(record.DisplayText);
    // A failed lookup is recorded too, as no text, so a text that appears later prevents the
    // replay.
    if (recording_)
        recording_->texts.push_back({feature, option, text});
    return text;
}

std::wstring CProductDataProvider::OptionText(FeatureId feature, OptionId option) {
    std::optional<std::wstring> text = ReadOptionText(feature, option);
    // Only a failed lookup throws; an empty text is passed on.
    if (!text)
        ThrowMissingValue();
    return std::move(*text);
}
