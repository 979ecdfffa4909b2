#!/usr/bin/env python3
"""Peak memory of the largest saved orders the program opens.

    bench/largest_orders.py [build/formular]

Writes orders at the limits (2 MB in all, notes of up to 1,048,576
characters, up to 10,000 JSON values), filled with what costs the most
memory: long single-line notes, braces and spaces that the document
escapes or the grid lays out, characters beyond the Basic Multilingual
Plane, many short lines, many values. For each it prints the peak resident
memory of `formular --document` and of the window opening the order on the
offscreen platform (QT_QPA_PLATFORM=xcb and a display: on an X server), once
its memory has stayed the same for four seconds.
Needs /usr/bin/time (Debian's time, in tests/packages.txt).
"""
import json
import os
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024
LIMIT = 2 * MIB
NOTE = MIB
HEAD = '{"format":"rv8-order","version":1,"language":"cs","model":"RV8","channels":['
TAIL = '],"accessories":[],"adapter_variant":0,"cable_variant":0}'


def order(notes, extra=""):
    channels = ",".join('{"channel":%d,"note":%s}' % (i + 1, json.dumps(n, ensure_ascii=False))
                        for i, n in enumerate(notes))
    text = (HEAD + channels + TAIL)[:-1] + extra + "}"
    data = text.encode()
    assert len(data) <= LIMIT, len(data)
    return data


CASES = {
    "two notes of braces": order(["{" * (NOTE - 200)] * 2),
    "two notes of spaces": order([" " * (NOTE - 200)] * 2),
    "an emoji note": order(["\U0001F600" * (NOTE // 2 - 100)]),
    "emoji and spaces": order(["\U0001F600" * (NOTE // 4), " " * (NOTE - 300)]),
    "emoji and short lines": order(["\U0001F600" * (NOTE // 4),
                                    "\U0001F600\n" * (NOTE // 6 - 100)]),
    "an Arabic note": order(["\u0628" * (NOTE - 200)]),
    "16 notes of braces": order(["{" * (LIMIT // 16 - 200)] * 16),
    "many values": order([], ',"x":[' + ",".join(['{"a":"%s"}' % ("b" * 400)] * 4990) + "]"),
}


def document_peak(program, path, folder):
    # Through time(1): a child of this script would count the script's own
    # memory, which a process keeps as its peak across exec.
    result = subprocess.run(["/usr/bin/time", "-f", "%M", program, "--document",
                             os.path.join(folder, "out.rtf"), path],
                            check=True, capture_output=True, text=True)
    return int(result.stderr.split()[-1])


def window_peak(program, path):
    environment = dict(os.environ)
    environment.setdefault("QT_QPA_PLATFORM", "offscreen")
    process = subprocess.Popen([program, path], env=environment, stderr=subprocess.DEVNULL)
    last, steady = 0, 0
    try:
        while steady < 16:
            time.sleep(0.25)
            with open("/proc/%d/status" % process.pid) as status:
                peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM"))
            steady = steady + 1 if peak == last else 0
            last = peak
    finally:
        process.terminate()
        process.wait()
    return last


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/formular")
    with tempfile.TemporaryDirectory() as folder:
        print("%-28s %9s %16s %14s" % ("order", "file", "--document", "window"))
        for name, data in CASES.items():
            path = os.path.join(folder, "largest.rv8order")
            with open(path, "wb") as file:
                file.write(data)
            print("%-28s %6.2f MB %12.1f MiB %10.1f MiB" % (
                name, len(data) / 1e6, document_peak(program, path, folder) / 1024,
                window_peak(program, path) / 1024))


if __name__ == "__main__":
    main()
