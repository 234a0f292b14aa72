#!/usr/bin/env python3
"""Turns the readable sample reports in src/ (UTF-8) into the design reports the engine reads:
UTF-16LE with a byte-order mark, one per FileMaker file, written next to this script."""
import pathlib

here = pathlib.Path(__file__).resolve().parent
for source in sorted((here / "src").glob("*.xml")):
    text = source.read_text(encoding="utf-8").replace("\n", "\r\n")
    (here / source.name).write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
    print(source.name)
