#!/usr/bin/env python3
"""Takes a screenshot of a report page in headless Chromium and checks what a user would see.

    check_frames.py PAGE PNG [--size 1200,900] [--chromium PATH]

PAGE is a page of a written report. The check fails (status 1, naming the reason) when the page or
one of its frames does not exist, when Chromium cannot render it, or when a frame of a frameset
page stays empty: every frame's part of the screenshot must hold something besides its background.
A page without frames is checked as one frame filling the window. Python 3 standard library only.
"""

import argparse
import pathlib
import re
import struct
import subprocess
import sys
import zlib


class Failure(Exception):
    pass


# ---- PNG reading (8-bit RGB or RGBA, non-interlaced: what Chromium writes) ------------------------

def read_png(path):
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s is not a PNG image" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(color)
    if depth != 8 or channels is None or interlace:
        raise Failure("%s: unexpected PNG format" % path)
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else
                                      corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def region_has_content(png, box):
    """True when some pixel of the box differs from the box's most common colour."""
    _, _, channels, rows = png
    x0, y0, x1, y1 = box
    counts = {}
    for y in range(y0, y1, 2):
        row = rows[y]
        for x in range(x0, x1, 2):
            pixel = row[x * channels:x * channels + 3]
            counts[pixel] = counts.get(pixel, 0) + 1
    total = sum(counts.values())
    background = max(counts.values()) if counts else 0
    # A few differing pixels may be a frame border; content is more than that.
    return total > 0 and total - background > total // 500 + 4


# ---- Framesets --------------------------------------------------------------------------------------

def frames_of(page):
    """(sizes, direction, frame sources) of the page's first frameset, or None without one."""
    text = page.read_text(encoding="latin-1")
    frameset = re.search(r"<frameset\s+(cols|rows)\s*=\s*\"([^\"]*)\"", text, re.I)
    if not frameset:
        return None
    sources = re.findall(r"<frame\s+src\s*=\s*\"([^\"]*)\"", text, re.I)
    return [s.strip() for s in frameset.group(2).split(",")], frameset.group(1).lower(), sources


def split(total, sizes):
    """Pixel extents of frameset sizes ("200", "*", "30%") over `total` pixels."""
    fixed = [int(s[:-1]) * total // 100 if s.endswith("%") else int(s) if s.isdigit() else None
             for s in sizes]
    stars = sum(1 for f in fixed if f is None)
    rest = max(total - sum(f for f in fixed if f is not None), 0)
    extents, start = [], 0
    for f in fixed:
        size = f if f is not None else rest // max(stars, 1)
        extents.append((start, min(start + size, total)))
        start += size
    return extents


def check(page, png_path, size, chromium):
    page = pathlib.Path(page).resolve()
    if not page.is_file():
        raise Failure("page not written: %s" % page)
    layout = frames_of(page)
    if layout:
        for source in layout[2]:
            target = (page.parent / source.split("#")[0]).resolve()
            if not target.is_file():
                raise Failure("%s: frame page not found: %s" % (page.name, source))
    width, height = size
    command = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
               "--window-size=%d,%d" % size, "--screenshot=%s" % png_path, page.as_uri()]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if result.returncode != 0 or not pathlib.Path(png_path).is_file():
        raise Failure("Chromium could not render %s:\n%s" % (page, result.stderr.decode()[-2000:]))
    png = read_png(png_path)
    width, height = png[0], png[1]
    if not layout:
        boxes = [("page", (0, 0, width, height))]
    else:
        sizes, direction, sources = layout
        extents = split(width if direction == "cols" else height, sizes)
        boxes = []
        for (start, end), source in zip(extents, sources):
            # Leave the frame borders out.
            start, end = start + 4, max(end - 4, start + 5)
            box = (start, 0, end, height) if direction == "cols" else (0, start, width, end)
            boxes.append((source, box))
    for source, box in boxes:
        if not region_has_content(png, box):
            raise Failure("%s: the frame of %s stays empty" % (page.name, source))
    return [source for source, _ in boxes]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("png")
    parser.add_argument("--size", default="1200,900")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args(argv)
    size = tuple(int(v) for v in args.size.split(","))
    try:
        frames = check(args.page, args.png, size, args.chromium)
    except Failure as failure:
        print("check_frames: %s" % failure, file=sys.stderr)
        return 1
    print("%s: %s (frames: %s)" % (pathlib.Path(args.page).name, args.png, ", ".join(frames)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
