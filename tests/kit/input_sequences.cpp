/*
 * Holds the kit's fixed input sequences and its odd-line file as static tables and turns them into
 * text. fileText gives the form for sequence files, inlineText the form for the command line, and
 * writeInputSequences writes both kinds of file into a folder. joined does all the joining; its
 * endLast flag separates the LF-ended sequence files from the ';'-separated inline form and from
 * the CR LF odd file without a final line end.
 */
#include "tests/kit/input_sequences.h"

#include <stdexcept>

#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// With endLast set, every piece is followed by end; without it, end goes only between pieces. With
// "\n" and true, {"a","b"} gives "a\nb\n"; with ";" and false it gives "a;b". No pieces give "".
std::string joined(const std::vector<std::string>& pieces, const std::string& end, bool endLast) {
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    text += pieces[i];
    if (endLast || i + 1 < pieces.size()) text += end;
  }
  return text;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// The note line ends in LF even when there are no commands.
std::string KitInputSequence::fileText() const { return "# " + note + "\n" + joined(commands, "\n", true); }

std::string KitInputSequence::inlineText() const { return joined(commands, ";", false); }

const std::vector<KitInputSequence>& kitInputSequences() {
  // Built once, on the first call. The order here is the order the header promises.
  static const std::vector<KitInputSequence> sequences = {
      {"exit", "durch Ausgang 1 von tessival/dockside nach tessival/markt", {"wait,0.5", "exit,1", "wait,4", "quit"}},
      {"exitname",
       "durch den Ausgang von tessival/dockside, dessen Ziel mit tessival/m beginnt",
       {"wait,0.5", "exit,tessival/m", "wait,4", "quit"}},
      {"clickzone", "Klick auf Klickfläche 7", {"wait,0.5", "clickzone,7", "wait,1", "quit"}},
      {"goto", "nach tessival/markt, Raumzustand 2", {"goto,tessival/markt,2", "wait,1", "quit"}},
      {"var", "Datenwort 2 des Raumskripts = 7", {"wait,0.5", "var,2,7", "wait,0.5", "quit"}},
      {"snapshot", "Schnappschuss kit.sav", {"wait,1", "snapshot,kit.sav", "wait,0.5", "quit"}},
      {"quit", "Ende nach zwei Sekunden", {"wait,2", "quit"}},
      {"keys",
       "mit gehaltenen Tasten durch Ausgang 1 von tessival/dockside nach tessival/markt",
       {"wait,1.5", "hold,s", "wait,1", "release,s", "hold,d", "wait,0.5", "release,d", "hold,a", "wait,0.5",
        "release,a", "hold,w", "wait,1", "release,w", "wait,4", "quit"}},
  };
  return sequences;
}

const KitInputSequence& kitInputSequence(const std::string& name) {
  for (const KitInputSequence& sequence : kitInputSequences()) {
    // Linear search by name; the first match wins, and no match throws std::invalid_argument.
    if (sequence.name == name) return sequence;
  }
  throw std::invalid_argument("keine Eingabefolge des Kits: " + name);
}

const std::vector<KitInputLine>& kitInputOddLines() {
  // The flag tells which lines a reader should take as commands. The click line with a '#' after
  // the command is marked as one whole command.
  static const std::vector<KitInputLine> lines = {
      {"# Zeilen, die der Leser verwirft, und solche, die er ganz nimmt", false},
      {"", false},
      {"  ", false},
      {" \t \t", false},
      {"\t  # eingerückte Notiz", false},
      {"click,1,1 # der Rest der Zeile gehört zum Befehl", true},
      {"  wait,0.5", true},
      {"#key,x", false},
      {"", false},
      {"key,a", true},
  };
  return lines;
}

std::string kitInputOddFileText() {
  std::vector<std::string> texts;
  for (const KitInputLine& line : kitInputOddLines()) texts.push_back(line.text);
  return joined(texts, "\r\n", false);
}

std::string writeInputSequences(const std::string& folder) {
  for (const KitInputSequence& sequence : kitInputSequences()) {
    // Each sequence goes to its name plus ".txt" in the folder.
    writeFileAt(folder + "/" + sequence.name + ".txt", bytesOf(sequence.fileText()));
  }
  // The odd file goes in last, under kInputOddFile, with the CR LF text from kitInputOddFileText.
  writeFileAt(folder + "/" + kInputOddFile, bytesOf(kitInputOddFileText()));
  return folder;
}

}  // namespace kit
