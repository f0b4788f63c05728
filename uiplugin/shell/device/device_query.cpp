// The feature engine's questions, put to a task.

#include "uiplugin/engine/device_query.h"

#include "common/guarded.h"
#include "uiplugin/shell/device/bidi_task_factory.h"

namespace {

// A task that throws has not answered; the load goes on.
class CTaskQuery final : public IDeviceQuery {
public:
    explicit CTaskQuery(std::unique_ptr<IBidiTask> task) : task_(std::move(task)) {}

    void QueryDevice(HANDLE printer) override {
        Guarded([&] { task_->Run(printer); });
    }

    bool GetFeatureValue(FeatureId feature, OptionId& value) override {
        bool answered = false;
        DWORD answer = 0;
        if (!Guarded(false, [&] { return task_->QueryFeatureValue(feature, answered, answer); }))
            return false;
        value = static_cast<OptionId>(answer);
        return true;
    }

    bool IsFeatureSupported(FeatureId feature, bool& supported) override {
        DWORD answer = 0;
        if (!Guarded(false, [&] { return task_->QueryFeatureFlag(feature, answer); }))
            return false;
        supported = answer == 1;
        return true;
    }

private:
    std::unique_ptr<IBidiTask> task_;
};

}  // namespace

std::unique_ptr<IDeviceQuery> CreateDeviceQuery(HANDLE printer, const PRINTER_INFO_2W* info) {
    bool created = false;
    auto task = CBidiTaskFactory().CreateTask(printer, created, info);
    return task && created ? std::make_unique<CTaskQuery>(std::move(task)) : nullptr;
}
