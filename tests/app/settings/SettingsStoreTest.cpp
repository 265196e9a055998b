#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/settings/Registry.h"
#include "app/settings/SettingsStore.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

std::string ErrorOf(const std::function<void()>& action) {
    return test::MessageOf<ERegistryException>(action);
}

TEST(SettingsStore, MissingValuesGiveTheDefaultsAndWrittenOnesComeBack) {
    const test::SettingsSandbox sandbox;
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 102), 102);
    EXPECT_EQ(ReadRegString(SettingsKey, SettingsLoad, "fallback"), "fallback");
    EXPECT_FALSE(std::filesystem::exists(sandbox.File())) << "reading creates nothing";

    WriteRegInteger(SettingsKey, SettingsWidth, 80);
    WriteRegInteger(SettingsKey, SettingsHeight, -1);
    // Strings that look like a stored integer or like an escaped string keep their text.
    const std::string strings[] = {"/home/me/pics/", "", "dword:00000050", "sz:x", "@odd"};
    for (const std::string& text : strings) {
        WriteRegString(SettingsKey, SettingsLoad, text);
        EXPECT_EQ(ReadRegString(SettingsKey, SettingsLoad, "fallback"), text);
    }
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 102), 80);
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsHeight, 102), -1);
    // Another key of the same store has none of these values.
    EXPECT_EQ(ReadRegInteger("\\software\\Brovik\\Other", SettingsWidth, 7), 7);

    const std::string text = test::FileContents(sandbox.File());
    EXPECT_NE(text.find("Width=dword:00000050"), std::string::npos) << text;
    EXPECT_NE(text.find("Height=dword:ffffffff"), std::string::npos) << text;
}

// Every call reads the file anew, so a change made meanwhile by hand or by another
// Pixmoor shows at once.
TEST(SettingsStore, NothingIsCachedBetweenCalls) {
    const test::SettingsSandbox sandbox;
    WriteRegInteger(SettingsKey, SettingsWidth, 80);
    sandbox.WriteFile(
        "[software]\nBrovik\\Pixmoor\\Width=dword:0000001e\n"
        "Brovik\\Pixmoor\\Load=/srv/pictures/\n");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 102), 30);
    EXPECT_EQ(ReadRegString(SettingsKey, SettingsLoad, ""), "/srv/pictures/");
}

TEST(SettingsStore, AValueOfTheOtherTypeIsRefusedByName) {
    const test::SettingsSandbox sandbox;
    WriteRegString(SettingsKey, SettingsWidth, "80");
    WriteRegInteger(SettingsKey, SettingsLoad, 5);
    EXPECT_EQ(ErrorOf([] { ReadRegInteger(SettingsKey, SettingsWidth, 102); }),
              "Invalid data type for 'Width'");
    EXPECT_EQ(ErrorOf([] { ReadRegString(SettingsKey, SettingsLoad, ""); }),
              "Invalid data type for 'Load'");
    // A hand-written number is text, as a string value in the registry would be.
    sandbox.WriteFile("[software]\nBrovik\\Pixmoor\\Height=120\n");
    EXPECT_EQ(ErrorOf([] { ReadRegInteger(SettingsKey, SettingsHeight, 102); }),
              "Invalid data type for 'Height'");
}

TEST(SettingsStore, AWriteThatCannotBeStoredIsRefusedByName) {
    const test::SettingsSandbox sandbox;
    sandbox.MakeUnwritable();
    EXPECT_EQ(ErrorOf([] { WriteRegString(SettingsKey, SettingsSave, "/tmp/"); }),
              "Failed to set data for 'Save'");
    EXPECT_EQ(ErrorOf([] { WriteRegInteger(SettingsKey, SettingsWidth, 80); }),
              "Failed to set data for 'Width'");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 102), 102);
}

}  // namespace
}  // namespace pixmoor
