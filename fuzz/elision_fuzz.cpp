// Any bytes through the elision pass: never outside the text, and the same result as the plain
// model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.hpp"
#include "generator/finish.hpp"
#include "support/elision_model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string real = input;
  jacassine::generator::ApplyElision(real);
  FUZZ_CHECK(real.size() <= input.size(), "the pass made the text longer");

  std::string model = input;
  jacassine::fuzz::ModelElision(model);
  FUZZ_CHECK(real == model, "pass differs from the model");
  return 0;
}
