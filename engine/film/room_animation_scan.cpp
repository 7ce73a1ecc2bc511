/*
 * Walks the statements and expressions of each top-level script of an SctFile depth first, without
 * running it, and collects calls to play_2d_anim. The scan looks up the function number and the
 * SMACKER_X and SMACKER_Y global indices once. run() resets the tracked position to −1 at the
 * start of each script whose parent is −1. Plain constant assignments to those globals update the
 * position as the walk meets them, so each recorded call carries the values seen so far in walk
 * order.
 */
#include "engine/film/room_animation_scan.h"

#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/script_function_table.h"

namespace halvex {
namespace {

constexpr std::uint8_t kPlainAssignment = 2;

// The walk over one file: the position assigned so far in the current
// top-level script, and the calls found.
class RoomAnimationScan {
 public:
  explicit RoomAnimationScan(const SctFile& file)
      : file_(file),
        playFunction_(static_cast<std::uint32_t>(scriptFunctionNumber("play_2d_anim"))),
        globalX_(static_cast<std::uint32_t>(engineGlobalIndex("SMACKER_X"))),
        globalY_(static_cast<std::uint32_t>(engineGlobalIndex("SMACKER_Y"))) {}

  std::vector<RoomAnimationDecl> run() {
    for (std::size_t i = 0; i < file_.scripts.size(); ++i) {
      const SctScript& script = file_.scripts[i];
      if (script.parent != -1) continue;
      script_ = static_cast<int>(i);
      // The position resets for each top-level script, so a SMACKER_X set in one script never
      // reaches the calls of the next.
      x_ = -1;
      y_ = -1;
      visitStatements(script.statements);
    }
    return std::move(found_);
  }

 private:
  void visitStatements(SctRange range) {
    for (const SctStatement& statement : file_.statementsIn(range)) {
      // The statement's expression is visited before its assignment is applied, so a call on the
      // right side of an assignment to SMACKER_X still records the old X.
      visitExpression(statement.expression);
      if (statement.kind == SctStatementKind::Call) visitOperand(file_.operands[statement.operand]);
      if (statement.kind == SctStatementKind::Assignment) applyAssignment(statement);
      visitStatements(statement.body);
    }
  }

  void visitExpression(const SctExpression& expression) {
    for (const SctTerm& term : file_.termsOf(expression)) {
      if (term.kind == SctTermKind::Operand) visitOperand(file_.operands[term.operand]);
      visitExpression(term.nested);
    }
  }

  void visitOperand(const SctOperand& operand) {
    if (operand.kind != SctOperandKind::Call) return;
    const std::span<const SctExpression> arguments = file_.expressionsIn(operand.arguments);
    for (const SctExpression& argument : arguments) visitExpression(argument);
    // Only the play function with at least one argument is recorded. Its arguments were visited
    // above, so calls nested inside them are already in found_ ahead of this one.
    if (operand.first != playFunction_ || arguments.empty()) return;
    const std::span<const SctTerm> first = file_.termsOf(arguments[0]);
    if (first.size() != 1 || first[0].kind != SctTermKind::Operand) return;
    const SctOperand& name = file_.operands[first[0].operand];
    // The film name must be a lone data-address operand; a variable or a computed name is skipped.
    if (name.kind != SctOperandKind::DataAddress) return;
    RoomAnimationDecl decl;
    decl.name = file_.dataString(name.first);
    decl.x = x_;
    decl.y = y_;
    if (arguments.size() >= 2) singleConstant(arguments[1], decl.repeat);
    decl.script = script_;
    found_.push_back(std::move(decl));
  }

  void applyAssignment(const SctStatement& statement) {
    const SctOperand& target = file_.operands[statement.operand];
    // Only plain assignments to global variables count; any other target or assignment code leaves
    // x_ and y_ unchanged.
    if (target.kind != SctOperandKind::Variable || target.first != kVariableGlobal ||
        statement.assignment != kPlainAssignment) {
      return;
    }
    if (target.third == globalX_) singleConstant(statement.expression, x_);
    if (target.third == globalY_) singleConstant(statement.expression, y_);
  }

  // Sets value when the expression is exactly one constant term.
  void singleConstant(const SctExpression& expression, int& value) const {
    const std::span<const SctTerm> terms = file_.termsOf(expression);
    if (terms.size() == 1 && terms[0].kind == SctTermKind::Constant) value = terms[0].value;
  }

  const SctFile& file_;
  const std::uint32_t playFunction_;
  const std::uint32_t globalX_;
  const std::uint32_t globalY_;
  int script_ = 0;
  int x_ = -1;
  int y_ = -1;
  std::vector<RoomAnimationDecl> found_;
};

}  // namespace

std::vector<RoomAnimationDecl> findRoomAnimations(const SctFile& file) { return RoomAnimationScan(file).run(); }

}  // namespace halvex
