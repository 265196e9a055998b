#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace pixmoor::cli {

struct InfoObject;
using InfoList = std::vector<InfoObject>;
using InfoValue = std::variant<std::string, std::int64_t, bool, std::vector<std::string>, InfoList>;

// One named value; Plain, when there is one, says the same in the user's words for the
// plain printout (JSON keeps the value as it is).
struct InfoField {
    std::string Name;
    InfoValue Value;
    std::optional<InfoValue> Plain;
};

// What `info` reports about a file: named values in a fixed order, nested for frames.
struct InfoObject {
    std::vector<InfoField> Fields;

    InfoObject& Add(std::string name, InfoValue value,
                    std::optional<InfoValue> plain = std::nullopt) {
        Fields.push_back({std::move(name), std::move(value), std::move(plain)});
        return *this;
    }
};

void PrintJson(std::ostream& out, const InfoObject& object);
// One "name: value" line per field, nested objects indented.
void PrintText(std::ostream& out, const InfoObject& object, int indent = 0);

}  // namespace pixmoor::cli
