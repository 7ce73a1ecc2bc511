/*
 * Assembles the SCT script text language into an SctModule. A recursive-descent parser walks the
 * token list from sctTokens and emits 32-bit code words straight into module_.code. Block lengths,
 * expression term counts, call argument counts and switch tables are written first as placeholder
 * words and patched when their construct closes. Names used before their definition become fixups
 * that finish() resolves after it builds the script table. finish() then packs the data words into
 * little-endian bytes and adds the code, data and extra references. Text errors throw with the
 * line of the offending token.
 */
#include "tests/kit/sct_assembler.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/kit/sct_tokens.h"

namespace kit {

namespace {

// Every block starts with kBlock and every expression with kExpression, each followed by a size
// word patched later.
constexpr std::uint32_t kBlock = 0xFFFFFFFCu;       // -4
constexpr std::uint32_t kExpression = 0xFFFFFFFDu;  // -3
// Bit 29, ORed into an operand's type word by "not".
constexpr std::uint32_t kNotFlag = 0x20000000u;
// The default-jump word of a switch that has no default.
constexpr std::uint32_t kNoJump = 0xFFFFFFFFu;
// A switch always reserves 64 value words and 64 target words, whatever its number of cases.
constexpr std::size_t kSwitchSlots = 64;
// A reference keeps its index in the low 24 bits beside its kind bits.
constexpr std::uint32_t kMaxReferenceIndex = 0xFFFFFFu;
constexpr int kMaxNesting = 1000;  // keeps the assembler's own recursion bounded

// No label, name or value may use these words; value() treats a keyword as a place where a number
// is expected.
constexpr std::array<std::string_view, 30> kKeywords = {
    "script", "data",   "raw",  "scripts", "checksummed", "checksum", "header", "ref",    "if",    "else",
    "while",  "switch", "case", "default", "break",       "return",   "run",    "call",   "not",   "var",
    "fnref",  "word",   "addr", "and",     "or",          "logic",    "zeros",  "string", "chars", "pointer"};

struct Operator {
  std::string_view symbol;
  std::uint32_t value;
};
// The symbol becomes the word after the term kind: 3 for arithmetic, 4 for comparison, 7 for
// assignment; "++" and "--" (0 and 1) take no right-hand side.
constexpr std::array<Operator, 7> kArithmetic = {
    {{"+", 1}, {"-", 2}, {"*", 3}, {"/", 4}, {"%", 5}, {"|", 6}, {"&", 7}}};
constexpr std::array<Operator, 6> kComparison = {{{"<=", 0}, {">=", 1}, {"==", 2}, {"!=", 3}, {"<", 4}, {">", 5}}};
constexpr std::array<Operator, 7> kAssignment = {
    {{"++", 0}, {"--", 1}, {"=", 2}, {"+=", 3}, {"-=", 4}, {"|=", 5}, {"&=", 6}}};

struct HeaderField {
  std::string_view name;
  std::optional<std::uint32_t> SctHeaderOverrides::*field;
};
// Pointers to members let "header codeoffset 12" set SctHeaderOverrides::codeOffset to 12.
constexpr std::array<HeaderField, 8> kHeaderFields = {{
    {"scriptcount", &SctHeaderOverrides::scriptCount},
    {"codeoffset", &SctHeaderOverrides::codeOffset},
    {"tableoffset", &SctHeaderOverrides::scriptTableOffset},
    {"datasize", &SctHeaderOverrides::dataSize},
    {"dataoffset", &SctHeaderOverrides::dataOffset},
    {"refcount", &SctHeaderOverrides::referenceCount},
    {"refoffset", &SctHeaderOverrides::referenceOffset},
    {"endoffset", &SctHeaderOverrides::endOffset},
}};

// A negative token keeps its value as an unsigned word, so 0xFFFFFFFB prints as "-5".
std::string numberText(const SctToken& token) {
  return token.negative ? std::to_string(static_cast<std::int32_t>(token.value)) : std::to_string(token.value);
}

// Non-symbol tokens never match, so a name spelled like an operator cannot be mistaken for it.
template <std::size_t N>
const Operator* findOperator(const std::array<Operator, N>& table, const SctToken& token) {
  if (token.kind != SctTokenKind::Symbol) return nullptr;
  for (const Operator& op : table) {
    if (op.symbol == token.text) return &op;
  }
  return nullptr;
}

// A name whose value is known only once the whole text is read.
enum class NameUse { DataIndex, RawValue, ScriptNumber };

// Holds a pointer to the vector, not to an element, so the code or data words may keep growing
// until finish() patches position.
struct Fixup {
  std::vector<std::uint32_t>* words;  // the code, or the data words of pointers
  std::size_t position;
  std::string name;
  std::uint32_t addend = 0;
  NameUse use = NameUse::DataIndex;
  int line = 0;
};

// A word, or a name that stands for one.
struct Value {
  std::uint32_t number = 0;
  std::string name;
  int line = 0;
};

// start is the switch's first code word; case targets and the default are absolute code word
// indices until they are turned into jumps.
struct OpenSwitch {
  std::uint32_t start = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cases;  // value, target word
  std::optional<std::uint32_t> defaultTarget;
};

class Assembler {
 public:
  // The whole text is tokenised up front, so any position can be looked ahead to.
  Assembler(std::string_view text, const SctNames& names) : tokens_(sctTokens(text)), names_(names) {}

  SctModule run() {
    while (peek().kind != SctTokenKind::End) topLevelItem();
    return finish();
  }

 private:
  // ---- tokens

  const SctToken& peek(std::size_t ahead = 0) const {
    // Clamps to the last token, so reading past the end keeps returning it; run's loop relies on
    // that token being End.
    const std::size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
  const SctToken& take() {
    const SctToken& token = tokens_[pos_];
    // Never moves past the last token, so repeated takes at the end return it again.
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
  }
  bool isSymbol(std::string_view symbol, std::size_t ahead = 0) const {
    return peek(ahead).kind == SctTokenKind::Symbol && peek(ahead).text == symbol;
  }
  bool isName(std::string_view name, std::size_t ahead = 0) const {
    return peek(ahead).kind == SctTokenKind::Name && peek(ahead).text == name;
  }
  bool takeSymbol(std::string_view symbol) {
    if (!isSymbol(symbol)) return false;
    take();
    return true;
  }
  [[noreturn]] void fail(const std::string& message) const { throwSctTextError(peek().line, message); }
  static std::string describe(const SctToken& token) {
    switch (token.kind) {
      case SctTokenKind::End: return "the end of the text";
      case SctTokenKind::String: return "a string";
      case SctTokenKind::Number: return "the number " + numberText(token);
      default: return "'" + token.text + "'";
    }
  }
  void expect(std::string_view symbol) {
    if (!takeSymbol(symbol)) fail("expected '" + std::string(symbol) + "', found " + describe(peek()));
  }
  std::uint32_t number() {
    if (peek().kind != SctTokenKind::Number) fail("expected a number, found " + describe(peek()));
    return take().value;
  }
  std::string name(const char* what) {
    if (peek().kind != SctTokenKind::Name) fail(std::string("expected ") + what + ", found " + describe(peek()));
    return take().text;
  }
  // Keywords are excluded so that "default:" is taken as a switch target, not a label.
  bool atLabel() const { return peek().kind == SctTokenKind::Name && isSymbol(":", 1) && !isKeyword(peek().text); }
  static bool isKeyword(std::string_view text) {
    for (const std::string_view keyword : kKeywords) {
      if (keyword == text) return true;
    }
    return false;
  }

  // A number, or a name resolved later.
  Value value() {
    Value v;
    v.line = peek().line;
    if (peek().kind == SctTokenKind::Name && !isKeyword(peek().text)) {
      v.name = take().text;
    } else {
      v.number = number();
    }
    return v;
  }
  // "(v, v ...)" with commas or spaces between the values.
  std::vector<Value> valueList() {
    expect("(");
    std::vector<Value> values;
    // Commas are optional: "(a, 1 b)" gives three values, and "()" gives none.
    while (!takeSymbol(")")) {
      values.push_back(value());
      takeSymbol(",");
    }
    return values;
  }

  // ---- names

  void defineName(const std::string& name, int line) {
    // defined_ is shared by code and data labels, so one name can never be both.
    if (isKeyword(name)) throwSctTextError(line, "'" + name + "' is a keyword, not a name");
    if (!defined_.insert(name).second) throwSctTextError(line, "name " + name + " defined twice");
  }
  void defineCodeLabel(const std::string& name, int line) {
    defineName(name, line);
    // A code label's value is the index of the next code word.
    module_.codeLabels[name] = here();
  }

  // ---- code

  std::uint32_t here() const { return static_cast<std::uint32_t>(module_.code.size()); }
  void emit(std::uint32_t word) { module_.code.push_back(word); }
  void emitValue(const Value& v, NameUse use) {
    // The fixup records the index before emit, so it points at the placeholder word about to be
    // written.
    if (!v.name.empty()) fixups_.push_back({&module_.code, module_.code.size(), v.name, 0, use, v.line});
    emit(v.number);
  }

  // Counts nesting on entry and exit, so deeply nested text fails with a message before the
  // parser's own recursion grows too deep.
  struct Depth {
    explicit Depth(Assembler& a) : assembler(a) {
      if (++assembler.depth_ > kMaxNesting) assembler.fail("nested more than 1000 deep");
    }
    ~Depth() { --assembler.depth_; }
    Assembler& assembler;
  };

  void topLevelItem() {
    const int line = peek().line;
    // A top-level label marks the current code position; the second take consumes the ":".
    if (atLabel()) {
      defineCodeLabel(take().text, line);
      take();
      return;
    }
    const std::string word = name("a top-level item");
    if (word == "script") {
      scriptBlock(line);
    } else if (word == "data") {
      dataSection();
    } else if (word == "raw") {
      // Words are copied verbatim; names resolve as RawValue, to a data label index or else a code
      // word index.
      for (const Value& v : valueList()) emitValue(v, NameUse::RawValue);
    } else if (word == "scripts") {
      if (tableOverride_) throwSctTextError(line, "scripts(...) given twice");
      tableOverride_ = valueList();
    } else if (word == "checksummed") {
      module_.checksummed = true;
    } else if (word == "checksum") {
      module_.checksummed = true;
      // A given checksum also marks the module as checksummed.
      module_.checksum = number();
    } else if (word == "header") {
      headerField(line);
    } else if (word == "ref") {
      // Added verbatim after the generated references.
      extraReferences_.push_back(number());
    } else {
      throwSctTextError(line, "unknown top-level item " + word);
    }
  }

  void headerField(int line) {
    const std::string field = name("a header field");
    for (const HeaderField& known : kHeaderFields) {
      if (known.name == field) {
        module_.header.*known.field = number();
        return;
      }
    }
    throwSctTextError(line, "unknown header field " + field);
  }

  // "script [name] { ... }": the keyword is taken.
  void scriptBlock(int line) {
    // The name is optional; an unnamed script still gets a table entry and a script number, but
    // "run" cannot name it.
    std::string scriptName;
    if (peek().kind == SctTokenKind::Name) {
      scriptName = take().text;
      defineCodeLabel(scriptName, line);
    }
    // The entry's start is the index of the block's kBlock word, recorded before nested scripts
    // are added, so outer scripts come first in the table.
    defaultTable_.push_back({here(), scriptName, line});
    block();
  }

  void block() {
    const Depth depth(*this);
    expect("{");
    const std::uint32_t start = here();
    emit(kBlock);
    emit(0);
    while (!takeSymbol("}")) {
      if (peek().kind == SctTokenKind::End) fail("block without its closing '}'");
      blockItem();
    }
    // The length counts both header words, so "{}" gives 2 and "{ return }" gives 4.
    module_.code[start + 1] = here() - start;
  }

  void blockItem() {
    const int line = peek().line;
    // A stray ";" emits nothing.
    if (takeSymbol(";")) return;
    if (atLabel()) {
      defineCodeLabel(take().text, line);
      take();
      return;
    }
    if (isName("case") || isName("default")) {
      switchTarget(line);
      return;
    }
    statement(line);
  }

  void switchTarget(int line) {
    const bool isCase = take().text == "case";
    const std::uint32_t caseValue = isCase ? number() : 0;
    expect(":");
    // A case goes to the innermost open switch, even from a nested block inside its body; its
    // target is the current code position.
    if (switches_.empty()) throwSctTextError(line, std::string(isCase ? "case" : "default") + " outside a switch");
    OpenSwitch& open = switches_.back();
    if (isCase) {
      if (open.cases.size() == kSwitchSlots) throwSctTextError(line, "switch with more than 64 cases");
      open.cases.emplace_back(caseValue, here());
    } else {
      if (open.defaultTarget) throwSctTextError(line, "second default in a switch");
      open.defaultTarget = here();
    }
  }

  void statement(int line) {
    if (isSymbol("{")) {
      block();
      return;
    }
    if (peek().kind != SctTokenKind::Name) fail("expected a statement, found " + describe(peek()));
    const std::string& word = peek().text;
    if (word == "script") {
      take();
      scriptBlock(line);
    } else if (word == "if" || word == "while") {
      take();
      // Control statements are the kind word 1 and a subcode: if 0, else 1, return 2, while 7,
      // break 8, switch 9.
      emit(1);
      emit(word == "if" ? 0 : 7);
      parenthesisedExpression();
      block();
    } else if (word == "else") {
      // else is emitted wherever it stands; nothing here ties it to an if before it.
      take();
      emit(1);
      emit(1);
      block();
    } else if (word == "break" || word == "return") {
      take();
      emit(1);
      emit(word == "break" ? 8 : 2);
    } else if (word == "switch") {
      take();
      switchStatement();
    } else if (word == "run") {
      take();
      emit(0);
      emit(1);
      // A named script becomes a ScriptNumber fixup, resolved after the script table, so run may
      // name a script defined later.
      if (peek().kind == SctTokenKind::Name) {
        emitValue(value(), NameUse::ScriptNumber);
      } else {
        emit(number());
      }
    } else if (word == "raw") {
      take();
      for (const Value& v : valueList()) emitValue(v, NameUse::RawValue);
    } else {
      operandStatement();
    }
  }

  void switchStatement() {
    // Layout: 1, 9, case count, default jump, 64 values, 64 targets (132 words), then the selector
    // expression and the body block.
    const std::uint32_t start = here();
    emit(1);
    emit(9);
    emit(0);        // case count
    emit(kNoJump);  // default jump
    for (std::size_t i = 0; i < 2 * kSwitchSlots; ++i) emit(0);
    parenthesisedExpression();
    switches_.push_back({start, {}, std::nullopt});
    block();
    // Taken off the stack before patching, because switches nested in the body push and pop their
    // own entries.
    const OpenSwitch open = std::move(switches_.back());
    switches_.pop_back();
    // Jumps are byte offsets from the switch's first word: a target 10 words after start gives 40.
    const auto jump = [&](std::uint32_t target) { return (target - start) * 4; };
    std::vector<std::uint32_t>& code = module_.code;
    code[start + 2] = static_cast<std::uint32_t>(open.cases.size());
    // Without a default the word stays kNoJump.
    if (open.defaultTarget) code[start + 3] = jump(*open.defaultTarget);
    for (std::size_t i = 0; i < open.cases.size(); ++i) {
      code[start + 4 + i] = open.cases[i].first;
      code[start + 4 + kSwitchSlots + i] = jump(open.cases[i].second);
    }
  }

  void operandStatement() {
    operand();
    // An operand alone, such as a call, is a whole statement; an assignment operator is optional.
    const Operator* op = findOperator(kAssignment, peek());
    if (!op) return;
    const int line = take().line;
    emit(7);
    emit(op->value);
    if (op->value >= 2) lineExpression(line);
  }

  // ---- expressions

  void parenthesisedExpression() {
    expect("(");
    expression([this] { return isSymbol(")"); });
    expect(")");
  }

  // The right-hand side of an assignment: up to a line break between terms,
  // a ";" or a "}".
  void lineExpression(int line) {
    expression(
        [this, &line] {
          // Ends at a token on a later line than the last term's end; lastLine is updated after
          // each term, so in "= 1 +" followed by "2" on the next line the expression is just "1
          // +".
          return peek().kind == SctTokenKind::End || peek().line > line || isSymbol(";") || isSymbol("}");
        },
        &line);
  }

  template <typename Ends>
  void expression(Ends ends, int* lastLine = nullptr) {
    const Depth depth(*this);
    const std::uint32_t start = here();
    // Layout: kExpression, the term count, then the terms; a term is two words (kind, value), an
    // operand, or raw words.
    emit(kExpression);
    emit(0);
    std::uint32_t terms = 0;
    while (!ends()) {
      if (peek().kind == SctTokenKind::End) fail("expression without its end");
      term();
      ++terms;
      if (lastLine) *lastLine = tokens_[pos_ - 1].line;
    }
    // Counts terms, not words: "1 + 2" gives 3.
    module_.code[start + 1] = terms;
  }

  void term() {
    const SctToken& token = peek();
    if (token.kind == SctTokenKind::Number) {
      // "1-2" is rejected, "1 - 2" subtracts, and "1 -2" gives two numbers.
      if (token.negative && !token.spaceBefore && pos_ > 0 && followsValue(tokens_[pos_ - 1])) {
        fail("unclear " + numberText(token) + ": a space after '-' subtracts, a space before it starts a constant");
      }
      emit(2);
      emit(take().value);
      return;
    }
    if (const Operator* op = findOperator(kArithmetic, token)) {
      take();
      emit(3);
      emit(op->value);
      return;
    }
    if (const Operator* op = findOperator(kComparison, token)) {
      take();
      emit(4);
      emit(op->value);
      return;
    }
    if (isName("and") || isName("or") || isName("logic")) {
      const std::string word = take().text;
      emit(6);
      // "logic" takes its subcode from a number, as in "logic 2 (...)", and each of the three is
      // followed by a parenthesised sub-expression.
      emit(word == "and" ? 0 : word == "or" ? 1 : number());
      parenthesisedExpression();
      return;
    }
    if (isName("raw")) {
      take();
      for (const Value& v : valueList()) emitValue(v, NameUse::RawValue);
      return;
    }
    operand();
  }

  // A closing ")" or "]" also ends a value, so a glued negative number after one is ambiguous.
  static bool followsValue(const SctToken& previous) {
    return previous.kind == SctTokenKind::Number || previous.kind == SctTokenKind::Name ||
           (previous.kind == SctTokenKind::Symbol && (previous.text == ")" || previous.text == "]"));
  }

  // ---- operands

  void operand() {
    const Depth depth(*this);
    std::uint32_t flag = 0;
    if (isName("not")) {
      take();
      flag = kNotFlag;
    }
    const int line = peek().line;
    if (peek().kind != SctTokenKind::Name) fail("expected an operand, found " + describe(peek()));
    const std::string word = take().text;
    // Every operand opens with the word 0 and then its type word, ORed with the "not" bit.
    emit(0);
    if (word == "var") {
      variable(flag);
    } else if (word == "call") {
      // Layout: 0, 3|flag, the function number, the argument count (patched below), then one
      // expression per argument; "call f()" gives a count of 0.
      emit(3 | flag);
      emit(functionNumber());
      const std::uint32_t count = here();
      emit(0);
      expect("(");
      std::uint32_t arguments = 0;
      if (!takeSymbol(")")) {
        do {
          expression([this] { return isSymbol(",") || isSymbol(")"); });
          ++arguments;
        } while (takeSymbol(","));
        expect(")");
      }
      module_.code[count] = arguments;
    } else if (word == "fnref") {
      // Layout: 0, 8|flag, the function number, then an optional second number that defaults to 0.
      emit(8 | flag);
      expect("(");
      emit(functionNumber());
      emit(takeSymbol(",") ? number() : 0);
      expect(")");
    } else if (word == "word" || word == "addr") {
      // Type 5 for an indexed word, 6 for a plain word, 7 for addr; an index expression in "[...]"
      // follows only type 5.
      const bool indexed = word == "word" && dataOperandIsIndexed();
      emit((word == "addr" ? 7 : indexed ? 5 : 6) | flag);
      expect("(");
      dataIndexWord();
      expect(")");
      if (indexed) {
        expect("[");
        expression([this] { return isSymbol("]"); });
        expect("]");
      }
    } else {
      throwSctTextError(line, "unknown operand " + word);
    }
  }

  // Whether the "word(...)" at the cursor is followed by "[".
  bool dataOperandIsIndexed() const {
    // Data targets contain no parentheses, so the first ")" closes the operand: "word(buf + 2)[i]"
    // counts as indexed.
    std::size_t ahead = 0;
    while (peek(ahead).kind != SctTokenKind::End && !isSymbol(")", ahead)) ++ahead;
    return isSymbol("[", ahead + 1);
  }

  void variable(std::uint32_t flag) {
    expect("(");
    // A named variable is looked up through names_.variable, and its fourth word is always 4; the
    // numeric form gives three words and an optional fourth that defaults to 4.
    if (peek().kind == SctTokenKind::Name) {
      const int line = peek().line;
      const std::string variableName = take().text;
      std::optional<SctVariable> found;
      // With no lookup function set, every name is reported as unknown.
      if (names_.variable) found = names_.variable(variableName);
      if (!found) throwSctTextError(line, "unknown game variable " + variableName);
      expect(")");
      emit(found->type | flag);
      emit(found->kind);
      emit(found->index);
      emit(4);
      return;
    }
    emit(number() | flag);
    expect(",");
    emit(number());
    expect(",");
    emit(number());
    emit(takeSymbol(",") ? number() : 4);
    expect(")");
  }

  std::uint32_t functionNumber() {
    if (peek().kind != SctTokenKind::Name) return number();
    const int line = peek().line;
    const std::string functionName = take().text;
    std::optional<std::uint32_t> found;
    if (names_.function) found = names_.function(functionName);
    if (!found) throwSctTextError(line, "unknown function " + functionName);
    return *found;
  }

  // The data word index of a data operand, which gets a code reference.
  void dataIndexWord() {
    // Records the index word's own position, which finish() turns into a code reference.
    codeReferences_.push_back(here());
    const Value target = dataTarget();
    if (!target.name.empty()) {
      fixups_.push_back({&module_.code, module_.code.size(), target.name, target.number, NameUse::DataIndex,
                         target.line});
    }
    // For a named target, 0 is the placeholder; the fixup writes label index plus addend.
    emit(target.name.empty() ? target.number : 0);
  }

  // "name", "name + n", "name - n", "name -n" or "n"; for a name, number is
  // the addend.
  Value dataTarget() {
    Value target;
    target.line = peek().line;
    if (peek().kind != SctTokenKind::Name) {
      target.number = number();
      return target;
    }
    target.name = name("a data label");
    if (isSymbol("+") || isSymbol("-")) {
      const bool minus = take().text == "-";
      // The subtraction wraps: "buf - 2" stores 0xFFFFFFFE, so a label at index 10 resolves to 8
      // modulo 2^32.
      target.number = minus ? 0 - number() : number();
    } else if (peek().kind == SctTokenKind::Number && peek().negative) {
      // "buf -2" arrives as one negative number token whose value is already the wrapped word.
      target.number = take().value;
    }
    return target;
  }

  // ---- data

  void dataSection() {
    expect("{");
    while (!takeSymbol("}")) {
      const int line = peek().line;
      if (atLabel()) {
        const std::string label = take().text;
        take();
        defineName(label, line);
        // A data label's value is an index into the data words, not a byte offset.
        module_.dataLabels[label] = static_cast<std::uint32_t>(dataWords_.size());
        continue;
      }
      const std::string item = name("a data item");
      if (item == "word") {
        // Needs at least one number and goes on while numbers follow, with commas optional.
        do {
          dataWords_.push_back(number());
          takeSymbol(",");
        } while (peek().kind == SctTokenKind::Number);
      } else if (item == "zeros") {
        dataWords_.resize(dataWords_.size() + number(), 0);
      } else if (item == "string" || item == "chars") {
        if (peek().kind != SctTokenKind::String) fail("expected a string, found " + describe(peek()));
        std::string bytes = take().text;
        // "string" adds a NUL byte and "chars" does not: "abcd" as a string takes two words, as
        // chars one.
        if (item == "string") bytes += '\0';
        appendDataBytes(bytes);
      } else if (item == "pointer") {
        const Value target = dataTarget();
        // Records the pointer word's data index for a data reference; a named target is patched
        // later in dataWords_.
        dataReferences_.push_back(static_cast<std::uint32_t>(dataWords_.size()));
        if (!target.name.empty()) {
          fixups_.push_back({&dataWords_, dataWords_.size(), target.name, target.number, NameUse::DataIndex, line});
        }
        dataWords_.push_back(target.name.empty() ? target.number : 0);
      } else {
        throwSctTextError(line, "unknown data item " + item);
      }
    }
  }

  // Bytes from the next word on, zero bytes up to a word boundary.
  void appendDataBytes(const std::string& bytes) {
    // Packs bytes little-endian from the next word on, padding the last word with zeros; empty
    // chars add no word.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      std::uint32_t word = 0;
      for (std::size_t k = 0; k < 4 && i + k < bytes.size(); ++k) {
        word |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + k])) << (8 * k);
      }
      dataWords_.push_back(word);
    }
  }

  // ---- the end: names, script table, references

  SctModule finish() {
    // The script table must exist before fixups, since ScriptNumber fixups look in scriptNumbers;
    // fixups must run before packing, since pointer fixups patch dataWords_.
    buildScriptTable();
    for (const Fixup& fixup : fixups_) (*fixup.words)[fixup.position] = resolve(fixup);
    for (const std::uint32_t word : dataWords_) {
      for (int k = 0; k < 4; ++k) module_.data.push_back(static_cast<std::uint8_t>(word >> (8 * k)));
    }
    // References come in this order: code positions as they appear, then data words, then "ref"
    // words verbatim.
    for (const std::uint32_t position : codeReferences_) {
      module_.references.push_back(kSctCodeReference | referenceIndex(position, "code word"));
    }
    for (const std::uint32_t index : dataReferences_) {
      module_.references.push_back(kSctDataReference | referenceIndex(index, "data word"));
    }
    module_.references.insert(module_.references.end(), extraReferences_.begin(), extraReferences_.end());
    return std::move(module_);
  }

  // Indices above 0xFFFFFF would run into the reference kind bits.
  static std::uint32_t referenceIndex(std::uint32_t index, const char* what) {
    if (index > kMaxReferenceIndex) {
      throw std::invalid_argument(std::string("kit: SCT ") + what + " beyond the 24 bits of a reference");
    }
    return index;
  }

  void buildScriptTable() {
    if (!tableOverride_) {
      // Without "scripts(...)", the table lists every script block in text order, nested ones
      // included.
      for (const Value& entry : defaultTable_) addScript(entry.name, entry.number);
      return;
    }
    // In an override, a number is taken as a start word unchecked; a name must be a script or code
    // label.
    for (const Value& entry : *tableOverride_) {
      if (entry.name.empty()) {
        addScript("", entry.number);
        continue;
      }
      const auto label = module_.codeLabels.find(entry.name);
      if (label == module_.codeLabels.end()) throwSctTextError(entry.line, "no script or label " + entry.name);
      addScript(entry.name, label->second);
    }
  }

  void addScript(const std::string& scriptName, std::uint32_t start) {
    if (!scriptName.empty()) {
      // emplace keeps the first number when a name occurs twice in an override table.
      module_.scriptNumbers.emplace(scriptName, static_cast<std::uint32_t>(module_.scripts.size()));
    }
    module_.scripts.push_back(start);
  }

  std::uint32_t resolve(const Fixup& fixup) const {
    switch (fixup.use) {
      case NameUse::ScriptNumber: {
        const auto found = module_.scriptNumbers.find(fixup.name);
        if (found == module_.scriptNumbers.end()) {
          throwSctTextError(fixup.line, "no script " + fixup.name + " in the script table");
        }
        return found->second;
      }
      case NameUse::DataIndex: {
        const auto found = module_.dataLabels.find(fixup.name);
        if (found == module_.dataLabels.end()) throwSctTextError(fixup.line, "no data label " + fixup.name);
        return found->second + fixup.addend;
      }
      case NameUse::RawValue: break;
    }
    // A RawValue name tries data labels before code labels; defined_ keeps a name from being both.
    if (const auto data = module_.dataLabels.find(fixup.name); data != module_.dataLabels.end()) return data->second;
    if (const auto code = module_.codeLabels.find(fixup.name); code != module_.codeLabels.end()) return code->second;
    throwSctTextError(fixup.line, "no label " + fixup.name);
  }

  std::vector<SctToken> tokens_;
  std::size_t pos_ = 0;
  const SctNames& names_;
  SctModule module_;
  // Every name defined so far, code and data alike, for the duplicate and keyword checks.
  std::set<std::string, std::less<>> defined_;
  std::vector<Value> defaultTable_;  // script start words and names in keyword order
  std::optional<std::vector<Value>> tableOverride_;
  std::vector<Fixup> fixups_;
  // Data is gathered as words so that pointer fixups can patch them, and packed to bytes only in
  // finish().
  std::vector<std::uint32_t> dataWords_;
  std::vector<std::uint32_t> codeReferences_;
  std::vector<std::uint32_t> dataReferences_;
  std::vector<std::uint32_t> extraReferences_;
  std::vector<OpenSwitch> switches_;
  int depth_ = 0;
};

}  // namespace

// A fresh Assembler per call, so no state carries over between texts.
SctModule assembleSct(std::string_view text, const SctNames& names) { return Assembler(text, names).run(); }

// writeSct serialises the assembled module to the file bytes.
std::vector<std::uint8_t> sctBytes(std::string_view text, const SctNames& names) {
  return writeSct(assembleSct(text, names));
}

}  // namespace kit
