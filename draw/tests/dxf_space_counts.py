#!/usr/bin/python3
"""Counts the entities of DXF files by kind in model space, in all paper-space
layouts together (viewports left out) and in each named block, with Debian's
python3-ezdxf.  usage: dxf_space_counts.py FILE...  For each file a line
'file FILE', then lines 'model KIND N', 'paper KIND N' and 'block NAME KIND N'.
Blocks whose names begin with '*' or '_TRANS' (layouts, dimensions, point
markers) are not listed."""
import collections, sys
import ezdxf

def main(files):
    for f in files:
        doc = ezdxf.readfile(f)
        print("file", f)
        for kind, n in sorted(collections.Counter(e.dxftype() for e in doc.modelspace()).items()):
            print("model", kind, n)
        paper = collections.Counter()
        for layout in doc.layouts:
            if layout.name == "Model":
                continue
            paper.update(e.dxftype() for e in layout if e.dxftype() != "VIEWPORT")
        for kind, n in sorted(paper.items()):
            print("paper", kind, n)
        for b in doc.blocks:
            if b.name.startswith("*") or b.name.startswith("_TRANS"):
                continue
            for kind, n in sorted(collections.Counter(e.dxftype() for e in b).items()):
                print("block", b.name, kind, n)
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
