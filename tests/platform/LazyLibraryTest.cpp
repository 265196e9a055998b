/*
 * Checks that TLazyLibrary hands out functions from a shared object by symbol name. It also checks
 * that a missing library or a missing symbol raises EInvalidGraphic naming the purpose and the
 * library, with a reason.
 */
#include <gtest/gtest.h>
#include <string.h>

#include "platform/Exceptions.h"
#include "platform/LazyLibrary.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

TEST(LazyLibrary, GivesTheFunctionOfTheLibraryItLoads) {
    const TLazyLibrary libc{"libc.so.6", "Text"};
    // The looked-up strlen counts the 5 characters of "seven". Function returns a pointer that
    // must be cast before the call, as with sqrt below.
    EXPECT_EQ(LazyFunction<::strlen>(libc, "strlen")("seven"), 5u);
    const TLazyLibrary libm{"libm.so.6", "Sums"};
    EXPECT_EQ(reinterpret_cast<double (*)(double)>(libm.Function("sqrt"))(16.0), 4.0);
}

TEST(LazyLibrary, NamesWhatNeedsALibraryThatCannotServe) {
    const struct {
        const char* SoName;
        const char* Function;
        const char* Start;
    } cases[] = {
        {"libpixmoor-missing.so.0", "cbrt", "Test pictures need libpixmoor-missing.so.0: "},
        {"libm.so.6", "pixmoor_missing", "Test pictures need libm.so.6: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SoName);
        // A missing library and a missing symbol must both produce "<purpose> need <library>: "
        // followed by a non-empty reason.
        const TLazyLibrary library{c.SoName, "Test pictures"};
        const std::string message =
            test::MessageOf<EInvalidGraphic>([&] { library.Function(c.Function); });
        EXPECT_TRUE(message.starts_with(c.Start)) << message;
        EXPECT_GT(message.size(), std::string(c.Start).size()) << "no reason given";
    }
}

}  // namespace
}  // namespace pixmoor
