#!/usr/bin/env python3
"""Writes the event fuzzer's seed sessions (fuzz/corpus/event/*).

The format is fuzz/event_session.h's: a start byte (bits 0-3 the screen of
kStarts when bit 7 is set, else the smallest; bits 4-5 the stored record:
1 English chosen, 2 Greek chosen, 0 a first run), then one byte per event,
or two for the events that take one more: op = kind << 5 | arg. Kinds 0, 1 and 2 tap, press and lift the pen
near the anchor `arg` that the painters placed, at the design offset the
next byte gives on a 16-pixel grid: ((c & 15) * 16 - 8, (c >> 4) * 16 - 8);
kind 4 is a device key (arg 0 Enter, 1 delete, 6-15 the digits), kind 5 with
arg 0-5 a desktop key (5 is Ctrl+Q)."""
import os

# The starting screens of kStarts, by size.
SCREENS = ['240x240', '240x320', '320x240', '480x640', '640x480', '480x480', '320x320', '240x400', '400x240',
           '480x800', '800x480']
NO_RECORD, ENGLISH, GREEK = 0, 1, 2
# The anchors, in the order of event_session.cpp; the last two are the
# layout's origin and the middle of its left edge, (0, 160).
(PAGE, SECOND, ACTION, NEXT, PREV, BACK, GRID, LANGUAGE, UP, DOWN, BOX, KEYBOARD, PAD, DATE, ORIGIN,
 MIDDLE) = range(16)
ENTER, DELETE = 0, 1
CTRL_Q = 5


def start(screen, record):
    n = SCREENS.index(screen)
    return bytes([n | record << 4 | (0x80 if n else 0)])


def cell(offset):
    """The grid step of an offset, which must be one of -8, 8, 24 ... 232."""
    step, rest = divmod(offset + 8, 16)
    assert rest == 0 and 0 <= step < 16, offset
    return step


def tap(anchor, dx, dy):
    return bytes([0 << 5 | anchor, cell(dx) | cell(dy) << 4])


def key(which):
    return bytes([4 << 5 | which])


def digit(d):
    return key(6 + d)


def desktop_key(which):
    return bytes([5 << 5 | which])


SEEDS = {
    # first run on 240 x 320: English, love, Leo and a partner, go, two pages on
    'love_reading': start('240x320', NO_RECORD) + tap(LANGUAGE, 104, 8) + tap(MIDDLE, 72, 120)
    + tap(PAGE, 56, 24) + tap(SECOND, 104, 56) + tap(ACTION, 8, 8) + tap(NEXT, 8, 8) + tap(NEXT, 8, 8),
    # 480 x 640 in Greek: numerology, the day field twice, clear it, type 15, Enter
    'date_on_keyboard': start('480x640', GREEK) + tap(MIDDLE, 152, 88) + tap(DATE, 56, 136) + tap(DATE, 56, 136)
    + key(DELETE) * 4 + digit(1) + digit(5) + key(ENTER),
    # the longer portrait screen: birthday, the tree button
    'birthday_panel': start('240x400', ENGLISH) + tap(MIDDLE, 184, 136) + tap(DATE, 56, 216),
    # 480 x 480: the side menu, its exit, answered No
    'exit_answered_no': start('480x480', ENGLISH) + tap(ACTION, 40, 8) + tap(ACTION, 8, 104) + tap(BOX, 104, 40),
    # 240 x 320: numerology, then Ctrl+Q asks "Save and Exit?" over its page, answered No
    'quit_key_over_a_page': start('240x320', ENGLISH) + tap(MIDDLE, 152, 88) + desktop_key(CTRL_Q)
    + tap(BOX, 104, 40),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'event')
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
