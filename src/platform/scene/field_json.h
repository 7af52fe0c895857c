// Conversion between reflected fields and their JSON form in scene files and state dumps.
#pragma once

#include "platform/core/reflection.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hf {

// Sets a field from a scene file's value; false with "path: reason" in `errors` on a type error or
// a dangling reference.
bool fieldFromJson(const FieldInfo& field,
                   const nlohmann::json& value,
                   const RefResolver& refs,
                   const std::string& path,
                   std::vector<std::string>& errors);

// A declared range broken by the field's value (each element of a vector or colour, at
// "path/index"): "path: expected a number from 0 to 10, got 12" in `errors`, and false.
bool checkFieldRange(const FieldInfo& field,
                     const std::string& path,
                     std::vector<std::string>& errors);

// The field's value as the state dump shows it; references as "@id" or "@id:Class", null when
// unset. Floats are rounded to 5 decimals so that dumps stay readable and stable.
nlohmann::json fieldToJson(const FieldInfo& field);

// What a field expects, for error messages ("a number", "a reference", ...).
std::string fieldTypeName(const FieldPtr& ptr);

} // namespace hf
