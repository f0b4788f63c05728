#pragma once

#include <functional>
#include <map>
#include <optional>

#include "common/contracts/feature_ids.h"
#include "common/contracts/settings.h"
#include "standin/spooler/print_job.h"

namespace standin {

// The driver's render part. It takes its settings and its page from the DEVMODE through the plug-in's
// components, answers the print processor's escapes, and keeps the sides.
class RenderSide : Pinned {
public:
    static constexpr LONG kPreviewResolution = 100;

    struct Summary {
        JobSummary block;
        // How many sides of the print pass had ended.
        size_t sidesBefore;
    };

    // In micrometres, by DMPAPER number.
    using Papers = std::map<short, SIZE>;
    // The plug-in's options of those papers.
    using PaperOptions = std::map<short, OptionId>;

    // For an installed printer of the driver.
    explicit RenderSide(std::wstring printerName);
    ~RenderSide();

    void StartJob(const DEVMODEW& devmode);
    void Reset(const DEVMODEW& devmode);
    const DevicePage& Device() const { return device_; }
    int Escape(int code, ByteView input, std::span<BYTE> output);
    // A side in the present state of the device.
    PrintedSide NewSide() const { return {.devmode = devmode_, .device = device_, .cellTable = cellTable_}; }
    void EndSide(PrintedSide side);

    // As last answered.
    const JobSettingsBlock& Settings() const { return settings_; }
    const PageGeometryInfo& JobGeometry() const { return jobGeometry_; }
    bool IsPreviewPass() const;

    // No settings key reaches borders, covers, the watermark or the half turn: these do.
    std::function<void(JobSettingsBlock&)> editSettings;
    std::function<void(PreviewOptionsBlock&)> editPreviewOptions;
    std::function<void(PageGeometryInfo&)> editGeometry;
    std::function<void(DevicePage&)> editDevice;
    bool answersEscapes = true;

    // Called on the job's thread, once the side or the summary is among those below.
    std::function<void(const PrintedSide&)> onSide;
    std::function<void(const JobSummary&)> onSummary;

    std::vector<PrintedSide> sides;
    std::vector<PrintedSide> previewSides;
    std::vector<Summary> summaries;
    std::map<int, int> escapeCounts;

private:
    template <typename Interface>
    SettingsPtr<Interface> Make(const GUID& id) const;
    SettingsPtr<ISettingsAccess> LoadSettings(const DEVMODEW& devmode) const;
    void FillBlock(JobSettingsBlock* settings, PreviewOptionsBlock* options, PageGeometryInfo* geometry) const;
    SIZE PaperOf(const DEVMODEW& devmode) const;
    void WriteMarginsOf(const DEVMODEW& devmode, ISettingsAccess& settings) const;
    DevicePage MeasureDevice(const DEVMODEW& devmode) const;
    const JobSettingsBlock& AnswerJobSettings();
    PreviewOptionsBlock AnswerPreviewOptions() const;
    PageGeometryInfo AnswerGeometry() const;
    void TakeSummary(const JobSummary& summary);

    std::wstring printerName_;
    UniqueModule plugin_;
    // One for the job, as the driver's render part keeps its components for as long as its DC.
    SettingsPtr<IDevmodeSettingsReader> reader_;
    // Asked for when a side first changes the paper.
    mutable std::optional<Papers> driverPapers_;
    class PaperSearch;
    mutable std::unique_ptr<PaperSearch> paperSearch_;
    std::optional<Devmode> jobDevmode_;
    SettingsPtr<ISettingsAccess> jobSettings_;
    std::shared_ptr<const Devmode> devmode_;
    DevicePage device_ = {};
    JobSettingsBlock settings_ = {};
    PageGeometryInfo jobGeometry_ = {};
    CellTable cellTable_ = {};
};

}  // namespace standin
