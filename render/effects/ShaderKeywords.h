#pragma once
// A set of up to 32 shader keywords as one 32-bit value: bit i set = keyword index i
// is in the set. The keyword names come from one process-wide table of 32 names that
// callers fill with SetKeywordName before they use an index. An index outside 0..31
// writes an assertion line and the set operations act on bit (index mod 32), computed
// on the unsigned value so every index gives a defined shift; the name table refuses it
// with std::out_of_range. Main thread only (the name table is shared).

#include <cstdint>
#include <string>

namespace Velmora {

class ShaderKeywords {
 public:
  static constexpr int kKeywordCount = 32;

  // Walks the set indices in ascending order: MoveNext, then Current.
  class Enumerator {
   public:
    explicit Enumerator(std::uint32_t bits) : bits_(bits) {}
    bool MoveNext();
    int Current() const { return position_; }
    void Reset() { position_ = -1; }

   private:
    std::uint32_t bits_;
    int position_ = -1;
  };

  // Range-for over the set indices.
  class Iterator {
   public:
    Iterator(std::uint32_t bits, int position) : e_(bits) {
      if (position < 0) Advance();
    }
    int operator*() const { return e_.Current(); }
    Iterator& operator++() {
      Advance();
      return *this;
    }
    bool operator==(const Iterator& o) const {
      return done_ == o.done_ && (done_ || e_.Current() == o.e_.Current());
    }

   private:
    friend class ShaderKeywords;
    Iterator() : e_(0), done_(true) {}
    void Advance() { done_ = !e_.MoveNext(); }
    Enumerator e_;
    bool done_ = false;
  };

  ShaderKeywords() = default;
  explicit ShaderKeywords(std::int32_t bits) : keywords(bits) {}

  void SetKeyword(int index) { keywords = static_cast<std::int32_t>(Bits() | Bit(index)); }
  void UnsetKeyword(int index) { keywords = static_cast<std::int32_t>(Bits() & ~Bit(index)); }
  void ToggleKeyword(int index) { keywords = static_cast<std::int32_t>(Bits() ^ Bit(index)); }
  bool HasKeyword(int index) const { return (Bits() & Bit(index)) != 0; }
  void Merge(ShaderKeywords other) { keywords |= other.keywords; }

  bool Equals(ShaderKeywords other) const { return keywords == other.keywords; }
  bool operator==(const ShaderKeywords& other) const { return keywords == other.keywords; }
  int GetHashCode() const { return keywords; }

  Enumerator GetEnumerator() const { return Enumerator(Bits()); }
  Iterator begin() const { return Iterator(Bits(), -1); }
  Iterator end() const { return Iterator(); }

  // Throws std::out_of_range naming the index when it is outside 0..31.
  static void SetKeywordName(int index, std::string name);
  // Empty when the name was never set.
  static const std::string& GetKeywordName(int index);

  std::int32_t keywords = 0;

 private:
  std::uint32_t Bits() const { return static_cast<std::uint32_t>(keywords); }
  static std::uint32_t Bit(int index);
};

}  // namespace Velmora
