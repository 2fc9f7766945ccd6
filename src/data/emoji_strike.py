#!/usr/bin/env python3
"""Copies a colour-bitmap (CBDT) emoji font with a smaller strike added in front of its own.

usage: emoji_strike.py SOURCE.ttf OUTPUT.ttf PPEM

Qt keeps no glyph cache for a scaled bitmap font: every layout and every draw of an emoji decodes its PNG again.
Text sizes up to PPEM then scale down from PPEM instead of from the source's one strike (109 in Noto Color Emoji),
a twelfth of the pixels to decode at 32. PPEM is kept near twice the text size, so a screen of twice the density
still scales down. Larger sizes keep the source's strike. The output is the same for the same input: pictures
are reduced to a palette the same way, and the font's timestamps are kept.
"""
import copy
import io
import sys

from fontTools.ttLib import TTFont
from PIL import Image


def scaled(value, scale):
    return round(value * scale)


def add_strike(font, ppem):
    cblc, cbdt = font['CBLC'], font['CBDT']
    # Read both tables before changing either: the data table is read through the location table.
    source = cblc.strikes[-1]
    source_data = cbdt.strikeData[-1]
    for sub in source.indexSubTables:
        sub.names
    if any(s.bitmapSizeTable.ppemY <= ppem for s in cblc.strikes):
        raise SystemExit(f'the font already has a strike of {ppem} ppem or less')
    scale = ppem / source.bitmapSizeTable.ppemY

    strike = copy.deepcopy(source)
    size = strike.bitmapSizeTable
    size.ppemX = size.ppemY = ppem
    for line in (size.hori, size.vert):
        for attr in ('ascender', 'descender', 'widthMax', 'minOriginSB', 'minAdvanceSB', 'maxBeforeBL', 'minAfterBL'):
            setattr(line, attr, scaled(getattr(line, attr), scale))

    data = {}
    for name, glyph in source_data.items():
        if not hasattr(glyph, 'imageData') or glyph.imageData[:8] != b'\x89PNG\r\n\x1a\n':
            raise SystemExit(f'glyph {name} is not a PNG picture')
        metrics = copy.copy(glyph.metrics)
        width, height = max(1, scaled(metrics.width, scale)), max(1, scaled(metrics.height, scale))
        # Scaled with premultiplied alpha, so transparent pixels lend no colour to the edges.
        picture = Image.open(io.BytesIO(glyph.imageData)).convert('RGBA').convert('RGBa')
        picture = picture.resize((width, height), Image.LANCZOS).convert('RGBA')
        picture = picture.quantize(colors=256, method=Image.Quantize.FASTOCTREE)
        out = io.BytesIO()
        picture.save(out, 'PNG', optimize=True)
        metrics.width, metrics.height = width, height
        metrics.BearingX = scaled(metrics.BearingX, scale)
        metrics.BearingY = scaled(metrics.BearingY, scale)
        metrics.Advance = scaled(metrics.Advance, scale)
        copied = copy.copy(glyph)
        copied.metrics = metrics
        copied.imageData = out.getvalue()
        data[name] = copied
    # Qt 6.4 takes the smaller of two strikes for text up to its size (of three it was seen to take the largest).
    cblc.strikes.insert(0, strike)
    cbdt.strikeData.insert(0, data)


def main(argv):
    if len(argv) != 4 or not argv[3].isdigit():
        raise SystemExit(__doc__.splitlines()[2])
    font = TTFont(argv[1], recalcTimestamp=False)
    if 'CBDT' not in font or 'CBLC' not in font or len(font['CBLC'].strikes) != 1:
        raise SystemExit(f'{argv[1]} is not a colour-bitmap font of one strike')
    add_strike(font, int(argv[3]))
    font.save(argv[2])


if __name__ == '__main__':
    main(sys.argv)
