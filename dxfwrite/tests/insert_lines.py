#!/usr/bin/python3
"""Lists, for every INSERT in each layout of a DXF file read by ezdxf, the
layout and the lengths of the lines it draws where ezdxf places the block:
'INSERT layout block length...'. usage: insert_lines.py FILE"""
import math
import sys
import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for name in doc.layouts.names_in_taborder():
        for e in doc.layouts.get(name):
            if e.dxftype() != "INSERT" or e.dxf.name.startswith("_TRANS_"):
                continue
            lengths = [repr(math.dist((v.dxf.start.x, v.dxf.start.y), (v.dxf.end.x, v.dxf.end.y)))
                       for v in e.virtual_entities() if v.dxftype() == "LINE"]
            print("INSERT", name.replace(" ", "_"), e.dxf.name, *lengths)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
