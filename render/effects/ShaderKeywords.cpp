/*
 * Supplies the bit masks, the ascending walk over set bits and the process-wide name table behind
 * the keyword set.
 */
#include "render/effects/ShaderKeywords.h"

#include <array>
#include <bit>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace Velmora {
namespace {

std::array<std::string, ShaderKeywords::kKeywordCount>& Names() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static std::array<std::string, ShaderKeywords::kKeywordCount> names;
  return names;
}

std::string& NameSlot(int index) {
  if (index < 0 || index >= ShaderKeywords::kKeywordCount)
    throw std::out_of_range("shader keyword index " + std::to_string(index) + " is outside 0..31");
  return Names()[static_cast<size_t>(index)];
}

}  // namespace

std::uint32_t ShaderKeywords::Bit(int index) {
  if (index < 0 || index >= kKeywordCount)
    Engine::Debug::LogAssertion("ShaderKeywords: keyword index " + std::to_string(index) +
                                " is outside 0..31");
  // Index 33 maps to bit 1 and index -1 to bit 31.
  return 1u << (static_cast<std::uint32_t>(index) & 31u);
}

bool ShaderKeywords::Enumerator::MoveNext() {
  // Besides ending the walk, this keeps the shift below at 31 or less, as shifting by 32 is
  // undefined. For bits 0b10010 the calls stop at 1, then 4, then return false.
  if (position_ >= kKeywordCount - 1) return false;
  const std::uint32_t above = bits_ & (~0u << static_cast<std::uint32_t>(position_ + 1));
  if (above == 0) {
    position_ = kKeywordCount;
    return false;
  }
  position_ = std::countr_zero(above);
  return true;
}

void ShaderKeywords::SetKeywordName(int index, std::string name) { NameSlot(index) = std::move(name); }

const std::string& ShaderKeywords::GetKeywordName(int index) { return NameSlot(index); }

}  // namespace Velmora
