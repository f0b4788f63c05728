#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/shortcuts/customized_mirror.h"
#include "uiplugin/shortcuts/pool_change.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"
#include "uiplugin/shortcuts/summary_links.h"
#include "uiplugin/shortcuts/unloaded_links.h"

// The list of printing shortcuts and the rest of their page. A shipped shortcut sets features through the
// links of the summary. One of the user's is a shipped one and the changes made to it, which each handler
// collects for its own document until they are saved under a name; a sheet's are copied into the pool as
// "Customized Settings".
class CShortcutsHandler final : public CFeatureHandler {
public:
    ~CShortcutsHandler() override;

    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus Detach() override;
    EngineStatus OnFeaturesLoaded() override;
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId control) override;
    // `data1` is the feature that has changed.
    EngineStatus Commit(FeatureId feature, const char* data1, const char* data2, const char* data3) override;

private:
    // shortcuts_handler.cpp
    bool HasSummary() const;
    void LoadSummary(QueueKind queue, const std::set<FeatureId>& restored);
    void RestrictToDefaultShortcut();
    void ListUserShortcuts(bool isListed);
    void ListShortcut(OptionId id, OptionId anchor, const std::wstring& name, DWORD bitmapId);
    std::optional<ShortcutRecord> LoadCurrentShortcut();
    void MirrorFeatures(const std::optional<ShortcutRecord>& record, QueueKind queue);
    void CompareWithRecord(const ShortcutRecord& record, const FeatureLink& link, FeatureOption source);
    void TakeDefaultsAsBaseline();
    void ShowChanged(bool changed);
    void OpenPool();
    void RecoverPool();
    QueueKind GetQueueKind() const;
    OptionId CurrentShortcut() const { return features_.Current(Feature::Shortcuts); }
    OptionId DefaultShortcut() const { return features_.Default(Feature::Shortcuts).value_or(0); }
    std::wstring NameOf(OptionId shortcut) const { return features_.Text(Feature::Shortcuts, shortcut); }
    bool MayDelete(OptionId shortcut) const;
    EngineStatus Notify(FeatureId target, Notification code, void* data = nullptr, void* reply = nullptr);

    // shortcuts_apply.cpp
    void ClearLinkFeatures();
    EngineStatus LoadShortcutRows(OptionId shortcut, bool keepEnabled);
    void ApplyShippedShortcut(OptionId shortcut, bool keepEnabled);
    void ApplyShortcutRow(const ShortcutRow& row, bool keepEnabled);
    void ApplyUnloadedRow(const ShortcutRow& row);
    OptionId LinkRow(const ShortcutRow& row, FeatureEntry& entry);
    void SetRowValue(const ShortcutRow& row, OptionId value);
    void SetRowSource(const ShortcutRow& row, OptionId value, const std::optional<FeatureOption>& source);
    void TurnOnTwoSided();
    EngineStatus ApplyShortcut(OptionId shortcut, const std::optional<ShortcutRecord>& record);
    void ApplyOption(const ShortcutSetting& setting);
    void ApplyCustomOption(const ShortcutSetting& setting);
    void ApplyBothOptions(const ShortcutSetting& setting);
    // The links as the page has them, or else as the current shortcut's rows make them.
    std::optional<FeatureLink> LinkTargets(FeatureId link) const;
    std::optional<FeatureLink> FindLinkFeature(FeatureId source) const;
    std::optional<FeatureOption> SourceOf(FeatureId link, OptionId option) const;
    std::optional<ShortcutRecord> RecordOf(OptionId shortcut) const;
    OptionId GetShortcutBase(OptionId shortcut) const;
    OptionId ResolveRootShortcut(OptionId shortcut) const;
    DWORD GetShortcutBitmapId(OptionId shortcut) const;

    // shortcuts_commands.cpp
    EngineStatus OnShortcutChosen();
    // Tells the user when the record of a shortcut of theirs cannot be read, and then nothing is to change.
    std::optional<LocatedRecord> LocateOrTell(OptionId shortcut);
    void RestoreFactoryDefaults();
    void AdaptToPrinter(FeatureOption current, QueueKind queue);
    void DropAutomaticDuplex();
    EngineStatus OnReset();
    EngineStatus OnSummaryChanged(FeatureId link);
    void SetLinkedFeatures(FeatureId link, const FeatureUiInfo& ui, OptionId value);

    // shortcuts_save.cpp
    EngineStatus OnNameChanged();
    std::wstring TypedName() const;
    EngineStatus OnSave();
    EngineStatus SaveAs(const std::wstring& name);
    // `stored` gets the pool's shortcut of that name, if it has one, and then nothing is saved.
    EngineStatus SaveNew(const std::wstring& name, ShortcutIndexEntry& stored);
    EngineStatus AskToReplace(OptionId shortcut, const std::wstring& storedName, const std::wstring& name);
    EngineStatus Overwrite(OptionId shortcut, const std::wstring& name);
    void Unlist(OptionId shortcut);
    EngineStatus ChangeOwnIndex(DWORD failureText,
                                const std::function<IndexChange(ShortcutIndex&, PoolChange&)>& change);
    std::optional<ShortcutRecord> RecordToSave(OptionId id, const std::wstring& name);
    bool CopyBaseSettings(ShortcutRecord& customized);
    void ShowSaved(OptionId shortcut, bool enableSummary);
    enum class Confirmation { Yes, No, NoTexts };
    Confirmation ConfirmDelete() const;
    EngineStatus OnDelete();
    bool RebaseRecords(PoolChange& change, const std::vector<std::wstring>& names, OptionId baseId,
                       const std::wstring& baseName) const;
    OptionId FindShortcutByName(const std::wstring& name, bool ofUser) const;
    std::wstring LoadText(DWORD id);
    void Tell(DWORD text);

    // shortcuts_commit.cpp
    void OnFeatureChanged(FeatureId feature);
    void UpdateCustomized(FeatureOption source, const std::optional<FeatureLink>& link, OptionId linkOption,
                          bool changed);
    bool TrackChange(FeatureId feature);
    bool IsBackAtShortcut(const ShortcutRecord& customized, FeatureOption source,
                          const std::optional<FeatureLink>& link) const;
    void RecordChange(ShortcutRecord& customized, FeatureOption source, const std::optional<FeatureLink>& link,
                      OptionId linkOption, bool isNew);
    ShortcutRecord NewCustomized();
    // The pool's copy follows the handler's changes.
    void MirrorCustomized();
    void DropCustomized();
    // With the states that the features have now.
    Bytes StoredForm(ShortcutRecord record) const;
    void RefreshChangedSnapshot();

    IProductDbQuery* productDb_ = nullptr;
    FeatureEditor features_;
    SummaryLinks links_;
    UnloadedLinks unloadedLinks_;
    ShortcutPool pool_;
    bool zelPresent_ = false;
    // Whether Initialize has chosen the pool. Until it has, the changes of the load are only noted.
    bool isInitialized_ = false;
    bool hasSummary_ = false;
    // The changes to the current shortcut, as "Customized Settings", and whether they hold those of the
    // user's shortcut that they were made to, which cannot always be read at once.
    std::optional<ShortcutRecord> customized_;
    bool isBaseCopied_ = true;
    CustomizedMirror mirror_;
    // Until the user chooses or resets a shortcut, its rows leave the document's settings alone.
    bool applyShortcutValues_ = false;
    bool selectingShortcut_ = false;
    bool replayingSettings_ = false;

    int shippedShortcutCount_ = 0;
    int userShortcutCount_ = 0;
    LONG maxShortcuts_ = 0;
    std::optional<std::wstring> pendingName_;

    // The shipped shortcut whose rows the current settings were laid on.
    OptionId appliedRoot_ = 0;
    // The links that the current shortcut uses, the last one first.
    std::vector<FeatureId> shortcutFeatures_;
    // The options under the unchanged shortcut, and the features that now have others.
    std::map<FeatureId, OptionId> optionSnapshot_;
    std::set<FeatureId> changedFeatures_;
    // Those that the document set during the load, before the pool was chosen.
    std::set<FeatureId> restoredFeatures_;
};
