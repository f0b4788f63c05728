#include <zlib.h>

#include <climits>
#include <random>

#include "tests/settings/settings_service.h"
#include "tests/support/test.h"
#include "uiplugin/settings/settings_payload.h"

namespace {

// Of a block with every key. They were worked out from the format with another program, and both
// architectures must meet them.
constexpr DWORD kFullPayloadSize = 9012;
constexpr DWORD kFullPayloadCrc = 0xd24f37db;
constexpr DWORD kFullBlockCrc = 0x52038b26;
constexpr LONG kAllFeatures = 1884;

DWORD Crc(ByteView bytes) {
    return crc32(0, bytes.data(), static_cast<uInt>(bytes.size()));
}

Bytes Inflate(const PrivateDevmode& block) {
    Bytes payload(block.Blob.PlainSize);
    uLongf size = block.Blob.PlainSize;
    REQUIRE(uncompress(payload.data(), &size, block.Blob.Stream, block.Blob.CompressedSize) == Z_OK);
    return payload;
}

PrivateDevmode Sealed(PrivateDevmode block) {
    block.Checksum = block.Checksum2 = DevmodeBlobChecksum(&block);
    return block;
}

// A block with right checksums around any payload.
PrivateDevmode BlockOf(const Bytes& payload) {
    PrivateDevmode block = {};
    uLongf size = sizeof block.Blob.Stream;
    REQUIRE(compress(block.Blob.Stream, &size, payload.data(), static_cast<uLong>(payload.size())) == Z_OK);
    block.Blob.CompressedSize = size;
    block.Blob.PlainSize = static_cast<DWORD>(payload.size());
    block.BlobLength = size + 8;
    return Sealed(block);
}

PrivateDevmode Saved(const TestSettings& settings) {
    PrivateDevmode block = {};
    REQUIRE(settings.Save(block));
    return block;
}

PrivateDevmode SmallBlock() {
    TestSettings settings;
    settings.SetLetterPage()
        .Set(Keys::Watermark, true)
        .Set(Keys::PaperName, L"Letter")
        .Set(Keys::PosterTiles, {1, 2, 3});
    return Saved(settings);
}

struct Payload {
    SettingsPayloadHeader& Header() { return *reinterpret_cast<SettingsPayloadHeader*>(bytes.data()); }
    SettingsSectionDescriptor& Section(SettingsKeyType type) { return Header().Section[type]; }
    BYTE* Data(DWORD offset) { return &bytes[268 + offset]; }
    void SetEntry(SettingsKeyType type, SettingsValueExtent entry) {
        std::memcpy(Data(Section(type).ValueOffset), &entry, sizeof entry);
    }

    Bytes bytes = Inflate(SmallBlock());
};

template <typename Subject>
using Damages = std::vector<std::pair<std::string, std::function<void(Subject&)>>>;

void CheckRefused(const PrivateDevmode& block) {
    const TestSettings settings;
    CHECK_FALSE(settings.Load(block));
    CHECK_FALSE((settings->HasEnum(Keys::Orientation.index) || settings->HasString(Keys::HostName.index)));
}

std::vector<LONG> PageOf(const PrivateDevmode& block) {
    std::vector<LONG> fields(8);
    std::memcpy(fields.data(), BytesOf(block).data() + 28, 32);
    return fields;
}

}  // namespace

TEST_CASE("both architectures write the same block and read it back") {
    TestSettings settings;
    PrivateDevmode block = Saved(settings.SetEveryKey(kAllFeatures));
    CHECK(Inflate(block).size() == kFullPayloadSize);
    CHECK(Crc(Inflate(block)) == kFullPayloadCrc);
    CHECK(Crc(BytesOf(block)) == kFullBlockCrc);

    TestSettings loaded;
    REQUIRE(loaded.Load(block));
    CHECK_FALSE(loaded.Get(DwordKey{1930}));
    loaded.Set(Keys::HostName, L"text 0").Set(Keys::HostPath, L"text 1").Set(Keys::UserName, L"text 6");
    CHECK(Crc(BytesOf(Saved(loaded))) == kFullBlockCrc);
}

TEST_CASE("the block is found only at the end of a larger driver-extra area") {
    const auto isFound = [](WORD extra, size_t offset, const std::function<void(PrivateDevmode&)>& damage = nullptr) {
        Bytes bytes(sizeof(DEVMODEW) + 8000);
        auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
        devmode->dmSize = sizeof(DEVMODEW);
        devmode->dmDriverExtra = extra;
        auto* block = reinterpret_cast<PrivateDevmode*>(&bytes[sizeof(DEVMODEW) + offset]);
        StampPrivateDevmodeHeader(*block);
        if (damage)
            damage(*block);
        return FindPrivateDevmode(devmode) != nullptr;
    };
    CHECK(isFound(6893, 1));
    CHECK_FALSE(isFound(6892, 0));
    CHECK_FALSE(isFound(7000, 100));
    CHECK_FALSE(isFound(6893, 1, [](auto& block) { block.Size = 0; }));
    CHECK_FALSE(isFound(6893, 1, [](auto& block) { block.BlockGuid.Data1 = 0; }));
}

TEST_CASE("the block's page follows the orientation and the overspray, and a preview page turns preview on") {
    TestSettings settings;
    settings.SetLetterPage().Set(Keys::Orientation, kLandscapeOrientation);
    CHECK(PageOf(Saved(settings)) == std::vector<LONG>{300, 600, 37, 150, 3112, 4800, 3300, 5100});

    settings.SetLetterPage()
        .Set(Keys::OversprayPage, true)
        .Set(Keys::LeftOverspray, 0.25f)
        .Set(Keys::RightOverspray, 0.25f);
    settings.Set(Keys::TopOverspray, 0).Set(Keys::BottomOverspray, 1);
    CHECK(PageOf(Saved(settings)) == std::vector<LONG>{600, 300, 150, 37, 5100, 3412, 5400, 3600});
    CHECK(PageOf(Saved(settings.Set(Keys::TopOverspray, -1))) == PageOf(SmallBlock()));

    TestSettings narrow;
    narrow.SetLetterPage().Set(Keys::ReportedHorzDpi, 0x80000000).Set(Keys::PaperWidthInches, 0.75f);
    CHECK(PageOf(Saved(narrow)) == std::vector<LONG>{LONG_MIN, 300, 1 << 29, 37, 1 << 29, 3112, 3 << 29, 3300});

    PrivateDevmode block = SmallBlock();
    REQUIRE(settings.Set(Keys::Orientation, 3)
                .Set(Keys::PrintPreviewEnabled, false)
                .Set(Keys::PreviewPage, true)
                .Save(block));
    CHECK(PageOf(block) == std::vector<LONG>(8));
    CHECK(settings.Get(Keys::PrintPreviewEnabled) == false);
    REQUIRE(settings.Load(block));
    CHECK(settings.Get(Keys::PrintPreviewEnabled) == true);
}

TEST_CASE("a failed write leaves the block as it was") {
    Bytes noise(7000);
    std::ranges::generate(noise, std::mt19937());
    const Damages<TestSettings> causes = {
        {"too much to fit", [&](auto& settings) { settings.SetLetterPage().Set(Keys::ModuleList, noise); }},
        {"an empty binary", [](auto& settings) { settings.SetLetterPage().Set(Keys::ModuleList, {}); }},
        {"no page", [](auto&) {}},
        {"no overspray", [](auto& settings) { settings.SetLetterPage().Set(Keys::OversprayPage, true); }},
    };
    for (const auto& [name, prepare] : causes) {
        const std::string cause = name;
        CAPTURE(cause);
        TestSettings settings;
        prepare(settings);
        PrivateDevmode block = SmallBlock();
        CHECK_FALSE(settings.Set(Keys::Orientation, kLandscapeOrientation).Save(block));
        CHECK(Crc(BytesOf(block)) == Crc(BytesOf(SmallBlock())));
    }
}

TEST_CASE("hostile blocks with right checksums are refused") {
    PrivateDevmode stale = SmallBlock();
    ++stale.Checksum2;
    CheckRefused(stale);
    CheckRefused({});
    CheckRefused(BlockOf(Bytes{0, 0, 0, 0x10}));

    const Damages<PrivateDevmode> ofBlob = {
        {"stream beyond the blob", [](auto& block) { block.BlobLength = (block.Blob.CompressedSize = 60000) + 8; }},
        {"lengths that wrap", [](auto& block) { block.BlobLength = (block.Blob.CompressedSize = 0xFFFFFFFC) + 8; }},
        {"stream outside the checksum", [](auto& block) { block.BlobLength = 8; }},
        {"stream cut short", [](auto& block) { block.BlobLength = (block.Blob.CompressedSize -= 5) + 8; }},
        {"huge payload", [](auto& block) { block.Blob.PlainSize = 0xFFFFFFF0; }},
        {"payload shorter than said", [](auto& block) { ++block.Blob.PlainSize; }},
        {"payload longer than said", [](auto& block) { --block.Blob.PlainSize; }},
    };
    for (const auto& damage : ofBlob) {
        CAPTURE(damage.first);
        PrivateDevmode block = SmallBlock();
        damage.second(block);
        CheckRefused(Sealed(block));
    }

    const Damages<Payload> ofPayload = {
        {"magic", [](auto& p) { ++p.Header().Magic; }},
        {"data size", [](auto& p) { p.Header().DataSize += 4096; }},
        {"mask past the end", [](auto& p) { p.Section(EKeyTypeDword).MaskOffset = p.Header().DataSize - 1; }},
        {"mask of another size", [](auto& p) { p.Section(EKeyTypeBool) = {8, 1, 0, 1, 1, 43}; }},
        {"table that wraps", [](auto& p) { p.Section(EKeyTypeFloat).ValueOffset = 0xFFFFFFF8; }},
        {"table too small", [](auto& p) { p.Section(EKeyTypeFloat).ValueBytes -= 3; }},
        {"more keys than values", [](auto& p) { *p.Data(p.Section(EKeyTypeBinary).MaskOffset) = 0xFF; }},
    };
    for (const auto& damage : ofPayload) {
        CAPTURE(damage.first);
        Payload payload;
        damage.second(payload);
        CheckRefused(BlockOf(payload.bytes));
    }
}

TEST_CASE("a damaged entry loses only its key") {
    const auto check = [](SettingsKey lost, const std::function<void(Payload&)>& damage) {
        Payload payload;
        damage(payload);
        const TestSettings settings;
        REQUIRE(settings.Load(BlockOf(payload.bytes)));
        for (const SettingsKey key :
             std::array<SettingsKey, 4>{Keys::Watermark, Keys::PaperName, Keys::PosterTiles, Keys::Orientation})
            CHECK(StoreHolds(*settings->GetStore(), key) == (key != lost));
    };
    check(Keys::Watermark, [](auto& p) { p.Header().KeyCount[EKeyTypeBool] = p.Section(EKeyTypeBool).KeyCount = 341; });
    check(Keys::PaperName, [](auto& p) { p.SetEntry(EKeyTypeString, {12, p.Header().StringDataOffset}); });
    check(Keys::PaperName, [](auto& p) { p.SetEntry(EKeyTypeString, {16, p.Header().StringDataOffset}); });
    check(Keys::PaperName, [](auto& p) { p.SetEntry(EKeyTypeString, {4, p.Header().DataSize - 2}); });
    check(Keys::PosterTiles, [](auto& p) { p.SetEntry(EKeyTypeBinary, {0xFFFFFFFF, 2}); });
    check(Keys::PosterTiles, [](auto& p) { p.SetEntry(EKeyTypeBinary, {4, p.Header().BinaryDataOffset}); });
}

TEST_CASE("the program and the user come from the header, or else from this process") {
    const auto host = standin::PretendHostProgram(L"C:\\Tools\\viewer.exe");
    TestSettings settings;
    PrivateDevmode block = Saved(settings.SetLetterPage().Set(Keys::HostName, L"old.exe").Set(Keys::UserName, L"old"));
    std::strcpy(block.HostPath, "D:\\Office\\write.v2.exe");
    std::memcpy(block.UserName, L"ada", sizeof L"ada");
    REQUIRE(settings.Load(block));
    CHECK(settings.Get(Keys::HostName) == L"write.v2.exe");
    CHECK(settings.Get(Keys::HostPath) == L"D:\\Office\\write.v2.exe");
    CHECK(settings.Get(Keys::UserName) == L"ada");

    wchar_t user[MAX_PATH];
    REQUIRE(GetUserNameText(user, MAX_PATH) == kSuccess);
    for (const char filling : {'x', '\0'}) {
        std::memset(block.HostPath, filling, sizeof block.HostPath);
        std::memset(block.UserName, filling, sizeof block.UserName);
        REQUIRE(settings.Load(block));
        CHECK(settings.Get(Keys::HostName) == L"viewer.exe");
        CHECK(settings.Get(Keys::HostPath) == L"C:\\Tools\\viewer.exe");
        CHECK(settings.Get(Keys::UserName) == user);
    }
}

TEST_CASE("a value between the feature and the public ones is never read, and an empty text is") {
    Payload payload;
    BYTE* const dwords = payload.Data(payload.Section(EKeyTypeDword).MaskOffset);
    constexpr LONG kBetween = 1895;
    dwords[Keys::ReportedHorzDpi.index / 8] &= ~(1 << Keys::ReportedHorzDpi.index % 8);
    dwords[kBetween / 8] |= 1 << kBetween % 8;
    const TestSettings settings;
    REQUIRE(settings.Load(BlockOf(payload.bytes)));
    CHECK_FALSE((settings->HasDword(kBetween) || settings->HasDword(Keys::ReportedHorzDpi.index)));
    CHECK(settings.Get(Keys::ReportedVertDpi) == 300u);

    TestSettings empty;
    const PrivateDevmode block = Saved(empty.SetLetterPage().Set(Keys::PaperName, L""));
    const TestSettings loaded;
    REQUIRE(loaded.Load(block));
    CHECK(loaded.Get(Keys::PaperName) == L"");
}

TEST_CASE("a reader gives a block seen again what a fresh reader gives, and keeps nothing after a failed load") {
    const auto reader = MakeComponent<IDevmodeSettingsReader>(CLSID_DevmodeSettingsReader);
    const auto loadedBy = [](IDevmodeSettingsReader* through, const PrivateDevmode& block) {
        const TestSettings settings;
        REQUIRE(LoadSettingsBlock(through, *settings, &block));
        PrivateDevmode saved = {};
        REQUIRE(settings.Save(saved));
        const ByteView bytes = BytesOf(saved);
        return Bytes(bytes.begin(), bytes.end());
    };
    const auto fresh = [&](const PrivateDevmode& block) {
        return loadedBy(MakeComponent<IDevmodeSettingsReader>(CLSID_DevmodeSettingsReader).get(), block);
    };
    TestSettings full;
    const PrivateDevmode blocks[] = {SmallBlock(), Saved(full.SetEveryKey(kAllFeatures))};
    // The same blob under another program's header.
    PrivateDevmode renamed = blocks[0];
    std::strcpy(renamed.HostPath, "D:\\Office\\write.exe");
    for (const PrivateDevmode& block : {blocks[0], blocks[1], renamed, blocks[0], blocks[1], renamed})
        CHECK(loadedBy(reader.get(), block) == fresh(block));

    PrivateDevmode stale = blocks[0];
    ++stale.Checksum2;
    const TestSettings settings;
    REQUIRE(reader->Init(settings.operator->()));
    REQUIRE(reader->Load(&blocks[0]));
    CHECK_FALSE(reader->Load(&stale));
    CHECK(reader->UpdateAll());
    CHECK_FALSE((settings->HasBool(Keys::Watermark.index) || settings->HasString(Keys::HostName.index)));
    CHECK(loadedBy(reader.get(), blocks[0]) == fresh(blocks[0]));
}
