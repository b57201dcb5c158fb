#pragma once
#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace tw {

// A growable array of plain values for a process-wide table (the objects' generations, their free
// slots): constant-initialised, so it is there before any static object is built, and never
// destroyed, so it outlives every object that reads it at exit. std::vector cannot be constinit on
// every library the game builds with (libc++ 13's is not constexpr).
template <class T>
requires std::is_trivially_copyable_v<T>
class ProcessTable {
 public:
  constexpr ProcessTable() = default;
  ProcessTable(const ProcessTable&) = delete;
  ProcessTable& operator=(const ProcessTable&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  void pop_back() { --size_; }
  void push_back(T value) {
    if (size_ == capacity_) Grow();
    data_[size_++] = value;
  }

 private:
  void Grow() {
    const size_t capacity = std::max<size_t>(64, capacity_ * 2);
    T* data = new T[capacity];
    std::copy(data_, data_ + size_, data);
    delete[] data_;
    data_ = data;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace tw
