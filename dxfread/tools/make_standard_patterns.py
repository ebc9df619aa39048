#!/usr/bin/python3
"""Writes dxfread/DxfStandardPatterns.cpp: the standard hatch patterns by name.

The numbers are those of the metric pattern file (acadiso.pat) as the DXF
library ezdxf ships them (Debian's python3-ezdxf, module
ezdxf.tools._iso_pattern): each line as a DXF file stores it at scale 1 and
angle 0 -- angle, base point, offset in drawing axes (not the file's
along/across pair), dashes. The imperial set (acad.pat) is the same divided
by 25.4, as ezdxf derives it. "SOLID" is left out: it is a fill, not lines.

Run from the worktree's top:  /usr/bin/python3 dxfread/tools/make_standard_patterns.py
"""

import sys

import ezdxf
from ezdxf.tools import pattern

OUT = "dxfread/DxfStandardPatterns.cpp"


def num(v):
    r = repr(float(v))
    return r if ("e" in r or "." in r or "inf" in r) else r + ".0"


def main():
    names = sorted(n for n in pattern.ISO_PATTERN if n != "SOLID")
    for n in names:
        if not n.isascii() or n.upper() in {m.upper() for m in names if m != n}:
            sys.exit(f"pattern name not usable as a key: {n}")
    dashes, lines, pats = [], [], []
    for n in names:
        first = len(lines)
        for an, base, offset, dl in pattern.ISO_PATTERN[n]:
            lines.append((an, base, offset, len(dashes), len(dl)))
            dashes.extend(dl)
        pats.append((n.upper(), first, len(lines) - first))
    out = []
    out.append("// The standard hatch patterns by name, for hatches that name their pattern")
    out.append("// without giving its lines. Written by dxfread/tools/make_standard_patterns.py")
    out.append(f"// from ezdxf {ezdxf.__version__} (ezdxf.tools._iso_pattern, Debian's python3-ezdxf):")
    out.append("// the metric pattern file's lines (acadiso.pat) as a DXF file stores them at")
    out.append("// scale 1 and angle 0, offsets in drawing axes. Do not edit; run the script.")
    out.append("")
    out.append('#include "dxfread/DxfStandardPatterns.h"')
    out.append("")
    out.append("namespace LoadUnit::stdpattern {")
    out.append("")
    out.append("const double kDashes[] = {")
    for i in range(0, len(dashes), 6):
        out.append("    " + ", ".join(num(d) for d in dashes[i:i + 6]) + ",")
    out.append("};")
    out.append("")
    out.append("const TLine kLines[] = {")
    for an, base, offset, d0, dn in lines:
        out.append(f"    {{{num(an)}, {num(base[0])}, {num(base[1])}, {num(offset[0])}, {num(offset[1])}, {d0}, {dn}}},")
    out.append("};")
    out.append("")
    out.append("// Sorted by name (upper case), for a binary search.")
    out.append("const TPattern kPatterns[] = {")
    for n, first, count in sorted(pats):
        out.append(f'    {{"{n}", {first}, {count}}},')
    out.append("};")
    out.append("")
    out.append("const std::size_t kPatternCount = sizeof(kPatterns) / sizeof(kPatterns[0]);")
    out.append("")
    out.append("}  // namespace LoadUnit::stdpattern")
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
