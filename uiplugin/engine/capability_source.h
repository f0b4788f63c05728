#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "uiplugin/engine/data_source.h"

// Turns the rows of the capabilities database into the store's records, for the user's language.
class CCapabilitySource final : public CDatabaseSource {
public:
    EngineStatus EnumerateFeatureIds(FeatureId*& ids, DWORD& count, FeatureId& highestFeature,
                                     FeatureId& highestControl) override;
    EngineStatus GetFeatureRow(FeatureId feature, RecordCallback callback, void* user) override;
    EngineStatus EnumerateRows(RowKind kind, RecordCallback callback, void* user) override;
    EngineStatus EnumerateFeatureInfo(RecordCallback callback, void* user,
                                      const CNodeList<FeatureId>& features) override;
    EngineStatus EnumerateFeatureUiInfo(RecordCallback callback, void* user) override;
    EngineStatus EnumerateFeatureRows(RecordCallback callback, void* user) override;
    EngineStatus EnumerateFeatureRowsAgain(RecordCallback callback, void* user) override;
    EngineStatus EnumerateVocabulary(RecordCallback callback, void* user) override;
    EngineStatus EnumerateTreeViewInfo(RecordCallback callback, void* user) override;
    EngineStatus Reserved13(UINT_PTR) override { return kFailure; }
    EngineStatus Reserved14(UINT_PTR, UINT_PTR, UINT_PTR) override { return kFailure; }
    EngineStatus EnumerateOptions(FeatureId feature, OptionCallback callback, void* user) override;
    EngineStatus Open(const wchar_t* path) override;
    EngineStatus Close() override;

private:
    // What an option's row says, without the rest of the large record, which is made only as it is handed out.
    struct OptionRow {
        LONG index = 0;
        OptionState state = {};
        std::array<DWORD, 18> numbers = {};
        std::wstring name;
        std::wstring vocabNamespace;
        std::wstring vocabMap;
    };
    using OptionRows = std::vector<std::pair<OptionId, OptionRow>>;

    // A load of every feature asks for the options of each in turn; one statement reads them all for it.
    EngineStatus ReadAllOptions();

    // The first column is the feature's id.
    template <typename Read>
    EngineStatus Deliver(const std::string& select, RowKind kind, RecordCallback callback, void* user, Read read);

    static FeatureInfo ReadFeature(Row row, LANGID language);
    static FeatureUiInfo ReadUiInfo(Row row);
    static VocabularyRecord ReadVocabulary(Row row);
    static TreeViewOption ReadTreeViewOption(Row row);
    // The option's id, when it is offered in the language.
    static std::optional<OptionId> OfferedOption(Row row, LANGID language);
    static OptionRow ReadOption(Row row, LANGID language);
    // Fills a record that starts empty.
    static void FillOption(const OptionRow& read, FeatureId feature, OptionInfo& record);

    // A load of every feature reads the rows of the features' pages and ticket names with their records, in
    // one statement; they are kept until the database is opened again.
    struct FeatureRows {
        std::vector<std::pair<FeatureId, FeatureUiInfo>> ui;
        std::vector<std::pair<FeatureId, VocabularyRecord>> vocabulary;
    };
    std::optional<EngineStatus> ReadAllFeatures(RecordCallback callback, void* user);
    template <typename Record>
    static EngineStatus DeliverCopies(const std::vector<std::pair<FeatureId, Record>>& records, RowKind kind,
                                      RecordCallback callback, void* user);

    std::optional<FeatureRows> featureRows_;
    // From the first EnumerateOptions after a load of every feature until the database is opened again.
    bool readsAllOptions_ = false;
    std::optional<std::unordered_map<FeatureId, OptionRows>> allOptions_;
    LANGID optionsLanguage_ = 0;
};

// The statements, without their conditions.
namespace CapabilitySql {
inline constexpr char Features[] =
    "SELECT Featureid, SaveState, ClassId, ExternalOptions, FeatureState, SettingsKey, DefaultOption, RangeMax, "
    "RangeMin, BiDiUpdate, bRespectUserSelection, uiDataStore, Discriminator, DefaultNonUS, DefaultJapanese, "
    "NonUSDiscriminator FROM CAP_FEATURES_INFO";
inline constexpr char UiInfo[] =
    "SELECT Featureid, Categoryid, Subcategoryid, Thridcategoryid, Stringid, LableId, Bitmapid, IconId, HelpId, "
    "OptionNameLenghtLimit, FeatureState, SoftLink, SoftLinkFeatureID, AuxIndex, AuxBitOffset, DefaultDisplayState, "
    "BiDiUpdate, IgnoreOptionState, IsFeatureUserInput FROM CAP_FEATURES_INFO";
inline constexpr char Vocabulary[] = "SELECT Featureid, VocabNameSpace, VocabMap FROM CAP_FEATURES_INFO";
inline constexpr char TreeView[] =
    "SELECT FeatureID, OptionID, OptionIndex, SupportOption, StringID, LevelID, Discriminator, GroupID, OptionName "
    "FROM CAP_TREEVIEW_INFO";
inline constexpr char OptionColumns[] =
    "SELECT OptionIndex, OptionName, Optionid, VocabIndex, BitmapID, StringID, IconID, OptionState, AuxID1, AuxID2, "
    "AuxID3, AuxID4, Category, Group1, Group2, Group3, Group4, Group5, BidiUpdate, BiDiKey, BiDistate, "
    "VocabNamespace, VocabMap, Sendcommand, CommandString, Commandlevel, CommandIndex, ProductInstance, Seperator, "
    "TreeViewCategory, TreeViewSizeID, NonUSOptionState, JapaneseOptionState";
inline const std::string Options = std::string(OptionColumns) + " FROM CAP_OPTIONS_INFO";
// The same with the feature's id last, in the order that the options of one feature come in.
inline const std::string AllOptions =
    std::string(OptionColumns) + ", Featureid FROM CAP_OPTIONS_INFO ORDER BY Featureid, rowid";
// The option record's numbers and the columns that hold them.
inline constexpr std::pair<DWORD OptionInfo::*, size_t> OptionNumberColumns[] = {{&OptionInfo::BitmapId, 4},
                                                                                 {&OptionInfo::StringId, 5},
                                                                                 {&OptionInfo::IconId, 6},
                                                                                 {&OptionInfo::AuxId1, 8},
                                                                                 {&OptionInfo::AuxId2, 9},
                                                                                 {&OptionInfo::AuxId3, 10},
                                                                                 {&OptionInfo::AuxId4, 11},
                                                                                 {&OptionInfo::Category, 12},
                                                                                 {&OptionInfo::Group1, 13},
                                                                                 {&OptionInfo::Group2, 14},
                                                                                 {&OptionInfo::Group3, 15},
                                                                                 {&OptionInfo::Group4, 16},
                                                                                 {&OptionInfo::Group5, 17},
                                                                                 {&OptionInfo::BidiState, 20},
                                                                                 {&OptionInfo::SendCommand, 23},
                                                                                 {&OptionInfo::Separator, 28},
                                                                                 {&OptionInfo::TreeViewCategory, 29},
                                                                                 {&OptionInfo::TreeViewSizeId, 30}};
}  // namespace CapabilitySql
