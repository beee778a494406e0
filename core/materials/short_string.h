#pragma once
// A length byte and N character bytes of code page 437; bytes past the length carry no meaning.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace dlx {

template <std::size_t N>
class ShortString {
  static_assert(N <= 255);

 public:
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kEncodedSize = N + 1;

  ShortString() = default;
  explicit ShortString(std::string_view text) { Assign(text); }

  // Longer texts are cut to the capacity.
  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::fill(chars_.begin(), chars_.end(), '\0');
    std::copy_n(text.begin(), length_, chars_.begin());
  }

  std::string_view View() const { return {chars_.data(), length_}; }
  std::string Str() const { return std::string(View()); }
  std::size_t Length() const { return length_; }
  // Writes the text of the encoded form, read where it lies (a length above the capacity is
  // cut), at `out`, which has room for the capacity, and returns its end: all N bytes are
  // copied, a fixed move being far cheaper than one of the text's length.
  static char* WriteEncodedTo(std::span<const std::uint8_t, kEncodedSize> encoded, char* out) {
    std::memcpy(out, encoded.data() + 1, N);
    return out + std::min<std::size_t>(encoded[0], N);
  }

  // A length byte above the capacity is outside the format; it is cut to the capacity.
  static ShortString Decode(std::span<const std::uint8_t, kEncodedSize> bytes) {
    ShortString s;
    s.length_ = static_cast<std::uint8_t>(std::min<std::size_t>(bytes[0], N));
    std::memcpy(s.chars_.data(), bytes.data() + 1, N);
    return s;
  }

  // The bytes after the length are written as they are held (zero for assigned texts).
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const {
    out[0] = length_;
    std::memcpy(out.data() + 1, chars_.data(), N);
  }

  friend bool operator==(const ShortString& a, const ShortString& b) { return a.View() == b.View(); }

 private:
  std::uint8_t length_ = 0;
  std::array<char, N> chars_{};
};

}  // namespace dlx
