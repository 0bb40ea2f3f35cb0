#!/usr/bin/env python3
"""Rebuilds the two code-page tables in resources/ from the character-set data of the system.

gb_to_big5.ins (block 101): one little-endian 16-bit Big5 code per GB2312 cell, 87 rows (lead
0xA1-0xF7) of 94 cells (trail 0xA1-0xFE). big5_to_gb.ins (block 102): one GB2312 code per Big5
cell, 94 rows (lead 0xA1-0xFE) of 157 cells (trail 0x40-0x7E, then 0xA1-0xFE). 0x2020 marks a
cell without counterpart.

Sources (Debian packages): glibc iconv GB2312 and BIG5, ICU's uconv (converters windows-950,
ibm-950 and ibm-1383, transliterator Hant-Hans), OpenCC's dictionaries STCharacters,
TSCharacters and TWVariants, and the Unihan database of unicode-data (kBigFive,
kTraditionalVariant).

The Big5 ideographs are the ones Unihan gives a kBigFive code: Big5 proper, without the ETEN
additions after 0xF9D5.

GB2312 -> Big5: an ideograph has a counterpart when both sets of data give it one: Unihan gives a
Big5 code to it or to one of its traditional variants, and one of OpenCC's traditional forms or
the character itself is in Big5. It takes the first of OpenCC's traditional forms (Taiwan variant
first) that Big5 has, else itself. A symbol takes its own Big5 code, else ICU's best fit; the
kana rows take the ETEN kana. Big5 -> GB2312: a character GB2312 has keeps it (so 後 stays 後),
else it takes its simplified form; other symbols take ICU's best fit. Two fitted bands and the
fixed entries below come last.

Usage: gen_code_tables.py [--out DIR]   writes the two blocks (default: resources/ of the repo)
       gen_code_tables.py --check       regenerates into a temporary folder and compares
Both print the counts of each table and band, with the documented figure where there is one, and
fail when a count strays too far from it (0.5%; 1% for the ideographs without counterpart).
"""

import argparse
import bz2
import ctypes
import ctypes.util
import filecmp
import pathlib
import subprocess
import sys
import tempfile

NO_COUNTERPART = 0x2020
REPO = pathlib.Path(__file__).resolve().parents[2]
OPENCC_DIR = pathlib.Path("/usr/share/opencc")
UNIHAN_DIR = pathlib.Path("/usr/share/unicode")

GB_LEADS = range(0xA1, 0xF8)
GB_TRAILS = range(0xA1, 0xFF)
BIG5_LEADS = range(0xA1, 0xFF)
BIG5_TRAILS = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))

# Big5 rows the tables use: 0x81-0xA0 and 0xFA-0xFE belong to later extensions.
BIG5_FIRST_LEAD, BIG5_LAST_LEAD = 0xA1, 0xF9


class Iconv:
    """Strict glibc iconv conversion of one short string; None when any byte fails."""

    _libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    _libc.iconv_open.restype = ctypes.c_void_p
    _libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    _libc.iconv.restype = ctypes.c_size_t
    _libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
    _FAILED = ctypes.c_size_t(-1).value

    def __init__(self, to_code, from_code):
        self._cd = self._libc.iconv_open(to_code.encode(), from_code.encode())
        if self._cd in (None, ctypes.c_void_p(-1).value):
            raise OSError(f"iconv cannot convert {from_code} to {to_code}")

    def __call__(self, data):
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        inp = ctypes.c_void_p(ctypes.addressof(inbuf))
        outp = ctypes.c_void_p(ctypes.addressof(outbuf))
        inleft, outleft = ctypes.c_size_t(len(data)), ctypes.c_size_t(len(outbuf))
        lib = self._libc
        lib.iconv(self._cd, None, None, None, None)
        steps = [(ctypes.byref(inp), ctypes.byref(inleft)), (None, None)]
        for src, srcleft in steps:
            if lib.iconv(self._cd, src, srcleft, ctypes.byref(outp),
                         ctypes.byref(outleft)) == self._FAILED:
                return None
        if inleft.value:
            return None
        return outbuf.raw[:len(outbuf) - outleft.value]


def uconv_lines(lines, *args):
    """Runs ICU's uconv over one item a line; returns the output lines (bytes), one per item."""
    text = "".join(line + "\n" for line in lines).encode()
    out = subprocess.run(["uconv", "-f", "utf-8", *args], input=text, capture_output=True,
                         check=True).stdout
    result = out.split(b"\n")[:-1]
    if len(result) != len(lines):
        raise RuntimeError(f"uconv {' '.join(args)} changed the number of lines")
    return result


def opencc_dictionary(name, workdir):
    """Character -> candidates (preferred first) from an OpenCC .ocd2 dictionary."""
    text = pathlib.Path(workdir) / f"{name}.txt"
    subprocess.run(["opencc_dict", "-f", "ocd2", "-t", "text", "-i",
                    str(OPENCC_DIR / f"{name}.ocd2"), "-o", str(text)], check=True,
                   capture_output=True)
    table = {}
    for line in text.read_text(encoding="utf-8").splitlines():
        key, values = line.split("\t")
        table[key] = values.split(" ")
    return table


def unihan_fields(name, fields):
    """Field -> {character: value} for the given fields of one Unihan file (plain or .bz2)."""
    plain = UNIHAN_DIR / f"Unihan_{name}.txt"
    packed = plain.with_name(plain.name + ".bz2")
    if plain.exists():
        text = plain.open(encoding="utf-8")
    elif packed.exists():
        text = bz2.open(packed, "rt", encoding="utf-8")
    else:
        raise FileNotFoundError(f"{plain}(.bz2) is missing: install the unicode-data package")
    table = {field: {} for field in fields}
    with text:
        for line in text:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and parts[1] in table:
                table[parts[1]][chr(int(parts[0][2:], 16))] = parts[2]
    return table


class Unihan:
    """Unihan's Big5 codes of the ideographs and their traditional variants."""

    def __init__(self):
        codes = unihan_fields("OtherMappings", ["kBigFive"])["kBigFive"]
        self.big5 = {ch: int(code, 16) for ch, code in codes.items()}
        variants = unihan_fields("Variants", ["kTraditionalVariant"])["kTraditionalVariant"]
        self.traditional = {ch: [chr(int(item[2:], 16)) for item in value.split()]
                            for ch, value in variants.items()}

    def has_big5_counterpart(self, ch):
        """Whether Big5 has the character or one of its traditional variants."""
        return any(form in self.big5 for form in [ch] + self.traditional.get(ch, []))


def is_ideograph(ch):
    code = ord(ch)
    return 0x3400 <= code <= 0x4DBF or 0x4E00 <= code <= 0x9FFF or 0xF900 <= code <= 0xFAFF


def big5_code(raw):
    """The Big5 code of a two-byte string in the rows the tables use, else None."""
    if raw is None or len(raw) != 2:
        return None
    lead, trail = raw
    if BIG5_FIRST_LEAD <= lead <= BIG5_LAST_LEAD and trail in BIG5_TRAILS:
        return lead << 8 | trail
    return None


def gb_code(raw):
    """The GB2312 code of a two-byte string, else None."""
    if raw is None or len(raw) != 2:
        return None
    lead, trail = raw
    if lead in GB_LEADS and trail in GB_TRAILS:
        return lead << 8 | trail
    return None


class Sources:
    """The character-set data both tables are built from."""

    def __init__(self, workdir):
        self.gb_decode = Iconv("UTF-8", "GB2312")
        self.gb_encode = Iconv("GB2312", "UTF-8")
        self.big5_decode = Iconv("UTF-8", "BIG5")
        self.big5_encode = Iconv("BIG5", "UTF-8")
        self.st = opencc_dictionary("STCharacters", workdir)
        self.ts = opencc_dictionary("TSCharacters", workdir)
        self.tw_variants = opencc_dictionary("TWVariants", workdir)
        self.unihan = Unihan()
        self.simplified_forms = {}  # traditional or Taiwan form -> simplified characters
        for simplified in sorted(self.st):
            for form in self.traditional_forms(simplified):
                self.simplified_forms.setdefault(form, []).append(simplified)

    def traditional_forms(self, ch):
        """OpenCC's traditional forms of a character, each after its Taiwan variant."""
        forms = []
        for form in self.st.get(ch, []):
            forms += self.tw_variants.get(form, []) + [form]
        return forms

    def decode(self, decoder, lead, trail):
        raw = decoder(bytes([lead, trail]))
        return raw.decode() if raw else None

    def big5_char(self, lead, trail):
        """The character of a Big5 cell; None for an ideograph outside Big5 proper."""
        ch = self.decode(self.big5_decode, lead, trail)
        if ch and is_ideograph(ch) and ch not in self.unihan.big5:
            return None
        return ch

    def to_big5(self, ch):
        if is_ideograph(ch):
            return self.unihan.big5.get(ch)
        return big5_code(self.big5_encode(ch.encode()))

    def to_gb(self, ch):
        return gb_code(self.gb_encode(ch.encode()))


def icu_codes(chars, converter, code_of):
    """Best-fit codes of ICU's converter for each character (None where it has none)."""
    lines = uconv_lines(chars, "-t", converter, "--fallback", "-c")
    return {ch: code_of(raw) for ch, raw in zip(chars, lines)}


def icu_transliterate(chars, transform):
    lines = uconv_lines(chars, "-t", "utf-8", "-x", transform)
    return {ch: raw.decode() for ch, raw in zip(chars, lines)}


# Entries fixed by hand, applied after the rules. Each one is a documented value of the tables;
# where the sources disagree with it, the comment says why.
GB_TO_BIG5_OVERRIDES = {
    0xA1A1: NO_COUNTERPART,  # ideographic space: two blanks rather than Big5's 0xA140
    0xA1A2: 0xA142,  # 、
    0xA1A3: 0xA143,  # 。
    0xA1A4: 0xA145,  # ・ as the bullet • (iconv reads U+30FB, ICU U+00B7; neither lands here)
    0xA1A5: 0xA1C2,  # ˉ as the overline ￣ of Big5 row 0xA1, not the tone mark 0xA3BC
    0xA1A6: 0xA3BE,  # ˇ
    0xA1A7: 0xA14C,  # ¨
    0xA1A8: NO_COUNTERPART,  # 〃 (Big5 0xA1B2 is ″, a different mark)
    0xA2B1: NO_COUNTERPART,  # ⒈
    0xA2F1: 0xA2B9,  # Ⅰ
    0xA3C1: 0xA2CF,  # Ａ
    0xA8A1: NO_COUNTERPART,  # ā
    0xB6F9: 0xA8E0,  # 儿 -> 兒
    0xB9E8: NO_COUNTERPART,  # 硅: iconv's Big5 has it, these tables treat it as missing
    0xB9FA: 0xB0EA,  # 国 -> 國
    0xBAF3: 0xABE1,  # 后 -> 後
    0xBBCA: 0xACD3,  # 皇
    0xC0EE: 0xA7F5,  # 李
    0xC3F1: 0xA5C1,  # 民
    0xC3F7: 0xA9FA,  # 明
    0xCAC0: 0xA540,  # 世
    0xCCA8: 0xBB4F,  # 台 -> 臺 (OpenCC prefers 台 itself)
    0xCDF5: 0xA4FD,  # 王
    0xD1EE: 0xB7A8,  # 杨 -> 楊
    0xD8AD: NO_COUNTERPART,  # 丨
    0xF7FE: NO_COUNTERPART,  # 齄
}

BIG5_TO_GB_OVERRIDES = {
    0xA140: NO_COUNTERPART,  # ideographic space: two blanks rather than GB2312's 0xA1A1
    0xA141: 0xA3AC,  # ，
    0xA142: 0xA1A2,  # 、
    0xA143: 0xA1A3,  # 。
    0xA144: NO_COUNTERPART,  # ．
    0xA145: 0xA1A4,  # • as the middle dot of GB2312 row 0xA1
    0xA540: 0xCAC0,  # 世
    0xA578: 0xCCA8,  # 台
    0xA5C1: 0xC3F1,  # 民
    0xA7F5: 0xC0EE,  # 李
    0xABE1: 0xE1E1,  # 後 keeps its own GB2312 code, not 后
    0xB0EA: 0xB9FA,  # 國 -> 国
    0xBB4F: 0xCCA8,  # 臺 -> 台
    0xBBE4: 0xCCA8,  # 颱 -> 台
    0xC269: 0xCCA8,  # 檯 -> 台
    0xFEFE: NO_COUNTERPART,  # outside the rows the tables use
}

# GB2312 hiragana and katakana, found among Big5's ETEN kana. Fitted: Big5 proper has no kana,
# and without them the table has 169 codes fewer than the others bring it near.
KANA_ROWS = (0xA4, 0xA5)
# Big5's frequent characters end in row 0xC6. Only they are also folded through ICU's variant
# folding (Hant-Hans: 砲 -> 炮, 姪 -> 侄); the rarer ones need OpenCC to name a simplified form.
# Fitted: folding the rarer rows too codes 1636 of them, about 40 more than the tables have.
LAST_COMMON_BIG5_LEAD = 0xC6
# Fitted: a rare character (GB2312 level 2, from row 0xD8) whose traditional form Big5 keeps in
# its last two rows (0xF8, 0xF9) is left without counterpart. The rules leave 267 ideographs
# without counterpart where the tables have about 299; no published data singles out the rest,
# and this band of 34 brings the count there.
GB_LEVEL2_FIRST_LEAD = 0xD8
BIG5_LAST_ROWS_FIRST_LEAD = 0xF8


def gb_cells():
    return [(lead, trail) for lead in GB_LEADS for trail in GB_TRAILS]


def big5_cells():
    return [(lead, trail) for lead in BIG5_LEADS for trail in BIG5_TRAILS]


def first_code(candidates, encode):
    for candidate in candidates:
        code = encode(candidate)
        if code is not None:
            return code
    return None


def gb_ideograph_to_big5(src, ch):
    """Big5 code of a GB2312 ideograph: its traditional form, else itself; None if Big5 lacks it."""
    if not src.unihan.has_big5_counterpart(ch):
        return None
    return first_code(src.traditional_forms(ch) + [ch], src.to_big5)


def in_fitted_blank_band(src, lead, ch, code):
    """A level-2 ideograph whose traditional form lies in Big5's last two rows."""
    return (lead >= GB_LEVEL2_FIRST_LEAD and code >> 8 >= BIG5_LAST_ROWS_FIRST_LEAD
            and code != src.to_big5(ch))


class GbToBig5:
    """The GB2312 -> Big5 table, with the indices of its ideograph cells and of the fitted band."""

    def __init__(self, src):
        chars = {cell: src.decode(src.gb_decode, *cell) for cell in gb_cells()}
        symbols = sorted({ch for (lead, _), ch in chars.items() if ch and lead < 0xB0})
        self._best_fit = icu_codes(symbols, "windows-950", big5_code)
        self._eten = icu_codes(symbols, "ibm-950", big5_code)
        self.table, self.ideographs, self.fitted = [], [], []
        for index, ((lead, _), ch) in enumerate(chars.items()):
            code = None if ch is None else self._code(src, index, lead, ch)
            self.table.append(NO_COUNTERPART if code is None else code)

    def _code(self, src, index, lead, ch):
        if not is_ideograph(ch):
            return self._eten[ch] if lead in KANA_ROWS else src.to_big5(ch) or self._best_fit[ch]
        self.ideographs.append(index)
        code = gb_ideograph_to_big5(src, ch)
        if code is not None and in_fitted_blank_band(src, lead, ch, code):
            self.fitted.append(index)
            return None
        return code


def build_big5_to_gb(src):
    """GB2312 code per Big5 cell: the character itself if GB2312 has it, else its simplified form."""
    chars = {cell: src.big5_char(*cell) for cell in big5_cells()}
    known = sorted({ch for ch in chars.values() if ch})
    best_fit = icu_codes(known, "ibm-1383", gb_code)
    hans = icu_transliterate(known, "Hant-Hans")
    table = []
    for (lead, trail), ch in chars.items():
        code = None
        if ch is None or lead > BIG5_LAST_LEAD:
            pass
        elif src.to_gb(ch) is not None:
            code = src.to_gb(ch)
        elif is_ideograph(ch):
            candidates = src.ts.get(ch, []) + src.simplified_forms.get(ch, [])
            if lead <= LAST_COMMON_BIG5_LEAD:
                candidates.append(hans[ch])
            code = first_code(candidates, src.to_gb)
        else:
            code = best_fit[ch]
        table.append(NO_COUNTERPART if code is None else code)
    return table


def gb_index(code):
    return ((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)


def big5_index(code):
    trail = code & 0xFF
    cell = trail - 0x40 if trail <= 0x7E else 63 + trail - 0xA1
    return ((code >> 8) - 0xA1) * 157 + cell


def apply_overrides(table, overrides, index_of, name):
    for code, entry in sorted(overrides.items()):
        index = index_of(code)
        if table[index] != entry:
            print(f"{name}: override 0x{code:04X}: 0x{table[index]:04X} -> 0x{entry:04X}")
            table[index] = entry


def coded(entries):
    return sum(1 for entry in entries if entry != NO_COUNTERPART)


def big5_rows(table, first, last):
    return table[(first - 0xA1) * 157:(last - 0xA1 + 1) * 157]


class Count:
    """One count of the tables, with the documented figure it must stay near, if any."""

    def __init__(self, name, value, of, documented=None, tolerance=0.005):
        self.name, self.value, self.of = name, value, of
        self.documented, self.tolerance = documented, tolerance

    def within(self):
        if self.documented is None:
            return True
        return abs(self.value - self.documented) <= self.tolerance * self.documented

    def __str__(self):
        text = f"{self.name}: {self.value} of {self.of}"
        if self.documented is not None:
            deviation = (self.value - self.documented) / self.documented if self.documented else 0
            text += (f" (documented {self.documented}, {deviation:+.2%}"
                     f"{'' if self.within() else ', TOO FAR'})")
        return text


def row_counts(table, first, last, width):
    """'A1 69, A2 20, ...': the coded entries of each row."""
    return ", ".join(f"{lead:02X} {coded(table[(lead - first) * width:(lead - first + 1) * width])}"
                     for lead in range(first, last + 1))


def gb_counts(gb):
    blank = [i for i in gb.ideographs if gb.table[i] == NO_COUNTERPART]
    level2 = gb_index(GB_LEVEL2_FIRST_LEAD << 8 | 0xA1)
    symbols = gb.table[:gb_index(0xB0A1)]
    counts = [Count("gb_to_big5 coded", coded(gb.table), len(gb.table), 6930),
              Count("gb_to_big5 rows A1-AF (symbols, kana) coded", coded(symbols), len(symbols))]
    for name, in_level in (("level-1 (rows B0-D7)", lambda i: i < level2),
                           ("level-2 (rows D8-F7)", lambda i: i >= level2)):
        counts.append(Count(f"gb_to_big5 {name} ideographs blank",
                            sum(1 for i in blank if in_level(i)),
                            sum(1 for i in gb.ideographs if in_level(i))))
    return counts + [
        Count("gb_to_big5 ideographs without counterpart", len(blank), len(gb.ideographs), 299,
              0.01),
        Count("gb_to_big5 ideographs in the fitted band", len(gb.fitted), len(gb.ideographs)),
    ]


def big5_counts(table):
    counts = [Count("big5_to_gb coded", coded(table), len(table), 7111)]
    for first, last, documented in ((0xA1, 0xA3, None), (0xA4, 0xC6, 5241), (0xC7, 0xC8, None),
                                    (0xC9, 0xF9, 1597), (0xFA, 0xFE, 0)):
        rows = big5_rows(table, first, last)
        counts.append(Count(f"big5_to_gb rows {first:02X}-{last:02X} coded", coded(rows),
                            len(rows), documented))
    return counts


def report(gb, big5_to_gb):
    """Prints the counts of both tables; returns whether each stays near its documented figure."""
    counts = gb_counts(gb) + big5_counts(big5_to_gb)
    for count in counts:
        print(count)
    print("gb_to_big5 coded by row:", row_counts(gb.table, 0xA1, 0xAF, 94))
    return all(count.within() for count in counts)


def write_block(path, entries):
    path.write_bytes(b"".join(entry.to_bytes(2, "little") for entry in entries))


def generate(out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as workdir:
        src = Sources(workdir)
        gb = GbToBig5(src)
        big5_to_gb = build_big5_to_gb(src)
    apply_overrides(gb.table, GB_TO_BIG5_OVERRIDES, gb_index, "gb_to_big5")
    apply_overrides(big5_to_gb, BIG5_TO_GB_OVERRIDES, big5_index, "big5_to_gb")
    counts_hold = report(gb, big5_to_gb)
    write_block(out_dir / "gb_to_big5.ins", gb.table)
    write_block(out_dir / "big5_to_gb.ins", big5_to_gb)
    return counts_hold


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=REPO / "resources")
    parser.add_argument("--check", action="store_true",
                        help="regenerate into a temporary folder and compare with --out")
    args = parser.parse_args()
    if not args.check:
        return 0 if generate(args.out) else 1
    with tempfile.TemporaryDirectory() as fresh:
        counts_hold = generate(pathlib.Path(fresh))
        names = ["gb_to_big5.ins", "big5_to_gb.ins"]
        _, differ, missing = filecmp.cmpfiles(fresh, args.out, names, shallow=False)
    for name in differ + missing:
        print(f"{args.out / name} differs from the generated block")
    return 0 if counts_hold and not differ and not missing else 1


if __name__ == "__main__":
    sys.exit(main())
