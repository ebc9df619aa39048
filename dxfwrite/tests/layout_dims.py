#!/usr/bin/python3
"""Lists a DXF file's layouts in tab order with their DIMENSION entities, read
by ezdxf: 'LAYOUT name' then one 'DIM block x0 y0 x3 y3' line per dimension
(definition point 10 and point 13). usage: layout_dims.py FILE"""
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
            print("DIM", e.dxf.geometry, repr(p0[0]), repr(p0[1]), repr(p3[0]), repr(p3[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
