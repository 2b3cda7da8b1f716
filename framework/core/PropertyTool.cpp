/*
 * Walks a dotted path from object to object, with getters registered per type standing in for
 * reflection. Each step either indexes the current array or looks up a getter by run-time type and
 * field name, and the result is where the next step starts.
 */
#include "framework/core/PropertyTool.h"

#include <algorithm>
#include <cctype>

namespace Orlith {
namespace {

// Keeps empty pieces: "a." gives "a" and "". An empty path would give one empty piece, so the
// caller handles that case itself.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  for (;;) {
    const auto dot = path.find('.', start);
    out.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return out;
    start = dot + 1;
  }
}

}  // namespace

// A local static is built on first use, so registrations made during static initialisation find
// the map ready.
std::map<std::type_index, std::map<std::string, PropertyTool::Getter>>& PropertyTool::Fields() {
  static std::map<std::type_index, std::map<std::string, Getter>> fields;
  return fields;
}

PropertyValue PropertyTool::GetObjectWithPropertyPath(const PropertyValue& obj, const std::string& path) {
  const std::vector<std::string> segments = path.empty() ? std::vector<std::string>{} : Split(path);
  PropertyValue current = obj;
  for (size_t i = 0; i < segments.size();) {
    const std::string& seg = segments[i];
    if (seg == "Array") {
      // "Array" without a following "data[" ends the walk and returns the current value, ignoring
      // later segments.
      if (i + 1 >= segments.size() || segments[i + 1].rfind("data[", 0) != 0) return current;
      const std::string& data = segments[i + 1];
      const auto close = data.find(']', 5);
      const std::string digits = data.substr(5, close == std::string::npos ? std::string::npos : close - 5);
      // Nine digits at most keep the number below 1,000,000,000, so stoul cannot overflow.
      if (digits.empty() || digits.size() > 9 ||
          !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        throw std::runtime_error("PropertyTool: bad array index in '" + data + "'");
      if (!current.isArray)
        throw std::runtime_error("PropertyTool: '" + data + "' of something that is no array");
      const size_t index = std::stoul(digits);
      // An index past the end gives none instead of throwing; only a further field step then
      // fails.
      current = PropertyValue::Of(index < current.array.size() ? current.array[index] : nullptr);
      i += 2;
      continue;
    }
    if (current.isArray || Engine::IsNull(current.object))
      throw std::runtime_error("PropertyTool: field '" + seg + "' of none");
    const auto& fields = Fields();
    auto type = fields.find(std::type_index(typeid(*current.object)));
    if (type == fields.end() || !type->second.count(seg))
      throw std::runtime_error("PropertyTool: no field '" + seg + "' on " + current.object->Name());
    current = type->second.at(seg)(*current.object);
    ++i;
  }
  return current;
}

}  // namespace Orlith
