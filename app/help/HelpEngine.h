#pragma once

#include <QPoint>
#include <cstdint>
#include <string>

class QWidget;

namespace pixmoor {

// The commands of the help engine that the wizard uses, with the engine's own numbers.
enum class THelpCommand : std::uint16_t { HELP_CONTEXT = 1, HELP_CONTEXTPOPUP = 8 };

// The help engine: shows a topic of a help file in its help window, or as a small popup
// near where help was asked for.
class THelpEngine {
public:
    virtual ~THelpEngine() = default;
    // Where the next popup appears (screen coordinates): the place of the control or the
    // click that asked for help.
    virtual void SetPopupPosition(QPoint globalPosition) = 0;
    // Shows topic `context` of `helpFile` for the window `owner`; false when the help file
    // cannot be read. A file without that topic is the engine's own business.
    virtual bool WinHelp(QWidget* owner, const std::string& helpFile, THelpCommand command,
                         int context) = 0;
};

}  // namespace pixmoor
