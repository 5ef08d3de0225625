#include "OrvantiTextFit.h"

namespace {

const char kEllipsis[] = "…";

// The words of text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// word cut to the longest start of whole UTF-8 characters that fits width with "…" after it;
// empty when not even "…" fits.
std::string CutWord(const std::string& word, int width, const TTextMeasure& measure) {
  std::string best;
  if (measure(kEllipsis) > width) return best;
  best = kEllipsis;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    // Only where a character ends: the next byte starts one, or the word ends.
    if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) continue;
    const std::string candidate = word.substr(0, end) + kEllipsis;
    if (measure(candidate) > width) break;
    best = candidate;
  }
  return best;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width, const TTextMeasure& measure) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : Words(text)) {
    if (!line.empty()) {
      const std::string longer = line + " " + word;
      if (measure(longer) <= width) {
        line = longer;
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    if (measure(word) <= width) {
      line = word;
    } else {
      const std::string cut = CutWord(word, width, measure);
      if (!cut.empty()) lines.push_back(cut);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string WithLine(const std::string& text, const std::string& line) {
  if (line.empty()) return text;
  if (text.empty()) return line;
  return text + (text.back() == '\n' ? "" : "\n") + line;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
  return text;
}
