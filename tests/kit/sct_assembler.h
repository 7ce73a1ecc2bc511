#pragma once
// Assembles SCT script files from a small text form, so tests write scripts
// instead of word lists. The assembler writes what the text says and checks
// only what it needs to place words; a script that a loader would refuse is
// written all the same (a call with any argument count, an assignment to a
// data address, a jump into a nested block, an operator word out of range).
// For a file that differs from a valid one in one word, assemble the text,
// change that word in the SctModule (sct_module.h), then writeSct it.
//
//   auto bytes = kit::sctBytes(R"(
//     script init {                       # script 0
//       word(count) = 0
//     }
//     script tick {                       # script 1
//       word(count) += 1
//       if (word(count) >= 30) { call 12(addr(name), 2) }
//     }
//     data {
//       count: word 0
//       name:  string "Tor"
//     }
//   )");
//
// TEXT FORM
// Tokens are separated by white space; "#" starts a comment that runs to the
// end of the line. Numbers are decimal or 0x hex, optionally negative, and
// must fit 32 bits (-2147483648 to 0xFFFFFFFF); they are written as the
// 32-bit word of that value (n below stands for a number). A "-" directly
// followed by a digit is a negative number; with a space after it, it is
// the subtraction operator ("5 - 3" subtracts, "5 -3" is two constants;
// "word(x)-3" is refused as unclear). Names are letters, digits and "_", not starting with a digit;
// each is defined once, as a label, a data label or a script name (a script
// name is also the label of its block); the keywords below are no names.
// The values v of raw(...) are numbers or names (a label gives its code
// word, a data label its data word index); lists inside raw(...) and
// scripts(...) take commas or spaces between the values.
//
// Top level, in any order:
//   script [name] { statements }   a top-level script
//   data { data items }            the data area (several sections append)
//   raw(v, ...)                    code words outside every script
//   scripts(x, ...)                the script table, replacing the default;
//                                  x is a script name, a label or a number
//                                  (a code word)
//   checksummed                    writes the checksummed variant
//   checksum n                     checksummed, with n as the checksum word
//   header field n                 writes n instead of the computed field:
//                                  scriptcount codeoffset tableoffset datasize
//                                  dataoffset refcount refoffset endoffset
//   ref n                          appends the entry n to the reference table
// Code words are laid out in text order. The default script table lists
// every script (top-level and nested) in the order its "script" keyword
// appears, so the first script of the text is script 0.
//
// Statements, each optionally preceded by labels "name:" (a label may also
// stand last in a block: it then names the block's end) and optionally
// followed by ";":
//   { statements }                 a nested block
//   script [name] { statements }   a nested block that is also a script
//   if (expr) { ... }              -> 1 0 expr block
//   else { ... }                   -> 1 1 block
//   while (expr) { ... }           -> 1 7 expr block
//   switch (expr) { ... }          -> 1 9 count default values[64] jumps[64]
//                                     expr block
//   case n:      default:          mark the next statement (or the end of
//                                  the enclosing block) as a target of the
//                                  innermost switch whose block encloses
//                                  them, also from inside a nested block;
//                                  cases go into the table in text order
//   break                          -> 1 8
//   return                         -> 1 2
//   run n         run name         script call -> 0 1 n; a name gives the
//                                  script's table index
//   call f(expr, ...)              function-call statement
//   operand op [expr]              assignment -> operand 7 op [expr]; op is
//                                  ++ -- = += -= |= &= (0 to 6), and the
//                                  last five take an expression, which runs
//                                  to the end of the line, a ";" or a "}".
//                                  Any operand is accepted as the target.
//   raw(v, ...)                    the words as they are
//
// Expressions are their terms in the order written (the VM has no
// precedence): -> -3, term count, terms. An empty expression, as in "()",
// is written with the term count 0.
//   n                              constant -> 2 n
//   + - * / % | &                  arithmetic operator -> 3 1..7
//   <= >= == != < >                comparison -> 4 0..5
//   and (expr)    or (expr)        logical term with its nested right-hand
//   logic n (expr)                 side -> 6 0|1|n expr
//   raw(v, ...)                    the words as they are, counted as one term
//   operand                        -> the operand's words
// Operands (each may be preceded by "not", which sets bit 29 of the kind
// word):
//   var(type, kind, index[, size]) game variable -> 0 type kind index size
//                                  (size 4 unless given)
//   var(name)                      a named game variable (SctNames)
//   call f(expr, ...)              function call -> 0 3 f count args; f is
//                                  a number or a name (SctNames); count is
//                                  the number of arguments written
//   fnref(f[, w])                  function reference -> 0 8 f w (w 0 unless
//                                  given)
//   word(d)                        data word -> 0 6 d
//   word(d)[expr]                  indexed data word -> 0 5 d expr
//   addr(d)                        data address -> 0 7 d
// where d is a data label, a label plus or minus a number ("table + 2"), or
// a number. The word holding d is a data-index word and gets a 0x40
// reference with its code position.
//
// Data items, each optionally preceded by labels "name:" (a data label is
// the index of the data word it stands at):
//   word n ...                     one word per number (a table)
//   zeros n                        n words 0
//   string "text"                  the bytes, a NUL, zero bytes up to a word
//   chars "text"                   the bytes, zero bytes up to a word (no
//                                  NUL when the text fills whole words)
//   pointer d                      a word holding the data word index d; it
//                                  gets a 0xC0 reference with its own index
// Strings take the escapes \\ \" \n \t \0 and \xNN; game texts are Latin-1,
// so write "\xE4" for an a-umlaut.
//
// The reference table holds the 0x40 entries in code order, then the 0xC0
// entries in data order, then the "ref" entries.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/kit/sct_module.h"

namespace kit {

// A game variable as its operand names it.
struct SctVariable {
  std::uint32_t type = 2;
  std::uint32_t kind = 0;
  std::uint32_t index = 0;
};

// Name lookups for "call name(...)", "fnref(name)" and "var(name)". Each
// answers nothing for a name it does not know; an unknown name, or a name
// used while its lookup is empty, fails the assembly. Only names are looked
// up: the argument count written is always the count in the text.
struct SctNames {
  std::function<std::optional<std::uint32_t>(std::string_view)> function;
  std::function<std::optional<SctVariable>(std::string_view)> variable;
};

// The parts of the file the text describes. Throws std::invalid_argument
// with "kit: SCT text line N: ..." when the text cannot be assembled.
SctModule assembleSct(std::string_view text, const SctNames& names = {});

// writeSct(assembleSct(text, names)).
std::vector<std::uint8_t> sctBytes(std::string_view text, const SctNames& names = {});

}  // namespace kit
