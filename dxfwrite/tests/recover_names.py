#!/usr/bin/python3
"""Loads a DXF file with ezdxf's tolerant loader, audits it and prints what
the test compares: 'audit N' (the number of audit errors), then one line per
layer ('layer NAME'), block ('block NAME') and model-space TEXT ('text S').
usage: recover_names.py FILE"""
import sys
from ezdxf import recover

doc, _ = recover.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors))
for e in auditor.errors:
    print("error", e.message)
for l in doc.layers:
    print("layer", l.dxf.name)
for b in doc.blocks:
    print("block", b.name)
for t in doc.modelspace().query("TEXT"):
    print("text", t.dxf.text)
