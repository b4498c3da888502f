"""The fixtures of the drawing program's end-to-end tests (draw_helpers.py)."""

from draw_helpers import standin_graphviz, win_helper, wine, wine_kit  # noqa: F401
