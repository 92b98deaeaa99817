// The figures behind `jacassine-grammar stats --sample N`: what a reader meets over N sentences
// drawn as the saver draws them, so that repetition and an imbalance show without reading them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/model.hpp"
#include "base/random.hpp"

namespace jacassine::tool::analysis {

struct Frequent {
  std::string text;             // lower case, Windows-1252
  std::uint64_t count = 0;      // occurrences
  std::uint64_t sentences = 0;  // sentences that hold it at least once
};

// One shape: an alternative of "[Phrase]"; lines with the same text count as one shape.
struct Shape {
  std::vector<std::size_t> lines;  // 1-based, in the file
  std::string text;                // as written, without its leading space
  std::uint64_t sentences = 0;     // drawn this many times
  long double draw_share = 0;      // the share its lines have of the draws
};

struct SampleFigures {
  std::uint64_t sentences = 0;
  std::uint64_t distinct = 0;  // different finished sentences
  // Most frequent first, at most `top`: words of four letters or more, and two words in a row in
  // a sentence ("word word") one of which has four letters or more.
  std::vector<Frequent> words;
  std::vector<Frequent> pairs;
  // Words of four letters or more that come twice or more in one sentence ("la chèvre municipale
  // ... l'amiral municipal" is chance, not style): occurrences in those sentences, and sentences.
  std::vector<Frequent> repeated;
  std::vector<Shape> shapes;  // most drawn first
};

// Draws `count` sentences from the model's grammar with `random`, exactly as `sample` draws them,
// and counts. Raises what the expansion raises.
SampleFigures SampleSentences(const Model& model, std::uint64_t count, base::RandomSource& random,
                              std::size_t top);

// The words of a finished sentence, in lower case: runs of letters, digits and inner hyphens; an
// apostrophe ends the word it follows ("l'" is a word).
void SplitWords(std::string_view sentence, std::vector<std::string_view>& words);

}  // namespace jacassine::tool::analysis
