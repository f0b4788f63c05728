"""Writes the resource script of the job dialogs. Their texts are set when they open.

usage: templates.py OUTPUT
"""
import pathlib
import sys

from controls import MARGIN, POPUP, Control, Template, button, changed, check_box, edit, group, label, script

# The host that shows them is not the program that the user is working in.
STYLE = POPUP + " | DS_SETFOREGROUND"
CENTRED = STYLE + " | DS_CENTER"


def plain_text(id, x, y, width, height, align="SS_LEFT"):
    return Control(id, "", "Static", f"{align} | SS_NOPREFIX | WS_GROUP", x, y, width, height)


def picture(id, x, y, width, height):
    return Control(id, "", "Static", "SS_LEFT | WS_DISABLED", x, y, width, height)


def duplex_step(number):
    x, name = MARGIN + (number - 1) * 123, f"IDC_STEP{number}"
    return [
        group(f"{name}_FRAME", "", x, 42, 117, 171),
        label(f"{name}_NUMBER", "", x + 6, 53, 9),
        plain_text(f"{name}_TEXT", x + 16, 53, 98, 68),
        picture(f"{name}_PICTURE", x + 6, 122, 105, 85),
    ]


def manual_duplex():
    controls = [
        plain_text("IDC_DUPLEX_INTRODUCTION", MARGIN, MARGIN, 363, 33),
        [duplex_step(number) for number in (1, 2, 3)],
        button("IDOK", "", 310, 220, 60, default=True),
    ]
    return Template(("IDD_MANUAL_DUPLEX", "IDD_MANUAL_DUPLEX_RTL"), CENTRED, (377, 241), "", controls)


def stored_name(name, y):
    box = edit(f"IDC_{name}", 72, y, 115)
    return [label(f"IDC_{name}_LABEL", "", 13, y + 2, 57), changed(box, style=box.style + " | ES_READONLY")]


def job_storage(align):
    controls = [
        button("IDOK", "", 89, 111, default=True),
        button("IDC_STORAGE_HELP", "", 143, 111),
        group(-1, "", MARGIN, 1, 186, 51),
        Control("IDC_STORAGE_CAPTION", "", "Edit", f"ES_{align} | ES_READONLY | NOT WS_BORDER", 13, 9, 174, 10),
        [plain_text(f"IDC_STORAGE_LINE{n}", 13, 12 + 9 * n, 174, 9, f"SS_{align}") for n in (1, 2, 3)],
        group(-1, "", MARGIN, 53, 186, 41),
        stored_name("USER_NAME", 61),
        stored_name("JOB_NAME", 77),
        check_box("IDC_STORAGE_DONT_SHOW", "", MARGIN, 98, 186),
    ]
    return Template(("IDD_JOB_STORAGE", "IDD_JOB_STORAGE_RTL"), STYLE, (200, 130), "", controls)


# In both warnings the next control starts at the message's bottom edge, so that all move alike when it grows.
def warning():
    controls = [
        button("IDOK", "", 129, 137, 70, default=True),
        button("IDCANCEL", "", 203, 137, 70),
        button("IDC_WARNING_EXTRA", "", 277, 137, 70),
        picture("IDC_WARNING_PICTURE", 10, 12, 54, 100),
        plain_text("IDC_WARNING_MESSAGE", 70, 12, 277, 106),
        check_box("IDC_WARNING_DONT_SHOW", "", 70, 118, 277),
    ]
    return Template(("IDD_WARNING", "IDD_WARNING_RTL"), CENTRED, (354, 158), "", controls)


def postcard_warning():
    controls = [
        button("IDC_POSTCARD_OK", "", 254, 175, 70, default=True),
        plain_text("IDC_WARNING_MESSAGE", MARGIN, MARGIN, 317, 35),
        group("IDC_POSTCARD_FRAME", "", MARGIN, 42, 317, 112),
        check_box("IDC_WARNING_DONT_SHOW", "", MARGIN, 160, 317),
    ]
    return Template(("IDD_POSTCARD_WARNING",), CENTRED, (331, 196), "", controls)


def main(output):
    head = ["#include <windows.h>", '#include "oemui/doceventdlg/resources/ids.h"', "LANGUAGE 9, 1"]
    scripts = [script(template, twin) for template in (manual_duplex(), warning()) for twin in (False, True)]
    scripts += [script(job_storage("LEFT"), False), script(job_storage("CENTER"), True)]
    scripts.append(script(postcard_warning(), False))
    pathlib.Path(output).write_text("\n".join(head + scripts), encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
