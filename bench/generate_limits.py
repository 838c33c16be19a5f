#!/usr/bin/env python3
"""Writes one of the inputs of bench/limits-whole-process (Shift-JIS, CR LF):
  generate_limits.py KIND COUNT FILE
KIND: line (one text line of COUNT MB, a fraction allowed), lines (COUNT short lines),
claims (COUNT claims, each on the one before), legend (COUNT legend entries,
each numeral named in the description)."""
import sys

WIDE = str.maketrans("0123456789", "０１２３４５６７８９")


def wide(number):
    return str(number).translate(WIDE)


def description(body):
    return ["【書類名】明細書", "【発明の名称】傘", "【技術分野】"] + body


def main():
    kind, path = sys.argv[1], sys.argv[3]
    count = float(sys.argv[2]) if kind == "line" else int(sys.argv[2])
    if kind == "line":
        unit = "本発明は傘の骨の構造に関する。"
        text = unit * int(count * 1_000_000 // len(unit.encode("cp932")))
        lines = description(["【０００１】", text])
    elif kind == "lines":
        lines = description(["【０００１】"] + ["　骨の構造を説明する。"] * count)
    elif kind == "claims":
        lines = ["【書類名】特許請求の範囲", "【請求項１】", "　骨を備える傘。"]
        for n in range(2, count + 1):
            lines += [f"【請求項{wide(n)}】", f"　前記骨が曲がる請求項{wide(n - 1)}に記載の傘。"]
    elif kind == "legend":
        body = ["【０００１】"] + [f"　第{wide(n)}部材{wide(n * 10)}を設ける。" for n in range(1, count + 1)]
        body += ["【符号の説明】", "【０００２】"]
        body += [f"　{wide(n * 10)}　第{wide(n)}部材" for n in range(1, count + 1)]
        lines = description(body)
    else:
        sys.exit(f"generate_limits.py: unknown kind {kind}")
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
