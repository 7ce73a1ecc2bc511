#!/usr/bin/env python3
"""Writes the golden SCT files of this folder from word lists typed by hand.

Every word of every file is listed below with what it means. Words are 32-bit
little-endian; -4 and -3 are written as 0xFFFFFFFC and 0xFFFFFFFD. The kit's
assembler must reproduce these files byte for byte (tests/kit/sct_golden.cpp
holds the assembler text of each).

    python3 tests/kit/golden/sct/make_golden.py
"""

import os
import struct

BLOCK = 0xFFFFFFFC       # -4: opens a block
EXPRESSION = 0xFFFFFFFD  # -3: opens an expression


def body_bytes(words):
    return b"".join(struct.pack("<I", w) for w in words)


# smallest: one empty script, plain variant, 44 bytes.
SMALLEST = [
    # body header
    1,            # script count
    0x20,         # code offset
    0x28,         # script table offset: 0x20 + 4 * 2 code words
    0,            # data size
    0x2C,         # data offset: script table offset + 4 * 1 script
    0,            # reference count
    0x2C,         # reference table offset: data offset + data size
    0x2C,         # end offset = body length = file size (plain)
    # code
    BLOCK, 2,     # code 0-1: script 0's block, length 2 (empty)
    # script table
    0,            # script 0 starts at code word 0
]

# switch: plain variant, 168 words = 672 bytes.
# Assembler text: sct_golden.cpp, "switch".
#   switch (var(2, 1, 3) + 1) { case 1: call 7(5); break
#                                case 4: default: return
#                                case 9: }
# The switch statement starts at code word 2; a jump is the byte distance
# from there: (target word - 2) * 4.
SWITCH = [
    # body header
    1,            # script count
    0x20,         # code offset
    0x29C,        # script table offset: 0x20 + 4 * 159 code words
    0,            # data size
    0x2A0,        # data offset: 0x29C + 4 * 1 script
    0,            # reference count
    0x2A0,        # reference table offset
    0x2A0,        # end offset = file size 672 (plain)
    # code
    BLOCK, 159,   # code 0-1: script 0's block, words 0 to 158
    1, 9,         # code 2-3: switch statement
    3,            # code 4: case count
    620,          # code 5: default jump, to the return at word 157: (157 - 2) * 4
    1, 4, 9,      # code 6-8: case values
] + [0] * 61 + [  # code 9-69: unused value slots 3 to 63
    580,          # code 70: case 1 jumps to the call at word 147: (147 - 2) * 4
    620,          # code 71: case 4 jumps to the return at word 157
    628,          # code 72: case 9 jumps to the end of the switch block, word 159
] + [0] * 61 + [  # code 73-133: unused jump slots 3 to 63
    EXPRESSION, 3,  # code 134-135: selector expression (word 2 + 132), 3 terms
    0, 2, 1, 3, 4,  # code 136-140: operand, game variable type 2, kind 1, index 3, size 4
    3, 1,           # code 141-142: arithmetic operator add
    2, 1,           # code 143-144: constant 1
    BLOCK, 14,      # code 145-146: the switch block, words 145 to 158
    0, 3, 7, 1,     # code 147-150: call statement: function 7, 1 argument
    EXPRESSION, 1,  # code 151-152: the argument, 1 term
    2, 5,           # code 153-154: constant 5
    1, 8,           # code 155-156: break
    1, 2,           # code 157-158: return
    # script table
    0,              # script 0 starts at code word 0
]

# data_reference: checksummed variant; a body of 50 words = 200 bytes after
# the checksum word, 204 bytes in all.
# Assembler text: sct_golden.cpp, "data_reference".
# Data words: 0 count = 0; 1-3 table = 10, 20, 30; 4 title = "Tor\0";
# 5 link = 1, a pointer to table.
DATA_REFERENCE_BODY = [
    # body header
    1,            # script count
    0x20,         # code offset
    0x98,         # script table offset: 0x20 + 4 * 30 code words
    0x18,         # data size: 6 words
    0x9C,         # data offset: 0x98 + 4 * 1 script
    5,            # reference count
    0xB4,         # reference table offset: 0x9C + 0x18
    0xC8,         # end offset = body length 200 = file size - 4 (checksummed)
    # code
    BLOCK, 30,    # code 0-1: script 0's block, words 0 to 29
    0, 6, 0,      # code 2-4: operand data word; code 4 holds data index 0 (count)
    7, 3,         # code 5-6: assignment +=
    EXPRESSION, 1, 2, 5,  # code 7-10: 1 term: constant 5
    0, 3, 12, 2,  # code 11-14: call statement: function 12, 2 arguments
    EXPRESSION, 1,  # code 15-16: argument 1, 1 term
    0, 7, 4,        # code 17-19: data address; code 19 holds data index 4 (title)
    EXPRESSION, 1,  # code 20-21: argument 2, 1 term
    0, 5, 1,        # code 22-24: indexed data word; code 24 holds data index 1 (table)
    EXPRESSION, 1,  # code 25-26: the index expression, 1 term
    0, 6, 0,        # code 27-29: data word; code 29 holds data index 0 (count)
    # script table
    0,            # script 0 starts at code word 0
    # data
    0,            # data word 0: count
    10, 20, 30,   # data words 1-3: table
    0x00726F54,   # data word 4: 'T' 'o' 'r' NUL
    1,            # data word 5: link, the index of table
    # references
    0x40000004,   # code reference: code word 4 is a data-index word
    0x40000013,   # code reference: code word 19
    0x40000018,   # code reference: code word 24
    0x4000001D,   # code reference: code word 29
    0xC0000005,   # data reference: data word 5 holds a data index
]
# The checksum is the byte sum of the body, wrapping at 32 bits; by hand,
# each word adding the sum of its four bytes:
#   header      1 + 32 + 152 + 24 + 156 + 5 + 180 + 200          =  750
#   code        -4 and -3 add 1017 and 1018 each;
#               1017 + 30 + 6 + 10 + 1018 + 1 + 2 + 5 + 17
#               + 1019 + 11 + 1019 + 6 + 1019 + 6                 = 5186
#   table       0                                                 =    0
#   data        0 + 10 + 20 + 30 + (0x54 + 0x6F + 0x72) + 1       =  370
#   references  (64 + 4) + (64 + 19) + (64 + 24) + (64 + 29)
#               + (192 + 5)                                       =  529
#   sum         6835 = 0x1AB3
DATA_REFERENCE_CHECKSUM = 0x1AB3


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    data_reference_body = body_bytes(DATA_REFERENCE_BODY)
    assert sum(data_reference_body) & 0xFFFFFFFF == DATA_REFERENCE_CHECKSUM, hex(sum(data_reference_body))
    files = {
        "smallest.sct": body_bytes(SMALLEST),
        "switch.sct": body_bytes(SWITCH),
        "data_reference.sct": struct.pack("<I", DATA_REFERENCE_CHECKSUM) + data_reference_body,
    }
    assert len(files["smallest.sct"]) == 44
    assert len(files["switch.sct"]) == 672
    assert len(files["data_reference.sct"]) == 204
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
