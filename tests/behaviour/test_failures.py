"""Runs that end in a failure: the report on standard error, byte for byte
(the address as a pattern), the exit status 1, what standard output received
before it, and the files left behind.

Failures that no file system produces on demand are injected by the preload
library tests/inject (WEBVANE_FAIL_IO); the same library tells which
descriptors a run left open (WEBVANE_OPEN_FDS), so that every run here also
shows that its failure path closes what it opened.

WEBVANE_CHECK=valgrind runs every program under valgrind (memory errors,
leaks, descriptors left open); runs that cannot happen there are skipped
with the reason.
"""

import errno
import fcntl
import itertools
import os
import re
import resource
import shlex
import shutil
import signal
import subprocess
import tempfile
import threading
import time
from pathlib import Path

import pytest

from conftest import (COMPLETE_RUN, HEADER, dot_file, failure_report, folder_state,
                      lines, transcript, upto)

pytestmark = pytest.mark.native_only

UNDER_VALGRIND = os.environ.get("WEBVANE_CHECK") == "valgrind"
ROOT = "http://a.b/"
DOT_HEAD = lines("digraph G", "{")


# --- Running the program -------------------------------------------------

def inject_library(runner):
    """The preload library, built beside the program (tests/inject)."""
    path = os.environ.get("WEBVANE_FAIL_IO_LIB") or str(
        Path(runner.exe).parent / "tests" / "inject" / "libwebvane_fail_io.so")
    return path if os.path.exists(path) else None


def short_memory_library(fail_io_library):
    """The preload library of memory that runs out, built beside the other."""
    if fail_io_library is None:
        return None
    path = Path(fail_io_library).parent / "libwebvane_short_memory.so"
    return str(path) if path.exists() else None


def sanitized(exe):
    """Whether the program carries a sanitizer runtime, which must come first
    in the process (no preload) and reserves far more address space."""
    if shutil.which("readelf") is None:
        return False
    done = subprocess.run(["readelf", "-dW", exe], capture_output=True, text=True)
    return "libasan" in done.stdout


@pytest.fixture(scope="session")
def tool(runner):
    return Tool(runner)


class Run:
    def __init__(self, stdout, stderr, status, open_fds):
        self.stdout, self.stderr, self.status = stdout, stderr, status
        self.open_fds = open_fds


class Tool:
    """Starts the program with the injected failures, limits and user that
    a case needs, and checks that the run left no descriptor open."""

    def __init__(self, runner):
        self.runner = runner
        self.exe = runner.exe
        self.library = inject_library(runner)
        self.memory_library = short_memory_library(self.library)
        self.sanitized = sanitized(runner.exe)

    def skip_without_injection(self):
        if self.sanitized:
            pytest.skip("a sanitized program cannot take a preload library")
        if self.library is None:
            pytest.skip("the preload library tests/inject is not built")

    def skip_under_memory_checkers(self, why):
        if UNDER_VALGRIND:
            pytest.skip(f"not under valgrind: {why}")
        if self.sanitized:
            pytest.skip(f"not with the sanitizers: {why}")

    def run(self, args, cwd, *, fail_io=(), limits=(), env=None, as_nobody=False,
            close_fds_in_child=(), exe=None, memory_runs_out_at=None, **popen):
        """Runs the program (or a copy of it, exe). fail_io: rules for the
        preload library; limits: (resource, bytes) pairs set in the child;
        memory_runs_out_at: the request from which memory is short (tests/inject)."""
        env = dict(env or {})
        command = self.runner.command(args, exe)
        scratch = Path(tempfile.mkdtemp(prefix="webvane-run-"))
        scratch.chmod(0o777)
        fds_file = scratch / "open-fds"
        fds_file.write_text("")
        fds_file.chmod(0o666)
        log = scratch / "valgrind.log"
        if fail_io:
            self.skip_without_injection()
            env["WEBVANE_FAIL_IO"] = ",".join(fail_io)
        if self.library is not None and not self.sanitized:
            env["LD_PRELOAD"] = self.library
            env["WEBVANE_OPEN_FDS"] = str(fds_file)
        if memory_runs_out_at is not None:
            self.skip_under_memory_checkers("they bring their own memory")
            if self.memory_library is None:
                pytest.skip("the preload library tests/inject is not built")
            env["LD_PRELOAD"] += ":" + self.memory_library
            env["WEBVANE_SHORT_MEMORY"] = str(memory_runs_out_at)
        if UNDER_VALGRIND:
            command = ["valgrind", "--quiet", f"--log-file={log}", "--track-fds=yes",
                       "--leak-check=full", "--errors-for-leak-kinds=definite",
                       f"--error-exitcode={VALGRIND_FOUND_ERRORS}", *command]
        if as_nobody and os.geteuid() == 0:
            if shutil.which("setpriv") is None:
                pytest.skip("running as root without setpriv to drop the privileges")
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                       *command]

        def in_child():
            for which, value in limits:
                resource.setrlimit(which, (value, value))
            for fd in close_fds_in_child:
                os.close(fd)

        popen.setdefault("stdout", subprocess.PIPE)
        popen.setdefault("stderr", subprocess.PIPE)
        try:
            done = subprocess.run(command, cwd=cwd, env=self.runner.env(env),
                                  preexec_fn=in_child, timeout=60, **popen)
            open_fds = fds_file.read_text()
            if UNDER_VALGRIND:
                check_valgrind_log(log.read_text(), done.returncode)
        finally:
            shutil.rmtree(scratch)
        assert open_fds == "", f"descriptors left open at the end:\n{open_fds}"
        return Run(done.stdout, done.stderr, done.returncode, open_fds)


VALGRIND_FOUND_ERRORS = 99


def check_valgrind_log(text, status):
    """No memory error, no leak, and no descriptor the program opened itself
    (those inherited from the test stay open by design)."""
    assert status != VALGRIND_FOUND_ERRORS, text
    own = [line for line in re.findall(
        r"Open file descriptor \d+:(.*)\n(?!==\d+==\s+<inherited from parent>)", text)
        if not line.endswith("valgrind.log")]
    assert not own, text


# --- Expected texts ------------------------------------------------------

def assert_report(run, pattern):
    """The run ended in exactly this report; gives the shown address."""
    match = pattern.fullmatch(run.stderr)
    assert match, run.stderr
    assert run.status == 1
    return int(match.group(1), 16)


def numbered_links(count):
    """A page map with count links below its header, and the edge lines they
    give against ROOT."""
    text = HEADER + b"".join(b"http://a.b/page%d\thttp://a.b/link%d\tok\r\n" % (i, i)
                             for i in range(count))
    edges = [f'  "page{i}" -> "link{i}";' for i in range(count)]
    return text, edges


@pytest.fixture
def folder():
    """A working folder that a run under another user can read as well."""
    path = Path(tempfile.mkdtemp(prefix="webvane-failures-"))
    path.chmod(0o755)
    yield path
    shutil.rmtree(path)


# --- Creating the DOT file -----------------------------------------------

@pytest.mark.parametrize("output, prepare, message", [
    ("missing/out.dot", None, "Ungültiger Dateiname"),
    ("map.txt/out.dot", None, "Ungültiger Dateiname"),
    ("out.dot", "folder", "Dateizugriff verweigert"),
    ("map.txt", None, "E/A-Fehler 32"),
    ("x" * 300 + ".dot", None, "E/A-Fehler 206"),
], ids=["missing folder", "file as folder", "folder as output", "the page map itself",
        "name too long"])
def test_a_dot_file_that_cannot_be_created_changes_nothing(tool, folder, output, prepare,
                                                            message):
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    if prepare == "folder":
        (folder / output).mkdir()
    before = folder_state(folder)
    run = tool.run(["map.txt", output, ROOT], cwd=folder)
    assert_report(run, failure_report(tool.runner, message))
    assert run.stdout == upto("-> Opening Output File")
    assert folder_state(folder) == before


def test_refusals_to_create_share_one_check_address(tool, folder):
    (folder / "map.txt").write_bytes(HEADER)
    (folder / "dir.dot").mkdir()
    addresses = {
        assert_report(tool.run(["map.txt", output, ROOT], cwd=folder),
                      failure_report(tool.runner, message))
        for output, message in [("missing/a.dot", "Ungültiger Dateiname"),
                                ("dir.dot", "Dateizugriff verweigert"),
                                ("map.txt", "E/A-Fehler 32")]}
    assert len(addresses) == 1


@pytest.mark.parametrize("case", ["read-only file", "folder without write access"])
def test_a_dot_file_the_user_may_not_write_is_refused_and_kept(tool, folder, case):
    (folder / "map.txt").write_bytes(HEADER)
    if case == "read-only file":
        output = "out.dot"
        (folder / output).write_bytes(b"kept\r\n")
        (folder / output).chmod(0o444)
    else:
        (folder / "locked").mkdir()
        (folder / "locked").chmod(0o555)
        output = "locked/out.dot"
    before = folder_state(folder)
    run = tool.run(["map.txt", output, ROOT], cwd=folder, as_nobody=True)
    assert_report(run, failure_report(tool.runner, "Dateizugriff verweigert"))
    assert run.stdout == upto("-> Opening Output File")
    assert folder_state(folder) == before


def test_too_many_open_files_is_reported_with_its_message(tool, folder):
    tool.skip_under_memory_checkers("it needs descriptors of its own")
    (folder / "map.txt").write_bytes(HEADER)
    # Standard input, output and error, and the page map: nothing is left
    # for the DOT file.
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                   limits=[(resource.RLIMIT_NOFILE, 4)])
    assert_report(run, failure_report(tool.runner, "Zu viele geöffnete Dateien"))
    assert run.stdout == upto("-> Opening Output File")
    assert not (folder / "out.dot").exists()


# --- The report's character set ------------------------------------------

@pytest.fixture(scope="session")
def latin1_locale(tmp_path_factory):
    """A German locale in ISO-8859-1, compiled for the tests (LOCPATH)."""
    if shutil.which("localedef") is None:
        pytest.skip("localedef is missing: no ISO-8859-1 locale to test in")
    path = tmp_path_factory.mktemp("locales")
    done = subprocess.run(["localedef", "-i", "de_DE", "-f", "ISO-8859-1",
                           str(path / "de_DE.ISO-8859-1")], capture_output=True)
    if not (path / "de_DE.ISO-8859-1").exists():
        pytest.skip("no ISO-8859-1 locale could be compiled (package locales): "
                    + done.stderr.decode(errors="replace"))
    return {"LOCPATH": str(path), "LC_ALL": "de_DE.ISO-8859-1"}


@pytest.mark.parametrize("locale, charset", [
    ("C", "utf-8"), ("C.UTF-8", "utf-8"),
    pytest.param("latin-1", "latin-1", marks=pytest.mark.not_emulated(
        "the cross compiler's C library comes without its converters (gconv) "
        "from UTF-8 to another character set")),
])
def test_the_report_is_written_in_the_locale_character_set(tool, folder, request,
                                                             locale, charset):
    env = {"LC_ALL": locale, "LANG": locale}
    if locale == "latin-1":
        env = request.getfixturevalue("latin1_locale")
    (folder / "map.txt").write_bytes(HEADER)
    run = tool.run(["map.txt", "missing/out.dot", ROOT], cwd=folder, env=env)
    assert_report(run, failure_report(tool.runner, "Ungültiger Dateiname", charset=charset))


# --- Another run holding the files ---------------------------------------

def wait_for(condition, what, timeout=20):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            pytest.fail(f"timed out waiting for {what}")
        time.sleep(0.01)


def test_a_file_another_run_is_writing_can_be_neither_written_nor_read(tool, folder):
    """The first run reads its page map from a pipe, so it holds its DOT file
    open for as long as the test feeds it."""
    os.mkfifo(folder / "feed")
    (folder / "map.txt").write_bytes(HEADER)
    text, edges = numbered_links(20)
    first = subprocess.Popen(tool.runner.command(["feed", "busy.dot", ROOT]), cwd=folder,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        with open(folder / "feed", "wb") as feed:
            feed.write(text)
            feed.flush()
            # A block on disk: the first run has emptied the file and holds it.
            busy = folder / "busy.dot"
            wait_for(lambda: busy.exists() and busy.stat().st_size >= 128,
                     "the first run to write its DOT file")
            held = (folder / "busy.dot").read_bytes()

            second = tool.run(["map.txt", "busy.dot", ROOT], cwd=folder)
            assert_report(second, failure_report(tool.runner, "E/A-Fehler 32"))
            assert second.stdout == upto("-> Opening Output File")
            assert (folder / "busy.dot").read_bytes() == held

            third = tool.run(["busy.dot", "other.dot", ROOT], cwd=folder)
            assert_report(third, failure_report(tool.runner, "E/A-Fehler 32"))
            assert third.stdout == upto("-> Opening Input File")
            assert not (folder / "other.dot").exists()
        out, err = first.communicate(timeout=20)
    finally:
        if first.poll() is None:
            first.kill()
            first.wait()
    assert (first.returncode, err) == (0, b"")
    assert (folder / "busy.dot").read_bytes() == dot_file(*edges)


def test_a_page_map_another_run_is_reading_cannot_be_written(tool, folder):
    """The first run writes its DOT file into a pipe nobody reads yet, so it
    waits there with its page map open."""
    text, edges = numbered_links(2)
    (folder / "map.txt").write_bytes(text)
    os.mkfifo(folder / "drain")
    first = subprocess.Popen(tool.runner.command(["map.txt", "drain", ROOT]), cwd=folder,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        def page_map_is_shared():
            with open(folder / "map.txt", "rb+") as probe:
                try:
                    fcntl.lockf(probe, fcntl.LOCK_EX | fcntl.LOCK_NB)
                except OSError:
                    return True
                fcntl.lockf(probe, fcntl.LOCK_UN)
                return False
        wait_for(page_map_is_shared, "the first run to open its page map")
        other = folder / "other.txt"
        other.write_bytes(HEADER)
        third = tool.run(["other.txt", "map.txt", ROOT], cwd=folder)
        assert_report(third, failure_report(tool.runner, "E/A-Fehler 32"))
        assert third.stdout == upto("-> Opening Output File")
        assert (folder / "map.txt").read_bytes() == text
        with open(folder / "drain", "rb") as drain:
            assert drain.read() == dot_file(*edges)
        first.communicate(timeout=20)
    finally:
        if first.poll() is None:
            first.kill()
            first.wait()
    assert first.returncode == 0


@pytest.mark.parametrize("held, exclusive, last_message", [
    pytest.param("map.txt", True, "-> Opening Input File", id="page-map-locked-by-a-writer"),
    pytest.param("out.dot", True, "-> Opening Output File", id="dot-file-locked-by-a-writer"),
    pytest.param("out.dot", False, "-> Opening Output File", id="dot-file-locked-by-a-reader"),
])
def test_a_whole_file_lock_another_process_holds_fails_with_32(tool, folder, held, exclusive,
                                                                last_message):
    text, _ = numbered_links(2)
    (folder / "map.txt").write_bytes(text)
    (folder / "out.dot").write_bytes(b"kept")
    with open(folder / held, "rb+") as holder:
        fcntl.flock(holder, fcntl.LOCK_EX if exclusive else fcntl.LOCK_SH)
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder)
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 32"))
    assert run.stdout == upto(last_message)
    assert (folder / "map.txt").read_bytes() == text
    assert (folder / "out.dot").read_bytes() == b"kept"


def test_a_page_map_another_process_reads_under_a_whole_file_lock_converts(tool, folder):
    text, edges = numbered_links(2)
    (folder / "map.txt").write_bytes(text)
    with open(folder / "map.txt", "rb") as holder:
        fcntl.flock(holder, fcntl.LOCK_SH)
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder)
    assert (run.status, run.stderr) == (0, b"")
    assert (folder / "out.dot").read_bytes() == dot_file(*edges)


# --- Writing the DOT file ------------------------------------------------

def test_a_full_device_fails_the_first_write(tool, folder):
    (folder / "map.txt").write_bytes(HEADER)
    run = tool.run(["map.txt", "/dev/full", ROOT], cwd=folder)
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 112"))
    assert run.stdout == upto("-> Writing GraphViz Header")


@pytest.mark.parametrize("limit", [128, 384])
def test_a_size_limit_keeps_exactly_the_blocks_written(tool, folder, limit):
    text, edges = numbered_links(100)
    (folder / "map.txt").write_bytes(text)
    (folder / "out.dot").write_bytes(b"an older graph\r\n" * 60)
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                   limits=[(resource.RLIMIT_FSIZE, limit)])
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 112"))
    assert run.stdout == upto("-> Writing GraphViz Entries")
    assert (folder / "out.dot").read_bytes() == dot_file(*edges)[:limit]


def test_a_write_that_takes_nothing_counts_as_a_full_device(tool, folder):
    """Asking again would never end; the first block stays written."""
    text, edges = numbered_links(100)
    (folder / "map.txt").write_bytes(text)
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                   fail_io=["write:out.dot:2:0"])
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 112"))
    assert run.stdout == upto("-> Writing GraphViz Entries")
    assert (folder / "out.dot").read_bytes() == dot_file(*edges)[:128]


# --- Reading the page map and closing the files --------------------------

BLOCK = 128 * 1024


@pytest.mark.parametrize("fail_io, message", [
    ([], "E/A-Fehler 1117"),
    ([f"close:out.dot:1:{errno.ENOSPC}"], "E/A-Fehler 112"),
    ([f"close:out.dot:1:{errno.ENOSPC}", f"close:map.txt:1:{errno.EBADF}"],
     "E/A-Fehler 6"),
], ids=["read", "then closing the DOT file", "then closing both"])
def test_a_failed_read_keeps_the_head_and_every_finished_edge(tool, folder, fail_io,
                                                              message):
    """The page map is read in blocks of 128 KiB; the second read fails. A
    failure while closing takes the place of the one in flight, and the
    clean-up still closes the page map."""
    text, edges = numbered_links(8000)
    assert len(text) > BLOCK
    (folder / "map.txt").write_bytes(text)
    finished = text[:BLOCK].count(b"\n") - 1
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                   fail_io=[f"read:map.txt:2:{errno.EIO}", *fail_io])
    assert_report(run, failure_report(tool.runner, message))
    assert run.stdout == upto("-> Writing GraphViz Entries")
    assert (folder / "out.dot").read_bytes() == DOT_HEAD + lines(*edges[:finished])
    assert (folder / "map.txt").read_bytes() == text


@pytest.mark.parametrize("fail_io, message", [
    ([f"close:out.dot:1:{errno.ENOSPC}"], "E/A-Fehler 112"),
    ([f"close:map.txt:1:{errno.EIO}"], "E/A-Fehler 1117"),
    ([f"close:out.dot:1:{errno.ENOSPC}", f"close:map.txt:1:{errno.EIO}"],
     "E/A-Fehler 1117"),
], ids=["DOT file", "page map", "both"])
def test_a_failed_close_after_done_is_reported_after_done(tool, folder, fail_io, message):
    text, edges = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder, fail_io=fail_io)
    assert_report(run, failure_report(tool.runner, message))
    assert run.stdout == transcript(*COMPLETE_RUN)
    assert (folder / "out.dot").read_bytes() == dot_file(*edges)


@pytest.mark.parametrize("name, fail_io, message", [
    ("ma?.txt", [], "E/A-Fehler 123"),
    ("map.txt", [f"open:map.txt:1:{errno.ENOENT}"], "Datei nicht gefunden"),
], ids=["wildcards matching a file", "vanished after the existence test"])
def test_a_page_map_that_cannot_be_opened(tool, folder, name, fail_io, message):
    (folder / "map.txt").write_bytes(HEADER)
    run = tool.run([name, "out.dot", ROOT], cwd=folder, fail_io=fail_io)
    assert_report(run, failure_report(tool.runner, message))
    assert run.stdout == upto("-> Opening Input File")
    assert not (folder / "out.dot").exists()


# --- Standard output -----------------------------------------------------

@pytest.mark.parametrize("stdout, message", [
    ("closed", "E/A-Fehler 105"), ("open for reading", "E/A-Fehler 6"),
])
def test_an_unusable_standard_output_fails_the_first_banner_line(tool, folder, stdout,
                                                                 message):
    if UNDER_VALGRIND and stdout == "closed":
        pytest.skip("not under valgrind: its log would take the closed descriptor")
    (folder / "map.txt").write_bytes(HEADER)
    with open(os.devnull, "rb") as read_only:
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                       close_fds_in_child=[1] if stdout == "closed" else [],
                       stdout=read_only)
    assert_report(run, failure_report(tool.runner, message))
    assert not (folder / "out.dot").exists()


def test_without_standard_error_the_exit_status_is_the_only_trace(tool, folder):
    if UNDER_VALGRIND:
        pytest.skip("not under valgrind: its log would take the closed descriptor")
    (folder / "map.txt").write_bytes(HEADER)
    run = tool.run(["map.txt", "missing/out.dot", ROOT], cwd=folder,
                   close_fds_in_child=[2], stderr=None)
    assert run.status == 1
    assert run.stdout == upto("-> Opening Output File")


CLOSED_STREAMS = [closed for count in range(4)
                  for closed in itertools.combinations((0, 1, 2), count)]


@pytest.mark.parametrize("closed", CLOSED_STREAMS,
                         ids=lambda closed: "closed-" + "".join(map(str, closed)) if closed
                         else "all-open")
@pytest.mark.parametrize("output", ["out.dot", " "], ids=["graph-to-a-file",
                                                          "graph-to-standard-output"])
def test_closed_standard_streams_change_nothing_but_a_missing_output(tool, folder, closed,
                                                                    output):
    """Programs started by cron, by daemons or by other programs may lack any
    of the three. No file the run opens may take a closed one's number: the
    page map as standard input and the DOT file as standard error would
    refuse the run as a stream writing its DOT file."""
    if UNDER_VALGRIND:
        pytest.skip("not under valgrind: its log would take a closed descriptor")
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)

    def run(closed):
        (folder / "out.dot").unlink(missing_ok=True)
        result = tool.run(["map.txt", output, ROOT], cwd=folder, close_fds_in_child=closed)
        dot = folder / "out.dot"
        return result, dot.read_bytes() if dot.exists() else None

    expected, expected_dot = run(())
    assert (expected.status, expected.stderr) == (0, b"")
    result, dot = run(closed)
    if 1 in closed:
        # Nothing stands in for a missing output: the first banner line fails.
        assert (result.status, dot) == (1, None)
        if 2 not in closed:
            assert_report(result, failure_report(tool.runner, "E/A-Fehler 105"))
    else:
        assert (result.stdout, result.status, dot) == (expected.stdout, 0, expected_dot)
        if 2 not in closed:
            assert result.stderr == b""


@pytest.mark.parametrize("closed, page_map, dot_name, links", [
    pytest.param((2,), "map.txt", "/dev/stderr", {}, id="standard-error"),
    pytest.param((0,), "map.txt", "/dev/fd/0", {}, id="descriptor-0"),
    pytest.param((0,), "map.txt", "/proc/self/fd/0", {}, id="descriptor-0-under-proc"),
    pytest.param((0,), "/dev/stdin", "out.dot", {}, id="page-map-standard-input"),
    pytest.param((2,), "/dev/stderr", "out.dot", {}, id="page-map-standard-error"),
    pytest.param((2,), "map.txt", "Err.Dot", {"Err.Dot": "/dev/stderr"},
                 id="link-found-in-any-letter-case"),
    pytest.param((2,), "map.txt", "sub/out.dot",
                 {"sub/out.dot": "stream", "sub/stream": "/dev/stderr"},
                 id="relative-link-in-another-folder"),
])
def test_a_closed_stream_named_as_a_file_is_a_missing_file(tool, folder, closed, page_map,
                                                           dot_name, links):
    """The null device only fills the closed stream's place: named, the
    stream is still not open, as echo x > /dev/stderr fails in a shell
    without standard error. The graph must not vanish with status 0, nor the
    null device be read as an empty page map."""
    if UNDER_VALGRIND:
        pytest.skip("not under valgrind: its log would take a closed descriptor")
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    (folder / "sub").mkdir()
    for link, target in links.items():
        (folder / link).symlink_to(target)
    run = tool.run([page_map, dot_name, ROOT], cwd=folder, close_fds_in_child=closed)
    assert run.stdout == upto("-> Opening Input File" if page_map != "map.txt"
                              else "-> Opening Output File")
    if 2 in closed:
        assert (run.status, run.stderr) == (1, b"")
    else:
        assert_report(run, failure_report(tool.runner, "Datei nicht gefunden"))


def test_the_null_device_as_the_dot_file_converts_with_streams_closed(tool, folder):
    """The null device that fills closed streams is the same device: the
    name the user gave tells it apart."""
    if UNDER_VALGRIND:
        pytest.skip("not under valgrind: its log would take a closed descriptor")
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    run = tool.run(["map.txt", "/dev/null", ROOT], cwd=folder, close_fds_in_child=(0, 2))
    assert (run.status, run.stdout) == (0, transcript(*COMPLETE_RUN))


@pytest.mark.parametrize("page_map, dot_name, stderr", [
    pytest.param("/dev/stdout", "out.dot", subprocess.PIPE, id="page-map-standard-output"),
    pytest.param("/dev/stderr", "out.dot", subprocess.PIPE, id="page-map-standard-error"),
    pytest.param("/dev/stderr", "out.dot", subprocess.STDOUT, id="page-map-both-in-one-pipe"),
    pytest.param("map.txt", "/dev/stdout", subprocess.PIPE, id="dot-file-standard-output"),
    pytest.param("map.txt", "/dev/fd/1", subprocess.PIPE, id="dot-file-descriptor-1"),
    pytest.param("map.txt", "/dev/stderr", subprocess.STDOUT, id="dot-file-both-in-one-pipe"),
])
def test_a_file_that_is_a_pipe_the_run_writes_fails_its_open_with_32(tool, folder, page_map,
                                                                     dot_name, stderr):
    """Read, the pipe would give only what the run has yet to write: it would
    wait for itself forever. Written, the standard output's pipe would get
    the messages and the graph through two buffers of 128 bytes, each passed
    on where it fills: "-> Writing GraphVdigraph G". Unlike a file, the pipe
    keeps nothing that the messages or the report could spoil, so both still
    reach it; no byte of the graph does."""
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    run = tool.run([page_map, dot_name, ROOT], cwd=folder, stderr=stderr)
    messages = upto("-> Opening Input File" if page_map != "map.txt"
                    else "-> Opening Output File")
    if stderr == subprocess.STDOUT:
        # The report follows the messages, which were written out first.
        run.stdout, run.stderr = run.stdout[:len(messages)], run.stdout[len(messages):]
    assert run.stdout == messages
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 32"))
    assert not (folder / "out.dot").exists()


@pytest.mark.parametrize("dot_name, stdin", [
    pytest.param("/dev/stdin", "pipe", id="standard-input"),
    pytest.param("/dev/fd/0", "pipe", id="descriptor-0"),
    pytest.param("fifo", "fifo", id="fifo-by-its-path"),
])
def test_the_standard_inputs_own_pipe_as_the_dot_file_fails_its_open_with_32(tool, folder,
                                                                             dot_name, stdin):
    """No one but the run reads that pipe, and the run never does: the graph
    would be lost with status 0, or, once the pipe is full, the run would
    wait forever."""
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    if stdin == "fifo":
        os.mkfifo(folder / "fifo")
        # Opened both ways, so that opening either end does not wait.
        reading = os.open(folder / "fifo", os.O_RDONLY | os.O_NONBLOCK)
        writing = os.open(folder / "fifo", os.O_WRONLY)
    else:
        reading, writing = os.pipe()
    try:
        run = tool.run(["map.txt", dot_name, ROOT], cwd=folder, stdin=reading)
        os.set_blocking(reading, False)
        try:
            left_in_pipe = os.read(reading, 65536)
        except BlockingIOError:
            left_in_pipe = b""
    finally:
        os.close(reading)
        os.close(writing)
    assert run.stdout == upto("-> Opening Output File")
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 32"))
    assert left_in_pipe == b""


def test_the_graph_alone_down_a_pipe_on_another_descriptor(tool, folder):
    """The README's recipe that sends only the graph down a pipe."""
    text, edges = numbered_links(300)
    (folder / "map.txt").write_bytes(text)
    command = shlex.join(tool.runner.command(["map.txt", "/dev/fd/3", ROOT]))
    done = tool.runner.run_shell(f"{command} 3>&1 >/dev/null | cat", folder)
    assert (done.status, done.stdout, done.stderr) == (0, dot_file(*edges), b"")


@pytest.mark.parametrize("fail_io", [[], [f"read:map.txt:2:{errno.EIO}"]],
                         ids=["converted", "failed"])
def test_the_standard_errors_pipe_takes_the_graph_and_then_any_report(tool, folder,
                                                                      fail_io):
    """Allowed, unlike the standard output's pipe: standard error carries only
    the report, written after the DOT file is closed, so it never breaks a
    line of the graph. A run that fails ends the graph with it."""
    text, edges = numbered_links(8000)
    (folder / "map.txt").write_bytes(text)
    run = tool.run(["map.txt", "/dev/stderr", ROOT], cwd=folder, fail_io=fail_io,
                   stdout=subprocess.DEVNULL)
    if not fail_io:
        assert (run.status, run.stderr) == (0, dot_file(*edges))
        return
    finished = text[:BLOCK].count(b"\n") - 1
    graph = DOT_HEAD + lines(*edges[:finished])
    assert run.stderr.startswith(graph)
    run.stderr = run.stderr[len(graph):]
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 1117"))


def test_a_pipe_without_reader_is_a_failure_not_a_signal(tool, folder):
    (folder / "map.txt").write_bytes(HEADER)
    reader, writer = os.pipe()
    os.close(reader)
    try:
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder, stdout=writer)
    finally:
        os.close(writer)
    assert run.status != -signal.SIGPIPE
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 232"))
    # The first block filled up during "-> Input File Opened".
    assert len(upto("-> Opening Input File")) < 128 <= len(upto("-> Input File Opened"))
    assert not (folder / "out.dot").exists()


def test_a_full_pipe_that_does_not_block_is_waited_for(tool, folder):
    """A standard output that another program left non-blocking refuses a
    write while the pipe is full; the reader is only slow, so the run waits."""
    text, edges = numbered_links(3000)
    (folder / "map.txt").write_bytes(text)
    reader, writer = os.pipe()
    os.set_blocking(writer, False)
    received = []
    # The reader starts late, so that the pipe fills up first.
    draining = threading.Thread(target=lambda: (time.sleep(0.5), received.append(
        b"".join(iter(lambda: os.read(reader, 65536), b"")))))
    draining.start()
    try:
        run = tool.run(["map.txt", " ", ROOT], cwd=folder, stdout=writer)
    finally:
        os.close(writer)
        draining.join()
        os.close(reader)
    assert (run.status, run.stderr) == (0, b"")
    assert lines(*edges) in received[0]
    assert received[0].endswith(lines("}", "-> GraphViz Footer Written", "=> Done"))


def test_held_output_reaches_a_file_before_the_report(tool, folder):
    (folder / "map.txt").write_bytes(HEADER)
    with open(folder / "both.txt", "wb") as both:
        run = tool.run(["map.txt", "missing/out.dot", ROOT], cwd=folder,
                       stdout=both, stderr=both)
    run.stderr = (folder / "both.txt").read_bytes()
    held = upto("-> Opening Output File")
    assert run.stderr.startswith(held)
    run.stderr = run.stderr[len(held):]
    assert_report(run, failure_report(tool.runner, "Ungültiger Dateiname"))


def stdout_file_with_room_for(folder, blocks):
    """Standard output appending to a file that a size limit lets grow by
    blocks of 128 bytes only; gives the open file, its start, the limit."""
    start = b"earlier output\n" * 80
    (folder / "stdout.txt").write_bytes(start)
    return open(folder / "stdout.txt", "ab"), start, len(start) + 128 * blocks


def test_a_failure_writing_out_held_output_replaces_the_reported_one(tool, folder):
    (folder / "map.txt").write_bytes(HEADER)
    held = upto("-> Opening Output File")
    blocks = len(held) // 128
    out, start, limit = stdout_file_with_room_for(folder, blocks)
    with out:
        run = tool.run(["map.txt", "missing/out.dot", ROOT], cwd=folder, stdout=out,
                       limits=[(resource.RLIMIT_FSIZE, limit)])
    assert_report(run, failure_report(tool.runner, "E/A-Fehler 112"))
    assert (folder / "stdout.txt").read_bytes() == start + held[:128 * blocks]


def test_a_failure_writing_out_held_output_at_the_end_is_ignored(tool, folder):
    text, edges = numbered_links(2)
    (folder / "map.txt").write_bytes(text)
    whole = transcript(*COMPLETE_RUN)
    blocks = len(whole) // 128
    out, start, limit = stdout_file_with_room_for(folder, blocks)
    with out:
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder, stdout=out,
                       limits=[(resource.RLIMIT_FSIZE, limit)])
    assert (run.status, run.stderr) == (0, b"")
    assert (folder / "stdout.txt").read_bytes() == start + whole[:128 * blocks]
    assert (folder / "out.dot").read_bytes() == dot_file(*edges)


# --- Memory --------------------------------------------------------------

AS_LIMIT_BINDS_THE_EMULATOR = pytest.mark.not_emulated(
    "an address-space limit binds the emulator too, whose code buffer alone takes 128 MiB")


@AS_LIMIT_BINDS_THE_EMULATOR
def test_a_line_too_long_for_memory_ends_in_out_of_memory(tool, folder):
    tool.skip_under_memory_checkers("the address-space limit is the program's own")
    limit = 96 << 20
    with open(folder / "map.txt", "wb") as big:
        # One line of NUL bytes, larger than the limit; sparse on disk.
        big.write(HEADER + b"http://a.b/x\t")
        big.truncate(2 * limit)
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                   limits=[(resource.RLIMIT_AS, limit)])
    address = assert_report(run, failure_report(tool.runner, "Zu wenig Arbeitsspeicher",
                                        failure_class="EOutOfMemory"))
    assert run.stdout == upto("-> Writing GraphViz Entries")
    assert (folder / "out.dot").read_bytes() == DOT_HEAD
    assert called_before(tool.exe, address, "RaiseOutOfMemory")


def loader_refused(run):
    """The system's loader gave up before the program ran."""
    return (run.status == 127 and run.stdout == b""
            and (b"error while loading shared libraries" in run.stderr
                 or b"cannot allocate" in run.stderr))


@AS_LIMIT_BINDS_THE_EMULATOR
def test_just_above_what_the_loader_needs_no_run_aborts(tool, folder):
    """There the runtime finds no memory for its own reserve for raising
    failures, and a constant made at start-up none for itself: every run
    must still end in its conversion or in the out-of-memory report."""
    tool.skip_under_memory_checkers("the address-space limit is the program's own")
    text, edges = numbered_links(3)
    (folder / "map.txt").write_bytes(text)

    def run(limit):
        return tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                        limits=[(resource.RLIMIT_AS, limit)])

    page = 4096
    low, high = 1 << 20, 256 << 20  # the loader gives up at low, not at high
    assert loader_refused(run(low)) and not loader_refused(run(high))
    while high - low > page:
        middle = (low + high) // 2 // page * page
        if loader_refused(run(middle)):
            low = middle
        else:
            high = middle
    outcomes = set()
    for limit in range(high, high + (1 << 20) + 1, 4 * page):
        (folder / "out.dot").unlink(missing_ok=True)
        result = run(limit)
        if loader_refused(result):
            outcomes.add("loader")
            continue
        assert transcript(*COMPLETE_RUN).startswith(result.stdout), (limit, result.stdout)
        if result.status == 0:
            outcomes.add("converted")
            assert result.stderr == b""
            assert (folder / "out.dot").read_bytes() == dot_file(*edges)
        else:
            outcomes.add("out of memory")
            assert_report(result, failure_report(tool.runner, "Zu wenig Arbeitsspeicher",
                                         failure_class="EOutOfMemory"))
    assert {"converted", "out of memory"} <= outcomes, (high, outcomes)


def test_a_run_whose_memory_runs_out_at_any_request_ends_in_its_report(tool, folder):
    """Memory runs out for good at the n-th request of the process, for every
    n until the run no longer needs more; it was short from the start, so
    the runtime has no reserve of its own for raising a failure. The memory
    the tool set aside must be handed back before each failure is raised:
    without it the runtime ends the process with an abort."""
    text, edges = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    reports = 0
    for runs_out_at in itertools.count(2):
        assert runs_out_at < 1000, "the run asks for memory without end"
        (folder / "out.dot").unlink(missing_ok=True)
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder,
                       memory_runs_out_at=runs_out_at)
        assert transcript(*COMPLETE_RUN).startswith(run.stdout), (runs_out_at, run.stdout)
        if run.status == 0:
            break
        assert_report(run, failure_report(tool.runner, "Zu wenig Arbeitsspeicher",
                                          failure_class="EOutOfMemory"))
        reports += run.stdout != b""
    assert (run.stdout, run.stderr) == (transcript(*COMPLETE_RUN), b"")
    assert (folder / "out.dot").read_bytes() == dot_file(*edges)
    # Among them failures raised all along the run, not only before it.
    assert reports >= 5, reports


@pytest.mark.parametrize("fail_io, message", [
    (f"write:1:1:{errno.EIO}", "E/A-Fehler 1117"),
    (f"read:map.txt:1:{errno.EIO}", "E/A-Fehler 1117"),
    (f"write:out.dot:1:{errno.ENOSPC}", "E/A-Fehler 112"),
    (f"close:out.dot:1:{errno.EIO}", "E/A-Fehler 1117"),
], ids=["banner", "page map", "DOT file", "closing the DOT file"])
def test_an_io_failure_after_memory_ran_out_at_any_request_ends_in_a_report(
        tool, folder, fail_io, message):
    """A write, read or close fails while memory ran out at the n-th request,
    for every request the run makes: whichever failure comes first is
    reported, never an abort. Where the heap is full as the I/O failure is
    raised (the banner's and the page map's), only the memory set aside for
    raising, handed back first, lets it be raised."""
    text, _ = numbered_links(3)
    (folder / "map.txt").write_bytes(text)
    io_failure = failure_report(tool.runner, message)
    count = folder / "requests"
    run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder, fail_io=[fail_io],
                   memory_runs_out_at=10**9, env={"WEBVANE_MEMORY_REQUESTS": str(count)})
    assert_report(run, io_failure)
    requests = int(count.read_text())
    out_of_memory = failure_report(tool.runner, "Zu wenig Arbeitsspeicher",
                                   failure_class="EOutOfMemory")
    seen = set()
    for runs_out_at in range(2, requests + 2):
        (folder / "out.dot").unlink(missing_ok=True)
        run = tool.run(["map.txt", "out.dot", ROOT], cwd=folder, fail_io=[fail_io],
                       memory_runs_out_at=runs_out_at)
        assert run.status == 1, (runs_out_at, run.status, run.stderr)
        assert transcript(*COMPLETE_RUN).startswith(run.stdout), (runs_out_at, run.stdout)
        if io_failure.fullmatch(run.stderr):
            seen.add("I/O")
        else:
            assert_report(run, out_of_memory)
            seen.add("memory")
    assert seen == {"I/O", "memory"}


# --- The shown address ---------------------------------------------------

# For each processor the Linux program is built for (by its ELF machine
# number): the objdump that reads its code and the mnemonic of a call.
DISASSEMBLERS = {
    62: ("objdump", "call"),  # x86-64
    183: ("aarch64-linux-gnu-objdump", "bl"),
    22: ("s390x-linux-gnu-objdump", "brasl"),
}


def disassembler(exe):
    """The objdump for the program's processor and the mnemonic of a call."""
    with open(exe, "rb") as elf:
        header = elf.read(20)
    byte_order = "little" if header[5] == 1 else "big"
    return DISASSEMBLERS[int.from_bytes(header[18:20], byte_order)]


def called_before(exe, offset, function):
    """Whether the instruction that ends at offset within the loaded image
    is a call of function (by its name in the symbol table)."""
    objdump, call = disassembler(exe)
    if shutil.which(objdump) is None or shutil.which("readelf") is None:
        pytest.skip(f"binutils ({objdump}, readelf) are missing")
    segments = subprocess.run(["readelf", "-lW", exe], capture_output=True,
                              text=True).stdout
    base = min(int(line.split()[2], 16) for line in segments.splitlines()
               if line.split()[:1] == ["LOAD"])
    address = base + offset
    # The instruction before address is read from each place it could
    # start at: a listing begun inside an instruction goes astray.
    for length in range(2, 16):
        listing = subprocess.run(
            [objdump, "-d", "-C", "--no-show-raw-insn",
             f"--start-address={address - length:#x}",
             f"--stop-address={address + 1:#x}", exe],
            capture_output=True, text=True).stdout
        instructions = re.findall(r"^\s*([0-9a-f]+):\s*(.*)$", listing, re.M)
        starts = [int(at, 16) for at, _ in instructions]
        if starts[:2] == [address - length, address]:
            before = instructions[0][1]
            if before.split()[:1] == [call] and function in before:
                return True
    return False


def test_each_check_has_its_own_address_the_same_in_every_run(tool, folder):
    (folder / "map.txt").write_bytes(HEADER)
    cases = {
        "creating the DOT file": dict(args=["map.txt", "missing/out.dot", ROOT],
                                      message="Ungültiger Dateiname"),
        "writing the DOT head": dict(args=["map.txt", "/dev/full", ROOT],
                                     message="E/A-Fehler 112"),
    }
    if not UNDER_VALGRIND:  # whose log would take the closed descriptor
        cases["the first banner line"] = dict(
            args=["map.txt", "out.dot", ROOT], message="E/A-Fehler 105",
            close_fds_in_child=[1], stdout=None)
    if tool.library is not None and not tool.sanitized:
        cases["closing the DOT file"] = dict(
            args=["map.txt", "out.dot", ROOT], message="E/A-Fehler 112",
            fail_io=[f"close:out.dot:1:{errno.ENOSPC}"])
        cases["closing the page map"] = dict(
            args=["map.txt", "out.dot", ROOT], message="E/A-Fehler 1117",
            fail_io=[f"close:map.txt:1:{errno.EIO}"])
    addresses = {}
    for name, case in cases.items():
        case = dict(case)
        args, message = case.pop("args"), case.pop("message")
        shown = {assert_report(tool.run(args, cwd=folder, **case), failure_report(tool.runner, message))
                 for _ in range(2)}
        assert len(shown) == 1, f"{name}: {sorted(map(hex, shown))}"
        addresses[name] = shown.pop()
        assert called_before(tool.exe, addresses[name], "CheckIoError"), name
    assert len(set(addresses.values())) == len(addresses), addresses
    assert all(address < os.path.getsize(tool.exe) for address in addresses.values())


@pytest.mark.parametrize("name", [
    pytest.param("vane.copy", id="plain"),
    # Only the tool's own texts are converted from Windows-1252: the name's
    # UTF-8 bytes stand as the file system gives them.
    pytest.param("ümlaut", id="utf-8-bytes-kept"),
])
def test_the_module_is_the_program_file_name_without_its_folder(tool, folder, name):
    (folder / "map.txt").write_bytes(HEADER)
    (folder / "bin").mkdir()
    copy = folder / "bin" / name
    shutil.copy2(tool.exe, copy)
    run = tool.run(["map.txt", "missing/out.dot", ROOT], cwd=folder, exe=str(copy))
    assert_report(run, failure_report(tool.runner, "Ungültiger Dateiname", module=name))
