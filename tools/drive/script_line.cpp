/*
 * Splits a line in one pass over its characters, with one flag for being inside quotes and another
 * for having begun a word.
 */
#include "tools/drive/script_line.h"

#include <stdexcept>

namespace drive {

std::vector<std::string> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Marking the word as begun keeps `""` as an empty argument; quotes also join their
            // neighbours, so `a"b c"d` is one word.
            quoted = inWord = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is emptied before reuse.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw std::invalid_argument("unclosed quote");
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace drive
