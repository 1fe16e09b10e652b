#!/usr/bin/env python3
"""Writes the benchmark documents: seeded, nothing downloaded.

  generate.py OUTDIR [--sizes 1,10,40]

For each size in MB it writes
  minimal-<N>mb.rtf   rich-edit-style RTF written here
  plain-<N>mb.txt     plain text
  office-<N>mb.rtf    a mixed-format document (fonts, sizes, colours, bold, italic, underline,
                      strike-through, super/subscript, alignment, bullets, tables, pictures)
                      as HTML, turned into RTF by LibreOffice when soffice is installed
  office-<N>mb.html   that HTML
Existing files are kept, so a second run costs nothing.
"""
import base64
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

WORDS = ("the quick brown fox jumps over a lazy dog while seven wizards quietly judge "
         "boxing matches letters notes report minutes budget meeting draft review "
         "schedule garden river mountain window paper pencil coffee table").split()
NON_LATIN = ["naïve", "café", "Zürich", "Ångström", "€uro", "“quoted”", "—dash",
             "Привет", "Ελλάδα", "日本語", "中文"]
FONTS = ["Times New Roman", "Arial", "Courier New", "Georgia", "Verdana"]
COLOURS = ["#000000", "#c00000", "#0070c0", "#00b050", "#7030a0", "#ff8c00"]


def png(width, height, seed):
    rnd = random.Random(seed)
    rows = b"".join(b"\x00" + bytes(rnd.randrange(256) for _ in range(width * 3))
                    for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def sentence(rnd):
    words = [rnd.choice(WORDS) for _ in range(rnd.randint(6, 18))]
    if rnd.random() < 0.1:
        words.insert(rnd.randrange(len(words)), rnd.choice(NON_LATIN))
    return " ".join(words).capitalize() + "."


def rtf_text(text):
    out = []
    for c in text:
        if c in "\\{}":
            out.append("\\" + c)
        elif ord(c) < 128:
            out.append(c)
        else:
            try:
                out.append("\\'%02x" % c.encode("cp1252")[0])
            except UnicodeEncodeError:
                code = ord(c)
                out.append("\\u%d?" % (code - 65536 if code > 32767 else code))
    return "".join(out)


def minimal_rtf(path, target, rnd):
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                  "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;"
                  "\\red0\\green0\\blue255;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ")
        size = 0
        while size < target:
            parts = []
            for word in map(rtf_text, sentence(rnd).split()):
                r = rnd.random()
                if r < 0.05:
                    parts.append("\\b " + word + "\\b0")
                elif r < 0.08:
                    parts.append("\\i " + word + "\\i0")
                elif r < 0.10:
                    parts.append("\\cf1 " + word + "\\cf0")
                elif r < 0.11:
                    parts.append("\\ul " + word + "\\ulnone")
                else:
                    parts.append(word)
            line = " ".join(parts) + "\\par\r\n"
            out.write(line)
            size += len(line)
        out.write("}\r\n")


def plain_text(path, target, rnd):
    with open(path, "w", encoding="utf-8") as out:
        size = 0
        while size < target:
            line = " ".join(sentence(rnd) for _ in range(rnd.randint(1, 6))) + "\n"
            out.write(line)
            size += len(line.encode("utf-8"))


def office_html(path, paragraphs, rnd):
    pictures = [base64.b64encode(png(48 + 8 * i, 32 + 4 * i, i)).decode() for i in range(6)]
    with open(path, "w", encoding="utf-8") as out:
        out.write("<html><head><meta charset='utf-8'></head><body>\n")
        i = 0
        while i < paragraphs:
            kind = rnd.random()
            if kind < 0.04:
                out.write("<ul>" + "".join("<li>%s</li>" % sentence(rnd) for _ in range(4)) + "</ul>\n")
                i += 4
                continue
            if kind < 0.05:
                out.write("<table border='1'>" + "".join(
                    "<tr>" + "".join("<td>%s</td>" % sentence(rnd) for _ in range(3)) + "</tr>"
                    for _ in range(3)) + "</table>\n")
                i += 9
                continue
            align = rnd.choice(["left", "left", "left", "center", "right", "justify"])
            runs = []
            for _ in range(rnd.randint(2, 6)):
                text = " ".join(sentence(rnd) for _ in range(rnd.randint(1, 3)))
                style = "font-family:'%s';font-size:%dpt;color:%s" % (
                    rnd.choice(FONTS), rnd.choice([9, 10, 11, 12, 14, 18]), rnd.choice(COLOURS))
                run = "<span style=\"%s\">%s</span>" % (style, text)
                for tag, p in (("b", 0.2), ("i", 0.15), ("u", 0.08), ("s", 0.04),
                               ("sup", 0.02), ("sub", 0.02)):
                    if rnd.random() < p:
                        run = "<%s>%s</%s>" % (tag, run, tag)
                runs.append(run)
            if rnd.random() < 0.01:
                runs.append("<img src='data:image/png;base64,%s'>" % rnd.choice(pictures))
            out.write("<p style='text-align:%s'>%s</p>\n" % (align, " ".join(runs)))
            i += 1
        out.write("</body></html>\n")


def soffice_to_rtf(html, rtf):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        return False
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([soffice, "-env:UserInstallation=file://" + tmp + "/profile", "--headless",
                        "--infilter=HTML (StarWriter)", "--convert-to", "rtf:Rich Text Format", "--outdir", tmp, html],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        produced = os.path.join(tmp, os.path.splitext(os.path.basename(html))[0] + ".rtf")
        shutil.move(produced, rtf)
    return True


def main():
    outdir = sys.argv[1]
    sizes = [1, 10, 40]
    if "--sizes" in sys.argv:
        sizes = [int(s) for s in sys.argv[sys.argv.index("--sizes") + 1].split(",")]
    os.makedirs(outdir, exist_ok=True)
    # LibreOffice writes about 1.1 KB of RTF per paragraph of this mix; measured once on a
    # small document and scaled.
    per_paragraph = None
    for mb in sizes:
        target = mb * 1000 * 1000
        for name, make in (("minimal-%dmb.rtf", minimal_rtf), ("plain-%dmb.txt", plain_text)):
            path = os.path.join(outdir, name % mb)
            if not os.path.exists(path):
                make(path, target, random.Random(mb))
        rtf = os.path.join(outdir, "office-%dmb.rtf" % mb)
        if os.path.exists(rtf):
            continue
        if per_paragraph is None:
            probe_html = os.path.join(outdir, "probe.html")
            probe_rtf = os.path.join(outdir, "probe.rtf")
            office_html(probe_html, 400, random.Random(0))
            if not soffice_to_rtf(probe_html, probe_rtf):
                print("soffice not installed: no office-*.rtf documents", file=sys.stderr)
                break
            per_paragraph = os.path.getsize(probe_rtf) / 400.0
        html = os.path.join(outdir, "office-%dmb.html" % mb)
        office_html(html, int(target / per_paragraph), random.Random(mb))
        soffice_to_rtf(html, rtf)
    for name in sorted(os.listdir(outdir)):
        print("%-24s %12d bytes" % (name, os.path.getsize(os.path.join(outdir, name))))


if __name__ == "__main__":
    main()
