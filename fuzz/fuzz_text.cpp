// The lenient readers, the word and field scanners, the command-line splitters, the character
// references and the number formatters, with any bytes, any doubles (NaN, infinities, subnormals)
// and widths and decimals in the range callers use and well beyond it. Besides not crashing, a few
// properties that hold for every input are checked; a broken one aborts with the input kept.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KvFiles.h"
#include "KvStrNum.h"
#include "KvString.h"
#include "KvTxtCnv.h"
#include "KvWin.h"

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "orvanti fuzz: %s\n", what);
  std::abort();
}

double AnyDouble(FuzzedDataProvider& input) {
  uint64_t bits = input.ConsumeIntegral<uint64_t>();
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Field n of a text without quotes, split the plain way: every comma separates.
std::string PlainField(const std::string& text, int n) {
  std::size_t from = 0;
  for (int f = 1; f < n; ++f) {
    const std::size_t comma = text.find(',', from);
    if (comma == std::string::npos) return std::string();
    from = comma + 1;
  }
  const std::size_t comma = text.find(',', from);
  return text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
}

// The words of a text split the plain way: at every run of TABs and spaces.
std::vector<std::string> PlainWords(const std::string& text) {
  std::vector<std::string> words;
  bool inWord = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      inWord = false;
    } else {
      if (!inWord) words.emplace_back();
      words.back() += c;
      inWord = true;
    }
  }
  return words;
}

// Field n of a text without quotes split at runs of spaces, a leading run giving an empty field 1.
std::string PlainSpaceField(const std::string& text, int n) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') {
      fields.back() += text[i];
    } else if (i == 0 || text[i - 1] != ' ') {
      fields.emplace_back();
    }
  }
  return n >= 1 && static_cast<std::size_t>(n) <= fields.size() ? fields[n - 1] : std::string();
}

bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// A plain decimal number at the front of text: after blanks, an optional sign and 1 to 9 digits,
// for a real then optionally "," or "." and 1 to 9 digits, ending at the end of the text or at a
// character that cannot continue it. Gives the number in C syntax; false for anything else.
bool PlainNumber(const std::string& text, bool withFraction, std::string& plain) {
  std::size_t p = text.find_first_not_of(" \t");
  if (p == std::string::npos) return false;
  plain.clear();
  if (text[p] == '+' || text[p] == '-') plain += text[p++];
  const std::size_t digits = p;
  while (p < text.size() && IsDigitChar(text[p])) plain += text[p++];
  if (p == digits || p - digits > 9) return false;
  if (withFraction && p + 1 < text.size() && (text[p] == ',' || text[p] == '.') && IsDigitChar(text[p + 1])) {
    plain += '.';
    const std::size_t fraction = ++p;
    while (p < text.size() && IsDigitChar(text[p])) plain += text[p++];
    if (p - fraction > 9) return false;
  }
  if (p == text.size()) return true;
  const char next = text[p];
  if (!withFraction) {
    // A "0x" or "0X" at the front starts a hexadecimal integer.
    return !(p - digits == 1 && text[digits] == '0' && (next == 'x' || next == 'X'));
  }
  return next != ',' && next != '.';
}

void Numbers(FuzzedDataProvider& input) {
  const double x = AnyDouble(input);
  const int width = input.ConsumeIntegralInRange<int>(-64, 64);
  const int decimals = input.ConsumeIntegralInRange<int>(-16, 16);
  const int v = input.ConsumeIntegral<int>();

  FloatToTextFixed(width, decimals, x);
  FloatToTextWidth(width, x);
  IntToTextAligned(v, width);
  IntToTextPadded(v, width);
  Check(TextToInt(IntToText(v)) == v, "an integer does not read back");

  // The export's price format reads back to within half a cent for every value the tables can
  // hold in the 32-bit range.
  if (std::fabs(x) < 2147483648.0) {
    const double back = TextToFloat(FloatToTextFixed(1, 2, x));
    Check(std::fabs(back - x) <= 0.005 + 1e-6, "a price with two decimals does not read back");
  }
}

void Texts(FuzzedDataProvider& input) {
  const int n = input.ConsumeIntegralInRange<int>(-2, 40);
  const int start = input.ConsumeIntegral<int>();
  const int length = input.ConsumeIntegral<int>();
  const char separator = input.ConsumeIntegral<char>();
  const bool named = input.ConsumeBool();
  const std::string targetSet = input.ConsumeBool() ? MerkistoAnsi : input.ConsumeRandomLengthString(24);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const int integer = TextToInt(text);
  const double real = TextToFloat(text);
  std::string plain;
  if (PlainNumber(text, false, plain)) {
    Check(integer == std::strtol(plain.c_str(), nullptr, 10), "a plain integer reads wrong");
  }
  if (PlainNumber(text, true, plain)) {
    const double expected = std::strtod(plain.c_str(), nullptr);
    Check(std::fabs(real - expected) <= 1e-12 * std::fmax(1.0, std::fabs(expected)),
          "a plain decimal number reads wrong");
  }
  LooksNumeric(text);
  TrimLeftBlanks(text);
  Check(UpperCaseNordic(text).size() == text.size(), "upper-casing changed the length");

  const std::vector<std::string> words = PlainWords(text);
  const std::string word = WordN(text, n);
  Check(word == (n >= 1 && static_cast<std::size_t>(n) <= words.size() ? words[n - 1] : std::string()),
        "a word differs from the plain split");

  QuotedField(text, separator, n);
  QuotedField(text, ' ', n);
  if (text.find('"') == std::string::npos) {
    Check(QuotedField(text, ',', n) == (n < 1 ? std::string() : PlainField(text, n)),
          "a field without quotes differs from the plain split");
    Check(QuotedField(text, ' ', n) == PlainSpaceField(text, n),
          "a space-separated field without quotes differs from the plain split");
  }
  SubText(text, start, length);
  CharString(separator, n);
  Spaces(n);

  std::string rest = text;
  std::string head;
  SplitAt(rest, std::string(1, separator), head);
  rest = text;
  SplitAt(rest, std::string(), head);
  rest = text;
  while (!rest.empty()) {
    const std::size_t before = rest.size();
    SplitFirstWord(rest, head);
    Check(rest.size() < before, "splitting the first word took nothing off");
  }

  std::string program;
  std::string parameters;
  int showMode = 1;
  SplitCommandLine(text, program, parameters, showMode);
  if (text.find_first_of("\"'\\") == std::string::npos) {
    Check(SplitArguments(text) == words, "arguments without quotes differ from the words");
  } else {
    SplitArguments(text);
  }
  SplitArguments(parameters);

  // A reference is two characters or more and decodes to one, or stays as it stood.
  Check(MuunnaHtml(targetSet, text, named).size() <= text.size(), "decoding made the line longer");
  std::string converted = text;
  MuunnaMerkisto(MerkistoAnsi, targetSet, converted);
  for (const std::string& line : SplitTextLines(text)) {
    Check(line.find_first_of("\r\n\x1a") == std::string::npos, "a line holds a line end or the end mark");
  }

  for (char pathSeparator : {'/', '\\'}) {
    DirectoryOf(text, pathSeparator);
    BaseNameOf(text, pathSeparator);
  }
  ExtensionOf(text);
  ChangeExtension(text, "tsv");
  ChangeExtension(text, std::string());
  ChangeExtension(text, ".tsv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider numbers(data, size);
  Numbers(numbers);
  FuzzedDataProvider texts(data, size);
  Texts(texts);
  return 0;
}
