"""What only webvane.exe does: its parameters split from the command line as
the system hands it over, the program's own file name, the error report in
the console's code page, and files shared between processes by their share
modes.

Wine quotes the words of its own command line anew, so exact command lines
go through tests/behaviour/win_helper.c, built here with mingw-w64; it also
holds files open as another Windows process.
"""

import os
import shutil
import struct
import subprocess
import time
import uuid
from pathlib import Path

import pytest

from conftest import (COMPLETE_RUN, HEADER, Result, assert_converted, build_windows_program,
                      dot_file, failure_report, folder_state, transcript, upto, usage,
                      windows_path)

pytestmark = pytest.mark.windows_only

ROOT = "http://a.b/"
PAGE_MAP = HEADER + b"http://a.b/x\thttp://a.b/y\tok\tY\t2026\r\n"
EDGE = '  "x" -> "y";'
REFUSED = transcript("-> Checking Parameters", "-> Parameters Not Accepted")


@pytest.fixture(scope="session")
def helper(tmp_path_factory):
    return build_windows_program(Path(__file__).with_name("win_helper.c"),
                                 tmp_path_factory.mktemp("helper") / "win_helper.exe")


def start(runner, helper, program, command_line, cwd):
    """Runs program with exactly command_line as its command line: bytes in
    the ANSI code page, or a str that may hold any character."""
    text = cwd.parent / "command-line"
    wide = isinstance(command_line, str)
    text.write_bytes(command_line.encode() if wide else command_line)
    return runner.run_wine([str(helper), "start-wide" if wide else "start",
                            windows_path(program), windows_path(text)], cwd)


@pytest.fixture
def folder(tmp_path):
    run = tmp_path / "run"
    (run / "sub").mkdir(parents=True)
    for name in ("map.txt", "my map.txt", "sub/map.txt"):
        (run / name).write_bytes(PAGE_MAP)
    return run


@pytest.mark.parametrize("command_line", [
    pytest.param(b'webvane " Map.TXT "  " Out.DOT "  HTTP://A.B/',
                 id="quoted-blanks-trimmed-and-lower-cased"),
    pytest.param(b'webvane "" map.txt "" out.dot "" http://a.b/ ""', id="lone-pairs-are-no-words"),
    pytest.param(b'webvane ""map.txt out.dot http://a.b/', id="pair-before-a-word"),
    pytest.param(b'webvane my" "map.txt out.dot http://a.b/', id="quoted-stretch-joins"),
    pytest.param(b'webvane "sub\\"map.txt out.dot http://a.b/', id="backslash-before-quote"),
    pytest.param(b'webvane map.txt out.dot "http://a.b/', id="open-stretch-runs-to-the-end"),
    pytest.param(b"webvane\tmap.txt\x01out.dot\x1fhttp://a.b/", id="control-bytes-separate"),
    pytest.param(b'"C:\\Program Files\\other.exe" map.txt out.dot http://a.b/',
                 id="first-word-is-skipped-whatever-it-says"),
])
def test_parameters_are_the_words_of_the_command_line(runner, helper, folder, command_line):
    result = start(runner, helper, runner.exe, command_line, folder)
    assert_converted(result, folder / "out.dot", dot_file(EDGE))


@pytest.mark.parametrize("command_line", [
    pytest.param(b'webvane map.txt out.dot "', id="lone-quote-at-the-end-adds-none"),
    pytest.param(b'webvane map.txt "" out.dot', id="lone-pair-adds-none"),
    pytest.param(b'webvane " " out.dot http://a.b/', id="quoted-blank-names-no-file"),
    pytest.param(b'webvane "map.txt out.dot" http://a.b/', id="quoted-blank-joins-two-names"),
])
def test_command_lines_without_three_usable_words_are_refused(runner, helper, folder,
                                                              command_line):
    result = start(runner, helper, runner.exe, command_line, folder)
    assert result.stdout == REFUSED + usage()
    assert result.status == 2
    assert not (folder / "out.dot").exists()


# Characters the ANSI code page lacks must not turn into look-alikes: an
# omega would name o.dot or o.txt, a fullwidth quote would be a real one.
@pytest.mark.parametrize("command_line", [
    pytest.param("webvane o.txt \u03a9.dot http://a.b/", id="omega-dot-file"),
    pytest.param("webvane \u03a9.txt o.dot http://a.b/", id="omega-page-map"),
    pytest.param("webvane o.txt \uff02my out.dot\uff02 http://a.b/", id="fullwidth-quotes"),
])
def test_characters_outside_the_code_page_reach_no_other_file(runner, helper, tmp_path,
                                                              command_line):
    run = tmp_path / "run"
    run.mkdir()
    (run / "o.txt").write_bytes(PAGE_MAP)
    (run / "o.dot").write_bytes(b"kept")
    before = folder_state(run)
    result = start(runner, helper, runner.exe, command_line, run)
    assert folder_state(run) == before
    if result.status == 2:
        assert result.stdout == REFUSED + usage()
    else:
        assert failure_report(runner, "E/A-Fehler 123").fullmatch(result.stderr), result.stderr
        assert result.status == 1


def local(*when):
    """Seconds since 1970 of a local time of the machine, which Wine takes
    on; Windows takes its zone from the system, not from TZ."""
    return time.mktime((*when, 0, 0, -1))


# Half a day from each end of the years 1980 to 2107: the system converts by
# the zone's present offset from UTC, not by the one in force at the time.
@pytest.mark.parametrize("mtime, accepted", [
    pytest.param(local(1979, 12, 31, 12, 0, 0), False, id="end-of-1979"),
    pytest.param(local(1980, 1, 1, 12, 0, 0), True, id="start-of-1980"),
    pytest.param(local(2107, 12, 31, 12, 0, 0), True, id="end-of-2107"),
    pytest.param(local(2108, 1, 1, 12, 0, 0), False, id="start-of-2108"),
])
def test_page_map_must_be_modified_in_1980_to_2107(runner, folder, mtime, accepted):
    os.utime(folder / "map.txt", (mtime, mtime))
    result = runner.run(["map.txt", "out.dot", ROOT], cwd=folder)
    if accepted:
        assert (result.stdout, result.status) == (transcript(*COMPLETE_RUN), 0)
    else:
        assert (result.stdout, result.status) == (REFUSED + usage(), 2)
        assert not (folder / "out.dot").exists()


def code_section(exe):
    """The offsets at which the program's code starts and ends in its image."""
    image = Path(exe).read_bytes()
    optional_header = struct.unpack_from("<I", image, 0x3C)[0] + 24
    size, = struct.unpack_from("<I", image, optional_header + 4)
    base, = struct.unpack_from("<I", image, optional_header + 20)
    return base, base + size


@pytest.mark.parametrize("file_name, shown", [
    pytest.param("webvane.exe", "webvane", id="as-shipped"),
    pytest.param("My.Web.Vane.EXE", "My.Web.Vane", id="letter-case-kept-last-extension-cut"),
])
def test_program_file_names_the_usage_and_the_report(runner, helper, folder, file_name,
                                                     shown):
    program = folder.parent / file_name
    shutil.copyfile(runner.exe, program)

    # The usage text names the program's own file, not the command line's
    # first word.
    refused = start(runner, helper, program, b"other.exe", folder)
    assert refused.stdout == REFUSED + usage(shown)

    # The report is in the console's OEM code page: the u umlaut of
    # "Ungueltiger" is 0x81 there (0xFC in the program's own code page).
    failed = start(runner, helper, program, b"x map.txt missing\\out.dot http://a.b/", folder)
    assert failed.stdout == transcript(*COMPLETE_RUN[:7])
    match = failure_report(runner, b"Ung\x81ltiger Dateiname", module=file_name).fullmatch(
        failed.stderr)
    assert match, failed.stderr
    first, end = code_section(program)
    assert first <= int(match.group(1), 16) < end
    assert failed.status == 1


class Holder:
    """Another Windows process that holds a file open."""

    def __init__(self, runner, helper, cwd, name, mode):
        self.process = runner.start([str(helper), "hold", name, mode], cwd,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE)
        if self.process.stdout.readline().rstrip() != b"held":
            self.process.stdin.close()
            failure = self.process.stderr.read()
            self.release()
            pytest.fail(f"could not hold {name}: {failure!r}")

    def release(self):
        if not self.process.stdin.closed:
            self.process.stdin.close()
        self.process.wait(timeout=60)
        self.process.stdout.close()
        self.process.stderr.close()


# The DOT file named like the page map is among the shared cases.
@pytest.mark.parametrize("held, mode, last_message", [
    pytest.param("map.txt", "write", "-> Opening Input File", id="page-map-written-by-another"),
    pytest.param("out.dot", "write", "-> Opening Output File", id="dot-file-written-by-another"),
    pytest.param("out.dot", "read", "-> Opening Output File",
                 id="dot-file-read-by-another-that-lets-no-one-write"),
])
def test_files_another_process_holds_fail_with_32_and_change_nothing(runner, folder, helper,
                                                                     held, mode, last_message):
    (folder / "out.dot").write_bytes(b"kept")
    holder = Holder(runner, helper, folder, held, mode)
    try:
        result = runner.run(["map.txt", "out.dot", ROOT], cwd=folder)
    finally:
        holder.release()
    messages = COMPLETE_RUN[:COMPLETE_RUN.index(last_message) + 1]
    assert result.stdout == transcript(*messages)
    assert failure_report(runner, "E/A-Fehler 32").fullmatch(result.stderr), result.stderr
    assert result.status == 1
    assert (folder / "out.dot").read_bytes() == b"kept"
    assert (folder / "map.txt").read_bytes() == PAGE_MAP


def test_page_map_read_by_another_process_converts(runner, folder, helper):
    holder = Holder(runner, helper, folder, "map.txt", "read")
    try:
        result = runner.run(["map.txt", "out.dot", ROOT], cwd=folder)
    finally:
        holder.release()
    assert_converted(result, folder / "out.dot", dot_file(EDGE))



def assert_refused_as_the_standard_output(runner, result, log, before):
    """The DOT file is the standard output's own file: refused with 32 before
    it is emptied; the full blocks of messages written out so far stay."""
    assert result.status == 1
    assert failure_report(runner, "E/A-Fehler 32").fullmatch(result.stderr), result.stderr
    messages = upto("-> Opening Output File")
    assert log.read_bytes() == before + messages[:len(messages) // 128 * 128]


# The DOT file named otherwise than the redirection names the standard
# output's file; the tool lower-cases the name it is given.
@pytest.mark.parametrize("form", [
    pytest.param(lambda path: path.name.upper(), id="other-letter-case"),
    pytest.param(lambda path: "\\\\?\\" + windows_path(path), id="long-path-prefix"),
    pytest.param(windows_path, id="drive-z"),
])
def test_the_standard_output_file_under_another_name_is_refused(runner, redirected, folder,
                                                                form):
    log = folder / "Log.Txt"
    log.write_bytes(b"kept\r\n")
    result = redirected(["map.txt", form(log), ROOT], ">> Log.Txt", folder)
    assert_refused_as_the_standard_output(runner, result, log, b"kept\r\n")


@pytest.fixture
def two_mounts(tmp_path):
    """Two fresh tmpfs mounts, a and b, on which Wine can name no volume, and
    whose first files share the inode number. Skipped where they cannot be
    made."""
    mounts = [tmp_path / "a", tmp_path / "b"]
    made = []
    try:
        for mount in mounts:
            mount.mkdir()
            done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs",
                                   str(mount)], capture_output=True)
            if done.returncode != 0:
                pytest.skip("two tmpfs mounts cannot be made here (mounting needs root): "
                            + done.stderr.decode(errors="replace").strip())
            made.append(mount)
        yield mounts
    finally:
        for mount in reversed(made):
            subprocess.run(["umount", "-l", str(mount)], check=False)


# The page map or an existing DOT file on one mount and a standard stream's
# file on the other, each the first file of its mount. Nothing tells them
# apart (a busy log's times and size move between two looks), so they are
# taken for one: a refusal, never a loss.
@pytest.mark.parametrize("page_map, dot, redirection", [
    pytest.param("b/map.txt", "out.dot", "> a/log.txt", id="standard-output"),
    pytest.param("b/map.txt", "out.dot", "2> a/log.txt", id="standard-error"),
    pytest.param("map.txt", "b/out.dot", "> a/log.txt", id="existing-dot-file"),
])
def test_files_of_one_inode_number_on_two_mounts_are_refused_as_one(runner, two_mounts,
                                                                    tmp_path, page_map, dot,
                                                                    redirection):
    a, b = two_mounts
    (tmp_path / page_map).write_bytes(PAGE_MAP)
    (tmp_path / dot).write_bytes(b"old graph\r\n")
    log = a / "log.txt"
    log.write_bytes(b"")
    other = tmp_path / (page_map if page_map.startswith("b/") else dot)
    if other.stat().st_ino != log.stat().st_ino:
        pytest.skip("the two mounts gave their first files different inode numbers")
    result = runner.run_unix_redirected([page_map, dot, ROOT], redirection, tmp_path)
    assert result.status == 1
    messages = upto("-> Opening Input File" if page_map.startswith("b/")
                    else "-> Opening Output File")
    if redirection.startswith("2>"):
        # Standard error is the refused file: no report goes into it.
        assert (result.stdout, result.stderr) == (messages, b"")
        assert log.read_bytes() == b""
    else:
        assert failure_report(runner, "E/A-Fehler 32").fullmatch(result.stderr)
        assert log.read_bytes() == messages[:len(messages) // 128 * 128]
    assert (tmp_path / dot).read_bytes() == b"old graph\r\n"
    assert (tmp_path / page_map).read_bytes() == PAGE_MAP


def test_the_same_file_on_a_mount_without_a_drive_letter_is_still_refused(runner, two_mounts):
    a, _ = two_mounts
    (a / "map.txt").write_bytes(PAGE_MAP)
    log = a / "log.txt"
    log.write_bytes(b"kept\r\n")
    result = runner.run_unix_redirected(["map.txt", windows_path(log), ROOT], ">> log.txt", a)
    assert_refused_as_the_standard_output(runner, result, log, b"kept\r\n")


def test_a_busy_log_on_a_mount_without_a_drive_letter_is_refused(runner, two_mounts):
    """Another program appends to the log while the run compares it with its
    own standard output: its times and size move between the two looks, and
    only the file index still tells that it is one file."""
    a, _ = two_mounts
    (a / "map.txt").write_bytes(PAGE_MAP)
    log = a / "run.log"
    kept = b"line\n" * 20000
    log.write_bytes(kept)
    writer = subprocess.Popen(["sh", "-c", "while :; do echo line; done >> run.log"], cwd=a)
    try:
        results = [runner.run_unix_redirected(["map.txt", "run.log", ROOT], ">> run.log", a)
                   for _ in range(3)]
    finally:
        writer.kill()
        writer.wait()
    assert [result.status for result in results] == [1, 1, 1]
    for result in results:
        assert failure_report(runner, "E/A-Fehler 32").fullmatch(result.stderr)
    assert log.read_bytes().startswith(kept)


class PipeServer:
    """A named pipe of one instance, served by another Windows process that
    takes one client only and keeps what it writes."""

    def __init__(self, runner, helper, folder):
        self.name = f"\\\\.\\pipe\\webvane-{uuid.uuid4().hex}"
        self.received = folder.parent / "received"
        self.runner = runner
        self.process = runner.start([str(helper), "serve-pipe", self.name,
                                     windows_path(self.received)], folder,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE)
        if self.process.stdout.readline().rstrip() != b"ready":
            self.process.wait(timeout=60)
            pytest.fail(f"no pipe server: {self.process.stderr.read()!r}")

    def finish(self):
        """What the one client wrote; the server gives up waiting for one
        after a minute."""
        try:
            self.runner.finish(self.process, 60)
        finally:
            self.process.stdout.close()
            self.process.stderr.close()
        return self.received.read_bytes()


# Standard output on a pipe passes the identity check by its kind; on a file
# on disk the check compares that file with the pipe.
@pytest.mark.parametrize("output", ["pipe", "file"])
def test_a_named_pipe_as_dot_file_is_opened_once_and_gets_the_whole_graph(
        runner, helper, folder, output):
    server = PipeServer(runner, helper, folder)
    try:
        args = [runner.exe, "map.txt", server.name, ROOT]
        if output == "file":
            result = runner.run_wine(args, folder)
        else:
            process = runner.start(args, folder, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
            result = Result(*process.communicate(timeout=120), process.returncode)
    finally:
        received = server.finish()
    assert (result.stdout, result.stderr, result.status) == (transcript(*COMPLETE_RUN), b"", 0)
    assert received == dot_file(EDGE)


@pytest.mark.parametrize("attribute", ["+h", "+s"], ids=["hidden", "system"])
def test_a_hidden_or_system_dot_file_is_refused_and_kept(runner, folder, attribute):
    (folder / "out.dot").write_bytes(b"kept\r\n")
    assert runner.run_wine(["cmd", "/c", "attrib", attribute, "out.dot"], folder).status == 0
    result = runner.run(["map.txt", "out.dot", ROOT], cwd=folder)
    assert result.stdout == upto("-> Opening Output File")
    assert failure_report(runner, "Dateizugriff verweigert").fullmatch(result.stderr), \
        result.stderr
    assert result.status == 1
    assert (folder / "out.dot").read_bytes() == b"kept\r\n"
