#pragma once
// Bytes in room of their own, which grows and is never cleared: the rows of a block, which a
// worker writes straight into and which then change hands whole, with no copy of them.

#include <cstddef>
#include <cstring>  // memcpy
#include <memory>
#include <string_view>
#include <utility>

namespace race {

class ByteBuffer {
 public:
  char* Data() { return data_.get(); }
  std::size_t Size() const { return size_; }
  std::size_t Room() const { return room_; }
  std::string_view View() const { return {data_.get(), size_}; }

  // At most Room().
  void SetSize(std::size_t size) { size_ = size; }
  void Clear() { size_ = 0; }
  // At least `room` bytes of room, the bytes kept.
  void Reserve(std::size_t room) {
    if (room <= room_) return;
    std::unique_ptr<char[]> grown(new char[room]);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    room_ = room;
  }

  friend void swap(ByteBuffer& a, ByteBuffer& b) noexcept {
    std::swap(a.data_, b.data_);
    std::swap(a.size_, b.size_);
    std::swap(a.room_, b.room_);
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t room_ = 0;
};

}  // namespace race
