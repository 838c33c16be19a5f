#!/usr/bin/python3
"""Checks kiran-cli's SARIF and CSV outputs with the standard tools for them.

report_check.py sarif SCHEMA FILE  validates FILE against the SARIF schema
report_check.py csv CSV JSON       compares the CSV rows with the JSON findings
Exit status 0 when the check holds; the reason is printed otherwise.
"""
import csv
import json
import sys


def check_sarif(schema_path, sarif_path):
    import jsonschema

    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    with open(sarif_path, encoding="utf-8") as f:
        log = json.load(f)
    jsonschema.validate(log, schema)
    return 0


def check_csv(csv_path, json_path):
    with open(csv_path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    with open(json_path, encoding="utf-8") as f:
        reports = json.load(f)
    if rows[0] != ["file", "task", "code", "page", "line", "kind", "message", "counted"]:
        print("header:", rows[0])
        return 1
    expected = []
    for report in reports:
        if "error" in report:
            expected.append([report["path"], "error", "", "", "", "", report["error"], ""])
        for f in report["findings"]:
            expected.append([report["path"], f["task"], f["code"],
                             "" if f["page"] is None else str(f["page"]),
                             "" if f["line"] is None else str(f["line"]),
                             f["kind"], f["message"], "true" if f["counted"] else "false"])
    if rows[1:] != expected:
        for got, want in zip(rows[1:], expected):
            if got != want:
                print("got ", got)
                print("want", want)
                break
        print("rows:", len(rows) - 1, "findings:", len(expected))
        return 1
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "sarif":
        return check_sarif(sys.argv[2], sys.argv[3])
    if len(sys.argv) == 4 and sys.argv[1] == "csv":
        return check_csv(sys.argv[2], sys.argv[3])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
