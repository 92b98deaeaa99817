/*
 * Draws sentences from a grammar and counts what comes back too often. Each round expands the
 * start rule through FirstDraw, which notes the alternative picked first, then finishes the
 * sentence, lowers its case and splits it into words. Three Counters gather the words, the pairs
 * of neighbours and the words repeated within one sentence, while shapes group the start rule's
 * alternatives by text.
 */
#include "analysis/sampling.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/cp1252.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"

namespace jacassine::tool::analysis {
namespace {

bool WordByte(unsigned char c) noexcept {
  // Letters of Windows-1252 (a capital or small form of some letter, or ß, ÿ), and digits.
  return (c >= '0' && c <= '9') || base::cp1252::Fold(c) != c || base::cp1252::ToUpper(c) != c ||
         c == 0xDF;
}

// Passes every draw on, and keeps the first one of each sentence: the shape "[Phrase]" takes.
class FirstDraw final : public base::RandomSource {
 public:
  explicit FirstDraw(base::RandomSource& source) : source_(source) {}
  int Random(int n) override {
    int k = source_.Random(n);
    // -1 means nothing drawn yet. Without a Reset before each sentence, the first sentence's pick
    // would be credited to all the others.
    if (first_ < 0) first_ = k;
    return k;
  }
  void Reset() noexcept { first_ = -1; }
  int first() const noexcept { return first_; }

 private:
  base::RandomSource& source_;
  int first_ = -1;
};

// Counted in bytes, which are characters in Windows-1252, with a closing apostrophe included:
// "qu'" has 3 and is short, "chat" has 4 and is long.
constexpr std::size_t kLongWord = 4;

// Counts, for each text, its occurrences and the sentences that hold it. The texts are copied, as
// the views passed in point into a buffer reused for the next sentence.
class Counter {
 public:
  void Add(std::string_view text, std::uint64_t sentence) {
    auto [it, added] = counts_.try_emplace(std::string(text));
    ++it->second.count;
    // Calls for one sentence must come together, as only the last sentence number is kept. A word
    // seen twice in sentence 1 and once in sentence 2 ends with count 3 and sentences 2.
    if (added || it->second.last_sentence != sentence) ++it->second.sentences;
    it->second.last_sentence = sentence;
  }

  std::vector<Frequent> Top(std::size_t top) const {
    std::vector<Frequent> all;
    all.reserve(counts_.size());
    for (const auto& [text, c] : counts_) all.push_back({text, c.count, c.sentences});
    auto order = [](const Frequent& a, const Frequent& b) {
      // Ties go by text, because the map's order is unspecified and would otherwise decide which
      // entries make the list.
      return a.count != b.count ? a.count > b.count : a.text < b.text;
    };
    const std::size_t kept = std::min(top, all.size());
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(),
                      order);
    all.resize(kept);
    return all;
  }

 private:
  struct Count {
    std::uint64_t count = 0;
    std::uint64_t sentences = 0;
    std::uint64_t last_sentence = 0;
  };
  std::unordered_map<std::string, Count> counts_;
};

}  // namespace

// The words are views into `sentence` and last only as long as its buffer. "l'arc-en-ciel" gives
// "l'" and "arc-en-ciel": a hyphen is kept only when a word byte follows it.
void SplitWords(std::string_view sentence, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < sentence.size()) {
    if (!WordByte(static_cast<unsigned char>(sentence[i]))) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < sentence.size()) {
      const char c = sentence[i];
      if (WordByte(static_cast<unsigned char>(c))) {
        ++i;
      } else if (c == '-' && i + 1 < sentence.size() &&
                 WordByte(static_cast<unsigned char>(sentence[i + 1]))) {
        ++i;
      } else {
        if (c == '\'' || c == '\x92') ++i;  // the apostrophe stays with its elided word
        break;
      }
    }
    words.push_back(sentence.substr(start, i - start));
  }
}

SampleFigures SampleSentences(const Model& model, std::uint64_t count, base::RandomSource& random,
                              std::size_t top) {
  SampleFigures figures;
  const generator::Grammar& grammar = model.grammar();

  // Shapes: the start rule's alternatives, those of the same text together.
  std::vector<std::size_t> shape_of;  // alternative -> shape
  std::unordered_map<std::string_view, std::size_t> by_text;
  if (model.start() != kNoRule) {
    const Rule& start = model.rules()[static_cast<std::size_t>(model.start())];
    for (const Alternative& alternative : start.alternatives) {
      std::string_view text = generator::AlternativeText(grammar[alternative.line]);
      // The map holds the index of each text's shape. If two of four alternatives read the same,
      // both lead to one shape, whose draw_share adds up to 0.25 + 0.25 = 0.5.
      auto [it, added] = by_text.try_emplace(text, figures.shapes.size());
      if (added) figures.shapes.push_back({{}, std::string(text), 0, 0});
      Shape& shape = figures.shapes[it->second];
      shape.lines.push_back(grammar.FileLine(alternative.line));
      shape.draw_share += 1.0L / static_cast<long double>(start.alternatives.size());
      shape_of.push_back(it->second);
    }
  }

  FirstDraw draws(random);
  Counter words;
  Counter pairs;
  Counter repeated;
  std::unordered_set<std::string> distinct;
  std::string sentence;
  std::string lower;
  std::vector<std::string_view> split;
  std::string pair;
  std::vector<std::string_view> long_words;
  for (std::uint64_t n = 1; n <= count; ++n) {
    sentence.clear();
    draws.Reset();
    generator::ExpandRuleInto(grammar, generator::kStartRule, draws, sentence);
    generator::FinishSentence(sentence);
    // The first draw of a sentence is the index of the start rule's alternative. With no draw, or
    // no start rule, the sentence belongs to no shape.
    if (draws.first() >= 0 && static_cast<std::size_t>(draws.first()) < shape_of.size()) {
      ++figures.shapes[shape_of[static_cast<std::size_t>(draws.first())]].sentences;
    }
    distinct.insert(sentence);
    // Lowered in a copy, after the sentence went into `distinct`: sentences that differ only in
    // case stay distinct, while their words count as the same.
    lower = sentence;
    for (char& c : lower) {
      c = static_cast<char>(base::cp1252::Fold(static_cast<unsigned char>(c)));
    }
    SplitWords(lower, split);
    long_words.clear();
    for (std::string_view word : split) {
      if (word.size() >= kLongWord) long_words.push_back(word);
    }
    // Sorting brings equal words side by side, so looking at both neighbours finds the repeats.
    // `split` keeps the sentence's order, which the pairs need.
    std::sort(long_words.begin(), long_words.end());
    for (std::size_t w = 0; w < long_words.size(); ++w) {
      const bool twice = (w > 0 && long_words[w - 1] == long_words[w]) ||
                         (w + 1 < long_words.size() && long_words[w + 1] == long_words[w]);
      if (twice) repeated.Add(long_words[w], n);
    }
    for (std::size_t w = 0; w < split.size(); ++w) {
      // Short words are the articles, pronouns and prepositions every sentence holds: they would
      // fill the lists and hide the words that repeat.
      const bool long_word = split[w].size() >= kLongWord;
      if (long_word) words.Add(split[w], n);
      // A pair needs one long word at least: in "de la maison", "de la" is skipped and "la maison"
      // is counted.
      if (w == 0 || (!long_word && split[w - 1].size() < kLongWord)) continue;
      pair.assign(split[w - 1]);
      pair += ' ';
      pair += split[w];
      pairs.Add(pair, n);
    }
  }
  figures.sentences = count;
  figures.distinct = distinct.size();
  figures.words = words.Top(top);
  figures.pairs = pairs.Top(top);
  figures.repeated = repeated.Top(top);
  // Has to wait until the draws are over, since shape_of refers to shapes by position. Shapes with
  // equal counts keep the order of the grammar.
  std::stable_sort(figures.shapes.begin(), figures.shapes.end(),
                   [](const Shape& a, const Shape& b) { return a.sentences > b.sentences; });
  return figures;
}

}  // namespace jacassine::tool::analysis
