"""The controls of dialog templates, and how a template and its right-to-left twin are written down.

Places and sizes are in dialog units. The order of a template's controls is its tab order.
"""
import dataclasses

MARGIN, BUTTON_WIDTH, BUTTON_HEIGHT = 7, 50, 14

PAGE = "WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_SHELLFONT"
POPUP = "WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT"


@dataclasses.dataclass
class Control:
    id: int
    text: str
    window_class: str
    style: str
    x: int
    y: int
    width: int
    height: int
    visible: bool = True
    twin_ex_style: str = "0"
    twin_shift: int = 0


@dataclasses.dataclass
class Template:
    ids: tuple  # left to right, right to left
    style: str
    size: tuple
    caption: str
    controls: list  # may hold further lists
    help: bool = False
    weight: int = 400
    charset: int = 1
    twin_width: int = None


def flat(items):
    return [control for item in items for control in (flat(item) if isinstance(item, list) else [item])]


def changed(controls, **fields):
    return [dataclasses.replace(control, **fields) for control in flat([controls])]


def hidden(*controls):
    return changed(list(controls), visible=False)


def label(id, text, x, y, width, lines=1, align="SS_LEFT"):
    return Control(id, text, "Static", f"{align} | WS_GROUP", x, y, width, 8 * lines + 1)


def drawn_static(id, x, y, width, height):
    return Control(id, "", "Static", "SS_OWNERDRAW | WS_GROUP", x, y, width, height)


def group(id, text, x, y, width, height):
    return Control(id, text, "Button", "BS_GROUPBOX | WS_GROUP", x, y, width, height)


def button(id, text, x, y, width=BUTTON_WIDTH, default=False):
    kind = "BS_DEFPUSHBUTTON" if default else "BS_PUSHBUTTON"
    return Control(id, text, "Button", f"{kind} | WS_TABSTOP | WS_GROUP", x, y, width, BUTTON_HEIGHT)


def drawn_button(id, x, y, width, height, style="WS_GROUP"):
    return Control(id, "", "Button", f"BS_OWNERDRAW | {style}", x, y, width, height)


def check_box(id, text, x, y, width):
    return Control(id, text, "Button", "BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP", x, y, width, 10)


def radio_buttons(choices, x, y, width, step=(0, 13)):
    """`choices` maps ids to texts."""
    styles = ["BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP"] + ["BS_AUTORADIOBUTTON"] * len(choices)
    return [
        Control(id, text, "Button", styles[n], x + n * step[0], y + n * step[1], width, 10)
        for n, (id, text) in enumerate(choices.items())
    ]


def combo(id, x, y, width, drawn=False):
    style = "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP"
    if drawn:
        style += " | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS"
    return Control(id, "", "ComboBox", style, x, y, width, 200)  # the height is that of the open list


def labelled_combo(label_id, id, text, x, y, width, drawn=False):
    return [label(label_id, text, x, y, width), combo(id, x, y + 10, width, drawn)]


def list_box(id, x, y, width, height, style):
    return Control(id, "", "ListBox", f"LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | {style}", x, y, width, height)


def edit(id, x, y, width, align="ES_LEFT"):
    return Control(id, "", "Edit", f"{align} | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP", x, y, width, 13)


def track_bar(id, x, y, width):
    return Control(id, "", "msctls_trackbar32", "TBS_AUTOTICKS | WS_TABSTOP", x, y, width, 18)


def tree(id, x, y, width, height):
    style = "TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS"
    return Control(id, "", "SysTreeView32", f"{style} | WS_BORDER | WS_TABSTOP", x, y, width, height)


def closing_buttons(size, *buttons, default=True):
    """(id, text) pairs, in a row that ends in the bottom right corner. The first is the default one."""
    pitch = BUTTON_WIDTH + 4
    x, y = size[0] - MARGIN + 4 - pitch * len(buttons), size[1] - MARGIN - BUTTON_HEIGHT
    return [button(id, text, x + n * pitch, y, default=default and n == 0) for n, (id, text) in enumerate(buttons)]


def script(template, twin):
    width, height = template.size
    ex_styles = ["WS_EX_CONTEXTHELP"] * template.help + ["WS_EX_LAYOUTRTL"] * twin
    lines = [
        f"{template.ids[twin]} DIALOGEX 0, 0, {twin and template.twin_width or width}, {height}",
        f"STYLE {template.style}",
        f"EXSTYLE {' | '.join(ex_styles) or 0}",
        f'CAPTION "{template.caption}"',
        f'FONT 8, "MS Shell Dlg", {template.weight}, 0, {template.charset}',
        "BEGIN",
    ]
    for c in flat(template.controls):
        style = c.style if c.visible else f"{c.style} | NOT WS_VISIBLE"
        place = f"{c.x + twin * c.twin_shift}, {c.y}, {c.width}, {c.height}"
        lines.append(f'    CONTROL "{c.text}", {c.id}, "{c.window_class}", {style}, {place}, {c.twin_ex_style if twin else 0}')
    return "\n".join(lines + ["END", ""])
