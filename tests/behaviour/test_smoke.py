from conftest import COMPLETE_RUN, HEADER, assert_graphviz_reads, dot_file, transcript


def test_complete_run_converts_a_page_map(runner, tmp_path):
    (tmp_path / "map.txt").write_bytes(
        HEADER + b"http://a.b/\thttp://a.b/c\tok\tC\t2026\r\n")
    result = runner.run(["map.txt", "out.dot", "http://a.b/"], cwd=tmp_path)
    assert result.stdout == transcript(*COMPLETE_RUN)
    assert result.stderr == b""
    assert result.status == 0
    assert (tmp_path / "out.dot").read_bytes() == dot_file('  "http://a.b/" -> "c";')
    assert_graphviz_reads(tmp_path / "out.dot")
