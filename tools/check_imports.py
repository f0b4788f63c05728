"""Fails when a module imports a function that is not known to exist on Windows 2000.

usage: check_imports.py OBJDUMP MODULE
"""
import pathlib
import re
import subprocess
import sys

KNOWN = pathlib.Path(__file__).with_name("windows2000_imports.txt")


def imports(objdump, module):
    headers = subprocess.run([objdump, "-p", module], capture_output=True, text=True, check=True).stdout
    for library, table in re.findall(r"DLL Name: (\S+)\n(.*?)\n\n", headers, re.S):
        for function in re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\S+)", table, re.M):
            yield f"{library.lower()} {function}"


def main(objdump, module):
    known = set(KNOWN.read_text().splitlines())
    if "x86_64" in pathlib.Path(objdump).name:
        known = {line.removesuffix(" (x64)") for line in known}
    unknown = sorted(set(imports(objdump, module)) - known)
    if unknown:
        sys.exit(
            f"{module} has imports that tools/{KNOWN.name} does not list.\n"
            "List those that Windows 2000 has; bind the others at run time:\n" + "\n".join(unknown)
        )


if __name__ == "__main__":
    main(*sys.argv[1:])
