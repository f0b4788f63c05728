#include "common/module.h"
#include "tests/settings/settings_service.h"
#include "tests/support/test.h"

namespace {

template <typename Interface>
SettingsPtr<Interface> Initialised(const GUID& id) {
    auto component = MakeComponent<Interface>(id);
    REQUIRE(component->Init());
    return component;
}

template <typename Result, typename... Arguments>
Result CallSlot(void* object, size_t slot, Arguments... arguments) {
    using Operation = Result(__thiscall*)(void*, Arguments...);
    return (*static_cast<Operation**>(object))[slot](object, arguments...);
}

// A string handed out by the settings as a caller that knows only its published form sees it: a table of
// operations and three fields.
struct PublishedString {
    enum Slot {
        Destroy,
        Equals,
        EqualsNoCase,
        IsGreater,
        IsLess,
        GetLength,
        FindWide,
        FindNarrow,
        FindString,
        ReverseFindWide,
        ReverseFindNarrow,
        ReverseFindString
    };

    void* const* operations;
    const wchar_t* text;
    int32_t size;
    const char* narrow;
};

}  // namespace

TEST_CASE("a string handed out by the settings answers at its published slots and fields") {
    const auto store = Initialised<ISettingsStore>(CLSID_SettingsStore);
    const auto handOut = [&](const wchar_t* text) {
        WriteSetting(*store, Keys::PaperName, text);
        CWideString* copy = nullptr;
        REQUIRE(store->GetString(Keys::PaperName.index, &copy));
        return static_cast<void*>(copy);
    };
    void* const letter = handOut(L"Letter");
    void* const upper = handOut(L"LETTER");
    void* const tt = handOut(L"tt");
    const auto& fields = *static_cast<const PublishedString*>(letter);
    CHECK(fields.text == L"Letter"sv);
    CHECK(fields.size >= 6);
    CHECK(fields.narrow == nullptr);
    using enum PublishedString::Slot;
    CHECK(CallSlot<int>(letter, GetLength) == 6);
    CHECK(CallSlot<bool>(letter, Equals, letter));
    CHECK_FALSE(CallSlot<bool>(letter, Equals, upper));
    CHECK(CallSlot<bool>(letter, EqualsNoCase, upper));
    CHECK(CallSlot<bool>(letter, IsGreater, upper));
    CHECK_FALSE(CallSlot<bool>(letter, IsLess, upper));
    CHECK(CallSlot<bool>(upper, IsLess, letter));
    CHECK(CallSlot<int>(letter, FindWide, L"er", 0) == 4);
    CHECK(CallSlot<int>(letter, FindWide, L"e", 2) == 4);
    CHECK(CallSlot<int>(letter, FindNarrow, "tt", 0) == 2);
    CHECK(CallSlot<int>(letter, FindNarrow, "TT", 0) == -1);
    CHECK(CallSlot<int>(letter, FindString, tt, 0) == 2);
    CHECK(CallSlot<int>(upper, FindString, tt, 0) == -1);
    CHECK(CallSlot<int>(letter, ReverseFindWide, L"e", 0) == 4);
    CHECK(CallSlot<int>(letter, ReverseFindNarrow, "t", 0) == 3);
    CHECK(CallSlot<int>(letter, ReverseFindString, tt, 0) == 2);
    CHECK(CallSlot<int>(letter, ReverseFindString, tt, 3) == -1);
    for (void* copy : {letter, upper, tt})
        store->ReleaseString(static_cast<CWideString*>(copy));
}

TEST_CASE("the export makes its own components only, and they answer at their slots") {
    const auto create = FindExport<CreateSettingsInstanceFunction>(BuiltPlugin(), "CreateSettingsInstance");
    REQUIRE((create != nullptr));
    for (const GUID* id : {&CLSID_HelperProviderModule, &CLSID_HelperModuleB, static_cast<const GUID*>(nullptr)}) {
        void* component = &component;
        CHECK_FALSE(create(id, &component));
        CHECK(component == nullptr);
    }
    CHECK_FALSE(create(&CLSID_KeySet, nullptr));

    void* broker = nullptr;
    REQUIRE(create(&CLSID_SettingsBroker, &broker));
    REQUIRE(CallSlot<BYTE>(broker, 1, broker, static_cast<void*>(nullptr), static_cast<void*>(nullptr)));
    CHECK(CallSlot<DWORD>(broker, 3) == 0);
    CHECK(CallSlot<BYTE>(broker, 19, 2048, 3, 0));
    DWORD value = 0;
    CHECK(CallSlot<BYTE>(broker, 10, 2048, &value, 0, 0));
    CHECK(value == 3);
    CHECK(CallSlot<BYTE>(broker, 30, 2048));
    void* const store = CallSlot<void*>(broker, 36);
    CHECK(CallSlot<BYTE>(store, 6, &value));
    CHECK(value == 0x10000000);
    CHECK(CallSlot<BYTE>(CallSlot<void*>(store, 36), 10, 2048));

    void* writer = nullptr;
    PrivateDevmode block = {};
    REQUIRE(create(&CLSID_DevmodeSettingsWriter, &writer));
    REQUIRE(CallSlot<BYTE>(writer, 1, broker));
    CHECK(CallSlot<BYTE>(writer, 18, 2048));
    CHECK(CallSlot<BYTE>(writer, 25, &block));
    CHECK(CallSlot<BYTE>(writer, 9, 2048));
    CHECK(block.BlobLength > 8);
    CallSlot<void>(writer, 27);
    CHECK(CallSlot<void*>(writer, 24) == nullptr);
    CallSlot<void>(writer, 2);
    CHECK(CallSlot<void*>(broker, 0, 1) == broker);
}

TEST_CASE("key sets mark, combine and copy within their own counts") {
    const auto a = Initialised<IKeySet>(CLSID_KeySet);
    const auto b = Initialised<IKeySet>(CLSID_KeySet);
    for (const LONG index : {1, 9, 342, -1})
        a->MarkBool(index);
    a->MarkDword(2080);
    b->MarkBool(9);
    b->MarkBool(200);
    const auto& masks = a->GetMasks()->ofType;
    CHECK(masks[EKeyTypeBool].bits[1] == 0x02);
    CHECK(masks[EKeyTypeBool].bits[42] == 0);
    CHECK(masks[EKeyTypeDword].bits[260] == 0x01);
    CHECK(masks[EKeyTypeDouble].bits == nullptr);

    const auto both = Initialised<IKeySet>(CLSID_KeySet);
    both->MarkBool(5);
    REQUIRE(both->Intersect(a->GetMasks(), b->GetMasks()));
    CHECK((both->TestBool(9) && !both->TestBool(1) && !both->TestBool(5) && !both->TestBool(200)));
    REQUIRE(a->Union(a->GetMasks(), b->GetMasks()));
    CHECK((a->InitFrom(a.get()) && a->InitFromMasks(a->GetMasks())));
    CHECK((a->TestBool(1) && a->TestBool(200) && a->TestDword(2080)));

    KeySetMasks shorter = *a->GetMasks();
    shorter.ofType[EKeyTypeBool].count = 100;
    CHECK_FALSE(b->InitFromMasks(&shorter));
    shorter.ofType[EKeyTypeBool].size = 13;
    CHECK_FALSE(both->Union(a->GetMasks(), &shorter));
    REQUIRE(a->InitFromMasks(&shorter));
    a->MarkBool(200);
    CHECK((a->TestBool(9) && !a->TestBool(200)));
}

TEST_CASE("a store holds only what was written, and hands out copies") {
    const auto store = MakeComponent<ISettingsStore>(CLSID_SettingsStore);
    CHECK_FALSE(store->SetDword(0, 1));
    REQUIRE(store->Init());
    DWORD untouched = 77;
    CHECK_FALSE(store->GetDword(0, &untouched));
    CHECK(untouched == 77);
    CHECK_FALSE((store->SetBool(342, 1) || store->SetDword(2081, 1) || store->SetFloat(-1, 1) || store->SetByte(0, 1) ||
                 store->SetDouble(0, 1) || store->SetEnum(0, nullptr) || store->SetString(0, nullptr)));
    REQUIRE((store->SetBool(5, 1) && store->SetBool(5, 2)));
    CHECK(ReadSetting(*store, BoolKey{5}) == false);

    CWideString* first = nullptr;
    WriteSetting(*store, Keys::PaperName, L"A4");
    REQUIRE(store->GetString(Keys::PaperName.index, &first));
    WriteSetting(*store, Keys::PaperName, L"Letter");
    CHECK(ReadSetting(*store, Keys::PaperName) == L"Letter");
    CHECK(first->GetChars() == L"A4"sv);
    store->ReleaseString(first);
    store->ReleaseString(first);

    const Bytes largest(65535, 7);
    CHECK(WriteSetting(*store, Keys::ModuleList, largest));
    CHECK_FALSE(WriteSetting(*store, Keys::ModuleList, Bytes(65536 + 3)));
    CHECK(ReadSetting(*store, Keys::ModuleList) == largest);
    CHECK(store->SetBinary(Keys::ModuleList.index, nullptr, 10));
    CHECK(ReadSetting(*store, Keys::ModuleList) == Bytes());
}

TEST_CASE("a store is copied with its values and marks, and never harmed by copying itself") {
    auto source = Initialised<ISettingsStore>(CLSID_SettingsStore);
    WriteSetting(*source, BoolKey{341}, true);
    WriteSetting(*source, DwordKey{10}, 4);
    WriteSetting(*source, Keys::Orientation, 2);
    WriteSetting(*source, Keys::PaperName, L"A4");
    WriteSetting(*source, Keys::PosterTiles, Bytes{1, 2, 3});
    const auto copy = Initialised<ISettingsStore>(CLSID_SettingsStore);
    WriteSetting(*copy, DwordKey{11}, 5);
    CHECK(source->InitFrom(source.get()));
    REQUIRE(copy->InitFrom(source.get()));
    source = MakeComponent<ISettingsStore>(CLSID_SettingsStore);

    CHECK(ReadSetting(*copy, BoolKey{341}) == true);
    CHECK(ReadSetting(*copy, DwordKey{10}) == 4u);
    CHECK(ReadSetting(*copy, Keys::Orientation) == 2u);
    CHECK(ReadSetting(*copy, Keys::PaperName) == L"A4");
    CHECK(ReadSetting(*copy, Keys::PosterTiles) == Bytes{1, 2, 3});
    CHECK_FALSE(copy->HasDword(11));
    CHECK_FALSE(copy->InitFrom(source.get()));
}

TEST_CASE("a store shows its arrays laid out by the key counts, and refuses everything before Init") {
    const auto idle = MakeComponent<ISettingsStore>(CLSID_SettingsStore);
    DWORD version = 1;
    CHECK((idle->GetLayoutVersion(&version) && version == 0));
    CHECK((idle->GetKeySet() == nullptr && !idle->HasDword(0)));

    const auto idleKeys = MakeComponent<IKeySet>(CLSID_KeySet);
    const auto marked = Initialised<IKeySet>(CLSID_KeySet);
    marked->MarkBool(3);
    CHECK(idleKeys->Union(marked->GetMasks(), marked->GetMasks()));
    CHECK_FALSE(idleKeys->Union(marked->GetMasks(), nullptr));
    CHECK_FALSE(idleKeys->TestBool(3));
    for (const KeySetMask& mask : idleKeys->GetMasks()->ofType)
        CHECK((mask.count == 0 && mask.size == 0 && mask.bits == nullptr));

    const auto store = Initialised<ISettingsStore>(CLSID_SettingsStore);
    REQUIRE(store->SetBool(341, 1));
    const auto arrayOf = [&](SettingsKeyType type) {
        void* data = nullptr;
        DWORD bytes = 1;
        DWORD count = 1;
        REQUIRE(store->GetTypeArray(type, &data, &bytes, &count));
        return std::tuple(data, bytes, count);
    };
    for (const auto& [type, bytes, count] : {std::tuple{EKeyTypeBool, 43u, 342u},
                                             {EKeyTypeDword, 8324u, 2081u},
                                             {EKeyTypeFloat, 96u, 24u},
                                             {EKeyTypeEnum, 544u, 136u},
                                             {EKeyTypeDouble, 0u, 0u},
                                             {EKeyTypeString, 0u, 93u},
                                             {EKeyTypeBinary, 0u, 51u}}) {
        CAPTURE(type);
        const auto [data, shownBytes, shownCount] = arrayOf(type);
        CHECK((data != nullptr) == (count > 0));
        CHECK(shownBytes == bytes);
        CHECK(shownCount == count);
    }
    CHECK(static_cast<const BYTE*>(std::get<0>(arrayOf(EKeyTypeBool)))[42] == 0x20);
    CHECK(static_cast<const SettingsStringTable*>(std::get<0>(arrayOf(EKeyTypeString)))->count == 93);
    void* data = nullptr;
    DWORD bytes = 0;
    DWORD count = 0;
    CHECK_FALSE(store->GetTypeArray(static_cast<SettingsKeyType>(9), &data, &bytes, &count));

    WriteSetting(*store, Keys::PaperName, L"A4");
    CWideString* copy = nullptr;
    REQUIRE(store->GetString(Keys::PaperName.index, &copy));
    idle->ReleaseString(copy);
    const auto other = Initialised<ISettingsStore>(CLSID_SettingsStore);
    other->ReleaseString(copy);
    CHECK(copy->GetChars() == L"A4"sv);
}
