#!/usr/bin/python3
"""Runs the strict check of ../shared/tools/validate_dxf.py on each DXF file
given and prints, per file, 'file PATH', 'valid 0|1', 'saved 0|1' (ezdxf
writes the loaded document out again), 'fixes N' (what its auditor mended,
less ezdxf's own fix that dxfwrite/tests/audit_save.py tells of) and a line
'model KIND N' for each kind of entity in model space, as that check counts
them.
usage: export_sweep_check.py TOOLS_DIR FILE..."""
import contextlib, io, json, os, sys

def main(tools, files):
    sys.path.insert(0, tools)
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dxfwrite", "tests"))
    import validate_dxf
    import audit_save
    for f in files:
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = validate_dxf.main(f)
        print("file", f)
        print("valid", 1 if code == 0 else 0)
        try:
            report = json.loads(out.getvalue().strip().splitlines()[-1])
        except Exception:
            report = {}
        fixes = []
        try:
            import ezdxf
            doc = ezdxf.readfile(f)
            fixes = audit_save.audit_messages(doc)[0]
            doc.write(io.StringIO())
            print("saved", 1)
        except Exception as e:
            print("saved", 0)
            report["save"] = f"{type(e).__name__}: {e}"[:300]
        print("fixes", len(fixes))
        if fixes:
            report["fixes"] = fixes[:5]
        if code != 0 or fixes or "save" in report:
            print("report", json.dumps(report, ensure_ascii=True)[:600])
        for kind, n in sorted(report.get("entities", {}).items()):
            print("model", kind, n)
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
