#!/usr/bin/python3
"""Runs the strict check of ../shared/tools/validate_dxf.py on each DXF file
given and prints, per file, 'file PATH', 'valid 0|1' and a line 'model KIND N'
for each kind of entity in model space, as that check counts them.
usage: export_sweep_check.py TOOLS_DIR FILE..."""
import contextlib, io, json, sys

def main(tools, files):
    sys.path.insert(0, tools)
    import validate_dxf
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
        if code != 0:
            print("report", json.dumps(report, ensure_ascii=True)[:600])
        for kind, n in sorted(report.get("entities", {}).items()):
            print("model", kind, n)
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
