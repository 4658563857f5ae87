#pragma once
// InlineVector<T, N>: a list of trivially copyable values that keeps its first N inside the object
// and goes to the heap only past them, for small lists made often whose first use must not allocate
// (an event's first subscribers, a renderer's property block). A copy takes the values, never the
// storage: it keeps its own inline room (or heap block, when big enough), so copying a short list
// into another allocates nothing. Moving is copying.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <typename T, std::size_t N>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T> && N > 0);

 public:
  InlineVector() = default;
  InlineVector(const InlineVector& other) { *this = other; }
  InlineVector& operator=(const InlineVector& other) {
    if (this == &other) return *this;
    reserve(other.size_);
    std::copy(other.begin(), other.end(), data_);
    size_ = other.size_;
    return *this;
  }

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }

  void push_back(T value) {
    if (size_ == capacity_) Grow(capacity_ * 2);
    data_[size_++] = value;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  void reserve(std::size_t capacity) {
    if (capacity > capacity_) Grow(capacity);
  }
  // Drops the values `drop` says yes to, keeping the order of the rest.
  template <typename Drop>
  void erase_if(Drop&& drop) {
    size_ = static_cast<std::size_t>(std::remove_if(begin(), end(), std::forward<Drop>(drop)) - begin());
  }

 private:
  void Grow(std::size_t capacity) {
    auto bigger = std::make_unique<T[]>(capacity);
    std::copy(begin(), end(), bigger.get());
    heap_ = std::move(bigger);  // the old heap block (if any) goes only after the copy
    data_ = heap_.get();
    capacity_ = capacity;
  }

  T inline_[N] = {};
  std::unique_ptr<T[]> heap_;
  T* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace engine
