"""Draws the three steps of turning a stack over, as bitmaps 1 to 3, and writes the script that names them.

usage: step_pictures.py FOLDER
"""
import pathlib
import sys

from drawing import Canvas, arc, arrow, bmp, ellipse, rectangle, rounded

INK, PAPER, EDGE, CASE, TRAY, BLUE = "#37474f", "#fcfcf8", "#b0bec5", "#66808d", "#cfd8dc", "#1f62b0"
WIDTH, HEIGHT = 156, 126


def stack(c, x, y, printed):
    for offset in (4, 2, 0):
        c.shape(rectangle(x + offset, y + offset, 44, 58), PAPER, INK)
    if printed:
        c.fill(rectangle(x + 7, y + 8, 20, 5), BLUE)
        for line in range(6):
            c.fill(rectangle(x + 7, y + 18 + 6 * line, 30 if line < 5 else 18, 2), EDGE)


def at_the_printer(c, printed, degrees):
    c.shape(rectangle(44, 42, 68, 66), TRAY, INK)
    c.shape(rounded(22, 9, 112, 35, 6), CASE, INK)
    c.fill(rectangle(42, 32, 72, 8), INK)
    c.fill(ellipse(123, 19, 2.5), "#5fe070")
    stack(c, 54, 54, printed)
    for x in (27, 129):
        with c.placed(x, 82, degrees=degrees):
            c.fill(arrow(26), BLUE)


def take_out(c):
    at_the_printer(c, printed=True, degrees=90)


def turn_over(c):
    stack(c, 16, 52, printed=True)
    stack(c, 92, 52, printed=False)
    c.line(arc(77, 46, 38, 195, 335, 28), BLUE, 6)
    with c.placed(111, 34, degrees=55):
        c.fill([(-2, -10), (14, 0), (-2, 10)], BLUE)


def put_in(c):
    at_the_printer(c, printed=False, degrees=-90)


def main(folder):
    folder = pathlib.Path(folder).resolve()
    folder.mkdir(exist_ok=True)
    lines = ["LANGUAGE 9, 1"]
    for number, draw in enumerate((take_out, turn_over, put_in), 1):
        c = Canvas(WIDTH, HEIGHT)
        c.fill(rectangle(0, 0, WIDTH, HEIGHT), EDGE)
        c.fill(rectangle(1, 1, WIDTH - 2, HEIGHT - 2), "#f3f7fa")
        draw(c)
        (folder / f"step{number}.bmp").write_bytes(bmp(c, 24))
        lines.append(f'{number} BITMAP "{folder}/step{number}.bmp"')
    (folder / "pictures.rc").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
