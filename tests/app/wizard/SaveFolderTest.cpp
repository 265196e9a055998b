// Where the save dialog opens: the folder saved to last, and before any save the user's
// pictures folder or home, never the folder the program was started in.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/app/wizard/WizardFixture.h"

namespace pixmoor {
namespace {

// Sets an environment variable for as long as it lives, then puts the old value back.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) {
            m_old = qgetenv(name);
        }
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~EnvironmentScope() {
        if (m_old) {
            qputenv(m_name, *m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

TEST_F(Wizard, TheFirstSaveOpensInThePicturesFolderOrHome) {
    struct FolderCase {
        const char* name;
        const char* userDirs;  // the desktop's list of user folders; "" for none
        const char* made;      // the folder that exists under home; "" for none
        const char* expected;  // under home; "" for home itself
    };
    const FolderCase cases[] = {
        {"the usual Pictures folder", "", "Pictures", "Pictures"},
        {"no pictures folder", "", "", ""},
        {"a pictures folder of another name", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder",
         "Bilder"},
        {"a named pictures folder that is gone", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Pictures",
         ""},
    };
    Convert(test::FixturePath("wuffs/hat.bmp").string());
    for (const FolderCase& row : cases) {
        SCOPED_TRACE(row.name);
        const test::TempDir home;
        const EnvironmentScope homeVariable("HOME", home.Path().string());
        const EnvironmentScope config("XDG_CONFIG_HOME", home.File(".config").string());
        std::filesystem::create_directories(home.File(".config"));
        std::ofstream(home.File(".config/user-dirs.dirs")) << row.userDirs;
        if (*row.made != '\0') {
            std::filesystem::create_directories(home.File(row.made));
        }
        dialogs.Answers.push_back(std::nullopt);
        Click("btnNext");
        ASSERT_FALSE(dialogs.Dialogs.empty());
        const std::filesystem::path expected =
            *row.expected != '\0' ? home.File(row.expected) : home.Path();
        EXPECT_EQ(dialogs.Dialogs.back().InitialDir, expected.string());
    }

    // Once something was saved, the dialog opens where that went.
    SaveAs(folder.File("hat.jpg").string());
    Click("btnPrev");
    Click("btnNext");
    dialogs.Answers.push_back(std::nullopt);
    Click("btnNext");
    EXPECT_EQ(dialogs.Dialogs.back().InitialDir, folder.Path().string() + "/");
}

}  // namespace
}  // namespace pixmoor
