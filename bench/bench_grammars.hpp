// Grammars made up for the benchmarks: the same shape at any size, so figures compare.
#pragma once

#include <cstddef>
#include <string>

namespace jacassine::bench {

// A grammar of `rules` rules in which every sentence expands about the same number of rules
// whatever the size: "[Phrase]" has rules/4 alternatives of three references each, spread over
// all rules, and each rule may go on to a later one. Its literals carry slash pairs and mute-h
// marks, so the finishing pass has work too.
std::string ExpansionGrammar(std::size_t rules);

// About `bytes` bytes of grammar in which half the lines are comments.
std::string CommentedGrammar(std::size_t bytes);

// Writes text to a file of this process in the temporary folder and returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

}  // namespace jacassine::bench
