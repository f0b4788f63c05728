/*
 * Works the number, text, slider, scroll bar and picture controls of a dialog and compares what
 * they show with the option values stored for their features. A test gives a Gallery its features
 * and widget rows first; the script it then passes to Work gets the dialog, types, slides or sends
 * scroll messages, and reads the result back from the store or from the host's log of calls. The
 * table-driven tests share one Gallery across their rows, so each row has to clear the widgets
 * before it adds its own.
 */
#include <commctrl.h>

#include <set>

#include "tests/pages/gallery.h"

namespace {

// Spells the range as the column assignments that AddWidget takes last. For 10 and 20 it gives
// "MinValue = 10, MaxValue = 20, IncrementFactor = 1".
std::string RangeColumns(int min, int max, int step = 1) {
    return Narrow(Format(L"MinValue = %d, MaxValue = %d, IncrementFactor = %d", min, max, step));
}

// Sends the parent the message that the control itself would send, with the request in the low
// word and the position in the high word. A position is cut to 16 bits, so -7 travels as 0xFFF9
// and must be read back as signed. The message doesn't move the control, so a position that has
// changed afterwards was set by whoever handled it.
void Scroll(Window control, WORD request, int position = 0) {
    SendMessageW(GetParent(control.Handle()), WM_HSCROLL, MAKEWPARAM(request, position),
                 reinterpret_cast<LPARAM>(control.Handle()));
}

std::wstring TextOfOption(IFeatureStore& store, FeatureId feature) {
    // The question mark survives only if the store writes nothing, so a stored empty text can be
    // told from a lookup that left the buffer alone.
    wchar_t text[kOptionTextSize] = L"?";
    store.GetOptionText(feature, 1, text);
    return text;
}

size_t ColorCount(const standin::Picture& picture) {
    std::set<COLORREF> colors;
    for (const RGBQUAD& pixel : picture.Pixels())
        colors.insert(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
    return colors.size();
}

}  // namespace

TEST_CASE("an integer field rounds and clamps, but lets a number grow into its range") {
    // Lies inside each range of the table, so the box opens with "10" in each row.
    constexpr OptionId kStart = 10;
    const struct {
        int min, max;
        const wchar_t* typed;
        const wchar_t* shown;
        // The value is judged twice. In 10 to 20, a typed 5 stays visible and is stored as 5,
        // since more digits may follow; leaving the box raises it to 10. A number such as 150 or
        // -50, which further digits only take further out, is clamped at once. Halves round away
        // from zero: 2.5 gives 3 and -2.5 gives -3. An empty box or "-0.5" leaves the old 10
        // stored until the box is left, and "abc" changes nothing.
        OptionId whileTyping, afterLeaving;
    } kCases[] = {{0, 100, L"150", L"100", 100, 100},
                  {0, 100, L"99999999999999999999", L"100", 100, 100},
                  {10, 20, L"5", L"5", 5, 10},
                  {-10, 10, L"2.5", L"3", 3, 3},
                  {-10, 10, L"-2.5", L"-3", -3, -3},
                  {-10, 10, L"-50", L"-10", -10, -10},
                  {-10, 10, L"-0.5", L"-0.5", kStart, 0},
                  {5, 100, L"", L"", kStart, 5},
                  {0, 100, L"abc", L"10", kStart, kStart}};
    Gallery gallery;
    for (const auto& test : kCases) {
        CAPTURE(std::wstring(test.typed));
        gallery.ClearWidgets();
        gallery.AddNumber(A, kStart);
        gallery.AddWidget(IDC_EDIT, CtrlType_IntEditBox, A, RangeColumns(test.min, test.max));
        gallery.Work([&](Window dialog) {
            CHECK(dialog[IDC_EDIT].Text() == L"10");
            dialog[IDC_EDIT].Type(test.typed);
            CHECK(dialog[IDC_EDIT].Text() == test.shown);
            CHECK(gallery.Current(A) == test.whileTyping);
            // Taking the focus away is what ends the typing and brings the second clamp.
            SetFocus(dialog[IDC_BUTTON].Handle());
            CHECK(gallery.Current(A) == test.afterLeaving);
        });
    }
}

TEST_CASE("an edit box stores its text as option 1, the empty one too, and reports being left") {
    Gallery gallery;
    gallery.AddFeature(A, {L"Custom"});
    FeatureEntry* entry = nullptr;
    gallery.store.GetFeatureEntry(A, entry);
    // Cuts "Greeting card" to the eight letters of "Greeting". It is set before Work, so the
    // dialog opens with the limit in place.
    entry->ui->OptionNameLengthLimit = 8;
    gallery.AddWidget(IDC_EDIT, CtrlType_EditBox, A);
    gallery.AddWidget(IDC_TEXT, CtrlType_StaticControl, A, "CtrlStringID = 20001");
    gallery.Work([&](Window dialog) {
        CHECK(dialog[IDC_EDIT].Text() == L"Custom");
        CHECK(dialog[IDC_TEXT].Text() == L"Custom");
        dialog[IDC_EDIT].Type(L"Greeting card");
        CHECK(TextOfOption(gallery.store, A) == L"Greeting");
        CHECK(entry->options.Find(1)->UserText == 1);
        CHECK(dialog[IDC_TEXT].Text() == L"Greeting");
        dialog[IDC_EDIT].Type(L"");
        CHECK(TextOfOption(gallery.store, A) == L"");
        // With an empty option text the static control shows a text of its own, though the store
        // keeps the empty one.
        CHECK(dialog[IDC_TEXT].Text() == L"OK");

        // Drops what the typing has logged, so the comparison below proves that leaving the box
        // makes exactly one call.
        gallery.host.calls.clear();
        SetFocus(dialog[IDC_BUTTON].Handle());
        CHECK(gallery.host.calls == Texts{L"focus 4190"});
    });
}

TEST_CASE("a track bar maps positions to values for every kind of range") {
    const struct {
        // In -50 to 50 by 5 there is a position for each unit: value 0 sits at 0 - (-50) = 50, and
        // position 60 means 10. In 10 to 50 by 10 the positions count steps instead: 20 sits at 1,
        // the last position is 4, and position 3 means 10 + 3 * 10 = 40. A page down adds one
        // step, 10 to 15 in the first row, but doesn't pass the maximum, as the 4 that stays 4
        // shows.
        int min, max, step, start, startPosition, lastPosition, dragTo, dragged, afterPageDown;
    } kCases[] = {{-50, 50, 5, 0, 50, 100, 60, 10, 15},
                  {-2, 8, 1, 0, 2, 10, 9, 7, 8},
                  {1, 10, 1, 1, 0, 9, 4, 5, 6},
                  {0, 4, 0, 1, 1, 4, 4, 4, 4},
                  {10, 50, 10, 20, 1, 4, 3, 40, 50}};
    Gallery gallery;
    for (const auto& test : kCases) {
        CAPTURE(test.min);
        gallery.ClearWidgets();
        gallery.AddNumber(A, test.start);
        gallery.AddWidget(IDC_SLIDER, CtrlType_TrackBar, A, RangeColumns(test.min, test.max, test.step));
        gallery.Work([&](Window dialog) {
            const Window slider = dialog[IDC_SLIDER];
            CHECK(slider.Position() == test.startPosition);
            CHECK(SendMessageW(slider.Handle(), TBM_GETRANGEMAX, 0, 0) == test.lastPosition);
            slider.Slide(test.dragTo);
            CHECK(gallery.Current(A) == test.dragged);
            Scroll(slider, TB_PAGEDOWN);
            CHECK(gallery.Current(A) == test.afterPageDown);
        });
    }
}

TEST_CASE("a scroll bar steps and drags within a negative range, and an up-down control follows it") {
    Gallery gallery;
    gallery.AddNumber(A, 3);
    gallery.AddWidget(IDC_SCROLL, CtrlType_ScrollBar, A, RangeColumns(-20, 20, 5));
    gallery.AddWidget(IDC_SPIN, CtrlType_SpinControl, A, RangeColumns(-20, 30));
    gallery.Work([&](Window dialog) {
        const Window bar = dialog[IDC_SCROLL];
        const struct {
            WORD request;
            // Each step starts from the value the one before it left, so the order matters: 3
            // stays, a line makes it 4, a page of 5 makes it -1, and the drag sets -7. A line up
            // at -20 stays there. Unlike the track bar's, the bar's position is the value itself,
            // negative or not.
            int position, value;
        } kSteps[] = {{SB_ENDSCROLL, 0, 3}, {SB_LINEDOWN, 0, 4}, {SB_PAGEUP, 0, -1}, {SB_THUMBTRACK, -7, -7},
                      {SB_TOP, 0, -20},     {SB_LINEUP, 0, -20}, {SB_BOTTOM, 0, 20}};
        for (const auto& [request, position, value] : kSteps) {
            Scroll(bar, request, position);
            CHECK(gallery.Current(A) == value);
            CHECK(GetScrollPos(bar.Handle(), SB_CTL) == value);
        }
        // The maximum comes back in the low word and the minimum in the high word. Both sides are
        // cut to 32 bits, so the sign of -20 can't make the upper halves differ.
        CHECK(DWORD(SendMessageW(dialog[IDC_SPIN].Handle(), UDM_GETRANGE, 0, 0)) == DWORD(MAKELONG(30, -20)));
    });
}

TEST_CASE("picture controls show their bitmaps and free them, and the host paints the live pictures") {
    Gallery gallery;
    gallery.AddFeature(A, {L""});
    gallery.AddFeature(Feature::LayoutPreview, {L""});
    gallery.AddWidget(IDC_IMAGE, CtrlType_ImageStaticControl, A, "BitampID = 150");
    gallery.AddWidget(IDC_IMAGE_BUTTON, CtrlType_ImageButton, A, "BitampID = 151");
    gallery.AddWidget(IDC_DRAWN_STATIC, CtrlType_OwnerDrawnStaticControl, A, "BitampID = 164");
    gallery.AddWidget(IDC_DRAWN_BUTTON, CtrlType_OwnerdrawnButton, A, "BitampID = 109");
    // Declared outside the script, because the handles are looked at again once the dialog has
    // closed.
    std::vector<HGDIOBJ> images;
    gallery.Work([&](Window dialog) {
        for (const int control : {IDC_IMAGE, IDC_DRAWN_STATIC, IDC_DRAWN_BUTTON})
            CHECK(ColorCount(dialog[control].Screenshot()) > 2);
        for (const auto& [control, message] : {std::pair{IDC_IMAGE, STM_GETIMAGE}, {IDC_IMAGE_BUTTON, BM_GETIMAGE}}) {
            images.push_back(HGDIOBJ(SendMessageW(dialog[control].Handle(), message, IMAGE_BITMAP, 0)));
            CHECK(GetObjectType(images.back()) == OBJ_BITMAP);
        }
        dialog[IDC_IMAGE_BUTTON].Click();
        CHECK(gallery.host.Heard(L"changed 4190"));
    });
    // GetObjectW returns 0 for a handle that no longer names an object, which shows that the
    // bitmaps went with the dialog.
    for (const HGDIOBJ image : images)
        CHECK(GetObjectW(image, 0, nullptr) == 0);

    gallery.AddWidget(IDC_DRAWN_BUTTON, CtrlType_OwnerdrawnButton, Feature::LayoutPreview, "BitampID = 109");
    gallery.host.pictures.reset();
    // Without the host's pictures the drawn static control comes out in one flat colour, while the
    // drawn button, now tied to LayoutPreview, is still passed to the host to draw.
    gallery.Work([&](Window dialog) { CHECK(ColorCount(dialog[IDC_DRAWN_STATIC].Screenshot()) == 1); });
    CHECK(gallery.host.Heard(L"draw 6002"));
}
