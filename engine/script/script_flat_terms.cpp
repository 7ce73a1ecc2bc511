/*
 * flattenTerms builds one FlatTerm per term in two passes. The first pass sets each entry's kind
 * and payload. The second walks backwards and gives each word or constant the length of the plain
 * chain that starts at it. plainTargets maps each assignment statement to its target word when
 * that target is a data word inside the data.
 */
#include "engine/script/script_flat_terms.h"

#include <algorithm>

namespace halvex {

std::vector<FlatTerm> flattenTerms(const SctFile& file, std::size_t dataWords) {
  std::vector<FlatTerm> flat(file.terms.size());
  for (std::size_t i = 0; i < file.terms.size(); ++i) {
    const SctTerm& term = file.terms[i];
    FlatTerm& entry = flat[i];
    switch (term.kind) {
      case SctTermKind::Operand: {
        const SctOperand& operand = file.operands[term.operand];
        // A data word with its not flag set, or one past the data, stays an Operand, so the
        // interpreter takes the full operand path for it.
        if (operand.kind == SctOperandKind::DataWord && !operand.notFlag && operand.first < dataWords) {
          entry.kind = FlatTermKind::Word;
          entry.value = static_cast<std::int32_t>(operand.first);
        } else {
          entry.kind = FlatTermKind::Operand;
          entry.index = term.operand;
        }
        break;
      }
      case SctTermKind::Constant:
        entry.kind = FlatTermKind::Constant;
        entry.value = term.value;
        break;
      case SctTermKind::Arithmetic:
        entry.kind = FlatTermKind::Operator;
        entry.value = term.value;
        break;
      case SctTermKind::Comparison:
        entry.kind = FlatTermKind::Operator;
        // Comparisons are shifted past the arithmetic operators: comparison value 2 becomes
        // operator 10. The sum is taken unsigned so that it cannot overflow.
        entry.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(kComparisonBase) +
                                                static_cast<std::uint32_t>(term.value));
        break;
      case SctTermKind::Logical:
        entry.kind = FlatTermKind::Logical;
        // A logical entry keeps its own term index so that the interpreter can reach the nested
        // expression in SctFile::terms.
        entry.index = static_cast<std::uint32_t>(i);
        break;
    }
  }
  // From the end backwards: a value followed by an operator that waits
  // (not 0) and another value lengthens that value's chain by two.
  for (std::size_t i = flat.size(); i-- > 0;) {
    FlatTerm& entry = flat[i];
    if (entry.kind != FlatTermKind::Word && entry.kind != FlatTermKind::Constant) continue;
    // Only values get a chain; operators, operands and logicals keep 0 and end any chain before
    // them.
    entry.chain = 1;
    if (i + 2 < flat.size() && flat[i + 1].kind == FlatTermKind::Operator && flat[i + 1].value != kNoOperator &&
        flat[i + 2].chain > 0) {
      // For W + C * W the last W gets 1, C gets 3 and the first W gets 5. Operator value 0 links
      // nothing, and the cap keeps the length within 16 bits.
      entry.chain = static_cast<std::uint16_t>(std::min<std::uint32_t>(flat[i + 2].chain + 2u, kLongestChain));
    }
  }
  return flat;
}

std::vector<std::int32_t> plainTargets(const SctFile& file, std::size_t dataWords) {
  // Statements that are not assignments, and assignments whose target is not a plain data word,
  // keep -1.
  std::vector<std::int32_t> targets(file.statements.size(), -1);
  for (std::size_t i = 0; i < file.statements.size(); ++i) {
    const SctStatement& statement = file.statements[i];
    if (statement.kind != SctStatementKind::Assignment) continue;
    const SctOperand& target = file.operands[statement.operand];
    if (target.kind == SctOperandKind::DataWord && target.first < dataWords) {
      targets[i] = static_cast<std::int32_t>(target.first);
    }
  }
  return targets;
}

}  // namespace halvex
