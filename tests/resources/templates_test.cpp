// The resource module's templates and pictures, and the layout database that brings them to life.

#include <set>

#include "common/module.h"
#include "common/product_database.h"
#include "common/string_dll.h"
#include "standin/user/user.h"
#include "tests/support/test.h"

using standin::Window;

namespace {

constexpr std::pair<int, int> kTwins[] = {
    {101, 174}, {103, 168}, {104, 175}, {107, 167}, {124, 176}, {125, 169}, {132, 195}, {133, 185}, {149, 170},
    {162, 177}, {163, 171}, {165, 173}, {180, 218}, {181, 219}, {191, 192}, {193, 194}, {196, 197}, {198, 199},
    {200, 201}, {202, 203}, {204, 205}, {206, 207}, {208, 209}, {210, 211}, {216, 217}, {220, 221}};

UniqueModule LoadBuilt(const wchar_t* name) {
    UniqueModule module(LoadLibraryW((standin::BuiltDriverFolder() / name).c_str()));
    REQUIRE(module);
    return module;
}

class Templates {
public:
    Window Create(int id) const {
        const HWND dialog = CreateDialogParamW(module_.get(), MakeIntResource(id), parent_.get(), nullptr, 0);
        REQUIRE(dialog);
        return Window(dialog);
    }

private:
    UniqueModule controls_{LoadLibraryW(L"comctl32.dll")};
    UniqueModule module_ = LoadBuilt(L"orvores.dll");
    UniqueWindow parent_{CreateWindowW(L"Static", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr)};
};

int IdOf(Window control) {
    return GetDlgCtrlID(control.Handle());
}

LONG StyleOf(Window control) {
    return GetWindowLongW(control.Handle(), GWL_STYLE);
}

bool IsButton(Window control, LONG kind) {
    wchar_t name[32] = {};
    GetClassNameW(control.Handle(), name, std::size(name));
    return EqualsNoCase(name, L"Button") && (StyleOf(control) & BS_TYPEMASK) == kind;
}

RECT PlaceOf(Window control) {
    RECT place;
    GetWindowRect(control.Handle(), &place);
    MapWindowPoints(nullptr, GetParent(control.Handle()), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool Contains(const RECT& outer, const RECT& inner) {
    RECT both;
    return IntersectRect(&both, &outer, &inner) && EqualRect(&both, &inner);
}

// Neighbours may share the one pixel that rounding gives them.
bool Collide(Window first, Window second) {
    RECT a = PlaceOf(first), b = PlaceOf(second), both;
    if ((IsButton(first, BS_GROUPBOX) && Contains(a, b)) || (IsButton(second, BS_GROUPBOX) && Contains(b, a)))
        return false;
    InflateRect(&a, -1, -1);
    return IntersectRect(&both, &a, &b);
}

bool Fits(Window control, const std::wstring& text) {
    constexpr int kButtonMargins = 8;
    constexpr int kTickBox = 18;
    RECT room;
    GetClientRect(control.Handle(), &room);
    if (IsButton(control, BS_AUTOCHECKBOX) || IsButton(control, BS_AUTORADIOBUTTON))
        room.right -= kTickBox;
    else if (IsButton(control, BS_PUSHBUTTON) || IsButton(control, BS_DEFPUSHBUTTON))
        room.right -= kButtonMargins;
    const WindowDC dc(control.Handle());
    const ScopedSelect font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0)));
    RECT needed = room;
    DrawTextW(dc.get(), text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK);
    return Contains(room, needed);
}

using Rows = std::vector<std::vector<int>>;

Rows Query(const wchar_t* file, const std::string& sql) {
    UniqueDatabase database;
    REQUIRE(OpenProductDatabase((standin::BuiltDriverFolder() / file).c_str(), database.put()) == 0);
    const auto collect = [](void* rows, int count, char** columns, char**) {
        auto& row = static_cast<Rows*>(rows)->emplace_back();
        for (const char* column : std::span(columns, count))
            row.push_back(column ? std::atoi(column) : 0);
        return 0;
    };
    Rows rows;
    REQUIRE(ExecProductDatabase(database.get(), sql.c_str(), collect, &rows, nullptr) == 0);
    return rows;
}

struct TemplateFont {
    WORD weight;
    BYTE charset;
    bool operator==(const TemplateFont&) const = default;
};

// Read from the extended template itself, which the dialog manager does not report.
TemplateFont FontOf(HMODULE module, int id) {
    const HRSRC resource = FindResourceW(module, MakeIntResource(id), RT_DIALOG);
    REQUIRE(resource);
    ByteReader reader(ViewBytes(LockResource(LoadResource(module, resource)), SizeofResource(module, resource)));
    // Version, signature, help id, styles, item count and the four coordinates.
    REQUIRE(reader.Skip(2 * sizeof(WORD) + 3 * sizeof(DWORD) + 5 * sizeof(WORD)));
    // The menu and the window class are a number, a name or nothing; the caption is a name.
    for (const bool mayBeNumber : {true, true, false}) {
        const size_t start = reader.Position();
        if (mayBeNumber && reader.Read<WORD>() == 0xFFFF)
            REQUIRE(reader.Skip(sizeof(WORD)));
        else
            REQUIRE((reader.Seek(start) && reader.ReadText<wchar_t>()));
    }
    REQUIRE(reader.Skip(sizeof(WORD)));
    const auto weight = reader.Read<WORD>();
    REQUIRE((weight && reader.Skip(1)));
    return {*weight, reader.Read<BYTE>().value()};
}
}  // namespace

TEST_CASE("every template has a mirrored twin, and no control is clipped or covers another") {
    const Templates templates;
    for (const auto& twins : kTwins) {
        CAPTURE(twins.first);
        const Window dialog = templates.Create(twins.first), twin = templates.Create(twins.second);
        CHECK((!dialog.IsMirrored() && twin.IsMirrored()));
        RECT client;
        GetClientRect(dialog.Handle(), &client);
        const auto controls = dialog.Controls(), twinControls = twin.Controls();
        REQUIRE(controls.size() == twinControls.size());
        for (size_t index = 0; index < controls.size(); ++index) {
            const Window control = controls[index];
            CAPTURE(IdOf(control));
            CHECK(IdOf(twinControls[index]) == IdOf(control));
            CHECK(dialog[IdOf(control)].Handle() == control.Handle());
            CHECK(Contains(client, PlaceOf(control)));
            for (const Window earlier : std::span(controls).first(index))
                CHECK_MESSAGE(!Collide(earlier, control), IdOf(earlier));
        }
    }
}

TEST_CASE("the three main pages use the Western character set, the others the default one") {
    const UniqueModule module = LoadBuilt(L"orvores.dll");
    constexpr int kWestern[] = {101, 174, 107, 167, 196, 197};
    constexpr int kColorPages[] = {103, 168};
    for (const auto& [template_, twin] : kTwins) {
        for (const int id : {template_, twin}) {
            CAPTURE(id);
            const WORD weight = std::ranges::count(kColorPages, id) ? 0 : FW_NORMAL;
            const BYTE charset = std::ranges::count(kWestern, id) ? ANSI_CHARSET : DEFAULT_CHARSET;
            CHECK(FontOf(module.get(), id) == TemplateFont{weight, charset});
        }
    }
}

TEST_CASE("the pictures have the sizes and depths that their users expect") {
    struct Pictures {
        int width, height, depth;
        std::vector<int> ids;
    };
    const Pictures kinds[] = {
        {24, 24, 4, {115, 116, 117, 118, 119, 120, 121}},
        {28, 28, 4, {142, 144}},
        {28, 27, 4, {143}},
        {27, 28, 4, {145}},
        {37, 22, 4, {129}},
        {68, 58, 4, {164}},
        {48, 48, 24, {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 182, 183, 184, 234, 235, 240, 241, 990, 997}},
        {48, 48, 32, {160, 161, 188, 989, 991, 992, 993, 994, 996}},
        {155, 100, 4, {244, 251, 252}},
        {155, 100, 8, {232, 233, 242}},
        {155, 100, 24, {500, 501, 502, 504}},
        {160, 120, 24, {109}}};
    const UniqueModule module = LoadBuilt(L"orvores.dll");
    for (const Pictures& kind : kinds) {
        for (const int id : kind.ids) {
            CAPTURE(id);
            const UniqueBitmap picture(static_cast<HBITMAP>(
                LoadImageW(module.get(), MakeIntResource(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
            BITMAP info = {};
            REQUIRE(GetObjectW(picture.get(), sizeof(info), &info));
            CHECK(std::vector<int>{info.bmWidth, info.bmHeight, info.bmBitsPixel} ==
                  std::vector{kind.width, kind.height, kind.depth});
        }
    }
    CHECK(LoadIconW(module.get(), MakeIntResource(127)));
}

TEST_CASE("the layout binds every visible control to a feature and to a text that fits") {
    const Templates templates;
    CStringDll strings((standin::BuiltDriverFolder() / L"orvostrings.dll").c_str());
    std::set<int> features;
    for (const auto& row : Query(L"capabilities.db", "SELECT Featureid FROM CAP_FEATURES_INFO"))
        features.insert(row[0]);

    // The sheets are in the layout database, the dialogs in the capabilities database.
    for (const wchar_t* database : {L"layout.db", L"capabilities.db"}) {
        CAPTURE(std::wstring(database));
        for (const auto& row : Query(database, "SELECT WindowID, FeatureID, CtrlStringID FROM UI_WIDGETS_INFO")) {
            CAPTURE(row);
            CHECK(features.contains(row[1]));
            CHECK(strings.GetText(row[2]).empty() == (row[2] == 0));
        }

        const char* windows =
            "SELECT WindowID, RTLWindowID, WindowStringID FROM UI_WINDOWS_INFO "
            "WHERE ContainerID NOT IN (11, 12)";
        for (const auto& window : Query(database, windows)) {
            CAPTURE(window[0]);
            CHECK(std::ranges::count(kTwins, std::pair(window[0], window[1])) == 1);
            CHECK(!strings.GetText(window[2]).empty());
            const Window dialog = templates.Create(window[0]);
            std::set<int> bound;
            std::set<wchar_t> accessKeys;
            const auto widgets = "SELECT ControlID, LabelID, CtrlStringID FROM UI_WIDGETS_INFO WHERE WindowID = " +
                                 std::to_string(window[0]);
            for (const auto& widget : Query(database, widgets)) {
                CAPTURE(widget);
                CHECK(bound.insert(IdOf(dialog[widget[0]])).second);
                bound.insert(widget[1]);
                const std::wstring text = strings.GetText(widget[2]);
                CHECK((text.empty() || Fits(dialog[widget[1] ? widget[1] : widget[0]], text)));
                if (const size_t mark = text.find(L'&'); mark != text.npos)
                    CHECK(accessKeys.insert(ToUpper(text)[mark + 1]).second);
            }
            for (const Window control : dialog.Controls())
                CHECK_MESSAGE((bound.contains(IdOf(control)) || !(StyleOf(control) & WS_VISIBLE)), IdOf(control));
        }
    }
}
