#!/usr/bin/env python3
"""Writes the event fuzzer's seed sessions (fuzz/corpus/event/*).

A session is one start byte (low nibble: the starting screen of
fuzz/event_session.cpp's table; bit 4: Greek; bit 5: a language was chosen
before, else the run starts at the language choice) and then six bytes per
event: op, aux, a (int16), b (int16). Op 9 taps near the anchor `aux` that the
painters placed, at design offset (a - 64, b - 64); op 7 types a character
(aux with its top bit: a digit); op 3 presses key a."""
import os
import struct

PAGE, SECOND, ACTION, NEXT, PREV, BACK, GRID, LANGUAGE, UP, DOWN, BOX, KEYBOARD, PAD, DATE = range(14)


def tap(anchor, dx, dy):
    return struct.pack('<BBhh', 9, anchor, dx + 64, dy + 64)


def digit(d):
    return struct.pack('<BBhh', 7, 0x80 | d, 0, 0)


def key(code):
    return struct.pack('<BBhh', 3, 0, code, 0)


SEEDS = {
    # first run on 240 x 320: English, love, Leo and a partner, go, two pages on
    'love_reading': bytes([0x00]) + tap(LANGUAGE, 100, 5) + tap(PAGE, 120, 290) + tap(PAGE, 60, 17)
    + tap(SECOND, 100, 50) + tap(ACTION, 10, 10) + tap(NEXT, 10, 10) + tap(NEXT, 10, 10),
    # 480 x 640 in Greek: numerology, the day field twice, clear it, type 15, Enter
    'date_on_keyboard': bytes([0x32]) + tap(PAGE, 200, 250) + tap(DATE, 50, 130) + tap(DATE, 50, 130)
    + key(0x0C) * 4 + digit(1) + digit(5) + key(0x0D),
    # the longer portrait screen: birthday, the tree button
    'birthday_panel': bytes([0x27]) + tap(PAGE, 225, 290) + tap(DATE, 50, 220),
    # 480 x 480: the side menu, its exit, answered No
    'exit_answered_no': bytes([0x25]) + tap(ACTION, 45, 10) + tap(ACTION, 10, 110) + tap(BOX, 100, 45),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'event')
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
