#!/usr/bin/python3
"""Loads each DXF file with ezdxf, runs its auditor and writes the document
out again: one line per file, 'FILE fixes N errors N saved 0|1', followed by
the auditor's messages and the failure to save, if any, on lines of their own
that start with '  '. usage: audit_save.py FILE...

One fix is ezdxf's own and is not counted: reading an R12 POLYLINE inside a
BLOCK, ezdxf 0.18 makes a spare SEQEND before it links the file's own, and
its auditor then deletes the spare (it does the same with the R12 files it
writes itself). Per such polyline one message "Deleted SEQEND(...) entity
with invalid owner handle #None." is passed over."""
import io
import sys
import ezdxf


def audit_messages(doc):
    """The auditor's fixes and errors as texts, less ezdxf's own fix of the
    R12 polylines inside blocks."""
    auditor = doc.audit()
    spare = 0
    if doc.dxfversion == "AC1009":
        for block in doc.blocks:
            spare += sum(1 for e in block if e.dxftype() == "POLYLINE")
    fixes = []
    for x in auditor.fixes:
        m = str(x.message)
        if spare > 0 and m.startswith("Deleted SEQEND(") and m.endswith("invalid owner handle #None."):
            spare -= 1
            continue
        fixes.append(m)
    return fixes, [str(x.message) for x in auditor.errors]


def main(files):
    for f in files:
        doc = ezdxf.readfile(f)
        fixes, errors = audit_messages(doc)
        saved, why = 1, ""
        try:
            doc.write(io.StringIO())
        except Exception as e:
            saved, why = 0, f"{type(e).__name__}: {e}"
        print(f, "fixes", len(fixes), "errors", len(errors), "saved", saved)
        for m in fixes + errors:
            print("  ", m)
        if why:
            print("  ", why)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
