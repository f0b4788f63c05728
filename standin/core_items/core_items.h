#pragma once

#include <list>
#include <string>
#include <vector>

#include "common/owners.h"
#include "platform/oem_plugin.h"

namespace standin {

// The universal driver's own items in the property sheets, with the two procedures through which a
// plug-in reads and changes their settings.
class CoreItems : OEMUIOBJ, Pinned {
public:
    struct Option {
        std::string keyword;
        // Or a resource id.
        const wchar_t* text;
        BYTE flags = 0;
    };

    struct Feature {
        // Empty for an item without one.
        std::string keyword;
        BYTE publicId;
        std::vector<Option> options;
        LONG selection = 0;
    };

    explicit CoreItems(std::vector<Feature> features);

    // What the core driver has been told and has accepted: it refuses an option that is marked as in conflict.
    LONG Setting(size_t item) const { return features_[item].selection; }

    std::vector<OPTITEM> items;
    OPTITEM pluginItem = {};
    OEMCUIPPARAM parameters = {};
    int updates = 0;

private:
    struct ItemRecords {
        USERDATA userData;
        OPTTYPE type;
        std::vector<OPTPARAM> options;
    };

    static BOOL WINAPI GetSetting(void* self, const char* keyword, void* output, DWORD size, DWORD* needed,
                                  DWORD* count);
    static BOOL WINAPI UpdateSetting(void* self, void* item, DWORD previous, DWORD mode);
    static CoreItems& From(void* self) { return static_cast<CoreItems&>(*static_cast<OEMUIOBJ*>(self)); }

    OEMUIPROCS procedures_ = {GetSetting, UpdateSetting};
    std::vector<Feature> features_;
    std::list<ItemRecords> records_;
};

}  // namespace standin
