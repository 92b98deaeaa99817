// Any bytes as a grammar file: loading and a few sentences always end, within the expansion
// guard's limits, with a sentence or the list's index error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.hpp"
#include "base/random.hpp"
#include "check.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jacassine::generator::Grammar grammar;
  grammar.Load(std::string(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(grammar.size() <= size + 1, "more lines than bytes");

  jacassine::base::Prng random(size);
  for (int i = 0; i < 3; ++i) {
    try {
      std::string sentence = jacassine::generator::MakeSentence(grammar, random);
      FUZZ_CHECK(sentence.size() <= jacassine::generator::kMaxSentenceBytes +
                                        jacassine::generator::kErrorText.size(),
                 "sentence past the guard's size limit");
    } catch (const jacassine::base::ListIndexError& e) {
      FUZZ_CHECK(e.index() == grammar.size(), "index error for a line inside the list");
    }
  }
  return 0;
}
