#pragma once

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

private:
    // The first column is the feature's id.
    template <typename Read>
    EngineStatus Deliver(const std::string& select, RowKind kind, RecordCallback callback, void* user, Read read);

    static FeatureInfo ReadFeature(Row row, LANGID language);
    static FeatureUiInfo ReadUiInfo(Row row);
    static VocabularyRecord ReadVocabulary(Row row);
    static TreeViewOption ReadTreeViewOption(Row row);
    static OptionInfo ReadOption(Row row, FeatureId feature, LANGID language);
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
inline constexpr char Options[] =
    "SELECT OptionIndex, OptionName, Optionid, VocabIndex, BitmapID, StringID, IconID, OptionState, AuxID1, AuxID2, "
    "AuxID3, AuxID4, Category, Group1, Group2, Group3, Group4, Group5, BidiUpdate, BiDiKey, BiDistate, "
    "VocabNamespace, VocabMap, Sendcommand, CommandString, Commandlevel, CommandIndex, ProductInstance, Seperator, "
    "TreeViewCategory, TreeViewSizeID, NonUSOptionState, JapaneseOptionState FROM CAP_OPTIONS_INFO";
}  // namespace CapabilitySql
