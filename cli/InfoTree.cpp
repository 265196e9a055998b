/*
 * Prints an InfoObject tree in two forms: as compact JSON on one line, or as indented plain text.
 * Plain text uses each field's Plain value where there is one. Both walk the fields in the order
 * they were added and recurse into frame lists.
 */
#include "cli/InfoTree.h"

#include <cstdio>

namespace pixmoor::cli {

namespace {

void PrintJsonString(std::ostream& out, const std::string& text) {
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

// Arrays are written with no spaces, such as ["a","b"].
void PrintJsonValue(std::ostream& out, const InfoValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        PrintJsonString(out, *text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        out << *number;
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        out << (*flag ? "true" : "false");
    } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
        out << '[';
        for (std::size_t i = 0; i < texts->size(); ++i) {
            out << (i ? "," : "");
            PrintJsonString(out, (*texts)[i]);
        }
        out << ']';
    } else {
        // The last remaining alternative, so this must change if InfoValue gains another type.
        const auto& objects = std::get<InfoList>(value);
        out << '[';
        for (std::size_t i = 0; i < objects.size(); ++i) {
            out << (i ? "," : "");
            PrintJson(out, objects[i]);
        }
        out << ']';
    }
}

}  // namespace

void PrintJson(std::ostream& out, const InfoObject& object) {
    out << '{';
    for (std::size_t i = 0; i < object.Fields.size(); ++i) {
        out << (i ? "," : "");
        PrintJsonString(out, object.Fields[i].Name);
        out << ':';
        PrintJsonValue(out, object.Fields[i].Value);
    }
    out << '}';
}

// A list of objects prints its count, then "[i]" lines with each object indented 4 more spaces. A
// list of texts prints its count, then "- " lines.
void PrintText(std::ostream& out, const InfoObject& object, int indent) {
    const std::string margin(static_cast<std::size_t>(indent), ' ');
    for (const InfoField& field : object.Fields) {
        const std::string& name = field.Name;
        const InfoValue& value = field.Plain ? *field.Plain : field.Value;
        if (const auto* objects = std::get_if<InfoList>(&value)) {
            out << margin << name << ": " << objects->size() << "\n";
            for (std::size_t i = 0; i < objects->size(); ++i) {
                out << margin << "  [" << i << "]\n";
                PrintText(out, (*objects)[i], indent + 4);
            }
        } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
            out << margin << name << ": " << texts->size() << "\n";
            for (const std::string& text : *texts) {
                out << margin << "  - " << text << "\n";
            }
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            out << margin << name << ": " << *text << "\n";
        } else {
            // Numbers and booleans print as JSON does, such as 42 or true. Text is printed without
            // quotes.
            out << margin << name << ": ";
            PrintJsonValue(out, value);
            out << "\n";
        }
    }
}

}  // namespace pixmoor::cli
