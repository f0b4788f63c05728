"""Makes an SQLite database by running SQL files, in the order of their names, on one connection.

usage: make_database.py OUTPUT FILE...

Of two files with the same name only the later argument runs. TEMP tables, views and triggers serve
the files that follow and are not stored.
"""
import pathlib
import sqlite3
import sys


def statements(file):
    """Yields each statement with the number of its last line."""
    statement = ""
    for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(keepends=True), 1):
        statement += line
        if sqlite3.complete_statement(statement):
            yield number, statement
            statement = ""
    yield "end", statement


def main(output, *files):
    database = sqlite3.connect(":memory:", isolation_level=None)
    by_name = {file.name: file for file in map(pathlib.Path, files)}
    for _, file in sorted(by_name.items()):
        for line, statement in statements(file):
            try:
                database.executescript(statement)
            except sqlite3.Error as error:
                sys.exit(f"{file}:{line}: error: {error}")

    output = pathlib.Path(output)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.unlink(missing_ok=True)
    database.execute("VACUUM INTO ?", [str(output)])


if __name__ == "__main__":
    main(*sys.argv[1:])
