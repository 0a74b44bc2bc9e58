#!/usr/bin/env python3
"""Writes the program's own command icons, one 16x16 SVG per name.

The shapes are built from a few parts (a page, a folder, an arrow, a
magnifier...) in one set of colours, so the set looks of a piece. The colours
are mid-tones that read on a light and on a dark panel alike. Run it from this
folder after changing a drawing, and commit the SVGs it writes.
"""
import math
import os

LINE = "#56606b"      # outlines
PAPER = "#fdfdfd"
BLUE = "#3b7dd8"
GREEN = "#3a9a3a"
RED = "#d9443b"
AMBER = "#e8a33b"
FOLDER = "#e3b04b"
FOLDER_LINE = "#a87a1f"
GREY = "#8a949e"

S = 'stroke-linecap="round" stroke-linejoin="round"'


def svg(*parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" '
            'viewBox="0 0 16 16">\n' + "\n".join(parts) + "\n</svg>\n")


def page(x=2.5, y=1.5, w=10, h=13, fill=PAPER):
    f = 3
    return (f'<path d="M{x} {y}h{w - f}l{f} {f}v{h - f}h-{w}z" fill="{fill}" '
            f'stroke="{LINE}" {S}/>'
            f'<path d="M{x + w - f} {y}v{f}h{f}" fill="none" stroke="{LINE}" {S}/>')


def text_lines(x, y, w, n, gap=2, colour=GREY):
    return "".join(f'<path d="M{x} {y + i * gap}h{w}" stroke="{colour}" {S}/>'
                   for i in range(n))


def folder(open_=False):
    back = (f'<path d="M1.5 3.5h4l1.5 1.5h7.5v8.5h-13z" fill="{FOLDER}" '
            f'stroke="{FOLDER_LINE}" {S}/>')
    if open_:
        return back + (f'<path d="M1.5 13.5l2-6h12l-2 6z" fill="#f4cf7a" '
                       f'stroke="{FOLDER_LINE}" {S}/>')
    return back + f'<path d="M1.5 6.5h13" stroke="{FOLDER_LINE}" {S}/>'


def arrow(direction, cx=8, cy=8, size=5, colour=BLUE, width=2):
    """A shaft with a head, pointing up, down, left or right from the centre."""
    r = size
    h = size * 0.7
    d = {
        "up": f"M{cx} {cy + r}V{cy - r}M{cx - h} {cy - r + h}L{cx} {cy - r}L{cx + h} {cy - r + h}",
        "down": f"M{cx} {cy - r}V{cy + r}M{cx - h} {cy + r - h}L{cx} {cy + r}L{cx + h} {cy + r - h}",
        "left": f"M{cx + r} {cy}H{cx - r}M{cx - r + h} {cy - h}L{cx - r} {cy}L{cx - r + h} {cy + h}",
        "right": f"M{cx - r} {cy}H{cx + r}M{cx + r - h} {cy - h}L{cx + r} {cy}L{cx + r - h} {cy + h}",
    }[direction]
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" {S}/>'


def chevron(direction, cx, cy, size=3, colour=BLUE, width=2):
    r = size
    d = {
        "up": f"M{cx - r} {cy + r / 2}L{cx} {cy - r / 2}L{cx + r} {cy + r / 2}",
        "down": f"M{cx - r} {cy - r / 2}L{cx} {cy + r / 2}L{cx + r} {cy - r / 2}",
        "left": f"M{cx + r / 2} {cy - r}L{cx - r / 2} {cy}L{cx + r / 2} {cy + r}",
        "right": f"M{cx - r / 2} {cy - r}L{cx + r / 2} {cy}L{cx - r / 2} {cy + r}",
    }[direction]
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" {S}/>'


def magnifier(cx=6.5, cy=6.5, r=4.5):
    k = r * 0.7071
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#dcecfb" stroke="{LINE}" '
            f'stroke-width="1.5"/>'
            f'<path d="M{cx + k} {cy + k}L{cx + k + 4} {cy + k + 4}" stroke="{LINE}" '
            f'stroke-width="2.5" {S}/>')


def badge_plus(cx=12, cy=12, colour=GREEN):
    return (f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="{colour}"/>'
            f'<path d="M{cx - 2} {cy}h4M{cx} {cy - 2}v4" stroke="#fff" stroke-width="1.4" {S}/>')


def badge_minus(cx=12, cy=12, colour=RED):
    return (f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="{colour}"/>'
            f'<path d="M{cx - 2} {cy}h4" stroke="#fff" stroke-width="1.4" {S}/>')


def badge_cross(cx=12, cy=12, colour=RED):
    return (f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="{colour}"/>'
            f'<path d="M{cx - 1.5} {cy - 1.5}l3 3M{cx + 1.5} {cy - 1.5}l-3 3" stroke="#fff" '
            f'stroke-width="1.4" {S}/>')


def disk(x=1.5, y=1.5, s=13, colour=BLUE):
    return (f'<path d="M{x} {y}h{s - 2.5}l2.5 2.5v{s - 2.5}h-{s}z" fill="{colour}" '
            f'stroke="{LINE}" {S}/>'
            f'<rect x="{x + 2.5}" y="{y}" width="{s - 6}" height="{s * 0.32:.1f}" fill="{PAPER}" '
            f'stroke="{LINE}"/>'
            f'<rect x="{x + 2}" y="{y + s * 0.58:.1f}" width="{s - 4}" height="{s * 0.42:.1f}" '
            f'fill="{PAPER}" stroke="{LINE}"/>')


def pencil(dx=0, dy=0):
    return (f'<g transform="translate({dx} {dy})">'
            f'<path d="M8.5 14.5l0.6-2.6l5-5l2 2l-5 5z" fill="{AMBER}" stroke="{LINE}" {S}/></g>')


def gear(cx=8, cy=8, r_out=6.5, r_in=4.8, teeth=8, colour=GREY, hole=2):
    points = []
    for i in range(teeth * 2):
        a0 = math.pi * i / teeth
        r = r_out if i % 2 == 0 else r_in
        for da in (-0.17, 0.17):
            a = a0 + da
            points.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    d = "M" + "L".join(points) + "Z"
    return (f'<path d="{d}" fill="{colour}" stroke="{LINE}" stroke-width="0.8" {S}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{hole}" fill="{PAPER}" stroke="{LINE}" '
            f'stroke-width="0.8"/>')


def hammer(dx=0, dy=0, scale=1.0):
    return (f'<g transform="translate({dx} {dy}) scale({scale})">'
            f'<path d="M3 14l6.5-6.5" stroke="#9a6a3a" stroke-width="2.2" {S}/>'
            f'<path d="M6.5 4.5l3-3l5 5l-3 3z" fill="{GREY}" stroke="{LINE}" {S}/></g>')


def play(x=5, y=3, h=10, colour=GREEN):
    return (f'<path d="M{x} {y}L{x + h * 0.85:.1f} {y + h / 2}L{x} {y + h}z" fill="{colour}" '
            f'stroke="{colour}" {S}/>')


def bookmark(x=4.5, y=1.5, w=7, h=12, colour=BLUE):
    return (f'<path d="M{x} {y}h{w}v{h}l-{w / 2} -3l-{w / 2} 3z" fill="{colour}" '
            f'stroke="{LINE}" {S}/>')


def curved(direction):
    """Undo or redo: a bow with a head at its start."""
    if direction == "left":
        return (f'<path d="M4 6h6a3.5 3.5 0 0 1 0 7h-4" fill="none" stroke="{BLUE}" '
                f'stroke-width="2" {S}/><path d="M6.5 3L3.5 6l3 3" fill="none" '
                f'stroke="{BLUE}" stroke-width="2" {S}/>')
    return (f'<path d="M12 6h-6a3.5 3.5 0 0 0 0 7h4" fill="none" stroke="{BLUE}" '
            f'stroke-width="2" {S}/><path d="M9.5 3l3 3l-3 3" fill="none" '
            f'stroke="{BLUE}" stroke-width="2" {S}/>')


def bar(direction, colour=LINE):
    d = {"up": "M3 2.5h10", "down": "M3 13.5h10", "left": "M2.5 3v10", "right": "M13.5 3v10"}
    return f'<path d="{d[direction]}" stroke="{colour}" stroke-width="2" {S}/>'


def disc(colour, r=6.5):
    return f'<circle cx="8" cy="8" r="{r}" fill="{colour}"/>'


def dashed_rect(x=2.5, y=2.5, w=11, h=11):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="{BLUE}" '
            f'stroke-dasharray="2 1.5"/>')


def selection(x, w):
    return f'<rect x="{x}" y="6" width="{w}" height="4" fill="#9cc3f0" stroke="{BLUE}"/>'


ICONS = {
    # Documents and files.
    "document-new": page() + badge_plus(),
    "document-open": folder(open_=True),
    "document-open-recent": page() + (
        f'<circle cx="11.5" cy="11.5" r="3.5" fill="{PAPER}" stroke="{BLUE}" stroke-width="1.2"/>'
        f'<path d="M11.5 9.5v2h1.5" fill="none" stroke="{BLUE}" {S}/>'),
    "document-save": disk(),
    "document-save-as": disk(1.5, 1.5, 11) + pencil(),
    "document-save-all": disk(4.5, 4.5, 10, GREEN) + (
        f'<path d="M1.5 11V1.5H11" fill="none" stroke="{LINE}" {S}/>'
        f'<path d="M3 9.5V3h6.5" fill="none" stroke="{LINE}" {S}/>'),
    "document-revert": page() + f'<path d="M5 9h4.5a2 2 0 0 0 0-4H7" fill="none" stroke="{BLUE}" '
    f'stroke-width="1.4" {S}/><path d="M6.5 7L4.8 9l1.7 2" fill="none" stroke="{BLUE}" '
    f'stroke-width="1.4" {S}/>',
    "document-properties": page() + text_lines(5, 6, 5, 2) + (
        f'<circle cx="11.5" cy="11.5" r="3.5" fill="{BLUE}"/>'
        f'<path d="M11.5 11v2.3" stroke="#fff" stroke-width="1.4" {S}/>'
        f'<circle cx="11.5" cy="9.5" r="0.8" fill="#fff"/>'),
    "document-print": (
        f'<rect x="4.5" y="1.5" width="7" height="5" fill="{PAPER}" stroke="{LINE}"/>'
        f'<rect x="1.5" y="5.5" width="13" height="6" rx="1" fill="{GREY}" stroke="{LINE}"/>'
        f'<rect x="4.5" y="9.5" width="7" height="5" fill="{PAPER}" stroke="{LINE}"/>'
        + text_lines(6, 11.5, 4, 2, 1.5) + f'<circle cx="12.5" cy="7.5" r="0.8" fill="{GREEN}"/>'),
    "document-export": page(1.5, 1.5, 9, 13) + arrow("right", 11, 10, 3.5, GREEN),
    "document-close": page() + badge_cross(),
    "window-close": disc(RED) + f'<path d="M5.5 5.5l5 5M10.5 5.5l-5 5" stroke="#fff" '
    f'stroke-width="2" {S}/>',
    "view-refresh": f'<path d="M13 8a5 5 0 1 1-1.5-3.6" fill="none" stroke="{GREEN}" '
    f'stroke-width="2" {S}/><path d="M12.5 1.5v3.5h-3.5" fill="none" stroke="{GREEN}" '
    f'stroke-width="2" {S}/>',
    "folder-open": folder(open_=True),
    "folder-new": folder() + badge_plus(),
    "utilities-terminal": (
        f'<rect x="1.5" y="2.5" width="13" height="11" rx="1.5" fill="#2e3440" stroke="{LINE}"/>'
        f'<path d="M4 6l2.5 2L4 10M8 10.5h4" fill="none" stroke="#a3e28b" stroke-width="1.4" {S}/>'),
    "application-exit": (
        f'<path d="M9.5 4.5v-3h-8v13h8v-3" fill="none" stroke="{LINE}" stroke-width="1.4" {S}/>'
        + arrow("right", 10, 8, 4.5, RED)),
    # Editing.
    "edit-undo": curved("left"),
    "edit-redo": curved("right"),
    "edit-cut": (
        f'<path d="M5 1.5l6 9M11 1.5l-6 9" stroke="{LINE}" stroke-width="1.4" {S}/>'
        f'<circle cx="4" cy="12" r="2.3" fill="none" stroke="{RED}" stroke-width="1.6"/>'
        f'<circle cx="12" cy="12" r="2.3" fill="none" stroke="{RED}" stroke-width="1.6"/>'),
    "edit-copy": page(1.5, 1.5, 8, 10) + page(5.5, 4.5, 9, 10.5) + text_lines(7.5, 9, 5, 3),
    "edit-paste": (
        f'<rect x="2.5" y="2.5" width="10" height="12" rx="1" fill="#c9a16b" stroke="{LINE}"/>'
        f'<rect x="5.5" y="1.5" width="4" height="2.5" rx="0.5" fill="{GREY}" stroke="{LINE}"/>'
        + page(6.5, 6.5, 8, 8.5) + text_lines(8, 10.5, 4, 2)),
    "edit-select-all": dashed_rect() + text_lines(5, 6, 6, 3),
    "edit-delete": (
        f'<path d="M3.5 4.5h9l-1 10h-7z" fill="{GREY}" stroke="{LINE}" {S}/>'
        f'<path d="M2 4.5h12M6 4.5V2.5h4v2" fill="none" stroke="{LINE}" stroke-width="1.2" {S}/>'
        f'<path d="M6.5 7v5M9.5 7v5" stroke="{PAPER}" {S}/>'),
    "edit-clear": (
        f'<path d="M2 10.5l6-6l5 5l-4 4H5z" fill="#f0a3b0" stroke="{LINE}" {S}/>'
        f'<path d="M5 7.5l5 5" stroke="{LINE}" {S}/><path d="M9 14.5h5.5" stroke="{LINE}" {S}/>'),
    "format-indent-more": text_lines(7, 3, 7, 6, 2, LINE) + f'<path d="M2 5.5l3 2.5l-3 2.5z" '
    f'fill="{BLUE}" stroke="{BLUE}" {S}/>',
    "format-indent-less": text_lines(7, 3, 7, 6, 2, LINE) + f'<path d="M5 5.5l-3 2.5l3 2.5z" '
    f'fill="{BLUE}" stroke="{BLUE}" {S}/>',
    "text-wrap": text_lines(2, 3.5, 12, 1, 0, LINE) + f'<path d="M2 8h9.5a2.5 2.5 0 0 1 0 5H8" '
    f'fill="none" stroke="{BLUE}" stroke-width="1.5" {S}/><path d="M9.5 11l-2 2l2 2" '
    f'fill="none" stroke="{BLUE}" stroke-width="1.5" {S}/>' + text_lines(2, 13, 3, 1, 0, LINE),
    # Searching and moving.
    "edit-find": magnifier(),
    "edit-find-replace": magnifier(5.5, 5.5, 4) + arrow("right", 10, 13, 3, GREEN, 1.6),
    "go-jump": f'<path d="M2.5 13.5V8a4 4 0 0 1 4-4H13" fill="none" stroke="{BLUE}" '
    f'stroke-width="2" {S}/><path d="M10 1l3 3l-3 3" fill="none" stroke="{BLUE}" '
    f'stroke-width="2" {S}/>',
    "go-top": bar("up") + arrow("up", 8, 9, 4.5),
    "go-bottom": bar("down") + arrow("down", 8, 7, 4.5),
    "go-first": bar("left") + arrow("left", 9, 8, 4.5),
    "go-last": bar("right") + arrow("right", 7, 8, 4.5),
    "go-up": arrow("up", size=5.5),
    "go-down": arrow("down", size=5.5),
    "go-next": arrow("right", size=5.5),
    "go-previous": arrow("left", size=5.5),
    "bookmark-new": bookmark() + badge_plus(11.5, 11.5),
    "zoom-in": magnifier() + f'<path d="M4.5 6.5h4M6.5 4.5v4" stroke="{BLUE}" stroke-width="1.4" {S}/>',
    "zoom-out": magnifier() + f'<path d="M4.5 6.5h4" stroke="{BLUE}" stroke-width="1.4" {S}/>',
    "zoom-original": magnifier() + f'<path d="M4.5 5.5h4M4.5 7.5h4" stroke="{BLUE}" '
    f'stroke-width="1.1" {S}/>',
    # Running and stopping.
    "system-run": gear(colour=GREY) + play(6.8, 5.6, 4.8, GREEN),
    "process-stop": f'<path d="M5.5 1.5h5l4 4v5l-4 4h-5l-4-4v-5z" fill="{RED}" stroke="#a82d26" '
    f'{S}/><path d="M5 8h6" stroke="#fff" stroke-width="2" {S}/>',
    "media-record": disc(RED, 5.5),
    "media-playback-start": play(4, 2.5, 11),
    "media-playback-stop": f'<rect x="3" y="3" width="10" height="10" rx="1" fill="{LINE}"/>',
    "list-add": f'<path d="M8 2.5v11M2.5 8h11" stroke="{GREEN}" stroke-width="2.5" {S}/>',
    "list-remove": f'<path d="M2.5 8h11" stroke="{RED}" stroke-width="2.5" {S}/>',
    # Settings and help.
    "preferences-system": gear(colour=GREY),
    "preferences-desktop": (
        f'<rect x="1.5" y="2.5" width="13" height="9" rx="1" fill="#9cc3f0" stroke="{LINE}"/>'
        f'<path d="M6 14.5h4M8 11.5v3" stroke="{LINE}" {S}/>'
        + gear(10.5, 7, 3.3, 2.4, 6, GREY, 1)),
    "preferences-other": (
        f'<path d="M2 4.5h12M2 8h12M2 11.5h12" stroke="{GREY}" stroke-width="1.4" {S}/>'
        f'<circle cx="5" cy="4.5" r="1.7" fill="{BLUE}" stroke="{LINE}"/>'
        f'<circle cx="11" cy="8" r="1.7" fill="{BLUE}" stroke="{LINE}"/>'
        f'<circle cx="7" cy="11.5" r="1.7" fill="{BLUE}" stroke="{LINE}"/>'),
    "applications-development": hammer() + gear(11, 11, 4, 3, 6, GREY, 1.2),
    "help-contents": disc(BLUE) + f'<path d="M6 6.2a2 2 0 1 1 2.8 1.8c-.6.3-.8.7-.8 1.3v.5" '
    f'fill="none" stroke="#fff" stroke-width="1.6" {S}/><circle cx="8" cy="11.7" r="1" fill="#fff"/>',
    "help-about": disc(BLUE) + f'<path d="M8 7.5v4.5" stroke="#fff" stroke-width="1.8" {S}/>'
    f'<circle cx="8" cy="4.8" r="1.1" fill="#fff"/>',
    "internet-web-browser": (
        f'<circle cx="8" cy="8" r="6.5" fill="#9cc3f0" stroke="{LINE}"/>'
        f'<ellipse cx="8" cy="8" rx="2.8" ry="6.5" fill="none" stroke="{LINE}"/>'
        f'<path d="M1.5 8h13M2.8 4.5h10.4M2.8 11.5h10.4" stroke="{LINE}" stroke-width="0.8"/>'),
    # The program's own commands, which no theme knows.
    "orbide-compile": hammer(),
    "orbide-compile-project": folder() + hammer(4, 3, 0.75),
    "orbide-compile-run": hammer(-1, 0) + play(9, 8, 7),
    "orbide-project-open": folder(open_=True) + (
        f'<circle cx="11" cy="5" r="3" fill="{BLUE}" stroke="{LINE}"/>'),
    "orbide-comment-block": page() + f'<path d="M4.5 9.5l2-4M7 9.5l2-4" stroke="{GREEN}" '
    f'stroke-width="1.3" {S}/>' + text_lines(5, 12, 5, 1),
    "orbide-comment-box": (
        f'<rect x="2.5" y="3.5" width="11" height="9" fill="none" stroke="{GREEN}" '
        f'stroke-width="1.3" stroke-dasharray="1.5 1.5"/>' + text_lines(5, 7, 6, 2, 2.5)),
    "orbide-comment-stream": text_lines(5, 4, 6, 5, 2) + (
        f'<path d="M1.5 4.5l2-3M12.5 14.5l2-3" stroke="{GREEN}" stroke-width="1.3" {S}/>'
        f'<circle cx="4" cy="4" r="0.9" fill="{GREEN}"/><circle cx="12" cy="12" r="0.9" '
        f'fill="{GREEN}"/>'),
    "orbide-line-duplicate": (
        f'<rect x="1.5" y="3.5" width="9" height="3" fill="{PAPER}" stroke="{LINE}"/>'
        f'<rect x="1.5" y="9.5" width="9" height="3" fill="#9cc3f0" stroke="{LINE}"/>'
        + badge_plus(12.5, 11)),
    "orbide-rect-up": dashed_rect(2.5, 6.5, 8, 7) + arrow("up", 12.5, 7, 5, BLUE, 1.6),
    "orbide-rect-down": dashed_rect(2.5, 2.5, 8, 7) + arrow("down", 12.5, 9, 5, BLUE, 1.6),
    "orbide-select-to-line-start": bar("left") + selection(3.5, 9) + chevron("left", 8, 8, 1.5, LINE, 1.2)
    + text_lines(13, 8, 1.5, 1, 0, LINE),
    "orbide-select-to-line-end": bar("right") + selection(3.5, 9) + chevron("right", 8, 8, 1.5, LINE, 1.2)
    + text_lines(1.5, 8, 1.5, 1, 0, LINE),
    "orbide-bookmark-next": bookmark(1.5, 1.5, 6, 11) + arrow("down", 12, 8, 5, BLUE, 1.8),
    "orbide-bookmark-previous": bookmark(1.5, 1.5, 6, 11) + arrow("up", 12, 8, 5, BLUE, 1.8),
    "orbide-autoscroll-up": chevron("up", 8, 5, 4.5) + chevron("up", 8, 11, 4.5),
    "orbide-autoscroll-down": chevron("down", 8, 5, 4.5) + chevron("down", 8, 11, 4.5),
    "orbide-find-next": magnifier(6, 6, 4) + arrow("down", 12.5, 10.5, 3.5, GREEN, 1.6),
    "orbide-find-previous": magnifier(6, 6, 4) + arrow("up", 12.5, 10.5, 3.5, GREEN, 1.6),
}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, body in ICONS.items():
        with open(os.path.join(here, name + ".svg"), "w") as out:
            out.write(svg(body))
    print(len(ICONS), "icons")
