#include <gtest/gtest.h>

#include <algorithm>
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
    // Texts that look like numbers, like the older file's forms or like INI syntax keep
    // their text.
    const std::string strings[] = {"/home/me/pics/", "",     "102",    "dword:00000050",
                                   "sz:x",           "@odd", "/a, b/", "/x=y;z/"};
    for (const std::string& text : strings) {
        WriteRegString(SettingsKey, SettingsLoad, text);
        EXPECT_EQ(ReadRegString(SettingsKey, SettingsLoad, "fallback"), text);
    }
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 102), 80);
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsHeight, 102), -1);
    // Another key of the same store has none of these values.
    EXPECT_EQ(ReadRegInteger("\\software\\Brovik\\Other", SettingsWidth, 7), 7);
}

// The file is named after the maker and the program, so it holds the values as plain
// lines of one section, as a person would write them.
TEST(SettingsStore, TheFileReadsAsPlainLines) {
    const test::SettingsSandbox sandbox;
    WriteRegInteger(SettingsKey, SettingsWidth, 102);
    WriteRegInteger(SettingsKey, SettingsHeight, -1);
    WriteRegString(SettingsKey, SettingsLoad, "/home/me/pics/");
    const std::string text = test::FileContents(sandbox.File());
    for (const char* line : {"Width=102\n", "Height=-1\n", "Load=/home/me/pics/\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 1) << text;
    for (const char* registryWord : {"software", "Brovik", "dword"}) {
        EXPECT_EQ(text.find(registryWord), std::string::npos) << registryWord << " in " << text;
    }
}

// Every call reads the file anew, so a change made meanwhile by hand or by another
// Pixmoor shows at once.
TEST(SettingsStore, NothingIsCachedBetweenCalls) {
    const test::SettingsSandbox sandbox;
    WriteRegInteger(SettingsKey, SettingsWidth, 80);
    sandbox.WriteFile("[General]\nWidth=30\nLoad=/srv/pictures/\n");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 102), 30);
    EXPECT_EQ(ReadRegString(SettingsKey, SettingsLoad, ""), "/srv/pictures/");
}

TEST(SettingsStore, ANumberThatIsNoNumberIsRefusedByName) {
    const test::SettingsSandbox sandbox;
    for (const char* stored : {"wide", "", "12px", "0x66", "dword:00000066", "99999999999"}) {
        sandbox.WriteFile(std::string("[General]\nWidth=") + stored + "\n");
        EXPECT_EQ(ErrorOf([] { ReadRegInteger(SettingsKey, SettingsWidth, 102); }),
                  "Invalid data type for 'Width'")
            << stored;
    }
    WriteRegString(SettingsKey, SettingsHeight, "120");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsHeight, 102), 120) << "a number written by hand";
}

// A file written by earlier versions, in the form of a registry export, is read once and
// rewritten plainly; a value already in the plain form wins over its old twin.
TEST(SettingsStore, TheOlderRegistryExportFormIsMovedOnce) {
    const test::SettingsSandbox sandbox;
    sandbox.WriteFile(
        "[General]\nSave=/kept/\n"
        "[software]\nBrovik\\Pixmoor\\Width=dword:00000066\n"
        "Brovik\\Pixmoor\\Height=dword:ffffffff\n"
        "Brovik\\Pixmoor\\Load=/old/pics/\n"
        "Brovik\\Pixmoor\\SizeLimit=sz:dword:00000001\n"
        "Brovik\\Pixmoor\\Save=/replaced/\n");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 0), 102);
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsHeight, 0), -1);
    EXPECT_EQ(ReadRegString(SettingsKey, SettingsLoad, ""), "/old/pics/");
    EXPECT_EQ(ReadRegString(SettingsKey, SettingsSizeLimit, ""), "dword:00000001");
    EXPECT_EQ(ReadRegString(SettingsKey, SettingsSave, ""), "/kept/");
    const std::string text = test::FileContents(sandbox.File());
    EXPECT_NE(text.find("Width=102\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("software"), std::string::npos) << text;
    EXPECT_EQ(text.find("/replaced/"), std::string::npos) << text;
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
