#include <stdexcept>

#include "app/core/SourceLoading.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

int RunDecode(const std::vector<std::string>& words) {
    const Arguments arguments(words, {}, {});
    arguments.RequirePositional(2);
    const std::string& source = arguments.Positional()[0];
    TBitmap working;
    if (!LoadSourceBitmap(working, source)) {
        throw std::runtime_error("Unsupported source file type \"" + FileTypeKey(source) + "\"");
    }
    working.SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
