/*
 * Turns the code words of an SCT file into the flat tree of SctFile, with one recursive-descent
 * function per construct: block, statement, control statement, switch, expression, term, operand
 * and argument list. Each function takes a start position in code words and reads through
 * codeWord, so any read past the code area throws; it then returns, or advances to, the first word
 * after what it consumed. Statements and terms collect on parser-owned stacks and are copied to
 * the file as one run when their block or expression ends, which keeps every range consecutive.
 * Depth is checked at each block, expression and operand, and blocks at script starts are parsed
 * once and then shared.
 */
#include "engine/script/sct_parser.h"

#include <algorithm>
#include <string>

#include "engine/core/hex_string.h"
#include "engine/script/sct_error.h"

namespace halvex {
namespace {

// Switch layout, counted from the switch's first word: words 2 and 3 hold the case count and the
// default jump, case values start at word 4, case jumps at word 68, and the selector expression at
// word 132.
constexpr std::uint32_t kSwitchValues = 4;   // first case value, from the switch's first word
constexpr std::uint32_t kSwitchJumps = 68;   // first case jump
constexpr std::uint32_t kSwitchWords = 132;  // words before the selector
// Default jump word that means the switch has no default.
constexpr std::uint32_t kNoDefault = 0xFFFFFFFFu;
constexpr std::uint32_t kAssignmentWord = 7;
constexpr std::uint32_t kLastAssignment = 6;
constexpr std::uint32_t kVariableSize = 4;

}  // namespace

SctParser::SctParser(ByteView code, const std::vector<std::uint32_t>& scriptStarts, SctFile& file)
    : code_(code), codeWords_(code.size / 4), file_(file) {
  shared_.reserve(scriptStarts.size());
  // One empty shared entry per distinct script start; only blocks beginning at such a word are
  // cached by parseBlock, and all others are parsed wherever they occur.
  for (const std::uint32_t start : scriptStarts) shared_.try_emplace(start);
}

std::uint32_t SctParser::codeWord(std::uint64_t position) const {
  // Every code read passes this bound; positions count words from the code area's start, so the
  // byte offset is position * 4.
  if (position >= codeWords_) sctCodeError("Code endet vorzeitig", static_cast<std::uint32_t>(position));
  return code_.readU32(position * 4);
}

void SctParser::enter(std::uint32_t position, std::uint32_t depth) {
  if (depth > kSctMaxDepth) sctCodeError("zu tief verschachtelt", position);
  // deepest_ records the deepest level entered, which parseBlock uses to measure how far below a
  // shared block its contents reach.
  deepest_ = std::max(deepest_, depth);
}

SctBlock SctParser::parseBlock(std::uint32_t a, std::uint32_t depth) {
  enter(a, depth);
  const auto found = shared_.find(a);
  // Blocks that do not begin at a script start are never shared.
  if (found == shared_.end()) return parseBlockWords(a, depth);

  // A block's tree does not depend on its depth; only the depth test does.
  // The earlier result stands wherever its deepest element stays allowed.
  SharedBlock& shared = found->second;
  // Example: a block whose contents reached 3 levels below it can be reused at depth d only when d
  // + 3 <= kSctMaxDepth. Otherwise it is parsed again, so that the depth test is applied to its
  // elements once more.
  if (shared.parsed && depth + shared.reach <= kSctMaxDepth) {
    deepest_ = std::max(deepest_, depth + shared.reach);
    return shared.block;
  }
  // deepest_ is reset so that it measures only this block's reach, then merged back with the outer
  // maximum.
  const std::uint32_t outer = deepest_;
  deepest_ = depth;
  const SctBlock block = parseBlockWords(a, depth);
  shared.parsed = true;
  shared.reach = deepest_ - depth;
  shared.block = block;
  deepest_ = std::max(outer, deepest_);
  return block;
}

SctBlock SctParser::parseBlockWords(std::uint32_t a, std::uint32_t depth) {
  const std::uint32_t word = codeWord(a);
  if (word != kSctBlockWord) sctCodeError("Codeblock erwartet, gefunden " + hexString(word), a);
  const std::uint32_t length = codeWord(a + 1);
  // The length counts the block word and the length word, so it is at least 2, and the block must
  // end inside the code. Example: a block at word 10 with length 5 holds statements from word 12
  // up to its end at 15.
  if (length < 2 || length > codeWords_ - a) sctCodeError("Blocklänge " + std::to_string(length) + " passt nicht", a);
  const std::uint32_t end = a + length;

  // Statements of nested blocks are pushed above open and removed before their block returns, so
  // only this block's statements remain above open when it ends.
  const std::size_t open = openStatements_.size();
  std::uint32_t position = a + 2;
  while (position < end) {
    SctStatement statement;
    // Statements sit one level deeper than their block.
    position = parseStatement(position, depth + 1, statement);
    openStatements_.push_back(statement);
  }
  // A statement that runs past the end means the length word and the contents disagree.
  if (position > end) sctCodeError("Anweisung ragt über das Blockende", position);

  const SctRange range{static_cast<std::uint32_t>(file_.statements.size()),
                       static_cast<std::uint32_t>(openStatements_.size() - open)};
  // This run is appended after the runs of any nested blocks, which were appended when those
  // blocks ended.
  file_.statements.insert(file_.statements.end(), openStatements_.begin() + static_cast<std::ptrdiff_t>(open),
                          openStatements_.end());
  openStatements_.resize(open);
  return SctBlock{range, end};
}

std::uint32_t SctParser::parseStatement(std::uint32_t s, std::uint32_t depth, SctStatement& statement) {
  statement.position = s;
  const std::uint32_t word = codeWord(s);
  // A bare block inside a block becomes a Block statement, two levels below the enclosing block.
  if (word == kSctBlockWord) {
    statement.kind = SctStatementKind::Block;
    const SctBlock block = parseBlock(s, depth + 1);
    statement.body = block.statements;
    return block.end;
  }
  // Word 1 opens a control statement; word 0 opens an operand statement: a script call, a call or
  // an assignment.
  if (word == 1) return parseControl(s, depth, statement);
  if (word == 0) return parseOperandStatement(s, depth, statement);
  // sctCodeError never returns, so no value is needed after it.
  sctCodeError("unbekannte Anweisung " + hexString(word), s);
}

std::uint32_t SctParser::parseControl(std::uint32_t s, std::uint32_t depth, SctStatement& statement) {
  const std::uint32_t control = codeWord(s + 1);
  // Control statements start with two words: the 1 and the control code.
  std::uint32_t at = s + 2;
  switch (control) {
    case 0:
    case 7:
      // if (0) and while (7) read a condition expression and then a block; else (1) has only the
      // block.
      statement.kind = control == 0 ? SctStatementKind::If : SctStatementKind::While;
      statement.expression = parseExpression(at, depth + 1);
      break;
    case 1:
      statement.kind = SctStatementKind::Else;
      break;
    case 2:
      statement.kind = SctStatementKind::Return;
      // return and break consist of just their two words.
      return at;
    case 8:
      statement.kind = SctStatementKind::Break;
      return at;
    case 9:
      return parseSwitch(s, depth, statement);
    default:
      sctCodeError("unbekannte Steueranweisung 1/" + std::to_string(control), s);
  }
  // The block follows directly after the condition, or after the two opening words for else.
  const SctBlock block = parseBlock(at, depth + 1);
  statement.body = block.statements;
  return block.end;
}

std::uint32_t SctParser::parseOperandStatement(std::uint32_t s, std::uint32_t depth, SctStatement& statement) {
  // Kind word 1, with the not flag ignored, is a script call of exactly three words: 0, the kind
  // word and the script number, which is not checked against the script count here.
  if ((codeWord(s + 1) & ~kSctNotFlag) == 1) {
    statement.kind = SctStatementKind::ScriptCall;
    statement.scriptNumber = codeWord(s + 2);
    return s + 3;
  }
  std::uint32_t at = s;
  statement.operand = parseOperand(at, depth + 1);
  const SctOperandKind kind = file_.operands[statement.operand].kind;
  // Only calls can stand alone. Variables and the two data word kinds can be assigned to; data
  // addresses and function references cannot.
  switch (kind) {
    case SctOperandKind::Call:
      statement.kind = SctStatementKind::Call;
      return at;
    case SctOperandKind::Variable:
    case SctOperandKind::IndexedDataWord:
    case SctOperandKind::DataWord:
      break;
    default:
      sctCodeError("Zuweisung an Operandenart " + std::to_string(static_cast<unsigned>(kind)), s);
  }
  const std::uint32_t word = codeWord(at);
  // An assignment continues with word 7 and an operator from 0 to 6. Operators 0 and 1 take no
  // value expression; the others take one. Example: 0, 6, n, 7, 2 followed by an expression
  // assigns with operator 2 to data word n.
  if (word != kAssignmentWord) sctCodeError("Zuweisung erwartet, gefunden " + hexString(word), at);
  const std::uint32_t assignment = codeWord(at + 1);
  if (assignment > kLastAssignment) sctCodeError("unbekannte Zuweisung 7/" + std::to_string(assignment), at);
  statement.kind = SctStatementKind::Assignment;
  statement.assignment = static_cast<std::uint8_t>(assignment);
  at += 2;
  if (assignment >= 2) statement.expression = parseExpression(at, depth + 1);
  return at;
}

std::uint32_t SctParser::parseSwitch(std::uint32_t s, std::uint32_t depth, SctStatement& statement) {
  const std::uint32_t count = codeWord(s + 2);
  // kSctMaxCases bounds both tables, and their unused slots past count must all be zero.
  if (count > kSctMaxCases) sctCodeError("Switch mit " + std::to_string(count) + " Fällen", s);
  const std::uint32_t defaultJump = codeWord(s + 3);
  for (std::uint32_t i = count; i < kSctMaxCases; ++i) {
    if (codeWord(s + kSwitchValues + i) != 0 || codeWord(s + kSwitchJumps + i) != 0) {
      sctCodeError("Switch-Tabelle hinter dem letzten Fall nicht leer", s);
    }
  }
  statement.kind = SctStatementKind::Switch;
  std::uint32_t at = s + kSwitchWords;
  // The selector follows the fixed tables, and the switch block follows the selector.
  statement.expression = parseExpression(at, depth + 1);
  const SctBlock block = parseBlock(at, depth + 1);
  statement.body = block.statements;

  // Cases are appended only after the block is parsed, so switches nested in the block have
  // already added theirs, and this switch's cases still form one run.
  statement.cases.first = static_cast<std::uint32_t>(file_.cases.size());
  statement.cases.count = count;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto value = static_cast<std::int32_t>(codeWord(s + kSwitchValues + i));
    // Jump targets can only be resolved now, because they index the block's parsed statements.
    file_.cases.push_back(SctSwitchCase{value, jumpTarget(s, codeWord(s + kSwitchJumps + i), block)});
  }
  // defaultTarget stays -1 when the default jump word holds kNoDefault.
  if (defaultJump != kNoDefault) statement.defaultTarget = static_cast<std::int32_t>(jumpTarget(s, defaultJump, block));
  return block.end;
}

std::uint32_t SctParser::jumpTarget(std::uint32_t s, std::uint32_t jump, const SctBlock& block) const {
  // Jumps are byte offsets from the switch's first word and must be whole words.
  if (jump % 4 != 0) sctCodeError("Switch-Sprung " + hexString(jump) + " nicht wortweise", s);
  // Example: a switch at word 100 with jump 0x230 (560 bytes, 140 words) targets word 240; if the
  // block's third statement starts there, the result is 2.
  const std::uint64_t target = static_cast<std::uint64_t>(s) + jump / 4;
  // A jump to the block's end maps to the statement count, one past the last statement.
  if (target == block.end) return block.statements.count;
  const std::span<const SctStatement> statements = file_.statementsIn(block.statements);
  // A block's statements were parsed in code order, so their positions ascend and a binary search
  // can find the target.
  const auto found = std::lower_bound(statements.begin(), statements.end(), target,
                                      [](const SctStatement& statement, std::uint64_t position) {
                                        return statement.position < position;
                                      });
  // A jump into the middle of a statement, or outside the block, is rejected.
  if (found == statements.end() || found->position != target) {
    sctCodeError("Switch-Sprung " + hexString(jump) + " trifft keine Anweisung im Block", s);
  }
  return static_cast<std::uint32_t>(found - statements.begin());
}

SctExpression SctParser::parseExpression(std::uint32_t& at, std::uint32_t depth) {
  const std::uint32_t a = at;
  // Terms are parsed at the expression's own depth; only their operands and nested expressions go
  // one level deeper.
  enter(a, depth);
  const std::uint32_t word = codeWord(a);
  if (word != kSctExpressionWord) sctCodeError("Ausdruck erwartet, gefunden " + hexString(word), a);
  const std::uint32_t count = codeWord(a + 1);
  // At least one term is required, and no more terms than code words remain, which bounds the
  // count before any term is read.
  if (count == 0 || count > codeWords_ - a) sctCodeError("Gliederzahl " + std::to_string(count) + " unplausibel", a);

  // openTerms_ works like openStatements_: terms of nested expressions reach file_.terms first, so
  // this expression's terms stay consecutive.
  const std::size_t open = openTerms_.size();
  std::uint32_t position = a + 2;
  for (std::uint32_t i = 0; i < count; ++i) {
    SctTerm term;
    position = parseTerm(position, depth, term);
    openTerms_.push_back(term);
  }
  // The caller continues after the last term.
  at = position;

  const SctExpression expression{SctRange{static_cast<std::uint32_t>(file_.terms.size()), count}};
  file_.terms.insert(file_.terms.end(), openTerms_.begin() + static_cast<std::ptrdiff_t>(open), openTerms_.end());
  openTerms_.resize(open);
  return expression;
}

std::uint32_t SctParser::parseTerm(std::uint32_t t, std::uint32_t depth, SctTerm& term) {
  const std::uint32_t word = codeWord(t);
  std::uint32_t at = t;
  switch (word) {
    // Word 0 starts an operand in place; parseOperand reads its kind from the next word.
    case 0:
      term.kind = SctTermKind::Operand;
      term.operand = parseOperand(at, depth + 1);
      return at;
    case 2:
      term.kind = SctTermKind::Constant;
      // A constant is the word after the 2, read as signed, so the words 2, 0xFFFFFFFF give -1.
      term.value = static_cast<std::int32_t>(codeWord(t + 1));
      return t + 2;
    case 3:
    case 4: {
      term.kind = word == 3 ? SctTermKind::Arithmetic : SctTermKind::Comparison;
      term.value = static_cast<std::int32_t>(codeWord(t + 1));
      // Arithmetic operators are 1 to 7 and comparisons 0 to 5; any other operator word is
      // rejected.
      const bool known = word == 3 ? term.value >= 1 && term.value <= 7 : term.value >= 0 && term.value <= 5;
      if (!known) sctCodeError("unbekannter Operator " + std::to_string(word) + "/" + std::to_string(term.value), t);
      return t + 2;
    }
    case 6:
      term.kind = SctTermKind::Logical;
      term.value = static_cast<std::int32_t>(codeWord(t + 1));
      if (term.value != 0 && term.value != 1) {
        sctCodeError("unbekannter logischer Operator " + std::to_string(term.value), t);
      }
      at = t + 2;
      // The nested right-hand expression follows the operator word directly.
      term.nested = parseExpression(at, depth + 1);
      return at;
    default:
      sctCodeError("unbekanntes Ausdrucksglied " + hexString(word), t);
  }
}

std::uint32_t SctParser::parseOperand(std::uint32_t& at, std::uint32_t depth) {
  const std::uint32_t p = at;
  enter(p, depth);
  // Word p holds 0, which the callers have already checked; the kind word at p + 1 may carry the
  // not flag.
  const std::uint32_t kindWord = codeWord(p + 1);
  const std::uint32_t kind = kindWord & ~kSctNotFlag;
  SctOperand operand;
  operand.notFlag = (kindWord & kSctNotFlag) != 0;
  switch (kind) {
    case 2:
    case 4:
      operand.kind = SctOperandKind::Variable;
      // A variable has kind 2 or 4, then two words and a size word that must be 4, five words in
      // all.
      operand.first = kind;
      operand.second = codeWord(p + 2);
      operand.third = codeWord(p + 3);
      operand.size = codeWord(p + 4);
      if (operand.size != kVariableSize) sctCodeError("Spielvariable mit Größe " + std::to_string(operand.size), p);
      at = p + 5;
      break;
    case 3: {
      operand.kind = SctOperandKind::Call;
      operand.first = codeWord(p + 2);
      const std::uint32_t count = codeWord(p + 3);
      // The argument count is limited before any argument is read; the arguments follow the four
      // operand words.
      if (count > kSctMaxArguments) sctCodeError("Argumentzahl " + std::to_string(count) + " unplausibel", p);
      at = p + 4;
      operand.arguments = parseArguments(at, count, depth + 1);
      break;
    }
    case 5:
    case 6:
    case 7:
      operand.kind = static_cast<SctOperandKind>(kind);
      operand.first = codeWord(p + 2);
      // The position of the data index word is kept for the cross-check against the file's code
      // references, and kind 5 adds one index expression after it. Example: 0, 0x20000006, 9 is
      // data word 9 with the not flag, three words long.
      dataIndexPositions_.push_back(p + 2);
      at = p + 3;
      if (kind == 5) operand.arguments = parseArguments(at, 1, depth + 1);
      break;
    case 8:
      operand.kind = SctOperandKind::FunctionReference;
      // A function reference has two plain words and no arguments.
      operand.first = codeWord(p + 2);
      operand.second = codeWord(p + 3);
      at = p + 4;
      break;
    default:
      sctCodeError("unbekannte Operandenart " + hexString(kindWord), p);
  }
  // An operand is pushed after its arguments, so the operands inside its arguments have smaller
  // indexes.
  file_.operands.push_back(operand);
  return static_cast<std::uint32_t>(file_.operands.size() - 1);
}

SctRange SctParser::parseArguments(std::uint32_t& at, std::uint32_t count, std::uint32_t depth) {
  // The slots are taken first so that the arguments stay one run even when
  // they hold calls with arguments of their own.
  const SctRange range{static_cast<std::uint32_t>(file_.expressions.size()), count};
  file_.expressions.resize(file_.expressions.size() + count);
  // The right side is evaluated before the subscript, as the language requires for assignment from
  // C++17 on, so growth of file_.expressions by nested arguments does not affect the element
  // written.
  for (std::uint32_t i = 0; i < count; ++i) file_.expressions[range.first + i] = parseExpression(at, depth);
  return range;
}

std::vector<std::uint32_t> SctParser::dataIndexPositions() const {
  // The copy is sorted and duplicates are removed, which is the form checkDataIndexes compares
  // with the sorted code references.
  std::vector<std::uint32_t> positions = dataIndexPositions_;
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

}  // namespace halvex
