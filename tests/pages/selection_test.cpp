/*
 * Exercises the presentation module's choice controls and drawn pictures: combo and list boxes,
 * radio buttons, trees and owner-drawn items. Most tests fill a Gallery's store, add widgets and
 * call Work, whose script reads the controls, makes choices and then checks the store and the
 * host's recorded calls. The tree page test calls Show with a callback that catches the page, and
 * then plays the property sheet's part itself. Text wrapping is tested without a window.
 */
#include <commctrl.h>
#include <compstui.h>

#include "common/module.h"
#include "presentation/widgets/text_wrap.h"
#include "tests/pages/gallery.h"

namespace {

// Builds the notification a control sends its parent: id in the low word, code in the high word,
// its handle in lParam. It lets a test report an event without causing it in the control.
void SendCommand(Window control, WORD code) {
    SendMessageW(GetParent(control.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control.Handle()), code),
                 reinterpret_cast<LPARAM>(control.Handle()));
}

// The rows belong to the PaperSize feature. With the default discriminator and support values a
// row is shown from the start; the tree test varies these two to keep rows out.
void AddTreeRow(IFeatureStore& store, OptionId id, const wchar_t* name, DWORD level, DWORD discriminator = 0,
                DWORD support = 1) {
    TreeViewOption row{.SupportOption = support, .LevelId = level, .Discriminator = discriminator};
    CopyText(row.OptionName, name);
    store.SetTreeViewOption(Feature::PaperSize, id, row);
}

// Takes the place of the property sheet's own callback. The handle it receives is really the
// address of the test's page pointer, which was passed as hComPropSheet, and dwData1 carries the
// COMPROPSHEETUI of the inserted page. The nonzero answer reports success.
LONG_PTR CALLBACK KeepTreePage(HANDLE page, UINT function, LPARAM, LPARAM insertion) {
    if (function == CPSFUNC_INSERT_PSUIPAGEW)
        *static_cast<ULONG_PTR*>(page) = reinterpret_cast<INSERTPSUIPAGE_INFO*>(insertion)->dwData1;
    return 1;
}

// About the first item.
LONG CallBack(const COMPROPSHEETUI& page, WORD reason) {
    CPSUICBPARAM call{};
    call.Reason = reason;
    call.pOptItem = call.pCurItem = page.pOptItem;
    call.cOptItem = page.cOptItem;
    call.UserData = page.UserData;
    return page.pfnCallBack(&call);
}

// How many pixels of `picture`, shown at `at` in `shot`, differ from its own, where those of the colour
// `clear` are to show `background`.
int DifferingPixels(const standin::Picture& shot, POINT at, HBITMAP picture, COLORREF clear, COLORREF background) {
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    const UniqueDC source(CreateCompatibleDC(nullptr));
    // Declared after the DC so that it is destroyed first, which takes the picture out of the DC
    // before the DC is deleted.
    const ScopedSelect selected(source.get(), picture);
    int differing = 0;
    for (int y = 0; y < size.bmHeight; ++y) {
        for (int x = 0; x < size.bmWidth; ++x) {
            const COLORREF own = GetPixel(source.get(), x, y);
            // With black as `clear`, a black pixel of the picture must appear as `background` in
            // the shot, and a red one must appear red. A result of 0 means that the whole picture
            // matches.
            differing += shot.At(at.x + x, at.y + y) != (own == clear ? background : own);
        }
    }
    return differing;
}

}  // namespace

TEST_CASE("every kind of list offers the options in order and stores the chosen one, also among equal labels") {
    // Longer than the 80 characters that the owner-drawn combo box is expected to keep, while the
    // other kinds show all 200.
    const std::wstring longName(200, L'x');
    const struct {
        DWORD control, type;
        // Combo boxes leave an unavailable option out; list boxes still offer it. A constrained
        // option stays in both.
        bool dropsUnavailable;
    } kLists[] = {{IDC_COMBO, CtrlType_ComboBox, true},         {IDC_COMBO, CtrlType_ComboBoxLabelField, true},
                  {IDC_COMBO, CtrlType_ComboBoxDropDown, true}, {IDC_DRAWN_COMBO, CtrlType_ComboBoxOwnerDrawn, true},
                  {IDC_LIST, CtrlType_ListBox, false},          {IDC_DRAWN_LIST, CtrlType_OwnerDrawnListBox, false}};
    Gallery gallery;
    for (const auto& [control, type, dropsUnavailable] : kLists) {
        CAPTURE(type);
        gallery.ClearWidgets();
        // Photo and PHOTO differ in case alone, and the list messages that find a string ignore
        // case, so a choice looked up by its label could land on option 2 instead of 3. The
        // feature is filled anew because the round before ended by clearing its options.
        gallery.AddFeature(A, {L"Plain", L"Photo", L"PHOTO", L"Withdrawn", L"Constrained", longName});
        gallery.store.SetOptionState(A, 4, OptionState::Unavailable);
        gallery.store.SetOptionState(A, 5, OptionState::Constrained);
        gallery.store.SetCurrentOptionDirect(A, 3);
        gallery.AddWidget(control, type, A);
        gallery.Work([&](Window dialog) {
            const Window list = dialog[control];
            Texts offered{L"Plain",       L"Photo",
                          L"PHOTO",       L"Withdrawn",
                          L"Constrained", type == CtrlType_ComboBoxOwnerDrawn ? longName.substr(0, 80) : longName};
            if (dropsUnavailable)
                std::erase(offered, L"Withdrawn");
            CHECK(list.Items() == offered);
            CHECK(list.Chosen() == L"PHOTO");

            // Drops what was recorded up to here, so that the comparison below sees the calls of
            // one choice, in order: commit, changed, resolve.
            gallery.host.calls.clear();
            list.Choose(L"Photo");
            CHECK(gallery.Current(A) == 2);
            CHECK(gallery.host.calls == Texts{L"commit 4190", L"changed 4190", L"resolve 4190"});
            // The last entry is option 6, whose label may be cut to 80 characters; the right key
            // must be stored all the same.
            list.Choose(offered.back());
            CHECK(gallery.Current(A) == 6);

            // The options vanish while the control is still reporting its own change. It has to
            // get through that and end up empty.
            gallery.host.onChange = [&](FeatureId) { gallery.store.ClearOptions(A); };
            list.Choose(L"Plain");
            // The handler captures by reference and the gallery serves the next round too, so it
            // is removed here.
            gallery.host.onChange = nullptr;
            CHECK(list.Items().empty());
        });
    }
}

// The texts sit at options 2 and 4, so list positions 0 and 1 must map to keys 2 and 4. Code that
// stored position + 1 would store 1 and 2 and fail here.
TEST_CASE("every kind of list leaves an option without text out, and chooses among the others by their keys") {
    const std::pair<DWORD, DWORD> kLists[] = {{IDC_COMBO, CtrlType_ComboBox},
                                              {IDC_COMBO, CtrlType_ComboBoxLabelField},
                                              {IDC_COMBO, CtrlType_ComboBoxDropDown},
                                              {IDC_DRAWN_COMBO, CtrlType_ComboBoxOwnerDrawn},
                                              {IDC_LIST, CtrlType_ListBox}};
    Gallery gallery;
    for (const auto& [control, type] : kLists) {
        CAPTURE(type);
        gallery.ClearWidgets();
        gallery.AddFeature(A, {L"", L"Plain", L"", L"Photo"});
        gallery.store.SetCurrentOptionDirect(A, 4);
        gallery.AddWidget(control, type, A);
        gallery.Work([&](Window dialog) {
            const Window list = dialog[control];
            CHECK(list.Items() == Texts{L"Plain", L"Photo"});
            CHECK(list.Chosen() == L"Photo");
            list.Choose(L"Plain");
            CHECK(gallery.Current(A) == 2);
            list.Choose(L"Photo");
            CHECK(gallery.Current(A) == 4);
        });
    }
}

TEST_CASE("a combo box's label follows its state and link, and an editable one reports typing") {
    Gallery gallery;
    gallery.AddFeature(A, {L"One", L"Two"});
    gallery.AddNumber(B, 1);
    gallery.store.AddOption(B, 1, PlainOption(1));
    gallery.AddFeature(C, {L"Off", L"On"});
    // LabelID 109 is IDC_TEXT, the static control whose text, visibility and enabled state are to
    // follow this combo box.
    gallery.AddWidget(IDC_COMBO, CtrlType_ComboBoxLabelField, A, "LabelID = 109, CtrlStringID = 20004");
    gallery.AddWidget(IDC_EDITABLE_COMBO, CtrlType_ComboBox, B);
    gallery.AddWidget(IDC_CHECK, CtrlType_CheckBox, C);
    // Plays the part of a rule: a change gives A another label string and a state that depends on
    // C. With C at 2 A is disabled but visible, otherwise it is hidden.
    gallery.host.onChange = [&](FeatureId) {
        FeatureEntry* entry = nullptr;
        gallery.store.GetFeatureEntry(A, entry);
        entry->ui->SoftLink = 1;
        entry->ui->StringId = 20005;
        gallery.store.SetFeatureState(A, gallery.Current(C) == 2 ? WidgetState::Disabled : WidgetState::Hidden);
    };
    gallery.Work([&](Window dialog) {
        const Window label = dialog[IDC_TEXT];
        CHECK(label.Text() == L"&Yes");
        CHECK(!dialog[IDC_CHECK].IsChecked());
        dialog[IDC_CHECK].Click();
        CHECK(gallery.Current(C) == 2);
        CHECK(label.Text() == L"&No");
        CHECK((label.IsVisible() && !label.IsEnabled() && !dialog[IDC_COMBO].IsEnabled()));
        dialog[IDC_CHECK].Click();
        CHECK(gallery.Current(C) == 1);
        CHECK((!label.IsVisible() && !dialog[IDC_COMBO].IsVisible()));

        // No text is typed; the notification alone must make the control store -1. That differs
        // from -999, which Current returns as its fallback.
        SendCommand(dialog[IDC_EDITABLE_COMBO], CBN_EDITCHANGE);
        CHECK(gallery.Current(B) == -1);
    });
}

TEST_CASE("the paper list ends with the two entries that open dialogs") {
    Gallery gallery;
    AddPlainFeature(gallery.store, Feature::PaperSize, {});
    // 254 and 26 are added before 1001 but are expected after it, so the list can't simply repeat
    // the order in which options were added.
    for (const OptionId id : {1, 2, 254, 26, 1001}) {
        OptionInfo paper = PlainOption(id);
        CopyText(paper.DisplayText, std::to_wstring(id));
        gallery.store.AddOption(Feature::PaperSize, id, paper);
    }
    gallery.AddWidget(IDC_DRAWN_COMBO, CtrlType_ComboBoxOwnerDrawn, Feature::PaperSize);
    gallery.Work([](Window dialog) {
        CHECK(dialog[IDC_DRAWN_COMBO].Items() == Texts{L"1", L"2", L"1001", L"254", L"26"});
    });
}

TEST_CASE("an open list draws a line above an option that is marked as a separator") {
    Gallery gallery;
    gallery.AddFeature(A, {L"Letter", L"Legal", L"More"});
    FeatureEntry* entry = nullptr;
    gallery.store.GetFeatureEntry(A, entry);
    entry->options.Find(3)->Separator = 1;
    gallery.AddWidget(IDC_DRAWN_COMBO, CtrlType_ComboBoxOwnerDrawn, A);
    gallery.Work([](Window dialog) {
        const HWND combo = dialog[IDC_DRAWN_COMBO].Handle();
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        // The dropped-down list is a window of its own, and its handle is needed to measure and
        // read its items.
        GetComboBoxInfo(combo, &parts);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        // Gives the list time to paint; the pixels read below would otherwise be those from before
        // it opened.
        standin::Settle();
        const WindowDC list(parts.hwndList);
        // Index 2 is option 3, the marked one, and index 1 is the counter-check. The pixel lies in
        // the item's top row, 10 from the right edge, and must be dark grey for index 2 but not
        // for index 1.
        for (const int index : {1, 2}) {
            RECT item{};
            SendMessageW(parts.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
            CHECK((GetPixel(list.get(), item.right - 10, item.top) == RGB(0x40, 0x40, 0x40)) == (index == 2));
        }
    });
}

TEST_CASE("a tree page's items take list, choice and state from the store whenever the page is shown") {
    Gallery gallery;
    gallery.AddFeature(A, {L"One", L"Two", L"Three"});
    gallery.AddFeature(B, {L"Off", L"On"});
    gallery.store.SetCurrentOptionDirect(A, 3);
    gallery.store.SetFeatureState(A, WidgetState::Disabled);
    gallery.store.SetFeatureState(B, WidgetState::Hidden);
    gallery.AddWidget(1, CtrlType_CPSUITreeView, A);
    gallery.AddWidget(2, CtrlType_CPSUITreeView, B);
    const COMPROPSHEETUI* page = nullptr;
    PROPSHEETUI_INFO sheet{};
    // KeepTreePage writes through this address, so `page` is set by the time Show returns.
    sheet.hComPropSheet = &page;
    sheet.pfnComPropSheet = KeepTreePage;
    // For a tree page the caller data is the sheet's PROPSHEETUI_INFO instead of the dialog's
    // message.
    gallery.request.CallerData = &sheet;
    REQUIRE(gallery.Show(FrameType_CPSUITreeView) == kSuccess);
    REQUIRE((page && page->cOptItem == 2));
    OPTITEM& first = page->pOptItem[0];
    const OPTITEM& second = page->pOptItem[1];
    // The public ids are the control ids plus 100: 1 gives 101 and 2 gives 102.
    CHECK((first.DMPubID == 101 && second.DMPubID == 102));

    // Sel counts from 0, so option 3 of three is Sel 2. The two references are read again after
    // later callbacks, which must update these same items.
    CHECK(CallBack(*page, CPSUICB_REASON_SETACTIVE) == CPSUICB_ACTION_REINIT_ITEMS);
    CHECK((first.Sel == 2 && (first.Flags & OPTIF_DISABLED) && (second.Flags & OPTIF_HIDE)));

    // With option 1 gone the list is Two, Three, and the current option 3 moves from Sel 2 to Sel
    // 1.
    gallery.store.RemoveOption(A, 1);
    gallery.store.SetFeatureState(A, WidgetState::Enabled);
    gallery.store.SetFeatureState(B, WidgetState::Enabled);
    CallBack(*page, CPSUICB_REASON_SETACTIVE);
    CHECK((first.Sel == 1 && first.pOptType->Count == 2 && first.pOptType->pOptParam[0].pData == L"Two"sv));
    CHECK(((first.Flags | second.Flags) & (OPTIF_DISABLED | OPTIF_HIDE)) == 0);

    // Position 0 now means option 2, so the store must end at 2 and not at 1. The property sheet
    // would set Sel itself before it reports the change.
    first.Sel = 0;
    CHECK(CallBack(*page, CPSUICB_REASON_SEL_CHANGED) == CPSUICB_ACTION_OPTIF_CHANGED);
    CHECK(gallery.Current(A) == 2);
    CallBack(*page, CPSUICB_REASON_APPLYNOW);
    CHECK((gallery.host.Heard(L"apply 0") && gallery.host.Heard(L"snapshot 0")));
}

TEST_CASE("radio buttons stand for options 1 to n, and a constrained one is disabled") {
    Gallery gallery;
    gallery.AddFeature(A, {L"", L"", L""});
    gallery.store.SetCurrentOptionDirect(A, 3);
    gallery.store.SetOptionState(A, 1, OptionState::Constrained);
    gallery.AddWidget(IDC_RADIO1, CtrlType_RadioButton, A, "GroupID = 105, CtrlStringID = 20004");
    // The buttons get no option number of their own: the second one added for the feature stands
    // for option 2. GroupID 105 is IDC_GROUP, the box around them.
    gallery.AddWidget(IDC_RADIO2, CtrlType_RadioButton, A, "GroupID = 105, CtrlStringID = 20005");
    gallery.AddWidget(IDC_RADIO3, CtrlType_RadioButton, A, "GroupID = 105");
    gallery.Work([&](Window dialog) {
        CHECK(dialog[IDC_RADIO2].Text() == L"&No");
        CHECK((!dialog[IDC_RADIO1].IsEnabled() && dialog[IDC_RADIO3].IsEnabled() && dialog[IDC_RADIO3].IsChecked()));
        // Option 3 is already current, so a click on its button must report nothing. The empty log
        // also shows that opening the dialog made no recorded call.
        dialog[IDC_RADIO3].Click();
        CHECK(gallery.host.calls.empty());

        gallery.host.onChange = [&](FeatureId) { gallery.store.SetFeatureState(A, WidgetState::Disabled); };
        dialog[IDC_RADIO2].Click();
        CHECK(gallery.Current(A) == 2);
        // IDC_RADIO1 is left out because its constrained option had it disabled from the start.
        for (const int control : {IDC_GROUP, IDC_RADIO2, IDC_RADIO3})
            CHECK((dialog[control].IsVisible() && !dialog[control].IsEnabled()));
    });
}

TEST_CASE("a tree shows the rows of the feature's group and hands its selection on, except on Cancel") {
    Gallery gallery;
    gallery.AddFeature(Feature::PaperSize, {L"Letter"});
    gallery.AddNumber(Feature::PaperTree, 0);
    gallery.AddFeature(A, {L"Off", L"On"});
    // A level 3 row ahead of any level 1 or 2 row must still be shown.
    AddTreeRow(gallery.store, 7, L"Orphan", 3);
    AddTreeRow(gallery.store, 901, L"Sheets", 1);
    AddTreeRow(gallery.store, 10, L"Card", 2);
    // Discriminator 1 keeps Metric out until the feature's discriminator is 1 as well, whereas
    // rows with 0 are shown in both cases. The row with support 3 below appears in neither
    // showing.
    AddTreeRow(gallery.store, 11, L"Metric", 2, 1);
    AddTreeRow(gallery.store, 12, L"Hidden", 2, 0, 3);
    AddTreeRow(gallery.store, 902, L"Photos", 1);
    AddTreeRow(gallery.store, 13, L"CARD", 2);
    gallery.AddEndButtons();
    gallery.AddWidget(IDC_CHECK, CtrlType_CheckBox, A);
    gallery.AddWidget(IDC_TREE, CtrlType_TreeViewCtrl, Feature::PaperSize);

    gallery.Work([&](Window dialog) {
        CHECK(dialog[IDC_TREE].Items() == Texts{L"Orphan", L"Sheets", L"Card", L"Photos", L"CARD"});
        dialog[IDC_TREE].Choose(L"Card");
        dialog[IDC_DISMISS].Click();
    });
    // The choice of Card was made before Cancel, so the tree must hold it back until the dialog is
    // accepted.
    CHECK(gallery.Current(Feature::PaperTree) == 0);
    CHECK(!gallery.host.Heard(L"queue 6067"));

    // Changing the discriminator alone is not relied on to refill the tree; the notification tells
    // it that the rows are different now.
    gallery.host.onChange = [&](FeatureId) {
        gallery.store.SetFeatureDiscriminator(Feature::PaperSize, 1);
        gallery.store.NotifyChange(Feature::PaperSize, ChangeKind::OptionAdded);
    };
    gallery.Work([&](Window dialog) {
        dialog[IDC_CHECK].Click();
        CHECK(dialog[IDC_TREE].Items() == Texts{L"Orphan", L"Sheets", L"Card", L"Metric", L"Photos", L"CARD"});
        dialog[IDC_TREE].Choose(L"CARD");
        // Photos is a level 1 row. Selecting it after CARD must leave 13 as the result, neither
        // 902 nor 10, the key of the row that differs from CARD in case alone.
        dialog[IDC_TREE].Choose(L"Photos");
        dialog[IDC_ACCEPT].Click();
    });
    CHECK(gallery.Current(Feature::PaperTree) == 13);
    CHECK(gallery.host.Heard(L"queue 6067"));
}

TEST_CASE("the shortcut list draws each item's own picture, without its black pixels, however often it is drawn") {
    Gallery gallery;
    AddPlainFeature(gallery.store, A, {});
    const struct {
        const wchar_t* text;
        DWORD picture;
    } kItems[] = {{L"First", 150}, {L"Second", 151}};
    OptionId id = 0;
    for (const auto& [text, picture] : kItems) {
        OptionInfo option = PlainOption(++id);
        CopyText(option.DisplayText, text);
        option.BitmapId = picture;
        gallery.store.AddOption(A, id, option);
    }
    gallery.store.SetCurrentOptionDirect(A, 1);
    gallery.AddWidget(IDC_DRAWN_LIST, CtrlType_OwnerDrawnListBox, A);
    gallery.Work([&](Window dialog) {
        const Window list = dialog[IDC_DRAWN_LIST];
        // Each choice draws both items again.
        for (const wchar_t* choice : {L"Second", L"First", L"Second"})
            list.Choose(choice);
        const standin::Picture shot = list.Screenshot();
        RECT frame{};
        GetWindowRect(list.Handle(), &frame);
        POINT client{};
        ClientToScreen(list.Handle(), &client);
        for (int index = 0; index < 2; ++index) {
            CAPTURE(index);
            RECT item{};
            REQUIRE(SendMessageW(list.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR);
            // The shot starts at the window's outer corner but item rectangles start at the client
            // area, so the width of the frame is added.
            const POINT at{client.x - frame.left + item.left, client.y - frame.top + item.top};
            // The picture starts at (2, 3) within the item, so (1, 1) is plain background. It is
            // read per item because the chosen one may have another colour.
            const COLORREF background = shot.At(at.x + 1, at.y + 1);
            const UniqueBitmap picture(
                LoadBitmapW(gallery.host.pictures.get(), MakeIntResource(kItems[index].picture)));
            REQUIRE(picture);
            CHECK(DifferingPixels(shot, {at.x + 2, at.y + 3}, picture.get(), RGB(0, 0, 0), background) == 0);
        }
    });
}

TEST_CASE("a shortcut's name is wrapped onto at most three lines") {
    // At 10 units a character, "Everyday fast" measures 130: it fits into 150 but no longer into
    // exactly 130. A word without spaces is cut, and a width below zero still yields one character
    // a line, with the rest on the third. The space at a break stays at the start of the next
    // line.
    const struct {
        const wchar_t* text;
        int width;
        Texts lines;
    } kCases[] = {{L"Photo", 100, {L"Photo"}},
                  {L"Everyday fast print", 150, {L"Everyday fast", L" print"}},
                  {L"Everyday fast print", 130, {L"Everyday", L" fast print"}},
                  {L"abcdefghijkl", 100, {L"abcdefgh", L"ijkl"}},
                  {L"Two sided photo printing", 100, {L"Two sided", L" photo", L" printing"}},
                  {L"abcd", -20, {L"a", L"b", L"cd"}}};
    for (const auto& [text, width, lines] : kCases) {
        const auto wrapped = WrapText(text, width, [](std::wstring_view line) { return 10 * int(line.size()); });
        CHECK(Texts(wrapped.begin(), wrapped.end()) == lines);
    }
}

TEST_CASE("a drawn picture shows without the colour of its corner, however often it is drawn") {
    constexpr DWORD kLogo = 164;
    Gallery gallery;
    gallery.AddFeature(A, {L""});
    gallery.AddWidget(IDC_DRAWN_STATIC, CtrlType_OwnerDrawnStaticControl, A, "BitampID = " + std::to_string(kLogo));
    gallery.Work([&](Window dialog) {
        const Window drawn = dialog[IDC_DRAWN_STATIC];
        // Repeated painting would show up pixels that an earlier pass had changed in the picture
        // or its mask.
        for (int time = 0; time < 3; ++time) {
            InvalidateRect(drawn.Handle(), nullptr, TRUE);
            UpdateWindow(drawn.Handle());
        }
        const standin::Picture shot = drawn.Screenshot();
        // This flag replaces certain greys with the system's 3D colours, so the expected pixels
        // are those of the mapped picture.
        const UniqueBitmap picture(static_cast<HBITMAP>(
            LoadImageW(gallery.host.pictures.get(), MakeIntResource(kLogo), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
        REQUIRE(picture);
        BITMAP size{};
        GetObjectW(picture.get(), sizeof size, &size);
        // The background is read from the last column, which must lie beyond the picture.
        REQUIRE(shot.Width() > size.bmWidth);
        const COLORREF background = shot.At(shot.Width() - 1, 0);
        const UniqueDC source(CreateCompatibleDC(nullptr));
        COLORREF corner = 0;
        {
            // A bitmap can be selected into one DC at a time, so this selection must end before
            // DifferingPixels selects the picture into its own.
            const ScopedSelect selected(source.get(), picture.get());
            corner = GetPixel(source.get(), 0, 0);
        }
        // With equal colours the comparison below would pass even if nothing were made
        // transparent.
        REQUIRE(corner != background);
        CHECK(DifferingPixels(shot, {0, 0}, picture.get(), corner, background) == 0);
    });
}
