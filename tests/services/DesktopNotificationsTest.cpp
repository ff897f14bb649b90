// The desktop's reminder adapter against stand-ins for the service
// manager's tools: what it finds, and the argument lists they receive.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "helpers/GameHarness.h"
#include "services/DesktopNotifications.h"

using namespace testing_helpers;
namespace fs = std::filesystem;

namespace {

// Changes an environment variable for the length of a scope and puts the old state back at its
// end. An empty optional means the variable was not set, which differs from set to an empty text.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied before setenv runs, since the pointer from getenv may not
        // survive the change.
        if (const char* old = std::getenv(name)) m_saved = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }

  private:
    // Just the pointer is kept, so the name has to outlive the object; the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_saved;
};

// A stand-in program that writes its name and each argument on a line.
void WriteStandIn(const fs::path& folder, const std::string& name, const fs::path& log) {
    const fs::path program = folder / name;
    // Brackets show where an argument begins and ends, and appending keeps the calls of several
    // programs in order in one log. The temporary stream closes the file at the end of the
    // statement, before it is made executable.
    std::ofstream(program) << "#!/bin/sh\n{ echo \"" << name
                           << "\"; for a in \"$@\"; do echo \"[$a]\"; done; } >> '" << log.string()
                           << "'\n";
    fs::permissions(program, fs::perms::owner_all);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(DesktopNotifications, ScheduleAndCancelGoToTheUsersServiceManagerWithoutAShell) {
    const fs::path root = TempPath("desktop-notify", "");
    const fs::path bin = root / "bin", runtime = root / "runtime", log = root / "calls.txt";
    fs::create_directories(bin);
    const ScopedVariable path("PATH", bin.string());
    const ScopedVariable run("XDG_RUNTIME_DIR", runtime.string());
    for (const char* name : {"systemd-run", "systemctl", "notify-send"})
        WriteStandIn(bin, name, log);

    EXPECT_EQ(kelvadi::DesktopNotifications::CreateOrNull(), nullptr)
        << "no service manager listening";
    fs::create_directories(runtime / "systemd");
    // An empty file at this place is enough for the adapter to be created.
    std::ofstream(runtime / "systemd" / "private") << "";
    auto desktop = kelvadi::DesktopNotifications::CreateOrNull();
    ASSERT_NE(desktop, nullptr);

    engine::LocalNotification n;
    n.delaySeconds = 96300;
    n.title = "Kelvadi";
    // A shell would run the command parts and split at the semicolon; the text has to arrive as
    // one argument and no file gotcha may appear.
    n.message = "Let's play; $(touch gotcha) `x`";
    desktop->CancelAll();
    desktop->Schedule(n);
    // Follows the order of the calls, cancel before schedule. The delay of 96300 seconds reappears
    // in --on-active, and [--] keeps the title and message from being read as options.
    const std::string expected =
        "systemctl\n[--user]\n[stop]\n[kelvadi-reminder.timer]\n"
        "[kelvadi-reminder.service]\n"
        "systemd-run\n[--user]\n[--collect]\n[--quiet]\n"
        "[--on-active=96300]\n[--unit=kelvadi-reminder]\n[" +
        (bin / "notify-send").string() +
        "]\n[--app-name=Kelvadi]\n[--icon=app_icon]\n"
        "[--urgency=normal]\n[--]\n[Kelvadi]\n"
        "[Let's play; $(touch gotcha) `x`]\n";
    EXPECT_EQ(Read(log), expected);
    EXPECT_FALSE(fs::exists("gotcha"));

    // Missing tools: no adapter, the game says reminders are not available.
    fs::remove(bin / "notify-send");
    EXPECT_EQ(kelvadi::DesktopNotifications::CreateOrNull(), nullptr);
}
