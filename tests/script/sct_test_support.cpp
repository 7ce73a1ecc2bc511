/*
 * Loads kit-written bytes through loadSct, turns its refusal into the message text, builds deeply
 * nested assembler text, and prints a loaded file's parse tree. TreePrinter walks the file's flat
 * lists by the ranges and indices that each script, statement, expression and operand holds. It
 * appends to one string as it recurses, so a block reached by several scripts is printed again
 * under each of them.
 */
#include "tests/script/sct_test_support.h"

#include <stdexcept>

#include "tests/kit/messages.h"

namespace halvex::scttest {
namespace {

// These tables are indexed by the stored operator value. Assignments 0 and 1 take no expression
// (see statement), and arithmetic 0 prints as "?".
const char* const kAssignments[] = {"++", "--", "=", "+=", "-=", "|=", "&="};
const char* const kArithmetic[] = {"?", "+", "-", "*", "/", "%", "|", "&"};
const char* const kComparisons[] = {"<=", ">=", "==", "!=", "<", ">"};

class TreePrinter {
 public:
  explicit TreePrinter(const SctFile& file) : file_(file) {}

  std::string print() {
    for (std::size_t i = 0; i < file_.scripts.size(); ++i) {
      const SctScript& script = file_.scripts[i];
      text_ += "script " + std::to_string(i) + " at " + std::to_string(script.start) + " length " +
               std::to_string(script.length) + " parent " + std::to_string(script.parent) + "\n";
      statements(script.statements, 2);
    }
    return text_;
  }

 private:
  // Prints each statement of the range on its own line with its code position, then recurses into
  // the body of the kinds that have one, two spaces deeper.
  void statements(SctRange range, std::size_t indent) {
    for (const SctStatement& s : file_.statementsIn(range)) {
      text_ += std::string(indent, ' ') + std::to_string(s.position) + " " + statement(s) + "\n";
      switch (s.kind) {
        case SctStatementKind::Block:
        case SctStatementKind::If:
        case SctStatementKind::Else:
        case SctStatementKind::While:
        case SctStatementKind::Switch:
          statements(s.body, indent + 2);
          break;
        default:
          break;
      }
    }
  }

  std::string statement(const SctStatement& s) {
    switch (s.kind) {
      case SctStatementKind::Block: return "block";
      case SctStatementKind::If: return "if " + expression(s.expression);
      case SctStatementKind::Else: return "else";
      case SctStatementKind::Return: return "return";
      case SctStatementKind::While: return "while " + expression(s.expression);
      case SctStatementKind::Break: return "break";
      case SctStatementKind::Switch: {
        std::string text = "switch " + expression(s.expression);
        for (const SctSwitchCase& c : file_.casesIn(s.cases)) {
          text += " case " + std::to_string(c.value) + ":" + std::to_string(c.target);
        }
        return text + " default " + std::to_string(s.defaultTarget);
      }
      // A call statement is printed as its call operand.
      case SctStatementKind::Call: return operand(s.operand);
      case SctStatementKind::ScriptCall: return "run " + std::to_string(s.scriptNumber);
      case SctStatementKind::Assignment: {
        std::string text = operand(s.operand) + " " + kAssignments[s.assignment];
        // Only assignments from 2 on (=, +=, ...) carry an expression; ++ and -- print without
        // one.
        return s.assignment >= 2 ? text + " " + expression(s.expression) : text;
      }
    }
    // This is reached only for a kind value outside the enumerators.
    return "?";
  }

  // Terms are joined by spaces in their stored order. A logical term prints "and" or "or" followed
  // by its nested expression, which gives the inner parentheses.
  std::string expression(SctExpression e) {
    std::string text;
    for (const SctTerm& t : file_.termsOf(e)) {
      if (!text.empty()) text += " ";
      switch (t.kind) {
        case SctTermKind::Operand: text += operand(t.operand); break;
        case SctTermKind::Constant: text += std::to_string(t.value); break;
        case SctTermKind::Arithmetic: text += kArithmetic[t.value]; break;
        case SctTermKind::Comparison: text += kComparisons[t.value]; break;
        // A logical value of 0 prints "and"; any other value prints "or".
        case SctTermKind::Logical: text += (t.value == 0 ? "and " : "or ") + expression(t.nested); break;
      }
    }
    return "(" + text + ")";
  }

  std::string operand(std::uint32_t index) {
    // .at throws on an operand index past the list.
    const SctOperand& o = file_.operands.at(index);
    const std::string first = std::to_string(o.first);
    // The not flag can prefix any operand kind.
    std::string text = o.notFlag ? "not " : "";
    switch (o.kind) {
      case SctOperandKind::Variable:
        return text + "var(" + first + "," + std::to_string(o.second) + "," + std::to_string(o.third) + ")";
      case SctOperandKind::Call: {
        std::string arguments;
        for (const SctExpression& a : file_.expressionsIn(o.arguments)) {
          arguments += (arguments.empty() ? "" : ", ") + expression(a);
        }
        return text + "call " + first + "(" + arguments + ")";
      }
      case SctOperandKind::IndexedDataWord: {
        std::string index;
        // The index expressions are printed inside the brackets with no separator between them.
        for (const SctExpression& a : file_.expressionsIn(o.arguments)) index += expression(a);
        return text + "word(" + first + ")[" + index + "]";
      }
      case SctOperandKind::DataWord: return text + "word(" + first + ")";
      case SctOperandKind::DataAddress: return text + "addr(" + first + ")";
      // The second word prints as an unsigned number, so -1 appears as 4294967295.
      case SctOperandKind::FunctionReference: return text + "fnref(" + first + "," + std::to_string(o.second) + ")";
    }
    return text + "?";
  }

  const SctFile& file_;
  std::string text_;
};

}  // namespace

SctFile load(const std::vector<std::uint8_t>& bytes) { return loadSct(viewOf(bytes)); }

std::string failure(const std::vector<std::uint8_t>& bytes) {
  return kit::messageOf<std::runtime_error>([&] { load(bytes); });
}

// nested(2, "return") gives "script outer { { { return } } }", that is, the script's own block
// plus levels more.
std::string nested(int levels, const std::string& inner) {
  std::string text = "script outer {";
  for (int i = 0; i < levels; ++i) text += " {";
  text += " " + inner;
  for (int i = 0; i < levels; ++i) text += " }";
  return text + " }";
}

std::string treeText(const SctFile& file) { return TreePrinter(file).print(); }

}  // namespace halvex::scttest
