#include "KvTxtCnv.h"

#include "KvStrNum.h"
#include "KvString.h"

const std::string MerkistoAnsi =
    "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC\xC9\xE9\xC6\xE6\xF8\xC7\xE7\xD1\xF1\xB0\xB2\xB3";

void MuunnaMerkisto(const std::string& fromSet, const std::string& toSet, std::string& s) {
  for (char& c : s) {
    const std::size_t place = fromSet.find(c);
    if (place != std::string::npos && place < toSet.size()) c = toSet[place];
  }
}

namespace {

// A reference may hold at most this many characters after its "&".
constexpr std::size_t kMaxReferenceTail = 5;

// The character a collected reference (from "&", without ";") stands for; false when it is none
// of the known ones.
bool DecodeReference(const std::string& targetSet, const std::string& reference, bool named, char& decoded) {
  static const char* const kLetters[] = {"&Auml",  "&auml",  "&Ouml", "&ouml",
                                         "&Aring", "&aring", "&Uuml", "&uuml"};
  for (std::size_t i = 0; i < sizeof(kLetters) / sizeof(kLetters[0]); ++i) {
    if (reference == kLetters[i]) {
      if (i >= targetSet.size()) return false;
      decoded = targetSet[i];
      return true;
    }
  }
  if (reference.size() >= 2 && reference[1] == '#') {
    // Only the low 8 bits of the number are kept: &#356; is the letter d.
    std::string code(1, static_cast<char>(static_cast<unsigned>(TextToInt(reference.substr(2))) & 0xFFu));
    MuunnaMerkisto(MerkistoAnsi, targetSet, code);
    decoded = code[0];
    return true;
  }
  if (named) {
    struct Named {
      const char* name;
      char character;
    };
    static const Named kNamed[] = {
        {"&LT", '<'}, {"&GT", '>'}, {"&AMP", '&'}, {"&NBSP", ' '}, {"&RSQUO", '\''}};
    const std::string upper = UpperCaseNordic(reference);
    for (const Named& entry : kNamed) {
      if (upper == entry.name) {
        decoded = entry.character;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string MuunnaHtml(const std::string& targetSet, const std::string& line, bool named) {
  std::string result;
  result.reserve(line.size());
  std::string reference;
  bool collecting = false;
  std::size_t referenceStart = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '&') {
      // A new "&" gives up the reference so far: it stands as written.
      if (collecting) result += reference;
      reference.clear();
      collecting = true;
      referenceStart = i;
    } else if (c == ';' && collecting) {
      collecting = false;
      if (!DecodeReference(targetSet, reference, named, c)) result += reference;
    }
    if (collecting) {
      reference += c;
      if (i + 1 == line.size() || i > referenceStart + kMaxReferenceTail) {
        result += reference;
        collecting = false;
      }
    } else {
      result += c;
    }
  }
  return result;
}
