"""Times webvane against the write floor and against other ways to do the job.

    /usr/bin/python3 bench/bench.py [--runs N] [--sizes 100000,1000000,5000000]
                                    [--compare OTHER_WEBVANE [--interleaved PAIRS]]

The rule for speed: a speed trick stays only where this benchmark's wall
clock shows it 5 % or more faster at 10^6 lines: the median of the ratios
of pairs of runs, the program with the trick and without it run in turn
(--compare names the other build, --interleaved the number of pairs; 21 or
more on a busy machine).
Instructions per line are reported, never a target.

--interleaved PAIRS runs only that comparison: webvane and the --compare
program one after the other, the one that goes first changing with every
pair, so that load which comes and goes on a shared machine falls on both
alike; it prints the medians of the wall and of the CPU time (user and
system, from wait4), the median of the pairs' ratios and their spread. The
pairs' ratio is the figure that counts: where the load changes during the
runs, the two medians may come from runs under different load.

On generated page maps (bench/make_page_map) of each size, in one run:

- webvane, converting into a DOT file, and the program named by --compare
  (another build of webvane: the same source before a change, or without a
  speed trick), which must write the same bytes;
- the floor: cat of the page map to /dev/null, then dd of the expected DOT
  text into a file in blocks of 128 bytes, the writes webvane cannot avoid;
- bench/to_dot.awk under mawk and gawk (LC_ALL=C), and bench/to_dot.py,
  which write the same bytes.

Every contender's output is compared with webvane's before anything is timed.
Then hyperfine gives the medians, and the script prints the ratios
webvane/floor and peer/webvane, the peak resident memory (GNU time) at each
size and for one line of 100 MiB, the instructions of the whole run per
page-map line (callgrind, stable on a busy machine), the instructions for a
long name of letters, of backslashes and of a mixture at one length and at
twice that (escaping must take linear time), and what passing the graph
to a character device costs against a file. Needs hyperfine, mawk, gawk, GNU
time and valgrind.

Where a peer is faster than webvane, the table shows why: the floor against
that peer (a peer may write in large blocks; webvane must write 128 bytes at a
time, and on a machine whose system calls are slow the floor alone is slower
than the peer).

The instructions per line are also counted for bench/lean_to_dot.cc, the
byte work every conversion must do (find and copy the line, cut and copy its
five fields, shorten and escape two names, write 128-byte blocks) without
any of webvane's checks: a reference for what the instructions per line can
come to, checked to write the same bytes.
"""

import argparse
import filecmp
import json
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent
ROOT_URL = "https://www.example.org/"
MIB = 1 << 20

# Targets: faster than every peer at every size (webvane/floor is reported:
# the floor's share depends on the machine), at most this peak memory and
# the same within 256 KiB whatever the number of lines, and one huge line
# in a small multiple of its size.
RSS_TARGET_KIB = 3_200  # 3.2 MB as GNU time counts: thousands of KiB
RSS_SPREAD_TARGET_KIB = 256
LONG_LINE_MULTIPLE_TARGET = 4.0
# Escaping takes linear time: a name twice as long costs at most this many
# times the instructions.
ESCAPE_DOUBLING_TARGET = 2.2
# A speed trick stays only where it is at least this much faster (wall
# clock, medians) than the same program without it.
SPEED_TRICK_GAIN = 0.05
# The names of the escaping check.
ESCAPE_PATTERNS = {"letters": b"a", "backslashes": b"\\", "mixed": b'a\\"\0'}


def parse_sizes(text):
    return [int(float(part)) for part in text.split(",") if part]


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_dir = "/dev/shm" if os.path.isdir("/dev/shm") else "/tmp"
    parser.add_argument("--exe", default=str(REPO / "build-bench/webvane"))
    parser.add_argument("--generator",
                        default=str(REPO / "build-bench/bench/make_page_map"))
    parser.add_argument("--lean",
                        default=str(REPO / "build-bench/bench/lean_to_dot"))
    parser.add_argument("--work-dir", default=f"{default_dir}/webvane-bench",
                        help="inputs and outputs (default on tmpfs, so that "
                        "disk write-back does not add noise)")
    parser.add_argument("--sizes", type=parse_sizes,
                        default=[100_000, 1_000_000, 5_000_000],
                        help="data lines of the timed page maps")
    parser.add_argument("--compare", default=None,
                        help="another webvane build, timed beside this one")
    parser.add_argument("--runs", type=int, default=5,
                        help="hyperfine runs per contender and size; the "
                        "figures are their medians")
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--interleaved", type=int, default=0, metavar="PAIRS",
                        help="only time webvane and --compare in turn, this "
                        "many pairs at each size (after --warmup pairs)")
    parser.add_argument("--rss-sizes", type=parse_sizes,
                        default=[1_000, 100_000, 1_000_000, 5_000_000])
    parser.add_argument("--long-line-bytes", type=int, default=100 * MIB)
    parser.add_argument("--callgrind-lines", type=int, default=100_000)
    parser.add_argument("--pass-through-lines", type=int, default=100_000)
    parser.add_argument("--escape-name-bytes", type=int, default=10 * 1000 * 1000,
                        help="length of the names whose instructions are "
                        "counted, and of them doubled")
    parser.add_argument("--smoke", action="store_true",
                        help="tiny inputs and single runs: checks that the "
                        "benchmark works, its figures mean nothing")
    options = parser.parse_args()
    if options.interleaved and not options.compare:
        parser.error("--interleaved needs --compare")
    if options.smoke:
        options.sizes = [300, 2_000]
        options.runs = 2
        options.warmup = 0
        options.rss_sizes = [300, 2_000]
        options.long_line_bytes = 100_000
        options.callgrind_lines = 300
        options.pass_through_lines = 300
        options.escape_name_bytes = 100_000
    return options


def need(program):
    path = shutil.which(program)
    if path is None:
        sys.exit(f"bench: {program} is not installed")
    return path


def run(command, **kwargs):
    return subprocess.run(command, check=True, **kwargs)


class Bench:
    def __init__(self, options):
        self.options = options
        self.exe = Path(options.exe).resolve()
        self.generator = Path(options.generator).resolve()
        self.lean = Path(options.lean).resolve()
        self.compare = (Path(options.compare).resolve()
                        if options.compare else None)
        self.work = Path(options.work_dir)
        self.work.mkdir(parents=True, exist_ok=True)
        for path in (self.exe, self.generator, self.lean,
                     *([self.compare] if self.compare else [])):
            if not path.is_file():
                sys.exit(f"bench: {path} is missing; build with "
                         "-DWEBVANE_BUILD_BENCH=ON")
        self.hyperfine = need("hyperfine")
        self.mawk = need("mawk")
        self.gawk = need("gawk")
        self.time = "/usr/bin/time"
        if not os.access(self.time, os.X_OK):
            sys.exit("bench: GNU time (/usr/bin/time) is not installed")
        self.valgrind = need("valgrind")
        self.failed_targets = []

    # Inputs --------------------------------------------------------------

    def page_map(self, lines):
        """The generated page map of this many lines, made once."""
        path = self.work / f"page_map_{lines}.txt"
        if (not path.exists()
                or path.stat().st_mtime < self.generator.stat().st_mtime):
            run([self.generator, str(lines), path])
        return path

    def long_line_map(self, size):
        path = self.work / f"long_line_{size}.txt"
        if (not path.exists()
                or path.stat().st_mtime < self.generator.stat().st_mtime):
            run([self.generator, "--long-line", str(size), path])
        return path

    # Contenders ----------------------------------------------------------

    def contenders(self, page_map, expected, lines):
        q = shlex.quote
        out = lambda name: q(str(self.work / f"out_{name}_{lines}.dot"))
        src, root = q(str(page_map)), q(ROOT_URL)
        commands = {
            "webvane": f"{q(str(self.exe))} {src} {out('webvane')} {root} "
                       ">/dev/null",
            "floor": f"cat {src} >/dev/null && dd if={q(str(expected))} "
                     f"of={out('floor')} ibs=1M obs=128 status=none",
            "mawk": f"LC_ALL=C {self.mawk} -f {q(str(HERE / 'to_dot.awk'))} "
                    f"{root} {src} >{out('mawk')}",
            "gawk": f"LC_ALL=C {self.gawk} -f {q(str(HERE / 'to_dot.awk'))} "
                    f"{root} {src} >{out('gawk')}",
            "python": f"/usr/bin/python3 {q(str(HERE / 'to_dot.py'))} "
                      f"{root} {src} >{out('python')}",
        }
        if self.compare:
            commands["compared"] = (f"{q(str(self.compare))} {src} "
                                    f"{out('compared')} {root} >/dev/null")
        return commands

    def expected_dot(self, page_map, lines):
        """webvane's output for page_map, the text every contender must
        match and the one the floor copies."""
        expected = self.work / f"expected_{lines}.dot"
        run([self.exe, page_map, expected, ROOT_URL], stdout=subprocess.DEVNULL)
        return expected

    def check_identical(self, commands, expected, lines):
        for name, command in commands.items():
            run(["sh", "-c", command])
            out = self.work / f"out_{name}_{lines}.dot"
            if not filecmp.cmp(out, expected, shallow=False):
                sys.exit(f"bench: {name} wrote other bytes than webvane "
                         f"({out} against {expected})")

    def hyperfine_medians(self, commands, tag):
        report = self.work / f"hyperfine_{tag}.json"
        command = [self.hyperfine, "--style", "none", "--runs",
                   str(self.options.runs), "--warmup", str(self.options.warmup),
                   "--export-json", report]
        for name, text in commands.items():
            command += ["--command-name", name, text]
        run(command, stdout=subprocess.DEVNULL)
        results = json.loads(report.read_text())["results"]
        return {r["command"]: r["median"] for r in results}

    # Measurements --------------------------------------------------------

    def timings(self):
        rows = []
        for lines in self.options.sizes:
            page_map = self.page_map(lines)
            expected = self.expected_dot(page_map, lines)
            commands = self.contenders(page_map, expected, lines)
            self.check_identical(commands, expected, lines)
            medians = self.hyperfine_medians(commands, f"{lines}")
            for name in commands:
                (self.work / f"out_{name}_{lines}.dot").unlink()
            rows.append((lines, page_map.stat().st_size,
                         expected.stat().st_size, medians))
        return rows

    def timed_run(self, program, page_map, out):
        """Wall and CPU seconds (user and system) of one conversion."""
        actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
        start = time.perf_counter()
        pid = os.posix_spawn(program, [str(program), str(page_map), str(out),
                                       ROOT_URL], os.environ,
                             file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"bench: {program} failed on {page_map}")
        return wall, usage.ru_utime + usage.ru_stime

    def interleaved(self):
        """For each size, the (wall, CPU) seconds of every timed run of
        webvane and of the compared program, run in turn."""
        programs = {"webvane": self.exe, "compared": self.compare}
        rows = []
        for lines in self.options.sizes:
            page_map = self.page_map(lines)
            expected = self.expected_dot(page_map, lines)
            out = self.work / f"out_interleaved_{lines}.dot"
            times = {name: [] for name in programs}
            warmup = self.options.warmup
            for pair in range(warmup + self.options.interleaved):
                order = list(programs)[::1 if pair % 2 == 0 else -1]
                for name in order:
                    figures = self.timed_run(programs[name], page_map, out)
                    if pair == 0 and not filecmp.cmp(out, expected,
                                                     shallow=False):
                        sys.exit(f"bench: {name} wrote other bytes than "
                                 f"webvane ({out} against {expected})")
                    if pair >= warmup:
                        times[name].append(figures)
            out.unlink()
            rows.append((lines, times))
        return rows

    def report_interleaved(self):
        print(f"webvane: {self.exe}")
        print(f"compared: {self.compare}")
        print(f"in turn, {self.options.interleaved} pairs after "
              f"{self.options.warmup} unmeasured; seconds are medians; a "
              "ratio is webvane/compared, its spread the quartiles and the "
              "extremes of the pairs' ratios")
        print()
        print("| lines | clock | webvane | compared | ratio of medians "
              "| median of pair ratios | quartiles | min to max |")
        print("|---:|:---|---:|---:|---:|---:|---:|---:|")
        for lines, times in self.interleaved():
            for index, clock in enumerate(("wall", "CPU")):
                mine = [t[index] for t in times["webvane"]]
                theirs = [t[index] for t in times["compared"]]
                ratios = [a / b for a, b in zip(mine, theirs)]
                low, _, high = (statistics.quantiles(ratios, n=4)
                                if len(ratios) > 1 else ratios * 3)
                print(f"| {lines:,} | {clock} | {statistics.median(mine):.3f} "
                      f"| {statistics.median(theirs):.3f} "
                      f"| {statistics.median(mine) / statistics.median(theirs):.3f} "
                      f"| {statistics.median(ratios):.3f} "
                      f"| {low:.3f} to {high:.3f} "
                      f"| {min(ratios):.3f} to {max(ratios):.3f} |")
        print()
        print(f"A speed trick stays where the median of the pairs' wall "
              f"clock ratios shows {SPEED_TRICK_GAIN:.0%} or more at 10^6 "
              "lines.")

    def peak_rss_kib(self, page_map):
        result = run([self.time, "-f", "%M", self.exe, page_map,
                      self.work / "out_rss.dot", ROOT_URL],
                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                     text=True)
        (self.work / "out_rss.dot").unlink()
        return int(result.stderr.strip().splitlines()[-1])

    def memory(self):
        sizes = sorted(set(self.options.rss_sizes))
        by_size = [(lines, self.peak_rss_kib(self.page_map(lines)))
                   for lines in sizes]
        long_line = self.long_line_map(self.options.long_line_bytes)
        return by_size, self.peak_rss_kib(long_line)

    def instructions_for(self, page_map, out_file, program=None,
                         expected=None):
        """Instructions of program (webvane by default) converting page_map;
        its output must equal expected, when given."""
        dot = self.work / "out_callgrind.dot"
        result = run([self.valgrind, "--tool=callgrind",
                      f"--callgrind-out-file={out_file}",
                      program or self.exe, page_map, dot, ROOT_URL],
                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                     text=True)
        if expected is not None and not filecmp.cmp(dot, expected,
                                                    shallow=False):
            sys.exit(f"bench: {program} wrote other bytes than webvane "
                     f"for {page_map}")
        dot.unlink()
        collected = re.search(r"Collected : (\d+)", result.stderr)
        if collected is None:
            sys.exit("bench: callgrind reported no instruction count")
        return int(collected.group(1))

    def instructions(self):
        """Instructions of the whole run, and of the run of the header
        alone (start-up, messages, opening and closing)."""
        page_map = self.page_map(self.options.callgrind_lines)
        out_file = self.work / "callgrind.out"
        total = self.instructions_for(page_map, out_file)
        fixed = self.instructions_for(self.page_map(0),
                                      self.work / "callgrind_header.out")
        lean = self.instructions_for(
            page_map, self.work / "callgrind_lean.out", self.lean,
            self.expected_dot(page_map, self.options.callgrind_lines))
        return total, fixed, lean, page_map.stat().st_size, out_file

    def escaping(self):
        """Instructions (callgrind, without those of a header-only run) for
        a page map of one line whose LinkToPage is a long name, of letters,
        of backslashes (each written as two bytes) and of a mixture, at the
        given length and at twice that; and the wall time of the letters and
        of the backslashes at the given length."""
        size = self.options.escape_name_bytes
        header = self.page_map(0).read_bytes()
        fixed = self.instructions_for(self.page_map(0),
                                      self.work / "callgrind_header.out")
        counts = {}
        commands = {}
        q = shlex.quote
        for name, pattern in ESCAPE_PATTERNS.items():
            for length in (size, 2 * size):
                path = self.work / f"name_of_{name}_{length}.txt"
                path.write_bytes(header + b"x\t"
                                 + pattern * (length // len(pattern)) + b"\r\n")
                counts[name, length] = self.instructions_for(
                    path, self.work / f"callgrind_{name}.out") - fixed
                if length == size and name != "mixed":
                    commands[name] = (f"{q(str(self.exe))} {q(str(path))} "
                                      f"{q(str(self.work / 'out_name.dot'))} "
                                      f"{q(ROOT_URL)} >/dev/null")
        seconds = self.hyperfine_medians(commands, "escaping")
        for name in ESCAPE_PATTERNS:
            for length in (size, 2 * size):
                (self.work / f"name_of_{name}_{length}.txt").unlink()
        (self.work / "out_name.dot").unlink()
        return size, counts, seconds

    def pass_through(self):
        """The graph on the standard output (empty OUTPUTFILE): collected
        into 128-byte blocks for a file, passed on piece by piece to a
        character device."""
        lines = self.options.pass_through_lines
        q = shlex.quote
        page_map = self.page_map(lines)
        base = f"{q(str(self.exe))} {q(str(page_map))} '' {q(ROOT_URL)}"
        commands = {
            "stdout to a file": f"{base} >{q(str(self.work / 'out_stdout.dot'))}",
            "stdout to /dev/null": f"{base} >/dev/null",
        }
        script = shutil.which("script")
        if script is not None:
            # A pseudo-terminal, whose reader (script) throws the text away.
            commands["stdout to a terminal"] = (
                f"{script} -qec {q(base)} /dev/null >/dev/null")
        medians = self.hyperfine_medians(commands, "pass_through")
        (self.work / "out_stdout.dot").unlink()
        return lines, medians

    # Report --------------------------------------------------------------

    def target(self, met, text):
        if not met:
            self.failed_targets.append(text)
        return "yes" if met else "NO"

    def report(self):
        peers = ["mawk", "gawk", "python"]
        print(f"webvane: {self.exe}")
        print(f"work dir: {self.work}; hyperfine runs: {self.options.runs}, "
              f"medians in seconds")
        print()
        compared = ["compared"] if self.compare else []
        if self.compare:
            print(f"compared: {self.compare}")
        print("| lines | in MB | out MB | webvane | "
              + "".join(f"{n} | " for n in compared)
              + "floor | mawk | gawk | python | webvane/floor | "
              + "".join("webvane/compared | " for _ in compared)
              + "mawk/webvane | gawk/webvane | python/webvane "
              "| fastest peer/floor | faster than every peer |")
        print("|" + "---:|" * (13 + 2 * len(compared)) + ":---|")
        for lines, in_bytes, out_bytes, m in self.timings():
            ratios = {p: m[p] / m["webvane"] for p in peers}
            met = self.target(all(r > 1 for r in ratios.values()),
                              f"a peer is faster at {lines} lines")
            cells = [f"{lines:,}", f"{in_bytes / 1e6:.0f}",
                     f"{out_bytes / 1e6:.0f}"]
            cells += [f"{m[n]:.3f}"
                      for n in ["webvane", *compared, "floor"] + peers]
            cells.append(f"{m['webvane'] / m['floor']:.3f}")
            cells += [f"{m['webvane'] / m[n]:.3f}" for n in compared]
            cells += [f"{ratios[p]:.2f}" for p in peers]
            cells.append(f"{min(m[p] for p in peers) / m['floor']:.2f}")
            cells.append(met)
            print("| " + " | ".join(cells) + " |")
        print()
        if self.compare:
            print(f"Whether a speed trick stays ({SPEED_TRICK_GAIN:.0%} or "
                  "more at 10^6 lines) is judged by runs in turn: "
                  "--interleaved.")
            print()

        by_size, long_line_kib = self.memory()
        spread = max(k for _, k in by_size) - min(k for _, k in by_size)
        print("Peak resident memory of webvane (GNU time, KiB):")
        print()
        peak = max(k for _, k in by_size)
        print("| lines | " + " | ".join(f"{n:,}" for n, _ in by_size)
              + f" | spread | at most {RSS_TARGET_KIB:,} KiB | spread within "
              f"{RSS_SPREAD_TARGET_KIB} KiB |")
        print("|---:|" + "---:|" * (len(by_size) + 1) + ":---|:---|")
        print("| peak RSS | " + " | ".join(f"{k:,}" for _, k in by_size)
              + f" | {spread:,} | "
              + self.target(peak <= RSS_TARGET_KIB,
                            f"peak memory above {RSS_TARGET_KIB:,} KiB")
              + " | "
              + self.target(spread <= RSS_SPREAD_TARGET_KIB,
                            "peak memory grows with the number of lines")
              + " |")
        print()
        line_kib = self.options.long_line_bytes / 1024
        multiple = long_line_kib / line_kib
        print(f"One line of {self.options.long_line_bytes / MIB:.4g} MiB: peak "
              f"RSS {long_line_kib:,} KiB = {multiple:.2f} x the line "
              "(target at most "
              f"{LONG_LINE_MULTIPLE_TARGET:g} x): "
              + self.target(multiple <= LONG_LINE_MULTIPLE_TARGET,
                            "one long line takes too much memory"))
        print()

        count, fixed, lean, in_bytes, out_file = self.instructions()
        lines = self.options.callgrind_lines
        per_line = count / lines
        print(f"callgrind, {lines:,} lines ({in_bytes:,} bytes): "
              f"{count:,} instructions = {per_line:.0f} per line (reported, "
              f"not a target); {count / in_bytes:.2f} per input byte; "
              f"without the "
              f"{fixed:,} of a header-only run {(count - fixed) / lines:.0f} "
              f"per line ({out_file})")
        print(f"The byte work alone (bench/lean_to_dot.cc, the same bytes): "
              f"{lean:,} instructions = {lean / lines:.0f} per line; "
              f"webvane/lean {count / lean:.2f}")
        print()

        size, counts, seconds = self.escaping()
        print(f"One name, instructions (callgrind, without the header-only "
              f"run) at {size:,} bytes and at twice that:")
        print()
        print(f"| name | {size:,} | {2 * size:,} | doubled/single | at most "
              f"{ESCAPE_DOUBLING_TARGET:g} |")
        print("|:---|---:|---:|---:|:---|")
        for name in ESCAPE_PATTERNS:
            single, doubled = counts[name, size], counts[name, 2 * size]
            print(f"| {name} | {single:,} | {doubled:,} | "
                  f"{doubled / single:.2f} | "
                  + self.target(doubled / single <= ESCAPE_DOUBLING_TARGET,
                                f"escaping {name} takes more than linear "
                                "time")
                  + " |")
        print()
        print(f"Backslashes against letters at {size:,} bytes (reported, not "
              f"a target): "
              f"{counts['backslashes', size] / counts['letters', size]:.2f} x "
              f"the instructions, "
              f"{seconds['backslashes'] / seconds['letters']:.2f} x the wall "
              f"time ({seconds['letters']:.3f} s against "
              f"{seconds['backslashes']:.3f} s)")
        print()

        lines, medians = self.pass_through()
        to_file = medians["stdout to a file"]
        print(f"Graph on the standard output, {lines:,} lines (medians):")
        print()
        print("| standard output | seconds | against a file |")
        print("|---|---:|---:|")
        for name, seconds in medians.items():
            print(f"| {name[10:]} | {seconds:.3f} | {seconds / to_file:.2f} |")
        print()
        if self.failed_targets:
            print("targets missed: " + "; ".join(self.failed_targets))
        else:
            print("all targets met")


def main():
    options = arguments()
    bench = Bench(options)
    if options.interleaved:
        bench.report_interleaved()
        return 0
    bench.report()
    # Figures of a smoke run are meaningless: only a failure to run counts.
    return 0 if options.smoke or not bench.failed_targets else 1


if __name__ == "__main__":
    sys.exit(main())
