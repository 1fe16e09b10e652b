#!/usr/bin/env python3
"""Runs the benchmarks that bench/run names and writes bench/RESULTS.md.

Whole-process timings that compare programs run them alternately, several times each, and
report medians, spreads and ratios. In-process timings come from the Google Benchmark
programs in build/bin, run with interleaved repetitions.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
ALL = ["opening", "open", "launch", "typing", "textengine", "undo", "searching", "memory", "startup",
       "printing", "scaling", "longline"]

# Benchmarks that do the same work two ways: (ours, theirs) name prefixes.
PAIRS = {
    "bench_codec": [("read/rtf/", "read/setHtml/"), ("write/rtf/", "write/toHtml/")],
    "bench_startup": [("startup/tolvanpad/", "startup/bare-qmainwindow/")],
    "bench_open": [("open/shown/", "open/in-place/"), ("open/shown/", "read/no-view/")],
    "bench_print": [("print/SelPrint/whole/", "print/QTextDocument::print/whole/")],
    "bench_search": [("ReplaceAll/shown/", "ReplaceAll/no-view/")],
    "bench_undo": [("format/select-all-bold/shown/", "format/select-all-bold/no-view/"),
                   ("undo/select-all-bold/shown/", "undo/select-all-bold/no-view/")],
}
# Benchmarks whose time must grow linearly: (prefix, smaller size, larger size).
GROWTH = {
    "bench_codec": [("read/rtf/office-", "10mb", "40mb"), ("read/rtf/minimal-", "10mb", "40mb"),
                    ("write/rtf/office-", "10mb", "40mb")],
    "bench_search": [("ReplaceAll/shown/", "1MB", "10MB"), ("ReplaceAll/shown/", "10MB", "40MB"),
                     ("FindNext/", "1MB", "10MB"), ("FindNext/", "10MB", "40MB")],
    "bench_undo": [("undo/after-key/office-", "1mb", "10mb")],
    "bench_scaling": [("scaling/fonts/", "2000", "8000"), ("scaling/colours/", "10000", "40000"),
                      ("scaling/styles/", "5000", "20000"), ("scaling/list-tables/", "5000", "20000"),
                      ("scaling/bookmarks/", "10000", "40000"), ("scaling/fields/", "10000", "40000")],
}


def run_once(cmd, env=None, cwd=None):
    """Wall seconds and peak resident MiB of one child process."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                            cwd=cwd)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("failed: " + " ".join(cmd))
    return elapsed, usage.ru_maxrss / 1024.0


def summary(values):
    med = statistics.median(values)
    return {"median": med, "min": min(values), "max": max(values), "runs": len(values)}


def fmt(s, unit="s"):
    return "%.3f %s (%.3f–%.3f, %d runs)" % (s["median"], unit, s["min"], s["max"], s["runs"])


class Report:
    def __init__(self):
        self.sections = []

    def add(self, title, lines):
        self.sections.append((title, lines))


def compare(commands, runs, cwd=None):
    """commands: {label: (argv, env)}; alternates them; returns {label: (time, mem)}.
    They run in cwd: some peers leave picture files in their working folder."""
    times = {k: [] for k in commands}
    mems = {k: [] for k in commands}
    for _ in range(runs):
        for label, (argv, env) in commands.items():
            try:
                t, m = run_once(argv, env, cwd)
            except RuntimeError:
                continue
            times[label].append(t)
            mems[label].append(m)
    return {k: (summary(times[k]), summary(mems[k])) for k in commands if times[k]}


def soffice_cmd(inp, fmt_name, outdir, profile):
    exe = shutil.which("soffice")
    if not exe:
        return None
    conv = {"rtf": "rtf:Rich Text Format", "txt": "txt:Text (encoded):UTF8"}[fmt_name]
    return [exe, "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", conv,
            "--outdir", outdir, inp]


def opening(args, report):
    conv = os.path.join(args.build, "bin", "tolvanpad-convert")
    hold = os.path.join(args.build, "bin", "bench_hold")
    lines = ["Whole process, one file in and one out; ratios are the peer's median over ours.", ""]
    lines.append("| document | output | program | time | peak memory | ratio |")
    lines.append("|---|---|---|---|---|---|")
    tmp = tempfile.mkdtemp()
    profile = os.path.join(tmp, "profile")
    for kind in ("office", "minimal"):
        for mb in args.sizes:
            inp = os.path.join(args.data, "%s-%dmb.rtf" % (kind, mb))
            if not os.path.exists(inp):
                continue
            for out in ("rtf", "txt"):
                cmds = {"tolvanpad-convert": ([conv, "--to", out, inp, os.path.join(tmp, "out." + out)], None)}
                # The peers cost up to a minute a run on the largest files.
                peers = mb <= 10 or args.full
                if peers and soffice_cmd(inp, out, tmp, profile):
                    cmds["soffice"] = (soffice_cmd(inp, out, tmp, profile), None)
                if peers and shutil.which("abiword"):
                    cmds["abiword"] = (["abiword", "--to=" + out, "--to-name=" + os.path.join(tmp, "abi." + out), inp], None)
                if out == "txt" and shutil.which("unrtf"):
                    cmds["unrtf --text"] = (["sh", "-c", "unrtf --text \"$0\" > /dev/null", inp], None)
                runs = args.runs if mb <= 10 else max(1, args.runs // 2)
                res = compare(cmds, runs, cwd=tmp)
                ours = res.get("tolvanpad-convert", (None, None))[0]
                for label, (t, m) in res.items():
                    ratio = "" if label == "tolvanpad-convert" or not ours else "%.1f×" % (t["median"] / ours["median"])
                    lines.append("| %s-%dmb | %s | %s | %s | %.0f MiB | %s |" % (
                        kind, mb, out, label, fmt(t), m["median"], ratio))
                if os.path.exists(hold) and out == "rtf":
                    t, m = compare({"hold": ([hold, inp], None)}, 1)["hold"]
                    ours_mem = res["tolvanpad-convert"][1]["median"]
                    lines.append("| %s-%dmb | | a process holding the document | | %.0f MiB | converter/holder %.2f |" % (
                        kind, mb, m["median"], ours_mem / m["median"]))
    shutil.rmtree(tmp, ignore_errors=True)
    report.add("Opening and converting", lines)
    gbench(args, report, "bench_codec", "Reading and writing in process")


class XServer:
    """A private Xvfb for the measurements that need a real display."""

    def __enter__(self):
        self.tmp = tempfile.mkdtemp()
        rfd, wfd = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=[wfd], stderr=subprocess.DEVNULL)
        os.close(wfd)
        with os.fdopen(rfd) as f:
            self.display = ":" + f.readline().strip()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def watch(args, display, argv):
    """Seconds from starting the program until its window shows what it settles on, or None."""
    home = tempfile.mkdtemp()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=home)
    try:
        out = subprocess.run([os.path.join(args.build, "bin", "launchwatch"), "--settle", "2"] + argv,
                             env=env, capture_output=True, text=True, timeout=300)
        return float(out.stdout) if out.returncode == 0 else None
    except (subprocess.TimeoutExpired, ValueError):
        return None
    finally:
        shutil.rmtree(home, ignore_errors=True)


def launch(args, report):
    """The real program launched with a document under Xvfb until the document's first lines show,
    against its own start-up with no document plus reading the file without a view."""
    program = os.path.join(args.build, "bin", "tolvanpad")
    hold = os.path.join(args.build, "bin", "bench_hold")
    if not shutil.which("Xvfb") or not os.path.exists(os.path.join(args.build, "bin", "launchwatch")):
        report.add("Launching with a document", ["(skipped: Xvfb or launchwatch is missing)"])
        return
    lines = ["The real program under Xvfb, from its start until its window's upper half (bars and the",
             "document's first lines) looks as it settles, found by `launchwatch` sampling the screen",
             "every 10 ms. The floor is the launch with no document plus a whole process that reads the",
             "file into a document with no view (`bench_hold`). LibreOffice's window stays blank or closes",
             "under Xvfb here, so its headless conversion of the same file to text stands for the least its",
             "window needs before the text can show. Runs alternate; medians and spreads.", "",
             "| document | launch until the text shows | floor: no document + reading | launch / floor | LibreOffice's reading | LibreOffice / launch |",
             "|---|---|---|---|---|---|"]
    tmp = tempfile.mkdtemp()
    profile = os.path.join(tmp, "profile")
    docs = [("office", mb) for mb in args.sizes] + [("minimal", mb) for mb in args.sizes if mb == 10]
    with XServer() as x:
        for kind, mb in docs:
            inp = os.path.join(args.data, "%s-%dmb.rtf" % (kind, mb))
            if not os.path.exists(inp):
                continue
            shown, empty, reading, peer = [], [], [], []
            runs = args.runs if mb <= 10 else max(1, args.runs // 2)
            for _ in range(runs):
                t = watch(args, x.display, [program, inp])
                if t is not None:
                    shown.append(t)
                t = watch(args, x.display, [program])
                if t is not None:
                    empty.append(t)
                reading.append(run_once([hold, inp])[0])
                cmd = soffice_cmd(inp, "txt", tmp, profile)
                out = os.path.join(tmp, os.path.basename(inp)[:-4] + ".txt")
                if cmd and (mb <= 10 or args.full):
                    try:
                        t = run_once(cmd, cwd=tmp)[0]
                        if os.path.exists(out):
                            peer.append(t)
                            os.remove(out)
                    except RuntimeError:
                        pass
            if not shown or not empty:
                lines.append("| %s-%dmb | (the window did not settle) | | | | |" % (kind, mb))
                continue
            floor = statistics.median(empty) + statistics.median(reading)
            ours = summary(shown)
            peer_cells = ("", "")
            if peer:
                ps = summary(peer)
                peer_cells = (fmt(ps), "%.1f×" % (ps["median"] / ours["median"]))
            lines.append("| %s-%dmb | %s | %.3f s (%.3f + %.3f) | %.2f | %s | %s |" % (
                kind, mb, fmt(ours), floor, statistics.median(empty), statistics.median(reading),
                ours["median"] / floor, peer_cells[0], peer_cells[1]))
    shutil.rmtree(tmp, ignore_errors=True)
    report.add("Launching with a document", lines)


def gbench(args, report, program, title, extra=(), display=None):
    exe = os.path.join(args.build, "bin", program)
    if not os.path.exists(exe):
        report.add(title, ["(%s was not built)" % program])
        return
    env = dict(os.environ, TOLVANPAD_BENCH_DATA=args.data, QT_QPA_PLATFORM="offscreen")
    if display:
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_repetitions=%d" % args.runs,
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=false"] + list(extra),
                         env=env, capture_output=True, text=True)
    try:
        data = json.loads(out.stdout)
    except json.JSONDecodeError:
        report.add(title, ["(%s failed: %s)" % (program, out.stderr.strip()[-400:])])
        return
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        # A benchmark's fixed iteration count is no part of what it measures.
        name = re.sub(r"/iterations:\d+", "", b.get("run_name", b["name"]))
        unit = b.get("time_unit", "ns")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]
        runs.setdefault(name, []).append(b["real_time"] * scale)
        for key, value in b.items():
            if key.startswith(("p50", "p99", "median_", "p99_")) and isinstance(value, (int, float)):
                runs.setdefault(name + " " + key, []).append(value)
    lines = ["`%s`, %d interleaved repetitions; milliseconds unless the name says otherwise." % (program, args.runs), "",
             "| benchmark | median | spread |", "|---|---|---|"]
    medians = {}
    for name in sorted(runs):
        s = summary(runs[name])
        medians[name] = s["median"]
        lines.append("| %s | %.3f | %.3f–%.3f |" % (name, s["median"], s["min"], s["max"]))
    # Ours over theirs for what measures the same work two ways, and larger over smaller for
    # what must grow linearly.
    compared = []
    for ours, theirs in PAIRS.get(program, []):
        for name in sorted(medians):
            if name.startswith(ours) and " " not in name:
                other = theirs + name[len(ours):]
                if medians.get(other):
                    compared.append((name, other, medians[name] / medians[other]))
    for prefix, small, large in GROWTH.get(program, []):
        for name in sorted(medians):
            if name.startswith(prefix + large) and " " not in name:
                other = prefix + small + name[len(prefix + large):]
                if medians.get(other):
                    compared.append((name, other, medians[name] / medians[other]))
    if compared:
        lines += ["", "| compared | ratio |", "|---|---|"]
        lines += ["| %s / %s | %.2f |" % c for c in compared]
    report.add(title, lines)


def memory(args, report):
    """Peak resident memory of a process holding a document: read with no view, shown in the
    document control, and shown in a QTextEdit laid out whole by Qt (the control before)."""
    hold = os.path.join(args.build, "bin", "bench_hold")
    lines = ["`bench_hold` processes, alternating, %d runs each; peak resident MiB, medians and spreads. "
             "The shown ones are a 900 × 700 view painted once; Qt's layout is let finish, as the "
             "control's did in the background after opening." % args.runs, "",
             "| document | read, no view | shown: this layout | shown: Qt's layout (before) "
             "| this over no view | this over before |", "|---|---|---|---|---|---|"]
    for size in (10, 40):
        inp = os.path.join(args.data, "office-%dmb.rtf" % size)
        if not os.path.exists(inp):
            continue
        r = compare({"none": ([hold, inp], None), "lazy": ([hold, "shown", inp], None),
                     "qt": ([hold, "shown-qt", inp], None)}, args.runs)
        if len(r) < 3:
            lines.append("| office-%dmb | (a run failed) | | | | |" % size)
            continue
        m = {k: r[k][1] for k in r}
        lines.append("| office-%dmb | %s | %s | %s | %.2f | %.2f |" % (
            size, fmt(m["none"], "MiB"), fmt(m["lazy"], "MiB"), fmt(m["qt"], "MiB"),
            m["lazy"]["median"] / m["none"]["median"], m["lazy"]["median"] / m["qt"]["median"]))
    report.add("Memory with a document open", lines)


def startup(args, report):
    gbench(args, report, "bench_startup", "Start-up")


def machine():
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    commit = subprocess.run(["git", "-C", TOP, "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
    return ["- last written: %s, commit %s" % (datetime.datetime.now().strftime("%Y-%m-%d %H:%M"), commit),
            "- machine: %s, %d cores, %.0f GiB memory, %s" % (cpu, os.cpu_count(), mem, platform.platform())]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--full", action="store_true", help="run the peers on the 40 MB files too")
    p.add_argument("--sizes", type=lambda v: [int(x) for x in v.split(",")], default=[1, 10, 40],
                   help="document sizes in MB for the opening benchmark")
    p.add_argument("names", nargs="*")
    args = p.parse_args()
    # The peers run in a folder of their own and report a file they cannot find as success.
    args.build, args.data = os.path.abspath(args.build), os.path.abspath(args.data)
    names = args.names or ALL
    report = Report()
    for name in names:
        if name == "opening":
            opening(args, report)
        elif name == "open":
            gbench(args, report, "bench_open", "Opening with the view shown")
        elif name == "launch":
            launch(args, report)
        elif name == "codec":
            gbench(args, report, "bench_codec", "Reading and writing in process")
        elif name == "typing":
            gbench(args, report, "bench_typing", "Typing")
            # What reaches a real display too: each paint goes on to the X server.
            if shutil.which("Xvfb"):
                with XServer() as x:
                    gbench(args, report, "bench_typing", "Typing under Xvfb", display=x.display)
            else:
                report.add("Typing under Xvfb", ["(skipped: Xvfb is missing)"])
        elif name == "textengine":
            gbench(args, report, "bench_textengine", "Qt's text engine alone: the typed paragraph")
        elif name == "undo":
            gbench(args, report, "bench_undo", "Undo")
        elif name == "searching":
            gbench(args, report, "bench_search", "Searching")
        elif name == "memory":
            memory(args, report)
        elif name == "startup":
            startup(args, report)
        elif name == "printing":
            gbench(args, report, "bench_print", "Printing")
        elif name == "scaling":
            gbench(args, report, "bench_scaling", "Reader scaling")
        elif name == "longline":
            gbench(args, report, "bench_longline", "One long line")
        else:
            raise SystemExit("unknown benchmark: " + name)
    # A run of some benchmarks replaces their sections and keeps the others, each section
    # saying when and on which commit it was measured.
    path = os.path.join(HERE, "RESULTS.md")
    sections = read_sections(path)
    stamp = stamp_line(args.names)
    for title, lines in report.sections:
        sections[title] = [stamp, ""] + lines
    out = ["# Benchmark results", "", "Written by `bench/run`; each section by the run named in it.",
           ""] + machine() + [""]
    for title, lines in sections.items():
        out += ["## " + title, ""] + lines + [""]
    with open(path, "w") as f:
        f.write("\n".join(out))
    print("\n".join(out))


def stamp_line(names):
    commit = subprocess.run(["git", "-C", TOP, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    return "Measured %s at commit %s by `%s`." % (
        datetime.datetime.now().strftime("%Y-%m-%d %H:%M"), commit,
        " ".join(["bench/run"] + names))


def read_sections(path):
    sections = {}
    if not os.path.exists(path):
        return sections
    title = None
    with open(path) as f:
        for line in f.read().splitlines():
            if line.startswith("## "):
                title = line[3:]
                sections[title] = []
            elif title is not None:
                sections[title].append(line)
    # Sections are written with a blank line either side; reading keeps neither, or each run
    # would add one.
    for lines in sections.values():
        while lines and not lines[-1].strip():
            lines.pop()
        while lines and not lines[0].strip():
            lines.pop(0)
    return sections


if __name__ == "__main__":
    main()
