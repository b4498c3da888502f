"""The tool's own standard streams redirected onto its files. A stream open
for writing onto the page map or the DOT file is a writer that holds the
file: the open fails with 32 before a byte is read or emptied, and nothing
more goes to that stream. The shell makes the redirections: sh natively;
under Wine both cmd, whose redirection holds the file as Windows does, and
the Unix shell, whose redirections Wine hands over sharing the file with
everyone.
"""

import shlex
import shutil
import subprocess

import pytest

from conftest import COMPLETE_RUN, HEADER, dot_file, failure_report, transcript, upto

ROOT = "http://a.b/"
PAGE_MAP = HEADER + b"http://a.b/x\thttp://a.b/y\tok\tY\t2026\r\n"
# A blank stands for the empty name on both builds: Windows has no empty
# parameter, and the tool trims it away.
STANDARD_OUTPUT = " "


@pytest.fixture
def folder(tmp_path):
    (tmp_path / "map.txt").write_bytes(PAGE_MAP)
    (tmp_path / "hard.txt").hardlink_to(tmp_path / "map.txt")
    (tmp_path / "soft.txt").symlink_to("map.txt")
    return tmp_path


@pytest.mark.parametrize("output, redirection, report_seen", [
    pytest.param(STANDARD_OUTPUT, ">> map.txt", True, id="graph-to-standard-output"),
    pytest.param("out.dot", ">> map.txt", True, id="named-dot-file"),
    pytest.param("out.dot", "2>> map.txt", False, id="standard-error"),
    pytest.param(STANDARD_OUTPUT, ">> hard.txt", True, id="through-a-hard-link"),
    pytest.param("out.dot", "2>> soft.txt", False, id="through-a-symbolic-link"),
    pytest.param("out.dot", "> map.txt", True, id="emptied-by-the-shell"),
])
def test_a_stream_onto_the_page_map_fails_its_open_with_32(runner, redirected, folder, output,
                                                           redirection, report_seen):
    result = redirected(["map.txt", output, ROOT], redirection, folder)
    assert result.status == 1
    # The shell empties the map before the run. Read, it would have had its
    # header refused, and the usage text would have gone into it.
    kept = b"" if redirection == "> map.txt" else PAGE_MAP
    assert (folder / "map.txt").read_bytes() == kept
    assert not (folder / "out.dot").exists()
    if report_seen:
        # The held progress messages would have gone into the page map.
        assert result.stdout == b""
        assert failure_report(runner, "E/A-Fehler 32").fullmatch(result.stderr), result.stderr
    else:
        assert result.stdout == upto("-> Opening Input File")
        assert result.stderr == b""


@pytest.mark.parametrize("redirection, before", [
    pytest.param("> out.dot", b"", id="emptied-by-the-shell"),
    pytest.param(">> out.dot", b"kept\r\n", id="appended-to"),
])
def test_a_stream_onto_the_dot_file_fails_its_creation_with_32(runner, redirected, folder,
                                                               redirection, before):
    (folder / "out.dot").write_bytes(before)
    result = redirected(["map.txt", "out.dot", ROOT], redirection, folder)
    assert result.status == 1
    assert failure_report(runner, "E/A-Fehler 32").fullmatch(result.stderr), result.stderr
    assert (folder / "map.txt").read_bytes() == PAGE_MAP
    # What went out in full blocks before the creation stays; the held rest
    # is dropped, and no graph text follows.
    messages = upto("-> Opening Output File")
    assert (folder / "out.dot").read_bytes() == before + messages[:len(messages) // 128 * 128]
    assert result.stdout == b""


def mount_namespace():
    """The unshare command that gives a shell its own mounts: in a user
    namespace of its own, or as root without one; None where neither works."""
    if shutil.which("unshare") is None:
        return None
    for command in (["unshare", "-rm"], ["unshare", "-m"]):
        if subprocess.run([*command, "true"], capture_output=True).returncode == 0:
            return command
    return None


# In a/ and b/, two fresh tmpfs mounts: b/<matched> is made first, then a
# file in a/ that has its inode number becomes a/log.txt. Exit status 77
# when none does (file systems that number their files together).
TWO_FILE_SYSTEMS = """set -e
mount -t tmpfs -o size=4m tmpfs a
mount -t tmpfs -o size=4m tmpfs b
cp "$1" "b/$2"
wanted=$(stat -c %i "b/$2")
for i in $(seq 100); do
  : > "a/$i"
  if [ "$(stat -c %i "a/$i")" = "$wanted" ]; then mv "a/$i" a/log.txt; break; fi
done
[ -e a/log.txt ] || exit 77
shift 2
set +e
"$@"
status=$?
cp -r a b kept/
exit $status
"""


@pytest.mark.native_only
@pytest.mark.parametrize("page_map, dot_name, matched, stream", [
    pytest.param("b/map.txt", "out.dot", "map.txt", ">", id="standard-output-and-page-map"),
    pytest.param("b/map.txt", "out.dot", "map.txt", "2>", id="standard-error-and-page-map"),
    pytest.param("map.txt", "b/out.dot", "out.dot", ">", id="standard-output-and-dot-file"),
])
def test_a_stream_onto_another_file_system_with_the_same_inode_number_converts(
        runner, tmp_path, page_map, dot_name, matched, stream):
    """A file is told by its device and its inode number together: on two
    file systems the inode numbers repeat (each fresh tmpfs numbers its
    files from 2), and a stream onto the one is no writer of the other."""
    unshare = mount_namespace()
    if unshare is None:
        pytest.skip("no mount namespace can be made here (unshare -rm, unshare -m)")
    (tmp_path / "map.txt").write_bytes(PAGE_MAP)
    for name in ("a", "b", "kept"):
        (tmp_path / name).mkdir()
    source = "map.txt" if matched == "map.txt" else "old.dot"
    (tmp_path / "old.dot").write_bytes(b"old\r\n")
    program = shlex.join(runner.command([page_map, dot_name, ROOT]))
    line = (f"{shlex.join(unshare)} sh -c {shlex.quote(TWO_FILE_SYSTEMS)} two-mounts "
            f"{source} {matched} sh -c {shlex.quote(f'exec {program} {stream} a/log.txt')}")
    result = runner.run_shell(line, tmp_path)
    if result.status == 77:
        pytest.skip("tmpfs numbers its files across mounts here: no two share a number")

    def kept(name):
        """What the file held when the mounts went away."""
        return (tmp_path / "kept" / name if name[:2] in ("a/", "b/")
                else tmp_path / name).read_bytes()

    messages = kept("a/log.txt") if stream == ">" else result.stdout
    assert (result.status, messages, kept(dot_name), kept(page_map)) == (
        0, transcript(*COMPLETE_RUN), dot_file('  "x" -> "y";'), PAGE_MAP), result.stderr


def test_the_null_device_as_stream_and_dot_file_still_converts(runner, folder):
    device = "NUL" if runner.name == "wine" else "/dev/null"
    result = runner.run_redirected(["map.txt", device, ROOT], f"> {device}", folder)
    assert (result.status, result.stdout, result.stderr) == (0, b"", b"")
    assert (folder / "map.txt").read_bytes() == PAGE_MAP


def test_a_stream_onto_another_file_leaves_the_run_as_it_was(runner, folder):
    result = runner.run_redirected(["map.txt", "out.dot", ROOT], "> messages.txt", folder)
    assert (result.status, result.stdout, result.stderr) == (0, b"", b"")
    assert (folder / "messages.txt").read_bytes() == transcript(*COMPLETE_RUN)
    assert (folder / "out.dot").read_bytes() == dot_file('  "x" -> "y";')
