#!/usr/bin/env python3
"""Writes tests/support/gbk_to_unicode.ins, the GBK table the tests convert their texts with.

One little-endian 16-bit Unicode code point per GBK cell: 126 rows (lead 0x81-0xFE) of 191 cells
(trail 0x40-0xFE, 0x7F included so that a row is one run); 0 marks a cell that is no character.
The source is Python's own GBK codec, as the window's "GBK" converter maps the same cells.

Usage: gen_gbk_table.py [--check]   --check compares with the committed table instead of writing
"""

import argparse
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
TABLE = REPO / "tests" / "support" / "gbk_to_unicode.ins"


def build():
    out = bytearray()
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            try:
                text = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                text = ""
            code = ord(text) if len(text) == 1 and ord(text) <= 0xFFFF else 0
            out += code.to_bytes(2, "little")
    return bytes(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    table = build()
    if parser.parse_args().check:
        if TABLE.read_bytes() != table:
            sys.exit(f"{TABLE} differs from what the generator makes")
        return
    TABLE.write_bytes(table)
    characters = sum(1 for i in range(0, len(table), 2) if table[i] or table[i + 1])
    print(f"{TABLE}: {characters} characters")


if __name__ == "__main__":
    main()
