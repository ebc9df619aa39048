#!/usr/bin/python3
"""Lists a DXF file's layouts in tab order with their DIMENSION entities, read
by ezdxf: 'LAYOUT name' then one 'DIM block x0 y0 x3 y3 lines paper ends' line
per dimension (definition point 10 and point 13; of its block, the number of
lines, of entities flagged as paper space, and 1 when point 10 lies at the end
of one of the lines, else 0). usage: layout_dims.py FILE"""
import sys
import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for name in doc.layouts.names_in_taborder():
        print("LAYOUT", name)
        for e in doc.layouts.get(name):
            if e.dxftype() != "DIMENSION":
                continue
            p0 = e.dxf.defpoint
            p3 = e.dxf.get("defpoint2", (0, 0, 0))
            blk = doc.blocks.get(e.dxf.geometry)
            members = list(blk) if blk is not None else []
            lines = [m for m in members if m.dxftype() == "LINE"]
            paper = sum(1 for m in members if m.dxf.get("paperspace", 0) == 1)
            near = lambda a: abs(a[0] - p0[0]) <= 1e-6 and abs(a[1] - p0[1]) <= 1e-6
            ends = any(near(m.dxf.start) or near(m.dxf.end) for m in lines)
            print("DIM", e.dxf.geometry, repr(p0[0]), repr(p0[1]), repr(p3[0]), repr(p3[1]), len(lines), paper,
                  1 if ends else 0)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
