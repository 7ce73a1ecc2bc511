// The interpreter of ScriptVm: the run loop over the frames, expressions,
// operand reads, calls and assignments.

#include <algorithm>
#include <array>
#include <limits>

#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_dispatch.h"
#include "engine/script/script_flat_terms.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_parser.h"

namespace halvex {
namespace {

constexpr std::int32_t kMinWord = std::numeric_limits<std::int32_t>::min();

std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::uint32_t bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// The api's current VM for the duration of one call.
class CurrentVm {
 public:
  CurrentVm(NullApi& api, ScriptVm* vm) : api_(api), previous_(api.currentVm) { api_.currentVm = vm; }
  ~CurrentVm() { api_.currentVm = previous_; }
  CurrentVm(const CurrentVm&) = delete;
  CurrentVm& operator=(const CurrentVm&) = delete;

 private:
  NullApi& api_;
  ScriptVm* previous_;
};

void pushList(ScriptFrameStack& stack, const SctFile& file, SctRange list, ScriptFrameKind kind,
              std::uint32_t next = 0) {
  ScriptFrame frame;
  frame.statements = file.statements.data() + list.first;
  frame.count = list.count;
  frame.next = next;
  frame.kind = kind;
  stack.frames.push_back(frame);
}

}  // namespace

int ScriptVm::run(ScriptFrameStack& stack) {
  std::vector<ScriptFrame>& frames = stack.frames;
  std::uint32_t steps = 0;
  while (!frames.empty()) {
    if (++steps > kRunStepLimit) {
      ++counters_.stepLimitAborts;
      stack.clear();
      return kRunAborted;
    }
    // Nothing below pushes before it has finished with top: a push may move
    // the frames. Evaluation never changes the frames (no run nests).
    ScriptFrame& top = frames.back();
    if (top.next >= top.count) {
      endFrame(stack);
      continue;
    }
    ++counters_.statementsExecuted;
    const SctStatement& statement = top.statements[top.next];
    // The commonest statement first, by a branch of its own.
    if (statement.kind == SctStatementKind::Assignment) {
      currentScript_ = activeScript_;
      const std::int32_t word = plainTargets_[static_cast<std::size_t>(&statement - file_->statements.data())];
      if (word >= 0) {
        assignWord(static_cast<std::uint32_t>(word), statement);
      } else {
        assign(statement);
      }
      ++top.next;
      continue;
    }
    switch (statement.kind) {
      case SctStatementKind::Block:
        ++top.next;
        pushList(stack, *file_, statement.body, ScriptFrameKind::Block);
        break;
      case SctStatementKind::If: {
        const bool condition = evaluate(statement.expression) != 0;
        ++top.next;
        top.lastIf = condition ? 1 : 0;
        if (condition) pushList(stack, *file_, statement.body, ScriptFrameKind::IfBody);
        break;
      }
      case SctStatementKind::Else: {
        const std::uint8_t lastIf = top.lastIf;
        if (lastIf == kNoIf) ++counters_.strayElses;
        ++top.next;
        top.lastIf = kNoIf;
        if (lastIf == 0) pushList(stack, *file_, statement.body, ScriptFrameKind::IfBody);
        break;
      }
      case SctStatementKind::Return:
        returnFromScript(stack);
        break;
      case SctStatementKind::While: {
        const bool condition = evaluate(statement.expression) != 0;
        ++top.next;
        if (condition) {
          pushList(stack, *file_, statement.body, ScriptFrameKind::While);
          frames.back().whileStatement = &statement;
          frames.back().round = 1;
        }
        break;
      }
      case SctStatementKind::Break:
        breakOut(stack);
        break;
      case SctStatementKind::Switch:
        enterSwitch(stack, statement);
        break;
      case SctStatementKind::Call:
        currentScript_ = activeScript_;
        call(file_->operands[statement.operand]);
        ++top.next;
        break;
      case SctStatementKind::ScriptCall:
        ++top.next;
        pushScript(stack, statement.scriptNumber);
        break;
      case SctStatementKind::Assignment:
        currentScript_ = activeScript_;
        assign(statement);
        ++top.next;
        break;
    }
  }
  return kRunDone;
}

// The end of the top frame's list: a while body goes round again while its
// condition holds and its rounds last; every other frame is removed.
void ScriptVm::endFrame(ScriptFrameStack& stack) {
  ScriptFrame& top = stack.frames.back();
  if (top.kind == ScriptFrameKind::While) {
    if (top.round < kWhileRoundLimit) {
      if (evaluate(top.whileStatement->expression) != 0) {
        top.next = 0;
        ++top.round;
        top.lastIf = kNoIf;
        return;
      }
    } else {
      ++counters_.whileLimitHits;
    }
  }
  const bool script = top.kind == ScriptFrameKind::Script;
  stack.frames.pop_back();
  if (script) {
    --stack.depth;
    updateScriptOf(stack);
  }
}

void ScriptVm::returnFromScript(ScriptFrameStack& stack) {
  while (!stack.frames.empty()) {
    const bool script = stack.frames.back().kind == ScriptFrameKind::Script;
    stack.frames.pop_back();
    if (script) {
      --stack.depth;
      break;
    }
  }
  updateScriptOf(stack);
}

// Leaves the innermost loop or switch of the current script, with every
// frame above it; without one the break is stray and skipped.
void ScriptVm::breakOut(ScriptFrameStack& stack) {
  std::vector<ScriptFrame>& frames = stack.frames;
  for (std::size_t i = frames.size(); i-- > 0;) {
    const ScriptFrameKind kind = frames[i].kind;
    if (kind == ScriptFrameKind::Script) break;
    if (kind == ScriptFrameKind::While || kind == ScriptFrameKind::Switch) {
      frames.resize(i);
      return;
    }
  }
  ++counters_.strayBreaks;
  ++frames.back().next;
}

void ScriptVm::enterSwitch(ScriptFrameStack& stack, const SctStatement& statement) {
  const std::int32_t selector = evaluate(statement.expression);
  ++stack.frames.back().next;
  std::int64_t target = statement.defaultTarget;
  for (const SctSwitchCase& entry : file_->casesIn(statement.cases)) {
    if (entry.value == selector) {
      target = entry.target;
      break;
    }
  }
  if (target < 0) return;
  pushList(stack, *file_, statement.body, ScriptFrameKind::Switch, static_cast<std::uint32_t>(target));
}

void ScriptVm::updateScriptOf(const ScriptFrameStack& stack) {
  activeScript_ = -1;
  for (std::size_t i = stack.frames.size(); i-- > 0;) {
    if (stack.frames[i].kind == ScriptFrameKind::Script) {
      activeScript_ = stack.frames[i].script;
      return;
    }
  }
}

// A term's operand, turned into 1 or 0 by its not flag. Plain data words,
// the commonest operands, are read here without a further call.
inline std::int32_t ScriptVm::operandValue(const SctOperand& operand) {
  std::int32_t value;
  if (operand.kind == SctOperandKind::DataWord && operand.first < data_.size()) {
    value = wrap(data_[operand.first]);
  } else {
    value = read(operand);
  }
  if (operand.notFlag) value = value == 0 ? 1 : 0;
  return value;
}

inline std::int32_t ScriptVm::combine(std::int32_t op, std::int32_t left, std::int32_t right) {
  switch (op) {
    case 1:
      return wrap(bits(left) + bits(right));
    case 2:
      return wrap(bits(left) - bits(right));
    case 3:
      return wrap(bits(left) * bits(right));
    case 4:
    case 5:
      if (right == 0) {
        ++counters_.divisionsByZero;
        return 0;
      }
      if (left == kMinWord && right == -1) return op == 4 ? kMinWord : 0;  // the quotient does not fit
      return op == 4 ? left / right : left % right;
    case 6:
      return left | right;
    case 7:
      return left & right;
    case kComparisonBase + 0:
      return left <= right;
    case kComparisonBase + 1:
      return left >= right;
    case kComparisonBase + 2:
      return left == right;
    case kComparisonBase + 3:
      return left != right;
    case kComparisonBase + 4:
      return left < right;
    case kComparisonBase + 5:
      return left > right;
    default:
      return right;  // the reader accepts no other operator
  }
}

// Most conditions and right-hand sides are plain chains, a single value
// the shortest: a value in the accumulator, then each operator with the
// value after it. An operator at the end only waits. Worked out here, the
// rest by evaluateTerms.
inline std::int32_t ScriptVm::evaluate(const SctExpression& expression) {
  const FlatTerm* term = flatTerms_.data() + expression.terms.first;
  const std::uint32_t count = expression.terms.count;
  if (count == 0 || term->chain < count) return evaluateTerms(expression);
  const std::uint32_t* const data = data_.data();
  const auto valueOf = [data](const FlatTerm& t) { return t.kind == FlatTermKind::Word ? wrap(data[t.value]) : t.value; };
  std::int32_t accumulator = valueOf(term[0]);
  for (std::uint32_t k = 1; k + 1 < count; k += 2) accumulator = combine(term[k].value, accumulator, valueOf(term[k + 1]));
  return accumulator;
}

// Strictly left to right, no precedence: a value replaces the accumulator
// unless an operator waits and a value is already there; an operator
// before the first value applies to the second.
std::int32_t ScriptVm::evaluateTerms(const SctExpression& expression) {
  const FlatTerm* term = flatTerms_.data() + expression.terms.first;
  const FlatTerm* const end = term + expression.terms.count;
  const std::uint32_t* const data = data_.data();
  std::int32_t accumulator = 0;
  bool haveValue = false;
  std::int32_t pending = kNoOperator;
  for (; term != end; ++term) {
    std::int32_t value;
    switch (term->kind) {
      case FlatTermKind::Word:
        value = wrap(data[term->value]);
        break;
      case FlatTermKind::Constant:
        value = term->value;
        break;
      case FlatTermKind::Operator:
        pending = term->value;
        continue;
      case FlatTermKind::Operand:
        value = operandValue(file_->operands[term->index]);
        break;
      case FlatTermKind::Logical:
      default: {
        const SctTerm& logical = file_->terms[term->index];
        if (logical.value == 0) {
          accumulator = accumulator == 0 ? 0 : evaluate(logical.nested) != 0;
        } else {
          accumulator = accumulator != 0 ? 1 : evaluate(logical.nested) != 0;
        }
        pending = kNoOperator;
        haveValue = true;
        continue;
      }
    }
    if (haveValue && pending != kNoOperator) {
      accumulator = combine(pending, accumulator, value);
      pending = kNoOperator;
    } else {
      accumulator = value;
      haveValue = true;
    }
  }
  return accumulator;
}

std::int32_t ScriptVm::read(const SctOperand& operand) {
  switch (operand.kind) {
    case SctOperandKind::Variable: {
      std::int32_t value = 0;
      if (!variables_.get(operand.first, operand.second, operand.third, roomPath_, levelName_, value)) {
        ++counters_.variableMisses;
      }
      return value;
    }
    case SctOperandKind::Call:
      return call(operand);
    case SctOperandKind::IndexedDataWord:
    case SctOperandKind::DataWord: {
      const std::int64_t word = dataTarget(operand);
      return word < 0 ? 0 : wrap(data_[static_cast<std::size_t>(word)]);
    }
    case SctOperandKind::DataAddress:
      return wrap(kScriptDataBase + 4u * operand.first);
    case SctOperandKind::FunctionReference:
      return wrap(kScriptFunctionBase + operand.first);
  }
  return 0;
}

inline std::int64_t ScriptVm::dataTarget(const SctOperand& operand) {
  std::int64_t word = operand.first;
  if (operand.kind == SctOperandKind::IndexedDataWord) {
    word += evaluate(file_->expressions[operand.arguments.first]);
  }
  if (word < 0 || word >= static_cast<std::int64_t>(data_.size())) {
    ++counters_.dataOutside;
    return -1;
  }
  return word;
}

std::int32_t ScriptVm::call(const SctOperand& operand) {
  std::array<std::int32_t, kSctMaxArguments> arguments;
  const std::uint32_t count = std::min(operand.arguments.count, kSctMaxArguments);
  const SctExpression* expressions = file_->expressions.data() + operand.arguments.first;
  for (std::uint32_t i = 0; i < count; ++i) arguments[i] = evaluate(expressions[i]);

  const std::uint32_t function = operand.first;
  ++counters_.callsMade;
  ++callCounts_[function];
  ++callCountsByArgc_[function][count];
  std::int32_t result;
  {
    const CurrentVm current(api_, this);
    result = dispatchScriptCall(api_, function, arguments.data(), count);
  }
  if (observer_) observer_(CallTrace{function, arguments.data(), count, result, currentScript_});
  return result;
}

namespace {

// The value an assignment's operator makes of the old value and the
// right-hand side; false for an operator the reader never accepts.
bool assignedValue(std::uint8_t op, std::int32_t old, std::int32_t right, std::int32_t& value) {
  switch (op) {
    case 0:
      value = wrap(bits(old) + 1u);
      return true;
    case 1:
      value = wrap(bits(old) - 1u);
      return true;
    case 2:
      value = right;
      return true;
    case 3:
      value = wrap(bits(old) + bits(right));
      return true;
    case 4:
      value = wrap(bits(old) - bits(right));
      return true;
    case 5:
      value = old | right;
      return true;
    case 6:
      value = old & right;
      return true;
    default:
      return false;
  }
}

}  // namespace

// As assign, for a plain data word target: the old value read first, then
// the right-hand side evaluated, then the word written.
void ScriptVm::assignWord(std::uint32_t word, const SctStatement& statement) {
  const std::int32_t old = wrap(data_[word]);
  const std::int32_t right = statement.assignment >= 2 ? evaluate(statement.expression) : 0;
  std::int32_t value = 0;
  if (assignedValue(statement.assignment, old, right, value)) data_[word] = bits(value);
}

// The target is found (and its index evaluated) first, then its old value
// read, then the right-hand side evaluated, also for a target outside the
// data. Only a valid target is written.
void ScriptVm::assign(const SctStatement& statement) {
  const SctOperand& target = file_->operands[statement.operand];
  const bool variable = target.kind == SctOperandKind::Variable;
  std::int64_t word = -1;
  std::int32_t old = 0;
  if (variable) {
    if (!variables_.get(target.first, target.second, target.third, roomPath_, levelName_, old)) {
      ++counters_.variableMisses;
    }
  } else {
    word = dataTarget(target);
    if (word >= 0) old = wrap(data_[static_cast<std::size_t>(word)]);
  }
  const std::int32_t right = statement.assignment >= 2 ? evaluate(statement.expression) : 0;
  std::int32_t value = 0;
  if (!assignedValue(statement.assignment, old, right, value)) return;
  if (variable) {
    if (!variables_.set(target.first, target.second, target.third, roomPath_, levelName_, value)) {
      ++counters_.variableMisses;
    }
  } else if (word >= 0 && word < static_cast<std::int64_t>(data_.size())) {
    data_[static_cast<std::size_t>(word)] = bits(value);
  }
}

}  // namespace halvex
