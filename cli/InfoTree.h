#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pixmoor::cli {

struct InfoObject;
using InfoList = std::vector<InfoObject>;
using InfoValue = std::variant<std::string, std::int64_t, bool, std::vector<std::string>, InfoList>;

// What `info` reports about a file: named values in a fixed order, nested for frames.
struct InfoObject {
    std::vector<std::pair<std::string, InfoValue>> Fields;

    InfoObject& Add(std::string name, InfoValue value) {
        Fields.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

void PrintJson(std::ostream& out, const InfoObject& object);
// One "name: value" line per field, nested objects indented.
void PrintText(std::ostream& out, const InfoObject& object, int indent = 0);

}  // namespace pixmoor::cli
