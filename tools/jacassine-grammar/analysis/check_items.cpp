// Item-level checks on each alternative: references that name no rule, text that is copied out
// or drawn otherwise than the author meant, and slash pairs the finishing pass cannot resolve.
#include "analysis/diagnostics.hpp"

#include <algorithm>

#include "analysis/mnemonic.hpp"
#include "generator/expand.hpp"

namespace jacassine::tool::analysis {
namespace {

// The alternative as the sentence sees it: literal texts, and references standing for a word.
struct Piece {
  std::string_view text;  // a literal's text, or the reference's name
  bool reference;
};

// Whether the slash at `slash` in pieces[piece] is followed, within the alternative, by a space
// and then a word, and by how many spaces. A slash followed by another before any space is not the
// pair's last slash, which is the one the pass decides on: it is reported through that one.
enum class PairEnd { kResolved, kNotLast, kReference, kEnd };

PairEnd FollowPair(const std::vector<Piece>& pieces, std::size_t piece, std::size_t slash,
                   std::string_view& reference, std::size_t& spaces) {
  spaces = 0;
  std::size_t from = slash + 1;
  for (std::size_t p = piece; p < pieces.size(); ++p, from = 0) {
    if (pieces[p].reference) {
      if (spaces > 0) return PairEnd::kResolved;
      reference = pieces[p].text;
      return PairEnd::kReference;
    }
    for (std::size_t i = from; i < pieces[p].text.size(); ++i) {
      char c = pieces[p].text[i];
      if (c == ' ') {
        ++spaces;
      } else if (spaces > 0) {
        return PairEnd::kResolved;
      } else if (c == '/') {
        return PairEnd::kNotLast;
      }
    }
  }
  return PairEnd::kEnd;
}

std::string_view PairToken(std::string_view text, std::size_t slash) {
  std::size_t start = text.rfind(' ', slash);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t end = text.find(' ', slash);
  return text.substr(start, end == std::string_view::npos ? end : end - start);
}

void CheckPairs(const std::vector<Piece>& pieces, std::size_t at, const Sink& out) {
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (pieces[p].reference) continue;
    std::string_view text = pieces[p].text;
    for (std::size_t slash = text.find('/'); slash != std::string_view::npos;
         slash = text.find('/', slash + 1)) {
      std::string_view reference;
      std::size_t spaces = 0;
      PairEnd end = FollowPair(pieces, p, slash, reference, spaces);
      if (end == PairEnd::kNotLast || (end == PairEnd::kResolved && spaces < 2)) continue;
      // Only for a pair reported, once for each: a token of many slashes stays linear.
      std::string pair = Quoted(PairToken(text, slash));
      if (end == PairEnd::kResolved) {
        out({at, Severity::kWarning,
             "slash pair " + pair + " is followed by " + std::to_string(spaces) +
                 " spaces: the word after them still decides it, but the spaces all stay, and a "
                 "form that ends in an apostrophe is not joined to the word"});
      } else if (end == PairEnd::kReference) {
        out({at, Severity::kWarning,
             "slash pair " + pair + " is followed by " + Quoted(reference) +
                 " with no space between: a pair is resolved by the word after the "
                 "space that follows it"});
      } else if (end == PairEnd::kEnd) {
        out({at, Severity::kWarning,
             "slash pair " + pair +
                 " is not followed by a space and a word within its alternative, so "
                 "whatever comes next in the sentence decides it, or it stays as it is"});
      }
    }
  }
}

// An ordinary space where French typography puts a space that must not break: before ? ! : ; and
// », after «. The label wraps at ordinary spaces, so the mark could begin or end a line alone.
// Literals next to each other in the alternative are read as one text. A "?" that stands for a
// character the code page lacks is no mark: that character is reported already.
void CheckSpacing(const std::vector<Piece>& pieces, const SourceFacts& facts, std::string_view text,
                  std::size_t at, const Sink& out) {
  constexpr char kOpen = '\xAB';                   // «
  constexpr std::string_view kMarks = "?!:;\xBB";  // » last
  std::string before;                              // the marks found after a space, each once
  bool after_open = false;
  char previous = '\0';
  for (const Piece& piece : pieces) {
    if (piece.reference) {
      previous = '\0';
      continue;
    }
    for (const char& c : piece.text) {
      const bool replaced =
          c == '?' && std::binary_search(facts.replaced.begin(), facts.replaced.end(),
                                         static_cast<std::size_t>(&c - text.data()));
      if (previous == ' ' && !replaced && kMarks.find(c) != std::string_view::npos &&
          before.find(c) == std::string::npos) {
        before += c;
      }
      after_open = after_open || (previous == kOpen && c == ' ');
      previous = c;
    }
  }
  const std::string advice =
      std::string(
          ": the label wraps at ordinary spaces, so the mark can end up alone on a line; "
          "write the no-break space U+00A0 there (") +
      (facts.utf8 ? "bytes C2 A0 in this UTF-8 file" : "byte A0 in this Windows-1252 file") + ")";
  if (!before.empty()) {
    std::string marks;
    for (char c : before) marks += (marks.empty() ? "" : ", ") + Quoted(std::string_view(&c, 1));
    out({at, Severity::kWarning, "ordinary space before " + marks + advice});
  }
  if (after_open) {
    out({at, Severity::kWarning,
         "ordinary space after " + Quoted(std::string_view(&kOpen, 1)) + advice});
  }
}

// A lone "&" is not drawn: it underlines the character after it. Literals next to each other in
// the alternative are read as one text, so "a&"+"&b" draws one "&".
void CheckAmpersands(const std::vector<Piece>& pieces, std::size_t at, const Sink& out) {
  std::size_t p = 0;
  while (p < pieces.size()) {
    if (pieces[p].reference) {
      ++p;
      continue;
    }
    const std::size_t first = p;
    std::string run;
    std::vector<std::size_t> ends;  // where each literal of the run ends in `run`
    for (; p < pieces.size() && !pieces[p].reference; ++p) {
      run += pieces[p].text;
      ends.push_back(run.size());
    }
    std::size_t reported = pieces.size();
    for (std::size_t offset : LoneAmpersands(run)) {
      std::size_t literal =
          first + static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), offset) -
                                           ends.begin());
      if (literal == reported) continue;  // once per literal
      reported = literal;
      out({at, Severity::kWarning,
           "lone '&' in " + Quoted(pieces[literal].text) +
               ": the saver does not draw it and underlines the character after it; "
               "write '&&' to show one '&'"});
    }
  }
}

void CheckAlternative(std::string_view text, const Alternative& alternative,
                      const SourceFacts& facts, std::string_view all, std::size_t at,
                      const Sink& out) {
  if (text.empty()) {
    out({at, Severity::kWarning, "empty alternative: it adds nothing"});
    return;
  }
  std::size_t quotes = 0;
  bool plus_quoted = false;
  for (char c : text) {
    if (c == '"') ++quotes;
    if (c == '+' && quotes % 2 == 1) plus_quoted = true;
  }
  if (quotes % 2 == 1) {
    out({at, Severity::kWarning,
         "odd number of double quotes: a literal runs from its first quote to its "
         "second, or to the end of its item"});
  }
  if (plus_quoted) {
    out({at, Severity::kWarning,
         "'+' inside quotes still splits the alternative: a literal cannot hold '+'"});
  }

  bool empty_seen = false;
  std::vector<Piece> pieces;
  for (const Item& item : alternative.items) {
    std::string_view name = item.text;
    if (item.written.empty()) {
      if (!empty_seen) {
        out({at, Severity::kWarning,
             "empty item (two '+' in a row, or one at the end): it adds nothing"});
      }
      empty_seen = true;
    } else if (item.reference) {
      pieces.push_back({name, true});
      if (item.target != kNoRule) continue;
      out({at, Severity::kError,
           "no rule named " + Quoted(name) + ": this reference shows \"" +
               std::string(generator::kErrorText) + "\""});
      std::size_t close = name.find(']');
      if (close != std::string_view::npos && close + 1 < name.size()) {
        out({at, Severity::kWarning,
             "text after ']' in " + Quoted(name) +
                 ": the whole item is the name, so it names no rule"});
      }
    } else {
      if (item.written.find('"') == std::string_view::npos) {
        std::size_t first = item.written.find_first_not_of(' ');
        if (first != 0 && first != std::string_view::npos && item.written[first] == '[') {
          out({at, Severity::kWarning,
               "item " + Quoted(item.written) +
                   " begins with a space, so it is no reference: it is copied out as "
                   "text, brackets and all"});
        }
      }
      pieces.push_back({item.text, false});
    }
  }
  CheckPairs(pieces, at, out);
  CheckSpacing(pieces, facts, all, at, out);
  CheckAmpersands(pieces, at, out);
}

class ItemCheck : public LineCheck {
 public:
  ItemCheck(const Model& model, const SourceFacts& facts) : model_(model), facts_(facts) {}

  bool Through(std::size_t line, const Sink& out) override {
    const generator::Grammar& g = model_.grammar();
    const auto& rules = model_.rules();
    for (; r_ < rules.size(); ++r_, alternative_ = 0) {
      const Rule& rule = rules[r_];
      if (rule.borrowed) continue;  // already an error; its text is a line of another kind
      for (; alternative_ < rule.alternatives.size(); ++alternative_) {
        const Alternative& alternative = rule.alternatives[alternative_];
        const std::size_t at = g.FileLine(alternative.line);
        if (at > line) return true;
        CheckAlternative(generator::AlternativeText(g[alternative.line]), alternative, facts_,
                         g.text(), at, out);
      }
    }
    return false;
  }

 private:
  const Model& model_;
  const SourceFacts& facts_;
  std::size_t r_ = 0;
  std::size_t alternative_ = 0;
};

}  // namespace

std::unique_ptr<LineCheck> MakeItemCheck(const Model& model, const SourceFacts& facts) {
  return std::make_unique<ItemCheck>(model, facts);
}

}  // namespace jacassine::tool::analysis
