// HTML character references to 8-bit text.
#pragma once

#include <string>

// The codes of Ä ä Ö ö Å å Ü ü É é Æ æ ø Ç ç Ñ ñ ° ² ³ in the Windows ANSI (Latin-1) set.
extern const std::string MerkistoAnsi;

// Replaces every character of s found in fromSet by the character at the same place of toSet.
void MuunnaMerkisto(const std::string& fromSet, const std::string& toSet, std::string& s);

// Decodes the character references of one line into the target set: the letter references
// &Auml; &auml; &Ouml; &ouml; &Aring; &aring; &Uuml; &uuml;, numeric references (low 8 bits),
// and, when named is on, &lt; &gt; &amp; &nbsp; &rsquo; in any letter case. Any other reference
// is copied unchanged.
std::string MuunnaHtml(const std::string& targetSet, const std::string& line, bool named);
