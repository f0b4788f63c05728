"""Draws the module's bitmaps and its icon, and writes the resource script that names them.

usage: pictures.py FOLDER
"""
import pathlib
import sys
from functools import partial

from drawing import Canvas, arc, arrow, bmp, ellipse, gradient, ico, rectangle, rounded, star

INK, PAPER, TEXT, PALE = "#37474f", "#fcfcf8", "#90a4ae", "#e8f1f9"
BLUE, TEAL, GREEN, ORANGE, PURPLE, SLATE = "#2f7bd0", "#17979b", "#43a047", "#ef8a1f", "#8459c0", "#66808d"
CYAN, MAGENTA, YELLOW, RED = "#00a8e0", "#e0308c", "#ffcf20", "#e04438"


# Things that several pictures show.


def sheet(c, x, y, width, height, paint=PAPER):
    c.shape(rectangle(x + 0.5, y + 0.5, width - 1, height - 1), paint, INK)


def text_lines(c, x, y, width, count, paint=TEXT, pitch=3):
    for line in range(count):
        c.fill(rectangle(x, y + line * pitch, width * (0.6 if line == count - 1 else 1), 1), paint)


def page(c, x, y, width, height, paint=TEXT):
    sheet(c, x, y, width, height)
    text_lines(c, x + 3, y + 4, width - 6, (height - 5) // 3, paint)


def scenery(c, x, y, width, height, colours=("#8fd0f5", YELLOW, "#5c8fbf", GREEN)):
    sky, sun, mountain, meadow = colours

    def scaled(*points):
        return [(x + px * width, y + py * height) for px, py in points]

    c.fill(rectangle(x, y, width, height), sky)
    c.fill(ellipse(x + 0.76 * width, y + 0.27 * height, 0.13 * min(width, height)), sun)
    c.fill(scaled((0, 0.75), (0.3, 0.3), (0.55, 0.68), (0.7, 0.55), (1, 0.85), (1, 1), (0, 1)), mountain)
    c.fill(scaled((0, 0.85), (0.45, 0.75), (1, 0.86), (1, 1), (0, 1)), meadow)


def bars(c, x, bottom, width, heights, colours=(CYAN, MAGENTA, YELLOW)):
    for n, (height, paint) in enumerate(zip(heights, colours)):
        c.fill(rectangle(x + n * (width + 1), bottom - height, width, height), paint)


def drop(c, x, y, radius, paint):
    c.fill(arc(x, y, radius, -30, 210) + [(x, y - 2 * radius)], paint)
    c.fill(ellipse(x - 0.4 * radius, y + 0.1 * radius, 0.17 * radius, 0.3 * radius), "#ffffffc0")


def pointer(c, x, y, length, degrees, paint=ORANGE):
    with c.placed(x, y, degrees=degrees):
        c.fill(arrow(length), paint)


def turning_arrow(c, x, y, radius, paint, width):
    c.line(arc(x, y, radius, 90, 360), paint, width)
    c.fill([(x + radius - 1.6 * width, y), (x + radius + 1.6 * width, y), (x + radius, y + 2.2 * width)], paint)


# The motifs of the printing shortcuts, each on 48 x 48 pixels.


def everyday(c):
    sheet(c, 12, 7, 25, 34)
    text_lines(c, 16, 12, 17, 4)
    bars(c, 16, 37, 5, (7, 11, 9))


def fast(c):
    page(c, 10, 7, 24, 34)
    c.shape([(35, 13), (24, 29), (31, 29), (28, 42), (41, 24), (34, 24)], YELLOW, INK)


def presentation(c):
    for foot in (16, 32):
        c.line([(24, 30), (foot, 41)], PAPER, 2)
    sheet(c, 7, 8, 34, 25)
    bars(c, 12, 29, 5, (6, 10, 13, 17), (CYAN, MAGENTA, YELLOW, GREEN))


def two_sided(c):
    page(c, 12, 7, 25, 34)
    c.shape([(36.5, 26), (36.5, 40.5), (22, 40.5)], "#b8d8f5", INK)
    c.shape([(36.5, 26), (22, 40.5), (23, 27)], PAPER, INK)


def photo(c, border=3, **look):
    sheet(c, 6, 11, 36, 27)
    scenery(c, 6 + border, 11 + border, 36 - 2 * border, 27 - 2 * border, **look)


def best_photo(c):
    photo(c)
    c.shape(star(36, 35, 9, 4, 5), YELLOW, INK)


def photo_stack(c):
    with c.placed(24, 24, degrees=-14):
        sheet(c, -17, -14, 34, 26)
    photo(c)


def panorama(c):
    sheet(c, 4, 15, 40, 18)
    scenery(c, 6, 17, 36, 14)


def envelope(c):
    sheet(c, 6, 13, 36, 23)
    c.line([(7, 35), (20, 24)], TEXT)
    c.line([(41, 35), (28, 24)], TEXT)
    c.shape([(6.5, 13.5), (41.5, 13.5), (24, 27)], PALE, INK)


def factory_defaults(c):
    turning_arrow(c, 24, 24, 15, PAPER, 3)
    c.fill(star(24, 24, 10.5, 7, 8), YELLOW)
    c.fill(ellipse(24, 24, 3.5), INK)


def booklet(c):
    for flip in (False, True):
        with c.placed(24, 0, flip_x=flip):
            c.shape([(0, 14), (7, 11), (18, 11), (18, 35), (7, 35), (0, 38)], PAPER, INK)
            text_lines(c, 4, 16, 11, 6)


def pages_per_sheet(c):
    sheet(c, 10, 6, 28, 36)
    for x in (13, 25):
        for y in (9, 25):
            c.fill(rectangle(x, y, 10, 14), "#cfe4f7")
            text_lines(c, x + 1, y + 2, 8, 4, SLATE)


def poster(c):
    scenery(c, 8, 8, 32, 32)
    for x in (7, 24):
        for y in (7, 24):
            c.shape(rectangle(x + 0.5, y + 0.5, 16, 16), "#00000000", PAPER)


def grayscale(c):
    page(c, 10, 7, 24, 34, INK)
    drop(c, 34, 34, 7, "#202428")


def colour_document(c):
    page(c, 12, 6, 25, 30)
    for x, paint in ((14, CYAN), (24, MAGENTA), (34, YELLOW)):
        drop(c, x, 37, 5, paint)


def economy(c):
    page(c, 10, 7, 24, 34)
    c.shape(arc(41, 40, 18, 180, 270) + arc(23, 22, 18, 0, 90), "#9ad45a", INK)
    c.line([(22, 41), (35, 28)], INK)


def greeting_card(c):
    c.shape([(14, 12), (32, 6), (32, 34), (14, 40)], PALE, INK)
    sheet(c, 13, 12, 23, 29)
    c.fill(arc(21.5, 24, 3.5, 150, 330) + arc(27.5, 24, 3.5, 210, 390) + [(24.5, 33)], RED)


def labels(c):
    sheet(c, 11, 6, 27, 36)
    for x in (14, 25):
        for y in range(9, 39, 8):
            c.fill(rounded(x, y, 10, 6, 1.5), YELLOW)


def transparency(c):
    c.shape(rounded(11.5, 7.5, 25, 33, 3), "#ffffff70", PAPER)
    c.fill(arc(24, 24, 9, 0, 270) + [(24, 24)], MAGENTA)
    c.fill(arc(25, 23, 9, 270, 360) + [(25, 23)], YELLOW)


def transfer(c):
    half = [(4, 10), (10, 9), (19, 17), (14, 23), (10, 20), (10, 40)]
    c.shape([(24, 13)] + [(24 + x, y) for x, y in half] + [(24 - x, y) for x, y in reversed(half)], PAPER, INK)
    scenery(c, 18, 20, 12, 11)


def brochure(c):
    for x, near, far, paint in ((7, 12, 9, PAPER), (18, 9, 12, PALE), (29, 12, 9, PAPER)):
        c.shape([(x, near), (x + 11, far), (x + 11, far + 28), (x, near + 28)], paint, INK)
        text_lines(c, x + 2, 24, 7, 4)
    for x, paint in ((9, CYAN), (20, MAGENTA), (31, YELLOW)):
        c.fill(rectangle(x, 15, 7, 6), paint)


def index_card(c):
    sheet(c, 7, 13, 34, 23)
    c.fill(rectangle(8, 19, 32, 1), RED)
    text_lines(c, 10, 23, 28, 4, BLUE)


def personal(c):
    page(c, 10, 7, 24, 34)
    c.shape(arc(34, 42, 8, 180, 360, 9), YELLOW, INK)
    c.shape(ellipse(34, 28, 4.5), YELLOW, INK)


def fine_detail(c):
    photo(c)
    c.line([(34, 34), (41, 41)], INK, 4)
    c.shape(ellipse(28, 28, 8), "#ffffff90", INK, 2)


GRAYS, SEPIA = ("#dadada", "#ffffff", "#8c8c8c", "#555555"), ("#ecd9b8", "#fff6e0", "#b08a5a", "#74502c")
SHORTCUTS = {
    150: (24, BLUE, everyday),
    151: (24, ORANGE, fast),
    152: (24, PURPLE, presentation),
    153: (24, GREEN, two_sided),
    154: (24, TEAL, photo),
    155: (24, TEAL, partial(photo, border=0)),
    156: (24, ORANGE, envelope),
    157: (24, SLATE, factory_defaults),
    158: (24, BLUE, booklet),
    159: (24, GREEN, pages_per_sheet),
    160: (32, PURPLE, poster),
    161: (32, SLATE, grayscale),
    182: (24, BLUE, colour_document),
    183: (24, GREEN, economy),
    184: (24, PURPLE, best_photo),
    188: (32, BLUE, personal),
    234: (24, SLATE, partial(photo, colours=GRAYS)),
    235: (24, ORANGE, partial(photo, colours=SEPIA)),
    240: (24, PURPLE, greeting_card),
    241: (24, BLUE, labels),
    989: (32, TEAL, panorama),
    990: (24, BLUE, transparency),
    991: (32, GREEN, transfer),
    992: (32, PURPLE, brochure),
    993: (32, ORANGE, index_card),
    994: (32, TEAL, photo_stack),
    996: (32, BLUE, fine_detail),
    997: (24, ORANGE, partial(photo, border=0)),
}


def shortcut(c, paint, motif):
    c.fill(rounded(1, 1, 46, 46, 6), paint)
    c.fill(rounded(1, 1, 46, 46, 6), gradient((0, 0), "#ffffff48", (0, 48), "#ffffff00"))
    motif(c)


def page_turn(c, degrees, left=False, top=False):
    """The margin is left clear all round: the layout picture floods it to make the mask."""
    with c.placed(12, 12, flip_x=left, flip_y=top):
        c.shape(rectangle(-10.5, -10.5, 21, 21), "#b8d8f5", INK)
        c.shape([(-10.5, -10.5), (10.5, -10.5), (10.5, 1.5), (1.5, 10.5), (-10.5, 10.5)], PAPER, INK)
        c.shape([(10.5, 1.5), (1.5, 10.5), (1.5, 1.5)], "#dde3e6", INK)
    pointer(c, 15 if left else 9, 15 if top else 9, 12, degrees, BLUE)


# The badges of the colour dialog, which are stretched over their buttons and so have no clear parts.


def badge(c, motif):
    c.shape(rectangle(0.5, 0.5, c.width - 1, c.height - 1), PAPER, TEXT)
    with c.placed(c.width / 2, c.height / 2):
        motif(c)


def brightness(c):
    c.fill(star(0, 0, 12, 6, 8), ORANGE)
    c.fill(ellipse(0, 0, 6), YELLOW)


def saturation(c):
    for n, paint in enumerate((RED, YELLOW, GREEN, CYAN, BLUE, MAGENTA)):
        c.fill(arc(0, 0, 10.5, 60 * n, 60 * n + 60) + [(0, 0)], paint)
    c.fill(ellipse(0, 0, 4), PAPER)


def temperature(c):
    c.fill(arc(0, 0, 10.5, 90, 270), BLUE)
    c.fill(arc(0, 0, 10.5, -90, 90), ORANGE)
    c.line([(0, -6), (0, 3)], PAPER, 3)
    c.fill(ellipse(0, 4, 3.5), PAPER)


def inks(c):
    for x, y, paint in ((-5, -4, CYAN), (5, -4, MAGENTA), (-5, 8, YELLOW), (5, 8, INK)):
        drop(c, x, y, 3.7, paint)


LETTERS = {
    "K": [[(0, 0), (0, 8)], [(5, 0), (0.5, 4), (5, 8)]],
    "O": [arc(2.5, 4, 3, 0, 360, 4)],
    "R": [[(0, 8), (0, 0)] + arc(2.8, 2, 2, -90, 90) + [(0, 4)], [(2.5, 4), (5, 8)]],
    "V": [[(-0.5, 0), (2.5, 8), (5.5, 0)]],
    "A": [[(-0.5, 8), (2.5, 0), (5.5, 8)], [(1, 6), (4, 6)]],
    "N": [[(0, 8), (0, 0), (5, 8), (5, 0)]],
    "E": [[(5, 0), (0, 0), (0, 8), (5, 8)], [(0, 4), (4, 4)]],
}


def logo(c):
    c.fill(rounded(0, 0, 68, 57, 5), "#1d3c5e")
    for x, paint in ((17, CYAN), (51, YELLOW), (34, MAGENTA)):
        drop(c, x, 26, 9.5, paint)
    for n, letter in enumerate("KORVANE"):
        with c.placed(4.5 + 9 * n, 42.5):
            for stroke in LETTERS[letter]:
                c.line(stroke, PAPER, 1.4)


def small_logo(c):
    for x, paint in ((7, CYAN), (30, YELLOW), (18.5, MAGENTA)):
        drop(c, x, 14.5, 6.5, paint)


def warning(c):
    """A list draws the icon from an item's corner, and an item is one line of text high."""
    c.shape([(8, 0.5), (15, 12.5), (1, 12.5)], YELLOW, "#8a6500")
    c.fill(rectangle(7, 4, 2, 5), INK)
    c.fill(rectangle(7, 10, 2, 1.5), INK)


def sample_photo(c):
    """Has light and dark, neutral and vivid parts, so that every slider of the colour dialog shows."""
    c.fill(rectangle(0, 0, 160, 120), gradient((0, 0), "#3f86d4", (0, 80), "#e4e6dc"))
    for x, y, radius in ((22, 24, 11), (34, 20, 13), (47, 25, 11), (140, 46, 9), (150, 44, 10)):
        c.fill(ellipse(x, y, radius, radius * 0.5), "#f4f4f4")
    peaks = [(0, 72), (20, 54), (32, 62), (54, 38), (80, 68), (100, 60), (130, 74), (160, 62), (160, 90), (0, 90)]
    c.fill(peaks, gradient((0, 40), "#686f80", (0, 85), "#a0a8b4"))
    c.fill([(54, 38), (64, 49.5), (58, 47), (54, 52), (50, 47), (44, 49)], "#f0f0f0")
    c.fill(rectangle(0, 82, 160, 38), gradient((0, 82), "#8cc0d8", (0, 110), "#2c6c9c"))
    c.fill(ellipse(150, 122, 90, 32), gradient((0, 90), "#8cb850", (0, 120), "#3c7830"))
    c.fill(ellipse(5, 126, 85, 30), gradient((0, 96), "#6ca444", (0, 120), "#285c28"))
    for x, y in ((14, 102), (27, 105)):
        c.fill(rectangle(x - 1, y - 3, 2, 6), "#50341c")
        c.fill([(x, y - 27), (x + 7, y - 2), (x - 7, y - 2)], "#1c4828")
    for n in range(14):
        c.fill(ellipse(84 + n * 5.5, 104 + n * 7 % 13, 1.6), ("#d83c34", "#f0d040", "#f0e8e0")[n % 3])
    for x in (-3, 3):
        c.line([(106 + x, 57), (106 + x, 65)], "#403028", 0.7)
    for width, paint in ((19, "#d03c38"), (14, "#ecc038"), (8.5, "#c04490"), (3, "#38a8c8")):
        c.fill(arc(106, 29, width, 140, 400, 20) + [(106 + width / 5, 58), (106 - width / 5, 58)], paint)
    c.fill(rounded(102, 64, 8, 6, 1), "#b88050")


# Illustrations of 155 x 100 pixels.


def illustration(c, scene):
    c.shape(rectangle(0.5, 0.5, 154, 99), PALE, TEXT)
    scene(c)


def printer(c, printed, degrees=None):
    c.shape(rounded(22.5, 18.5, 110, 46, 7), "#cfd8dc", INK)
    c.fill(rounded(30, 25, 22, 8, 2), INK)
    c.fill(ellipse(120, 29, 3), GREEN)
    c.fill(rectangle(42, 42, 71, 20), INK)
    c.shape([(44, 58), (111, 58), (123, 88), (32, 88)], TEXT, INK)
    c.shape([(52, 50), (103, 50), (113, 83), (42, 83)], PAPER, INK)
    if printed:
        text_lines(c, 56, 57, 43, 6, SLATE, 4)
    if degrees is not None:
        pointer(c, 77.5, 74, 28, degrees)


def before_and_after(c, before, after):
    for x, motif in ((-2, before), (85, after)):
        with c.placed(x, 14, scale=1.5):
            motif(c)
    pointer(c, 76, 50, 16, 0)


def turn_stack(c):
    page(c, 58, 24, 40, 52)
    turning_arrow(c, 78, 50, 41, ORANGE, 4)


def flip_stack(c):
    before_and_after(c, everyday, lambda c: sheet(c, 12, 7, 25, 34))


ILLUSTRATIONS = {
    244: (4, partial(printer, printed=True, degrees=90)),  # take the printed sheets
    251: (4, turn_stack),
    252: (4, partial(printer, printed=False, degrees=-90)),  # load them again
    232: (8, flip_stack),
    233: (8, partial(before_and_after, before=everyday, after=two_sided)),
    242: (8, partial(printer, printed=True)),
    500: (24, partial(before_and_after, before=photo, after=partial(photo, border=0))),
    501: (24, partial(before_and_after, before=everyday, after=booklet)),
    502: (24, partial(before_and_after, before=photo, after=poster)),
    504: (24, partial(before_and_after, before=everyday, after=pages_per_sheet)),
}

UP, LEFT, RIGHT, DOWN = -90, 180, 0, 90
PAGE_TURNS = {
    115: dict(degrees=UP),
    116: dict(degrees=UP, left=True),
    117: dict(degrees=LEFT),
    118: dict(degrees=RIGHT, left=True),
    119: dict(degrees=RIGHT, left=True, top=True),
    120: dict(degrees=LEFT, top=True),
    121: dict(degrees=DOWN, top=True),
}


def bitmaps():
    """(id, width, height, bits a pixel, colour of the clear parts, drawing)"""
    yield 109, 160, 120, 24, "#ffffff", sample_photo
    yield 129, 37, 22, 4, "#ffffff", small_logo
    yield 164, 68, 58, 4, "#ffffff", logo
    for number, look in PAGE_TURNS.items():
        yield number, 24, 24, 4, "#ffffff", partial(page_turn, **look)
    badges = (142, 28, 28, brightness), (143, 28, 27, temperature), (144, 28, 28, saturation), (145, 27, 28, inks)
    for number, width, height, motif in badges:
        yield number, width, height, 4, "#ffffff", partial(badge, motif=motif)
    # The list of shortcuts takes black as transparent.
    for number, (depth, paint, motif) in SHORTCUTS.items():
        yield number, 48, 48, depth, "#000000", partial(shortcut, paint=paint, motif=motif)
    for number, (depth, scene) in ILLUSTRATIONS.items():
        yield number, 155, 100, depth, "#ffffff", partial(illustration, scene=scene)


def drawn(width, height, drawing):
    canvas = Canvas(width, height)
    drawing(canvas)
    return canvas


def main(folder):
    folder = pathlib.Path(folder).resolve()
    folder.mkdir(exist_ok=True)
    (folder / "127.ico").write_bytes(ico(drawn(32, 32, warning)))
    lines = ["LANGUAGE 9, 1", f'127 ICON "{folder}/127.ico"']
    for number, width, height, depth, background, drawing in bitmaps():
        (folder / f"{number}.bmp").write_bytes(bmp(drawn(width, height, drawing), depth, background))
        lines.append(f'{number} BITMAP "{folder}/{number}.bmp"')
    (folder / "pictures.rc").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
