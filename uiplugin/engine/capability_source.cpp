/*
 * Runs SQL statements on the capabilities database, turns their rows into records and hands these
 * to callbacks. A load without a feature filter reads the features together with their page and
 * vocabulary rows, keeps the latter two for later enumerations, and makes EnumerateOptions read
 * the options of all features at once. Where no rows are kept, each kind has a statement of its
 * own. Open and Close drop what is kept. Columns are read by position, so the column lists in
 * CapabilitySql and the readers here must change together.
 */
#include "uiplugin/engine/capability_source.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "common/guarded.h"
#include "common/system_info.h"
#include "common/text.h"

namespace {

constexpr LANGID kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
// Ids above this one do not count towards the highest control that EnumerateFeatureIds reports.
constexpr FeatureId kLastCountedControl = 7999;

// The whole language id is compared, sublanguage included, so British English takes the column for
// other languages, not the US one.
template <typename Column>
Column ByLanguage(LANGID language, Column usEnglish, Column japanese, Column other) {
    if (language == kUsEnglish)
        return usEnglish;
    return language == kJapanese ? japanese : other;
}

// The columns of the statements that read the table of features, which all end with the same FROM.
constexpr std::string_view kFromFeatures = " FROM CAP_FEATURES_INFO";

// ColumnList cuts the ending off by its length alone, so a statement that ended differently would
// lose part of its columns without any error.
static_assert(std::string_view(CapabilitySql::Features).ends_with(kFromFeatures) &&
              std::string_view(CapabilitySql::UiInfo).ends_with(kFromFeatures) &&
              std::string_view(CapabilitySql::Vocabulary).ends_with(kFromFeatures));

// "SELECT Featureid, VocabNameSpace, VocabMap FROM CAP_FEATURES_INFO" gives "Featureid,
// VocabNameSpace, VocabMap". The statement must begin with exactly "SELECT ", which is cut off by
// length too.
std::string_view ColumnList(std::string_view select) {
    constexpr std::string_view kSelect = "SELECT ";
    return select.substr(kSelect.size(), select.size() - kSelect.size() - kFromFeatures.size());
}

// Two commas make three columns. A column written as an expression with a comma in it would be
// counted twice.
size_t ColumnCount(std::string_view select) {
    return std::ranges::count(ColumnList(select), ',') + 1;
}

// The three lists are joined whole, so Featureid comes three times. That keeps each part laid out
// as in its own statement, and the same readers serve both.
const std::string kAllFeatureColumns = "SELECT " + std::string(ColumnList(CapabilitySql::Features)) + ", " +
                                       std::string(ColumnList(CapabilitySql::UiInfo)) + ", " +
                                       std::string(ColumnList(CapabilitySql::Vocabulary)) + std::string(kFromFeatures);
// Features has 16 columns and UiInfo 19, so the page columns start at 16 and the vocabulary at 35.
// This constant must stay above the next, which is computed from it when the globals are
// initialised in order.
const size_t kFirstUiColumn = ColumnCount(CapabilitySql::Features);
const size_t kFirstVocabularyColumn = kFirstUiColumn + ColumnCount(CapabilitySql::UiInfo);

// N stands for that language alone, -N for all others, 0 for all.
bool IsOfferedIn(LANGID language, LONG languages) {
    // With 1033, US English, in the column, a Japanese user (1041) is not offered the option; with
    // -1033 he is, and the US user is not. 0 passes the second test for both, as neither id is 0.
    return languages > 0 ? languages == language : languages != -static_cast<LONG>(language);
}

}  // namespace

// The default has a column for each of the three language groups, while the discriminator has one
// for US English and one shared by the rest. ForceChanged is not stored in the table but follows
// from the feature's id.
FeatureInfo CCapabilitySource::ReadFeature(Row row, LANGID language) {
    return {.FeatureId = Number(row[0]),
            .SaveState = Number(row[1]),
            .ClassId = Number(row[2]),
            .ExternalOptions = Number(row[3]),
            .FeatureState = Number(row[4]),
            .SettingsKey = Number(row[5]),
            .Default = Number<OptionId>(ByLanguage(language, row[6], row[14], row[13])),
            .RangeMax = Number<LONG>(row[7]),
            .RangeMin = Number<LONG>(row[8]),
            .BiDiUpdate = Number(row[9]),
            .RespectUserSelection = Number(row[10]),
            .Discriminator = Number(ByLanguage(language, row[12], row[15], row[15])),
            .UiDataStore = Number(row[11]),
            .ForceChanged = IsDeviceFeature(Number(row[0]))};
}

// Designated initialisers must follow the order of the record's members, which is why the column
// numbers jump. Column 15 fills both display states, so a feature starts out in its default one.
// Column 0 must be the feature's id, so a row of the joined statement has to be shifted first.
FeatureUiInfo CCapabilitySource::ReadUiInfo(Row row) {
    return {.CategoryId = Number(row[1]),
            .SubcategoryId = Number(row[2]),
            .ThirdCategoryId = Number(row[3]),
            .StringId = Number(row[4]),
            .LabelId = Number(row[5]),
            .BitmapId = Number(row[6]),
            .IconId = Number(row[7]),
            .IsFeatureUserInput = Number(row[18]),
            .HelpId = Number(row[8]),
            .OptionNameLengthLimit = Number(row[9]),
            .DefaultDisplayState = Number<WidgetState>(row[15]),
            .DisplayState = Number<WidgetState>(row[15]),
            .SoftLink = Number(row[11]),
            .SoftLinkFeatureId = Number(row[12]),
            .AuxIndex = Number(row[13]),
            .AuxBitOffset = Number(row[14]),
            .BiDiUpdate = Number(row[16]),
            .FeatureId = Number(row[0]),
            .IgnoreOptionState = Number(row[17])};
}

VocabularyRecord CCapabilitySource::ReadVocabulary(Row row) {
    return {Widen(Text(row[1])), Widen(Text(row[2]))};
}

TreeViewOption CCapabilitySource::ReadTreeViewOption(Row row) {
    TreeViewOption record{.FeatureId = Number(row[0]),
                          .OptionId = Number<OptionId>(row[1]),
                          .OptionIndex = Number<LONG>(row[2]),
                          .SupportOption = Number(row[3]),
                          .StringId = Number(row[4]),
                          .LevelId = Number(row[5]),
                          .Discriminator = Number(row[6]),
                          .GroupId = Number(row[7])};
    // A name that would not fit with its terminator is left out rather than cut short, and
    // OptionName stays empty.
    if (const std::wstring name = Widen(Text(row[8])); name.size() < kOptionTextSize)
        CopyText(record.OptionName, name);
    return record;
}

// VocabIndex holds the languages. A row without an option id, as one of NULLs, is no option.
std::optional<OptionId> CCapabilitySource::OfferedOption(Row row, LANGID language) {
    constexpr size_t kIdColumn = 2;
    constexpr size_t kLanguagesColumn = 3;
    // The id is tested as text, so an option with id 0 still counts, while NULL does not.
    if (!static_cast<const char*>(row[kIdColumn]) || !IsOfferedIn(language, Number<LONG>(row[kLanguagesColumn])))
        return std::nullopt;
    return Number<OptionId>(row[kIdColumn]);
}

CCapabilitySource::OptionRow CCapabilitySource::ReadOption(Row row, LANGID language) {
    OptionRow read{.index = Number<LONG>(row[0]),
                   // Whatever the names say, Japanese reads NonUSOptionState and the others JapaneseOptionState.
                   .state = Number<OptionState>(ByLanguage(language, row[7], row[31], row[32])),
                   .name = Widen(Text(row[1])),
                   .vocabNamespace = Widen(Text(row[21])),
                   .vocabMap = Widen(Text(row[22]))};
    // The array's size is written out in the header, so a column added to the table must be
    // matched there.
    static_assert(std::tuple_size_v<decltype(read.numbers)> == std::size(CapabilitySql::OptionNumberColumns));
    // The numbers keep the order of the table, and FillOption goes through the same table to put
    // them back. Entry 3, for example, reads column 8 here and ends up in AuxId1.
    for (size_t field = 0; field < std::size(CapabilitySql::OptionNumberColumns); ++field)
        read.numbers[field] = Number(row[CapabilitySql::OptionNumberColumns[field].second]);
    return read;
}

void CCapabilitySource::FillOption(const OptionRow& read, FeatureId feature, OptionInfo& record) {
    record.OptionIndex = read.index;
    record.FeatureId = feature;
    for (size_t field = 0; field < std::size(CapabilitySql::OptionNumberColumns); ++field)
        record.*CapabilitySql::OptionNumberColumns[field].first = read.numbers[field];
    record.State = read.state;
    CopyText(record.OptionName, read.name);
    CopyText(record.VocabNamespace, read.vocabNamespace);
    CopyText(record.VocabMap, read.vocabMap);
}

// The records are handed over once the statement is done, so that a callback's own statements run alone:
// one that runs inside another is slower.
template <typename Read>
EngineStatus CCapabilitySource::Deliver(const std::string& select, RowKind kind, RecordCallback callback, void* user,
                                        Read read) {
    // The call inside decltype is never run; it just names the type of record that the reader
    // returns.
    std::vector<std::pair<FeatureId, decltype(read(Row()))>> records;
    if (Query(select + " ORDER BY Featureid", [&](Row row) {
            records.emplace_back(Number(row[0]), read(row));
            return StatusOf(callback);
        }) != kSuccess)
        return kFailure;
    // No callback has run yet if the statement failed. A callback that returns anything but 0 ends
    // the enumeration as a failure, though the records before it have been delivered.
    for (auto& [feature, record] : records) {
        if (callback(feature, kind, &record, user) != 0)
            return kFailure;
    }
    return kSuccess;
}

// A failed statement, an empty table and a failed allocation also end in kSuccess, with both
// highest ids 0 and ids and count left as they were. The caller must therefore set those two
// beforehand.
EngineStatus CCapabilitySource::EnumerateFeatureIds(FeatureId*& ids, DWORD& count, FeatureId& highestFeature,
                                                    FeatureId& highestControl) {
    highestFeature = highestControl = 0;
    std::vector<FeatureId> found;
    const EngineStatus status = Query("SELECT Featureid FROM CAP_FEATURES_INFO", [&](Row row) {
        found.push_back(Number(row[0]));
        return kSuccess;
    });
    if (status != kSuccess || found.empty())
        return kSuccess;
    auto array = AllocLocal<FeatureId>(found.size() * sizeof(FeatureId));
    if (!array)
        return kSuccess;
    std::ranges::copy(found, array.get());
    // From here on the caller owns the array.
    ids = array.release();
    count = static_cast<DWORD>(found.size());
    for (const FeatureId id : found) {
        // Both lower bounds are exclusive: Feature::All and Feature::FirstControl themselves count
        // in neither group. Control 7999 still counts, 8000 does not.
        if (id > Feature::All && id < Feature::FirstControl)
            highestFeature = std::max(highestFeature, id);
        else if (id > Feature::FirstControl && id <= kLastCountedControl)
            highestControl = std::max(highestControl, id);
    }
    return kSuccess;
}

// An empty list asks for every feature. Otherwise the first id opens the filter with WHERE and
// each further one adds an OR.
EngineStatus CCapabilitySource::EnumerateFeatureInfo(RecordCallback callback, void* user,
                                                     const CNodeList<FeatureId>& features) {
    std::string filter;
    for (const FeatureId feature : features)
        filter += (filter.empty() ? " WHERE FEATUREID = " : " OR FEATUREID = ") + Literal(feature);
    // Set before any callback runs, as a callback may already ask for options. A filtered load
    // switches back to one statement for each feature's options.
    readsAllOptions_ = filter.empty();
    // An empty result means that no callback has run, so the plain statement below cannot deliver
    // a feature twice. A failure reported by a callback is returned and not tried again.
    if (const auto delivered = filter.empty() ? ReadAllFeatures(callback, user) : std::nullopt)
        return *delivered;
    // A table that lacks a column of the pages still gives the records, as the load then fails only later.
    return Deliver(CapabilitySql::Features + filter, RowKind::Feature, callback, user,
                   [language = GetUiLanguage()](Row row) { return ReadFeature(row, language); });
}

// Nothing, and nothing delivered, when the statement fails.
std::optional<EngineStatus> CCapabilitySource::ReadAllFeatures(RecordCallback callback, void* user) {
    // If the statement fails, later enumerations must find no rows here and use their own
    // statements, not rows of an earlier load.
    featureRows_.reset();
    const LANGID language = GetUiLanguage();
    std::vector<std::pair<FeatureId, FeatureInfo>> records;
    FeatureRows rows;
    if (Query(kAllFeatureColumns + " ORDER BY Featureid", [&](Row row) {
            const FeatureId feature = Number(row[0]);
            records.emplace_back(feature, ReadFeature(row, language));
            // Shifted by 16, the row has the page part's own Featureid at 0, as ReadUiInfo
            // expects.
            rows.ui.emplace_back(feature, ReadUiInfo(row.From(kFirstUiColumn)));
            rows.vocabulary.emplace_back(feature, ReadVocabulary(row.From(kFirstVocabularyColumn)));
            return StatusOf(callback);
        }) != kSuccess)
        return std::nullopt;
    // Kept before the callbacks run, so that one asking for page or vocabulary rows already gets
    // them from memory.
    featureRows_ = std::move(rows);
    for (auto& [feature, record] : records) {
        if (callback(feature, RowKind::Feature, &record, user) != 0)
            return kFailure;
    }
    return kSuccess;
}

// Each enumeration hands out records of its own, which the callback may change.
template <typename Record>
EngineStatus CCapabilitySource::DeliverCopies(const std::vector<std::pair<FeatureId, Record>>& records, RowKind kind,
                                              RecordCallback callback, void* user) {
    // Checked ahead of the loop, so a missing callback fails even when there are no rows.
    if (!callback)
        return kFailure;
    // The loop walks the kept rows themselves, so a callback must not open or close the source or
    // load every feature again, which would drop them.
    for (const auto& [feature, kept] : records) {
        Record record = kept;
        if (callback(feature, kind, &record, user) != 0)
            return kFailure;
    }
    return kSuccess;
}

// Being a filtered load, this also ends the reading of all options at once.
EngineStatus CCapabilitySource::GetFeatureRow(FeatureId feature, RecordCallback callback, void* user) {
    CNodeList<FeatureId> features;
    return ListAppend(features, feature) ? EnumerateFeatureInfo(callback, user, features) : kFailure;
}

// The kept rows come from an enumeration of Feature, so that has to run before FeatureUi and
// Vocabulary to spare them their statements. The tree view has a table of its own and is always
// read from it.
EngineStatus CCapabilitySource::EnumerateRows(RowKind kind, RecordCallback callback, void* user) {
    switch (kind) {
    case RowKind::Feature: return EnumerateFeatureInfo(callback, user, {});
    case RowKind::FeatureUi:
        return featureRows_ ? DeliverCopies(featureRows_->ui, kind, callback, user)
                            : Deliver(CapabilitySql::UiInfo, kind, callback, user, ReadUiInfo);
    case RowKind::Vocabulary:
        return featureRows_ ? DeliverCopies(featureRows_->vocabulary, kind, callback, user)
                            : Deliver(CapabilitySql::Vocabulary, kind, callback, user, ReadVocabulary);
    case RowKind::TreeView: return Deliver(CapabilitySql::TreeView, kind, callback, user, ReadTreeViewOption);
    }
    return kSuccess;
}

EngineStatus CCapabilitySource::EnumerateFeatureUiInfo(RecordCallback callback, void* user) {
    return EnumerateRows(RowKind::FeatureUi, callback, user);
}

EngineStatus CCapabilitySource::EnumerateFeatureRows(RecordCallback callback, void* user) {
    return EnumerateRows(RowKind::Feature, callback, user);
}

// Runs the statement anew, since the feature records themselves are not kept; the page and
// vocabulary rows are renewed with them.
EngineStatus CCapabilitySource::EnumerateFeatureRowsAgain(RecordCallback callback, void* user) {
    return EnumerateRows(RowKind::Feature, callback, user);
}

EngineStatus CCapabilitySource::EnumerateVocabulary(RecordCallback callback, void* user) {
    return EnumerateRows(RowKind::Vocabulary, callback, user);
}

EngineStatus CCapabilitySource::EnumerateTreeViewInfo(RecordCallback callback, void* user) {
    return EnumerateRows(RowKind::TreeView, callback, user);
}

// The kept rows go first, so that even after a failed opening none of them can answer for another
// database.
EngineStatus CCapabilitySource::Open(const wchar_t* path) {
    readsAllOptions_ = false;
    allOptions_.reset();
    featureRows_.reset();
    return CDatabaseSource::Open(path);
}

EngineStatus CCapabilitySource::Close() {
    readsAllOptions_ = false;
    allOptions_.reset();
    featureRows_.reset();
    return CDatabaseSource::Close();
}

EngineStatus CCapabilitySource::ReadAllOptions() {
    const LANGID language = GetUiLanguage();
    // Both the choice of options and their states depend on the language, so a change of language
    // makes the kept rows useless and they are read again.
    if (allOptions_ && optionsLanguage_ == language)
        return kSuccess;
    // Filled aside and moved into place at the end, so a statement that fails halfway leaves no
    // partial set behind.
    std::unordered_map<FeatureId, OptionRows> options;
    // The option columns take 0 to 32, and AllOptions adds Featureid after them.
    constexpr size_t kFeatureColumn = 33;
    const EngineStatus status = Query(CapabilitySql::AllOptions, [&](Row row) {
        if (row.size() <= kFeatureColumn)
            return kSuccess;
        if (const auto option = OfferedOption(row, language))
            options[Number(row[kFeatureColumn])].emplace_back(*option, ReadOption(row, language));
        return kSuccess;
    });
    if (status != kSuccess)
        return kFailure;
    allOptions_ = std::move(options);
    optionsLanguage_ = language;
    return kSuccess;
}

EngineStatus CCapabilitySource::EnumerateOptions(FeatureId feature, OptionCallback callback, void* user) {
    if (readsAllOptions_) {
        if (ReadAllOptions() != kSuccess)
            return kFailure;
        const auto found = allOptions_->find(feature);
        // A feature gets an entry with its first offered option, so a missing entry means that it
        // has none in this language, which is no failure.
        if (found == allOptions_->end())
            return kSuccess;
        if (!callback)
            return kFailure;
        for (const auto& [option, row] : found->second) {
            // A new record for each option, since FillOption sets just some of the members and
            // expects the others to be empty.
            OptionInfo record{};
            FillOption(row, feature, record);
            callback(option, record, user);
        }
        return kSuccess;
    }
    const LANGID language = GetUiLanguage();
    // Here the callback runs while the statement is still open, unlike in Deliver, and each record
    // is handed over as its row is read.
    return Query(CapabilitySql::Options + (" WHERE Featureid=" + Literal(feature)), [&](Row row) {
        if (const auto option = OfferedOption(row, language); callback && option) {
            OptionInfo record{};
            FillOption(ReadOption(row, language), feature, record);
            callback(*option, record, user);
        }
        return StatusOf(callback);
    });
}
