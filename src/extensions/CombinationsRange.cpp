#include "extensions/CombinationsRange.h"

namespace Quarnel::Extensions {

CombinationsRange::Iterator::Iterator(int selectAmount, int length)
    : _selectAmount(selectAmount), _length(length) {
  // Choosing none yields nothing, as does choosing more than there is.
  if (selectAmount <= 0 || selectAmount > length) return;
  _result.assign(static_cast<size_t>(selectAmount), 0);
  _stack.reserve(static_cast<size_t>(selectAmount) + 1);
  _stack.push_back(0);
  _done = false;
  Advance();
}

CombinationsRange::Iterator& CombinationsRange::Iterator::operator++() {
  if (!_done) Advance();
  return *this;
}

// The stack holds, per filled position, the next value to try there; popping one
// backtracks to that position and refills everything after it in ascending order.
void CombinationsRange::Iterator::Advance() {
  while (!_stack.empty()) {
    int index = static_cast<int>(_stack.size()) - 1;
    int value = _stack.back();
    _stack.pop_back();
    while (value < _length) {
      _result[static_cast<size_t>(index)] = value;
      ++index;
      ++value;
      _stack.push_back(value);
      if (index == _selectAmount) return;
    }
  }
  _done = true;
}

}  // namespace Quarnel::Extensions
