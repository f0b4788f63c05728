// The colour arithmetic, and the sample picture drawn through it.

#include "standin/system/picture.h"
#include "tests/support/test.h"
#include "uiplugin/features/color/sample_picture.h"

namespace {

// Zero leaves a colour as it is, so a case names just what it changes. Designated initializers
// have to keep this order.
struct Adjustments {
    int8_t saturation = 0, brightness = 0, temperature = 0, black = 0, cyan = 0, magenta = 0, yellow = 0;
};

bool Set(CColorTransform& transform, const Adjustments& to) {
    return transform.SetAdjustments(to.saturation, to.brightness, to.temperature, to.black, to.cyan, to.magenta,
                                    to.yellow);
}

using Rgb = std::vector<int>;

Rgb Applied(const CColorTransform& transform, const Rgb& color) {
    BYTE red = color[0], green = color[1], blue = color[2];
    transform.Apply(red, green, blue);
    return {red, green, blue};
}

// Three pixels by two, with no image size in its header.
Bytes Packed(WORD depth, const Bytes& table, Bytes row) {
    // A table entry takes four bytes, so the eight bytes used below count as two colours.
    const BITMAPINFOHEADER header{sizeof header, 3, 2, 1, depth, BI_RGB, 0, 0, 0, DWORD(table.size() / 4), 0};
    // Bitmap rows are filled up to a multiple of four bytes: three pixels of 24 bits take 9 and
    // are stored as 12.
    row.resize((row.size() + 3) / 4 * 4);
    Bytes packed;
    for (const ByteView part : {BytesOf(header), ByteView(table), ByteView(row), ByteView(row)})
        AppendBytes(packed, part);
    return packed;
}

}  // namespace

TEST_CASE("each adjustment moves a colour as its curve says, and a value out of range moves nothing") {
    // Brightness 50 mirrors the square curve from white: 127 * 127 * 256 / 65025 is 63, and 255 -
    // 63 = 192. Saturation keeps the sum of the channels: 200, 100, 50 and 236, 93, 21 both add up
    // to 350. The rows with the channels in another order show that none is treated differently.
    const std::tuple<Adjustments, Rgb, Rgb> kCases[] = {
        {{}, {200, 100, 50}, {200, 100, 50}},
        {{.brightness = 50}, {0, 128, 255}, {0, 192, 255}},
        {{.brightness = -50}, {0, 128, 255}, {0, 64, 255}},
        {{.brightness = 25}, {128, 128, 128}, {160, 160, 160}},
        {{.saturation = -50}, {200, 100, 50}, {164, 107, 79}},
        {{.saturation = 50}, {200, 100, 50}, {236, 93, 21}},
        {{.saturation = 50}, {50, 200, 100}, {21, 236, 93}},
        {{.saturation = 50}, {100, 50, 200}, {93, 21, 236}},
        {{.temperature = 50}, {128, 128, 128}, {150, 124, 92}},
        {{.temperature = 50}, {0, 0, 0}, {0, 0, 0}},
        {{.temperature = -50}, {255, 255, 255}, {255, 255, 255}},
        {{.cyan = 50}, {127, 127, 127}, {63, 127, 127}},
        {{.magenta = 50, .yellow = -50}, {127, 127, 127}, {127, 63, 191}},
        {{.black = 50}, {127, 127, 0}, {63, 63, 0}},
    };
    CColorTransform transform;
    for (const auto& [adjustments, color, expected] : kCases) {
        REQUIRE(Set(transform, adjustments));
        CHECK(Applied(transform, color) == expected);
    }
    // One step beyond -50 or 50 rejects the whole set. The object still held valid adjustments
    // from the loop above, so an unchanged grey shows that neither those nor the valid half of the
    // new ones apply.
    for (const Adjustments& invalid :
         {Adjustments{.brightness = 50, .temperature = -51}, {.black = 50, .yellow = 51}}) {
        CHECK(!Set(transform, invalid));
        CHECK(Applied(transform, {128, 128, 128}) == Rgb{128, 128, 128});
    }
}

TEST_CASE("pictures of every depth are centred and adjusted to their last pixel, and a cut one is not drawn") {
    // Black, black and a colour whose red is 128, which 16 bits hold as 132.
    const Bytes table = {0, 0, 0, 0, 255, 0, 128, 0};
    const std::pair<Bytes, COLORREF> kPictures[] = {
        {Packed(4, table, {0x00, 0x10}), RGB(192, 0, 255)},
        {Packed(8, table, {0, 0, 1}), RGB(192, 0, 255)},
        {Packed(16, {}, {0, 0, 0, 0, 0x1F, 0x40}), RGB(196, 0, 255)},
        {Packed(24, {}, {0, 0, 0, 0, 0, 0, 255, 0, 128}), RGB(192, 0, 255)},
        {Packed(32, {}, {0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 128, 0}), RGB(192, 0, 255)},
    };
    CColorTransform transform;
    Set(transform, {.brightness = 50});
    for (const auto& [packed, color] : kPictures) {
        CAPTURE(packed.size());
        const standin::Picture canvas(10, 10);
        // One byte short, so the canvas has to stay white. The full picture is drawn on the same
        // canvas afterwards.
        PaintSamplePicture(canvas.DC(), {5, 5}, ByteView(packed).first(packed.size() - 1), transform);
        CHECK(canvas.At(5, 5) == RGB(255, 255, 255));
        PaintSamplePicture(canvas.DC(), {5, 5}, packed, transform);
        // Three by two pixels around 5, 5 cover x from 4 to 6 and y from 4 to 5, so x = 7 is the
        // first column outside.
        for (const int y : {4, 5})
            CHECK(std::vector{canvas.At(4, y), canvas.At(6, y), canvas.At(7, y)} ==
                  std::vector{RGB(0, 0, 0), color, RGB(255, 255, 255)});
    }
}
