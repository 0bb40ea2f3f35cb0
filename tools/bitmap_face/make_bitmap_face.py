#!/usr/bin/env python3
"""Builds the editor's face from AR PL UMing CN: the face keeps its bitmaps for 13 and 14 pixels
(9.75 and 10.5 points at 96 dpi, the only sizes the window draws) and drops the outlines of the
glyphs drawn from those bitmaps, so that drawing the window maps no outline data. Glyphs without
both bitmaps keep their outlines, and the face's bounds and metrics stay as they are. The face is
renamed, so it never stands in for the installed one.

    make_bitmap_face.py <uming.ttc> <output.ttf>
"""
import sys

from fontTools.ttLib import TTCollection
from fontTools.ttLib.tables._g_l_y_f import Glyph

SOURCE_FAMILY = "AR PL UMing CN"
FAMILY = "Velmora UMing"
PIXEL_SIZES = (13, 14)
# Tables no renderer reads: the source's BDF properties and the font editor's time stamps.
UNUSED_TABLES = ("BDF ", "FFTM")
# Family, unique id, full name and PostScript name.
NAME_IDS = {1: FAMILY, 3: FAMILY, 4: FAMILY, 6: FAMILY.replace(" ", "")}


def source_face(collection):
    for face in collection.fonts:
        if face["name"].getDebugName(1) == SOURCE_FAMILY:
            return face
    sys.exit(f"{SOURCE_FAMILY} is not in the collection")


def keep_strikes(face):
    """Keeps the bitmap strikes of PIXEL_SIZES; returns the glyphs every one of them draws."""
    eblc, ebdt = face["EBLC"], face["EBDT"]
    kept = [i for i, s in enumerate(eblc.strikes) if s.bitmapSizeTable.ppemY in PIXEL_SIZES]
    if sorted(eblc.strikes[i].bitmapSizeTable.ppemY for i in kept) != sorted(PIXEL_SIZES):
        sys.exit(f"the face has no bitmaps for {PIXEL_SIZES} pixels")
    eblc.strikes = [eblc.strikes[i] for i in kept]
    ebdt.strikeData = [ebdt.strikeData[i] for i in kept]
    drawn = None
    for strike in eblc.strikes:
        names = {name for table in strike.indexSubTables for name in table.names}
        drawn = names if drawn is None else drawn & names
    return drawn


def main(source, output):
    face = source_face(TTCollection(source, recalcBBoxes=False))
    for name in keep_strikes(face):
        face["glyf"][name] = Glyph()
    for tag in UNUSED_TABLES:
        if tag in face:
            del face[tag]
    for record in face["name"].names:
        if record.nameID in NAME_IDS:
            record.string = NAME_IDS[record.nameID]
    face.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
