# SPDX-License-Identifier: MIT
"""The window's client area and the places of its sized controls, from the window's record."""
import pathlib

RECORD = pathlib.Path(__file__).resolve().parents[2] / "ui" / "window_geometry.txt"


def Place(name):
    """The (left, top, width, height) of the control `name`, or of the "Client" area."""
    for line in RECORD.read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if fields and fields[0] == name:
            return tuple(int(field) for field in fields[1:5])
    raise KeyError(f"{RECORD} has no place for {name}")
