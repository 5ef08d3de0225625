// Texts that fit a width: broken at the blanks between words, a word too long for the width cut
// with "…". The width of a piece of text is asked of a measure (a canvas's TextWidth in its current
// font), so the same rule serves every canvas.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The width in pixels of a piece of text (UTF-8).
using TTextMeasure = std::function<int(const std::string& text)>;

// text (UTF-8, one paragraph) in lines no wider than width: as many words on a line as fit, one
// blank between them (runs of blanks count as one). A word wider than width stands on a line of
// its own, cut after its last whole character that leaves room for "…", and "…" added; a word of
// which not even "…" fits is left out. An empty or blank text gives no line.
std::vector<std::string> WrapText(const std::string& text, int width, const TTextMeasure& measure);

// text with line added as a line of its own (after text's own last line feed, if it ends in one);
// either alone when the other is empty.
std::string WithLine(const std::string& text, const std::string& line);

// The lines as one text, separated by line feeds.
std::string JoinLines(const std::vector<std::string>& lines);
