"""Draws the preview's toolbar strip and its icon, and writes the resource script that names them.

usage: pictures.py FOLDER
"""
import pathlib
import sys

from drawing import Canvas, bmp, ellipse, ico, rectangle

INK, PAPER, TEXT, CASE, BLUE, GLASS, GREEN = "#37474f", "#fcfcf8", "#90a4ae", "#66808d", "#1f62b0", "#cfe8fa", "#5fe070"
# The toolbar shows its own face in place of this colour.
BUTTON_FACE = "#c0c0c0"
BUTTON_WIDTH, BUTTON_HEIGHT = 16, 15


def box(c, x, y, width, height, paint):
    c.fill(rectangle(x, y, width, height), INK)
    c.fill(rectangle(x + 1, y + 1, width - 2, height - 2), paint)


def step(c, backwards, to_the_end):
    with c.placed(8, 7.5, flip_x=backwards):
        left = -5 if to_the_end else -3
        for column in range(6):
            c.fill(rectangle(left + column, column - 5.5, 1, 11 - 2 * column), BLUE)
        if to_the_end:
            c.fill(rectangle(2, -5.5, 2, 11), BLUE)


def printer(c):
    box(c, 3, 0, 10, 6, PAPER)
    box(c, 0, 5, 16, 7, CASE)
    c.fill(rectangle(12, 7, 2, 1), GREEN)
    box(c, 3, 9, 10, 6, PAPER)
    for y in (2, 11):
        c.fill(rectangle(5, y, 6, 1), BLUE)


def toolbar():
    """First, Previous, Next, Last and Print."""
    c = Canvas(5 * BUTTON_WIDTH, BUTTON_HEIGHT)
    for place, look in enumerate([(True, True), (True, False), (False, False), (False, True)]):
        with c.placed(place * BUTTON_WIDTH, 0):
            step(c, *look)
    with c.placed(4 * BUTTON_WIDTH, 0):
        printer(c)
    return c


def sheet_under_glass(size):
    c, scale = Canvas(size, size), size // 16
    box(c, scale, 0, 11 * scale, 15 * scale, PAPER)
    for y in range(3 * scale, 13 * scale, scale + 1):
        c.fill(rectangle(3 * scale, y, 7 * scale, 1), TEXT)
    with c.placed(0, 0, scale=scale):
        c.line([(12, 12), (14.7, 14.7)], INK, 2.2)
        c.shape(ellipse(9.5, 9.5, 3.6), GLASS, BLUE, 1.2)
    return c


def main(folder):
    folder = pathlib.Path(folder).resolve()
    folder.mkdir(exist_ok=True)
    (folder / "toolbar.bmp").write_bytes(bmp(toolbar(), 4, BUTTON_FACE))
    (folder / "preview.ico").write_bytes(ico(sheet_under_glass(32), sheet_under_glass(16)))
    lines = [
        '#include "printpreviewer/resources/ids.h"',
        "LANGUAGE 9, 1",
        f'IDB_PREVIEW_TOOLBAR BITMAP "{folder}/toolbar.bmp"',
        f'IDI_PREVIEW ICON "{folder}/preview.ico"',
    ]
    (folder / "pictures.rc").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
