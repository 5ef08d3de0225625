// Text field utilities and the word readers. Text is 8-bit (Latin-1 / Windows-1252) held in
// std::string as bytes; positions in the comments count from 1. Every function is total: any
// byte string gives a defined result.
#pragma once

#include <list>
#include <string>

// TAB and space, and nothing else, separate words.
bool IsBlank(char c);

// Upper-cases a-z, the Latin-1 letters å ä ö ü é æ ç ñ and their code-page-437 twins through the
// Nordic table; every other byte is kept. The length never changes.
std::string UpperCaseNordic(const std::string& text);

// Takes the first word off text: the word is everything before the first blank (empty when text
// begins with one); text keeps what follows that blank, without leading blanks. Without a blank
// the word is the whole text and text becomes empty. Returns the word and also stores it in word.
std::string SplitFirstWord(std::string& text, std::string& word);

// Splits text at the first occurrence of separator: head gets the part before it, text keeps the
// part after its first character. Not found (an empty separator is never found): head is the whole
// text, text becomes empty.
std::string SplitAt(std::string& text, const std::string& separator, std::string& head);

// The n-th field (from 1) of a separated text with double-quote quoting; empty when there are
// fewer fields or n < 1. A space separator swallows runs of spaces.
std::string QuotedField(const std::string& text, char separator, int n);

// Part of text: start 0 means 1, a negative start counts from the end; length 0 means to the end,
// a negative length ends that many characters before the end. The wanted range is clipped to the
// text: the part of it before the first or after the last character is dropped.
std::string SubText(const std::string& text, int start, int length);

// c repeated n times; empty for n <= 0.
std::string CharString(char c, int n);
std::string Spaces(int n);

// The n-th word (from 1) of text, words being maximal runs of non-blank characters; empty when
// n < 1 or beyond the last word.
std::string WordN(const std::string& text, int n);

// text without its leading blanks; trailing blanks stay.
std::string TrimLeftBlanks(const std::string& text);

// The line list of the settings store: the lines of a file in order, with a cursor that is either
// on a line or on none.
class TLista {
 public:
  using Iterator = std::list<std::string>::iterator;

  TLista() = default;
  // A copy has the same lines and its cursor on the same place of its own lines.
  TLista(const TLista& other);
  TLista& operator=(const TLista& other);

  // Appends after the last line; the new line becomes current.
  void Append(const std::string& text);
  // Inserts before the current line (at the end when there is none); the new line becomes current.
  void InsertBefore(const std::string& text);
  // Moves one line on; from none to the first line. False (cursor kept) at the last line or when
  // the list is empty.
  bool Next();
  // Moves one line back. False (cursor kept) at the first line or when there is none.
  bool Prev();
  void SetNone() { hasCurrent_ = false; }
  bool HasCurrent() const { return hasCurrent_; }
  // The current line's text; only while HasCurrent().
  std::string& Current() { return *current_; }
  bool IsFirst() const;
  void Clear();
  bool Empty() const { return lines_.empty(); }
  const std::list<std::string>& Lines() const { return lines_; }

 private:
  void CopyCursorFrom(const TLista& other);

  std::list<std::string> lines_;
  Iterator current_ = lines_.end();
  bool hasCurrent_ = false;
};
