#pragma once
// The error of a field's text that does not convert to the number the field
// is read as; shown to the user as its message, word for word.

#include <stdexcept>

class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
