#!/usr/bin/python3
"""Writes a subset of a font with the glyphs the game can show.

usage: subset-font.py FONT OUTPUT [TEXT_FILE...]
The subset keeps the Latin letters of the game's languages, punctuation, arrows, shapes and
symbols, and every character found in the text files (the layouts and their string tables).
"""
import sys

from fontTools import subset

BASE_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 and Latin Extended-A: German, French, Spanish, Portuguese
    (0x2000, 0x206F),  # general punctuation
    (0x20AC, 0x20AC),  # euro sign
    (0x2190, 0x21FF),  # arrows
    (0x2212, 0x2212),  # minus sign
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x27BF),  # symbols and dingbats
]


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    font_path, output, texts = argv[1], argv[2], argv[3:]
    codepoints = {c for start, end in BASE_RANGES for c in range(start, end + 1)}
    for path in texts:
        with open(path, encoding="utf-8") as text:
            codepoints.update(ord(c) for c in text.read() if ord(c) >= 0x20)
    options = subset.Options()
    options.layout_features = ["*"]
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    subset.save_font(font, output, options)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
