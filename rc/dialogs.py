"""Lays out the pages and pop-ups, and writes each with its right-to-left twin as a resource script.

usage: dialogs.py OUTPUT

The texts here are placeholders: the widgets of the layout database replace them.
"""
import pathlib
import sys

from controls import *

SHOW_PREVIEW = "SHOW PREVIE&W BEFORE PRINTING"


def logo(id, page_width=394):
    return drawn_static(id, page_width - MARGIN - 45, 3, 45, 38)


def preview(id, x=264, y=44):
    """The layout picture keeps the paper's proportions in a control that is almost square."""
    return drawn_button(id, x, y, 123, 120)


def shortcuts_page():
    pairs = (1281, 1062), (1282, 1063), (1283, 1064), (1335, 1334), (1337, 1336), (1339, 1338)
    summary = []
    for n, (label_id, id) in enumerate(pairs):
        title, choice = labelled_combo(label_id, id, f"PS_STATIC{n + 1}", 177 + n % 2 * 108, 180 + n // 2 * 30, 102, True)
        summary += [changed(title, twin_ex_style="WS_EX_RTLREADING"), choice]
    about = "A printing shortcut is a collection of saved print settings that you can select with a single click"
    return Template((107, 167), PAGE, (394, 294), "Dialog", charset=0, controls=[
        label(1110, about, 7, 7, 328, lines=2),
        label(1111, "Printing shortcuts:", 7, 25, 160),
        list_box(1056, 7, 35, 160, 235, "LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS"),
        button(1104, "Save As...", 7, 273),
        button(1105, "Delete", 62, 273),
        button(1350, "Reset", 117, 273),
        logo(1112),
        preview(1072, 220, 42),
        drawn_button(1400, 220, 164, 100, 10),
        hidden(summary),
        button(1114, "Help", 337, 273),
    ])


def basic_options_page():
    left, right, width = 14, 136, 114
    return Template((101, 174), PAGE, (394, 294), "", charset=0, controls=[
        group(1001, "BASIC OPTIONS", 7, 5, 250, 143),
        labelled_combo(1004, 1005, "PAPER &TYPE:", left, 19, width, drawn=True),
        labelled_combo(1011, 1012, "Size:", left, 51, width, drawn=True),
        drawn_button(1362, left, 78, width, 10),
        check_box(1013, "Borderless", left, 91, width),
        hidden(labelled_combo(1346, 1347, "Paper source:", right, 19, width)),
        labelled_combo(1002, 1003, "Print quality:", right, 51, width),
        button(1023, "Resolution...", right + width - 64, 79, 64),
        hidden(label(1018, "Orientation:", left, 114, width)),
        radio_buttons({1008: "Portrait", 1009: "Landscape"}, left, 127, 56, step=(58, 0)),
        group(1025, "Paper-saving options", 7, 154, 250, 113),
        labelled_combo(1026, 1027, "Print on both sides:", left, 168, width),
        check_box(1028, "Flip pages up", left, 198, width),
        check_box(1348, "Preserve layout", left, 212, width),
        labelled_combo(1033, 1034, "Booklet layout:", left, 232, width),
        labelled_combo(1029, 1030, "Pages per sheet:", right, 168, width),
        labelled_combo(1031, 1032, "Page order:", right, 200, width),
        logo(1349),
        preview(1020),
        check_box(1024, SHOW_PREVIEW, 264, 168, 123),
        group(1052, "Color", 264, 184, 123, 83),
        radio_buttons({1040: "Color", 1041: "Grayscale"}, 271, 195, 109, step=(0, 12)),
        combo(1042, 283, 219, 97),
        hidden(labelled_combo(1118, 1119, "Color management:", 271, 237, 109)),
        button(1036, "Printer Services...", 257, 273, 76),
        button(1037, "Help", 337, 273),
    ])


def color_page():
    return Template((103, 168), PAGE, (395, 294), "Color", weight=0, twin_width=394, controls=[
        group(1052, "Color options", 7, 5, 250, 262),
        radio_buttons({1040: "Print in color", 1041: "Print in grayscale"}, 14, 20, 160, step=(0, 15)),
        combo(1042, 26, 49, 148),
        hidden(
            label(1124, "STATIC TEXT", 26, 67, 224, lines=2),
            labelled_combo(1118, 1119, "Color management:", 14, 96, 160),
            labelled_combo(1120, 1121, "Color effect:", 14, 130, 160),
            labelled_combo(1122, 1123, "Color space:", 14, 164, 160),
            label(1126, "STATIC TEXT", 14, 222, 236, lines=2),
        ),
        button(1045, "Advanced Color Settings...", 14, 244, 114),
        logo(1127),
        preview(1049),
        check_box(1125, SHOW_PREVIEW, 264, 168, 123),
        hidden(button(1046, "DEAFAULT", 7, 273, 76)),
        button(1047, "Printer Services...", 257, 273, 76),
        button(1048, "Help", 337, 273),
    ])


def advanced_page():
    return Template((196, 197), PAGE, (372, 286), "New Advanced Tab", help=True, charset=0, controls=[
        hidden(
            group(1413, "Layout options", 7, 5, 358, 96),
            labelled_combo(1411, 1412, "Poster printing:", 14, 19, 160),
        ),
        button(1520, "Select Tiles...", 181, 28, 70),
        hidden(
            label(1414, "Page order:", 14, 55, 160),
            radio_buttons({1415: "Front to back", 1416: "Back to front"}, 14, 68, 237, step=(0, 14)),
            group(1403, "Printer features", 7, 107, 358, 48),
            check_box(1405, "Mirror image", 14, 121, 237),
            check_box(1406, "ENABLE QK TESSAVIN TECHNOLOGIES", 14, 136, 237),
        ),
    ])


def two_list_page():
    return Template((163, 171), PAGE, (313, 220), "", [
        label(1353, "Driver:", 7, 7, 248),
        label(1354, "STATIC TEXT", 7, 17, 248),
        label(1355, "STATIC TEXT", 7, 29, 248),
        logo(1360, 313),
        label(1356, "Driver files:", 7, 47, 299),
        list_box(1357, 7, 57, 299, 100, "LBS_USETABSTOPS"),
        label(1358, "Configuration status:", 7, 163, 299),
        list_box(1359, 7, 173, 299, 40, "LBS_USETABSTOPS | WS_HSCROLL"),
    ])


def advanced_color_dialog():
    def slider(n, ids, y):
        label_id, edit_id, track_id = ids
        return [
            label(label_id, "Setting:", 39, y + 4, 56),
            edit(edit_id, 97, y + 2, 28, "ES_CENTER"),
            track_bar(track_id, 131, y, 154),
            label(1088 + 2 * n, "Less", 134, y + 19, 60),
            label(1386 + n, "0", 198, y + 19, 20, align="SS_CENTER"),
            label(1089 + 2 * n, "More", 222, y + 19, 60, align="SS_RIGHT"),
        ]

    appearance = (1080, 1054, 1057), (1081, 1055, 1059), (1082, 1078, 1058)
    inks = (1083, 1106, 1068), (1084, 1107, 1071), (1085, 1108, 1070), (1086, 1109, 1069)
    size = 413, 279
    return Template((104, 175), POPUP, size, "copydll", help=True, controls=[
        group(1079, "Appearance", 7, 5, 285, 114),
        [drawn_button(1073 + n, 14, 18 + 33 * n, 19, 17, "WS_DISABLED") for n in range(3)],
        [slider(n, ids, 18 + 33 * n) for n, ids in enumerate(appearance)],
        group(1087, "Ink levels", 7, 125, 285, 147),
        drawn_button(1117, 14, 138, 18, 17),
        [slider(3 + n, ids, 138 + 33 * n) for n, ids in enumerate(inks)],
        label(1102, "Original:", 299, 7, 107),
        drawn_button(1116, 299, 18, 107, 74),
        label(1103, "Adjusted:", 299, 100, 107),
        drawn_button(1113, 299, 111, 107, 74),
        closing_buttons(size, (1368, "OK"), (1369, "Cancel")),
    ])


def value_entry_dialog():
    size = 297, 196
    return Template((125, 169), POPUP, size, "Dialog", help=True, controls=[
        group(1234, "Name", 7, 5, 283, 38),
        edit(1230, 14, 20, 161),
        group(1235, "Paper size", 7, 49, 283, 72),
        label(1236, "Width:", 14, 66, 44),
        edit(1231, 60, 64, 52, "ES_CENTER"),
        label(1238, "STATIC TEXT", 119, 66, 164),
        label(1237, "Length:", 14, 85, 44),
        edit(1232, 60, 83, 52, "ES_CENTER"),
        label(1239, "STATIC TEXT", 119, 85, 164),
        hidden(check_box(1224, "Borderless", 14, 104, 269)),
        group(1240, "Units", 7, 127, 283, 42),
        radio_buttons({1227: "Inches", 1228: "Millimeters"}, 14, 140, 161),
        button(1241, "Save", 179, 19),
        hidden(button(1290, "Delete", 233, 19)),
        closing_buttons(size, (1332, "OK"), (1333, "Cancel"), default=False),
    ])


def resolution_popup(ids, labels, separators, values, ok, note):
    size = 309, 98
    rows = [
        [
            label(labels + n, "STATIC TEXT", 7, 9 + 12 * n, 100, align="SS_RIGHT"),
            label(separators + n, ":", 108, 9 + 12 * n, 6, align="SS_CENTER"),
            label(value, "STATIC TEXT", 116, 9 + 12 * n, 186),
        ]
        for n, value in enumerate(values)
    ]
    controls = [rows, label(note, "STATIC TEXT", 7, 50, 295, lines=3), closing_buttons(size, (ok, "OK"))]
    return Template(ids, POPUP, size, "", controls, help=True)


def notice(ids, caption, close, check, texts, size=(341, 134), style=POPUP, default=False, shown=True):
    lines = 10 // len(texts)
    body = [label(id, "STATIC TEXT", 12, 12 + n * (8 * lines + 4), size[0] - 24, lines) for n, id in enumerate(texts)]
    body.append(check_box(check, "Do not show this message again", 12, size[1] - 19, 220))
    controls = [closing_buttons(size, (close, "Close"), default=default), changed(body, visible=shown)]
    return Template(ids, style, size, caption, controls)


def shortcut_name_dialog():
    size = 311, 87
    return Template((149, 170), POPUP, size, "Printing Shortcuts", [
        group(1340, "Save as", 7, 5, 297, 54),
        label(1342, "Name:", 14, 21, 283),
        edit(1341, 14, 34, 283),
        closing_buttons(size, (1343, "OK"), (1344, "Cancel")),
    ])


def paper_size_tree():
    size = 350, 238
    return Template((180, 218), POPUP, size, "SIZE IS:", help=True, controls=[
        tree(1372, 7, 7, 336, 188),
        label(1377, "Show sizes in:", 7, 203, 150),
        radio_buttons({1373: "Metric", 1374: "English"}, 7, 217, 73, step=(77, 0)),
        closing_buttons(size, (1375, "OK"), (1376, "Cancel")),
    ])


def paper_type_tree():
    size = 240, 183
    controls = [tree(1397, 7, 7, 226, 148), closing_buttons(size, (1398, "OK"), (1399, "Cancel"))]
    return Template((193, 194), POPUP, size, "PAPERTYPE TREEEVIEW POPUP", controls, help=True)


def slider_popup(ids, caption, frame, track, ends, ok):
    size = 203, 90
    return Template(ids, POPUP, size, caption, help=True, controls=[
        group(frame, "Setting", 7, 5, 189, 57),
        track_bar(track, 14, 22, 175),
        label(ends, "Less", 17, 43, 80),
        label(ends + 1, "More", 106, 43, 80, align="SS_RIGHT"),
        closing_buttons(size, (ok, "OK"), (ok + 1, "Cancel")),
    ])


def tile_selection(ids, caption, size, side, tiles, ok, texts, count, twin_shift=0):
    """`ok` is followed by Cancel, Select All and Remove All."""
    width, height = size
    buttons_x, buttons_width = width - 83, 76 - twin_shift
    tile_height = (height - 46) // side
    tile_width = min(tile_height * 7 // 8, (buttons_x - 14) // side)
    left = (buttons_x - side * tile_width) // 2
    grid = [
        drawn_button(tiles + n, left + n % side * tile_width, 22 + n // side * tile_height, tile_width, tile_height, "WS_TABSTOP")
        for n in range(side * side)
    ]
    buttons = [
        button(ok + 2, "Select All", buttons_x, 22, buttons_width),
        button(ok + 3, "Remove All", buttons_x, 40, buttons_width),
        button(ok, "OK", buttons_x, height - 39, buttons_width, default=True),
        button(ok + 1, "Cancel", buttons_x, height - 21, buttons_width),
    ]
    return Template(ids, POPUP, size, caption, help=True, controls=[
        label(texts, "CLICK TO SELECT OR REMOVE TILES:", left, 8, width - left - MARGIN),
        grid,
        label(texts + 1, "Number of tiles selected:", left, height - 17, 90),
        label(count, "0", left + 92, height - 17, 20),
        changed(buttons, twin_shift=twin_shift),
    ])


def feature_unavailable():
    def conflict(id, y):
        return [
            label(id, "STATIC TEXT", 14, y, 130, align="SS_RIGHT"),
            label(id + 1, ":", 145, y, 6, align="SS_CENTER"),
            label(id + 2, "STATIC TEXT", 153, y, 225),
        ]

    size = 392, 156
    return Template((216, 217), POPUP, size, "Feature unavailable", [
        hidden(label(1522, "STATIC TEXT", 7, 7, 378)),
        group(1523, "Conflicting settings", 7, 21, 378, 76),
        hidden([conflict(id, 33 + 10 * n) for n, id in enumerate((1524, *range(1529, 1544, 3)))]),
        group(1528, "What to do", 7, 101, 378, 28),
        hidden(label(1527, "STATIC TEXT", 14, 113, 364)),
        closing_buttons(size, (1521, "OK")),
    ])


TEMPLATES = [
    shortcuts_page(),
    basic_options_page(),
    color_page(),
    advanced_page(),
    two_list_page(),
    Template((165, 173), PAGE, (292, 214), "", []),
    advanced_color_dialog(),
    value_entry_dialog(),
    shortcut_name_dialog(),
    paper_size_tree(),
    paper_type_tree(),
    feature_unavailable(),
    resolution_popup((124, 176), labels=1209, separators=1218, values=(1212, 1213, 1214), ok=1364, note=1549),
    resolution_popup((133, 185), labels=1564, separators=1570, values=(1215, 1216, 1217), ok=1366, note=1551),
    resolution_popup((162, 177), labels=1560, separators=1567, values=(1351, 1352, 1563), ok=1221, note=1550),
    notice((132, 195), "WARNING", close=1287, check=1380, texts=[1289], style=POPUP + " | WS_VISIBLE"),
    notice((181, 219), "MAXDPI", close=1384, check=1383, texts=[1385], default=True, shown=False),
    notice((191, 192), "ADV_PHOTO_POPUP", 1395, 1394, [1393, 1396], size=(436, 135), default=True, shown=False),
    notice((220, 221), "Dialog", close=1557, check=1559, texts=[1558]),
    slider_popup((198, 199), "OVERSPRAY", frame=1419, track=1420, ends=1421, ok=1427),
    slider_popup((200, 201), "Ink Volume", frame=1423, track=1424, ends=1425, ok=1429),
    slider_popup((202, 203), "Dialog", frame=1432, track=1431, ends=1433, ok=1435),
    tile_selection((204, 205), "TILING SELECTION", (319, 252), 2, tiles=1443, ok=1439, texts=1437, count=1553),
    tile_selection((206, 207), "TILING_3X3_SELECTION", (319, 252), 3, tiles=1447, ok=1456, texts=1460, count=1554),
    tile_selection((208, 209), "TILING_4X4_SELECTION", (418, 292), 4, tiles=1462, ok=1478, texts=1482, count=1555),
    tile_selection((210, 211), "TILINIG_5X5_SELECTION", (428, 294), 5, 1484, 1509, 1513, 1556, twin_shift=1),
]


def main(output):
    head = ["#include <windows.h>", "#include <commctrl.h>", "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US"]
    scripts = [script(template, twin) for template in TEMPLATES for twin in (False, True)]
    pathlib.Path(output).write_text("\n".join(head + scripts), encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
