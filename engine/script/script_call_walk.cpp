/*
 * ScriptCallWalker walks a statement range depth first. For each statement it visits the operand
 * of a call or assignment, then the statement's expression, then its body. Each call operand is
 * reported with its argument summaries before its argument expressions are walked, so calls nested
 * in the arguments follow their outer call. walkScriptCalls starts the walk only at scripts whose
 * parent is -1.
 */
#include "engine/script/script_call_walk.h"

#include <stdexcept>

namespace halvex {
namespace {

class ScriptCallWalker {
 public:
  ScriptCallWalker(const SctFile& file, const std::function<void(const ScriptCallRef&)>& callback)
      : file_(file), callback_(callback) {}

  void walkStatements(SctRange range) {
    for (const SctStatement& statement : file_.statementsIn(range)) {
      // Only call and assignment statements have their operand visited; for an assignment the
      // arguments of that operand can still hold calls.
      if (statement.kind == SctStatementKind::Call || statement.kind == SctStatementKind::Assignment) {
        visitOperand(file_.operands[statement.operand]);
      }
      walkExpression(statement.expression);
      // The body is walked after the statement's own expression, which keeps code order.
      walkStatements(statement.body);
    }
  }

 private:
  void walkExpression(const SctExpression& expression) {
    for (const SctTerm& term : file_.termsOf(expression)) {
      if (term.kind == SctTermKind::Operand) {
        visitOperand(file_.operands[term.operand]);
      } else if (term.kind == SctTermKind::Logical) {
        // Logical terms are the only terms with a nested expression; constants and operators hold
        // no calls.
        walkExpression(term.nested);
      }
    }
  }

  void visitOperand(const SctOperand& operand) {
    // Operands of other kinds are not reported, but the loop below still walks any arguments they
    // have.
    if (operand.kind == SctOperandKind::Call) {
      ScriptCallRef call;
      call.function = operand.first;
      for (const SctExpression& argument : file_.expressionsIn(operand.arguments)) {
        call.arguments.push_back(summary(argument));
      }
      // The record lives on this frame, so it is gone once the callback returns.
      callback_(call);
    }
    for (const SctExpression& argument : file_.expressionsIn(operand.arguments)) walkExpression(argument);
  }

  ScriptCallArg summary(const SctExpression& expression) const {
    ScriptCallArg arg;
    const std::span<const SctTerm> terms = file_.termsOf(expression);
    // An expression of more than one term, such as 1 + 2, or of none, stays Other with value 0.
    if (terms.size() != 1) return arg;
    const SctTerm& term = terms.front();
    if (term.kind == SctTermKind::Constant) {
      arg.kind = ScriptCallArgKind::Constant;
      arg.value = term.value;
    } else if (term.kind == SctTermKind::Operand) {
      const SctOperand& operand = file_.operands[term.operand];
      // A data address with its not flag set gives Other, not a string.
      if (operand.kind == SctOperandKind::DataAddress && !operand.notFlag) {
        arg.kind = ScriptCallArgKind::DataString;
        arg.value = static_cast<std::int32_t>(operand.first);
        arg.text = file_.dataString(operand.first);
      }
    }
    return arg;
  }

  const SctFile& file_;
  // Only a reference is held; the walker lives only inside walkScriptCalls, while the caller's
  // callback still exists.
  const std::function<void(const ScriptCallRef&)>& callback_;
};

}  // namespace

void walkScriptCalls(const SctFile& file, const std::function<void(const ScriptCallRef&)>& callback) {
  // An empty callback is rejected with std::invalid_argument before anything is walked.
  if (!callback) throw std::invalid_argument("walkScriptCalls ohne Rückruf");
  ScriptCallWalker walker(file, callback);
  for (const SctScript& script : file.scripts) {
    // Scripts whose parent is not -1 are never a starting point here.
    if (script.parent == -1) walker.walkStatements(script.statements);
  }
}

}  // namespace halvex
