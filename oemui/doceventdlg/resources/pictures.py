"""Draws the pictures of the job warnings, and writes the resource script that names them.

usage: pictures.py FOLDER
"""
import pathlib
import sys

from drawing import Canvas, arrow, bmp, ellipse, gradient, rectangle, rounded

INK, PAPER, EDGE, CASE, BLUE, RED = "#37474f", "#fcfcf8", "#b0bec5", "#66808d", "#1f62b0", "#d2402f"


def tile(width, height):
    """The pictures are copied as they are, so each brings its own ground."""
    c = Canvas(width, height)
    c.fill(rectangle(0, 0, width, height), EDGE)
    c.fill(rectangle(1, 1, width - 2, height - 2), gradient((0, 0), "#ffffff", (0, height), "#e6eef4"))
    return c


def warning_sign():
    c = tile(72, 72)
    c.shape([(36, 11), (63, 59), (9, 59)], gradient((0, 11), "#ffe066", (0, 59), "#f9b519"), "#a86f00", 2.5)
    c.line([(36, 28), (36, 43)], INK, 5)
    c.fill(ellipse(36, 51.5, 3), INK)
    return c


def postcard_loading():
    c = tile(260, 150)
    c.shape(rounded(50, 10, 160, 42, 7), CASE, INK)
    c.fill(rectangle(80, 38, 100, 9), INK)
    c.fill(ellipse(195, 22, 3), "#5fe070")
    c.shape(rectangle(84, 52, 92, 90), "#cfd8dc", INK)
    c.shape(rectangle(101, 50, 58, 86), PAPER, INK)
    c.shape(rectangle(106, 56, 12, 15), "#fbe3df", RED)
    for box in range(7):
        c.shape(rectangle(122 + 4.8 * box, 57, 3.6, 6), PAPER, RED, 0.7)
    for x, length in ((148, 48), (139, 38), (128, 52)):
        c.line([(x, 74), (x, 74 + length)], EDGE, 2)
    for x in (62, 198):
        with c.placed(x, 98, degrees=-90):
            c.fill(arrow(34), BLUE)
    return c


def main(folder):
    folder = pathlib.Path(folder).resolve()
    folder.mkdir(exist_ok=True)
    lines = ['#include "oemui/doceventdlg/resources/ids.h"', "LANGUAGE 9, 1"]
    for draw in (warning_sign, postcard_loading):
        file = folder / f"{draw.__name__}.bmp"
        file.write_bytes(bmp(draw(), 24))
        lines.append(f'IDB_{draw.__name__.upper()} BITMAP "{file}"')
    (folder / "pictures.rc").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
