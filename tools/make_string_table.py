"""Turns the texts in FOLDER/<language>/*.txt into the resource script of a string module.

usage: make_string_table.py FOLDER OUTPUT

A line is an id, blanks and the text, in which \\n and \\t stand for a line break and a tab; quotes
around a text keep its outer blanks. Lines that start with # are comments. A text that a language
lacks is taken from English, since Windows falls back by whole blocks and not by single texts.
"""
import pathlib
import re
import sys

LANGUAGES = {"en-US": 0x0409, "de-DE": 0x0407, "he-IL": 0x040D}


def read_texts(folder):
    texts, places = {}, {}
    for file in sorted(folder.glob("*.txt")):
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            place = f"{file}:{number}"
            match = re.fullmatch(r'(\d+)\s+(?:"(.*)"|(.*?))\s*', line)
            if not match or not 0 < int(match[1]) < 0x10000:
                sys.exit(f"{place}: expected an id from 1 to 65535 and a text")
            text_id = int(match[1])
            if text_id in texts:
                sys.exit(f"{place}: id {text_id} is already used at {places[text_id]}")
            texts[text_id], places[text_id] = match[2] or match[3], place
    return texts


def main(folder, output):
    folder = pathlib.Path(folder)
    english = read_texts(folder / "en-US")
    lines = []
    for language in sorted(path for path in folder.iterdir() if path.is_dir()):
        language_id = LANGUAGES[language.name]
        lines += [f"LANGUAGE {language_id & 0x3FF}, {language_id >> 10}", "STRINGTABLE", "BEGIN"]
        for text_id, text in sorted((english | read_texts(language)).items()):
            lines.append('    {} "{}"'.format(text_id, text.replace('"', '""')))
        lines.append("END")
    pathlib.Path(output).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
