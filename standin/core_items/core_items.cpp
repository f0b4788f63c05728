/*
 * Builds property-sheet items from a list of features and lets a plug-in read and change their
 * selections. The constructor links the items to records and strings that this object owns, so
 * those containers must not move their elements afterwards. The two procedures recover the object
 * from the pointer they are given and work on the same features_ that Setting reads.
 */
#include "standin/core_items/core_items.h"

#include "common/text.h"

namespace standin {

CoreItems::CoreItems(std::vector<Feature> features)
    : OEMUIOBJ{sizeof(OEMUIOBJ), &procedures_}, features_(std::move(features)) {
    for (Feature& feature : features_) {
        // The items point into these records, and a list does not move its elements as it grows.
        ItemRecords& records = records_.emplace_back();
        records.userData.pKeyWordName = feature.keyword.empty() ? nullptr : feature.keyword.data();
        for (const Option& option : feature.options) {
            OPTPARAM& parameter = records.options.emplace_back();
            parameter.pData = const_cast<wchar_t*>(option.text);
            parameter.Flags = option.flags;
        }
        records.type.Count = static_cast<WORD>(records.options.size());
        // Taken once all options are added, since growth could move the array.
        records.type.pOptParam = records.options.data();

        OPTITEM& item = items.emplace_back();
        item.pName = const_cast<wchar_t*>(L"Item");
        item.UserData = reinterpret_cast<ULONG_PTR>(&records.userData);
        item.pOptType = records.options.empty() ? nullptr : &records.type;
        item.DMPubID = feature.publicId;
        item.Sel = feature.selection;
    }
    parameters.cbSize = sizeof parameters;
    parameters.poemuiobj = this;
    // Likewise taken after the last item; resizing items later would leave this pointer behind.
    parameters.pDrvOptItems = items.data();
    parameters.cDrvOptItems = items.size();
    parameters.pOEMOptItems = &pluginItem;
    parameters.cOEMOptItems = 1;
}

BOOL CoreItems::GetSetting(void* self, const char* keyword, void* output, DWORD size, DWORD* needed, DWORD* count) {
    const auto& features = From(self).features_;
    const auto feature = std::ranges::find_if(
        features, [&](const Feature& each) { return CompareNarrowNoCase(each.keyword.c_str(), keyword) == 0; });
    if (feature == features.end() || feature->options.empty())
        return FALSE;
    // The size needed includes the null, so a keyword A4 needs 3 bytes. It is reported even when
    // the buffer is too small.
    const std::string& option = feature->options.at(feature->selection).keyword;
    *needed = option.size() + 1;
    *count = 1;
    return size >= *needed && CopyText({static_cast<char*>(output), size}, option);
}

BOOL CoreItems::UpdateSetting(void* self, void* changed, DWORD, DWORD) {
    CoreItems& core = From(self);
    const auto& item = *static_cast<OPTITEM*>(changed);
    ++core.updates;
    const bool isChoice = item.pOptType && item.DMPubID != DMPUB_COPIES_COLLATE;
    // A refused option is counted in updates but not stored.
    if (isChoice && (item.pOptType->pOptParam[item.Sel].Flags & OPTPF_OVERLAY_WARNING_ICON))
        return FALSE;
    // The item's address gives its index, so the caller must pass an element of items and not a
    // copy.
    core.features_[&item - core.items.data()].selection = item.Sel;
    return TRUE;
}

}  // namespace standin
