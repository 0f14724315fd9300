#pragma once
// Every k-element subset of {0, ..., n - 1} as an ascending array, in lexicographic
// order, produced lazily. One array is reused for every result of an iteration: a
// caller that keeps a result copies it. Each begin() starts over.
//   for (const std::vector<int>& picked : MathExtensions::Combinations(2, 3)) ...
//   // (0, 1), (0, 2), (1, 2)
#include <cstddef>
#include <iterator>
#include <vector>

namespace Quarnel::Extensions {

class CombinationsRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::vector<int>;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::vector<int>*;
    using reference = const std::vector<int>&;

    // The end of every iteration.
    Iterator() = default;
    Iterator(int selectAmount, int length);

    reference operator*() const { return _result; }
    pointer operator->() const { return &_result; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    // Only the end is a meaningful partner: an input iterator has no other positions to compare.
    bool operator==(const Iterator& other) const { return (_done && other._done) || this == &other; }

   private:
    void Advance();

    int _selectAmount = 0;
    int _length = 0;
    std::vector<int> _stack;
    std::vector<int> _result;
    bool _done = true;
  };

  CombinationsRange(int selectAmount, int length) : _selectAmount(selectAmount), _length(length) {}

  Iterator begin() const { return Iterator(_selectAmount, _length); }
  Iterator end() const { return Iterator(); }

 private:
  int _selectAmount;
  int _length;
};

}  // namespace Quarnel::Extensions
