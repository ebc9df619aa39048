#!/usr/bin/python3
"""Runs the shared strict DXF check (validate_dxf.py) on every file named.
usage: validate_many.py VALIDATOR FILE...   One line per file: 'ok FILE' or
'FAIL FILE <json>'; exit status 0 only when every file passed."""
import importlib.util, io, contextlib, sys

def main(validator, files):
    spec = importlib.util.spec_from_file_location("validate_dxf", validator)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    bad = 0
    for f in files:
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            rc = mod.main(f)
        if rc == 0:
            print("ok", f)
        else:
            bad += 1
            print("FAIL", f, out.getvalue().strip())
    return 1 if bad else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
