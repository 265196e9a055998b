#pragma once

#include <QString>
#include <span>

class QWidget;

namespace pixmoor::test {

// One control of a form resource as the form must have it.
struct ControlRow {
    const char* name;
    const char* parent;
    const char* type;
    int x, y, width, height;  // width 0: sized to its caption
    const char* text;
    const char* hint;
    int helpContext;
};

// What a control shows: caption, title or text.
QString TextOf(const QWidget& control);

// Every row's control is in the form, of its type, under its parent, at its place and
// size, with its text, hint and help context.
void ExpectControlsAsListed(const QWidget& form, std::span<const ControlRow> rows);

}  // namespace pixmoor::test
