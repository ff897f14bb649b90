/*
 * Checks how the network state is judged from the two Linux routing tables, without touching the
 * machine's own network. The constants are sample table lines, which the fixture's Probe() writes
 * into files in a temporary folder before building a Reachability that reads them. The forced
 * modes and the environment variable that picks a mode are tested alongside.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/net/Reachability.h"

using engine::Reachability;
namespace fs = std::filesystem;

namespace {

constexpr const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A machine on a LAN with a default route through eth0.
constexpr const char* kV4LanRoute =
    "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
// Destination and mask are both zero, which makes this a default route: it matches every address.
constexpr const char* kV4Default = "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
// Differs from the line above only in the flags, 0002 instead of 0003. The lowest bit marks a
// route as up and is clear here.
constexpr const char* kV4DefaultDown =
    "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
// What Linux lists on every machine: an unreachable default on lo.
constexpr const char* kV6Reject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
// A zero destination with prefix length 00 is the IPv6 form of a default route. The flags end in
// 3, so the up bit is set, and the interface is not lo.
constexpr const char* kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00450003   wlan0\n";
// The prefix length is hexadecimal 40, that is 64 bits, so this route covers only the local link
// and is no default.
constexpr const char* kV6Link =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001   wlan0\n";

struct ReachabilityProbe : ::testing::Test {
    // The test name keeps the folders of different tests apart. current_test_info() is null
    // outside a running test, but the fixture is built only once its test has begun.
    fs::path dir =
        fs::temp_directory_path() /
        ("kelvadi-routes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    Reachability Probe(const std::string& v4, const std::string& v6) {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the Reachability exists. Opening also truncates, so nothing is left from the
        // previous case.
        std::ofstream(dir / "route") << v4;
        std::ofstream(dir / "ipv6_route") << v6;
        return Reachability({Reachability::Mode::Probe, dir / "route", dir / "ipv6_route"});
    }
};

}  // namespace

TEST_F(ReachabilityProbe, ADefaultRouteThatIsUpAndNotOnLoopbackMeansReachable) {
    const std::string h = kV4Header;
    struct Case {
        const char* what;
        std::string v4, v6;
        bool reachable;
    };
    const Case cases[] = {
        {"IPv4 default route", h + kV4LanRoute + kV4Default, kV6Reject, true},
        {"IPv6 default route only", h + kV4LanRoute, std::string(kV6Reject) + kV6Default, true},
        {"only a LAN route", h + kV4LanRoute, kV6Link, false},
        {"a default route that is down", h + kV4DefaultDown, "", false},
        {"the reject route on lo", h, kV6Reject, false},
        {"empty tables", "", "", false},
        {"garbage", "x\ny z\n", "not a route\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Probe(c.v4, c.v6).IsReachable(), c.reachable) << c.what;

    Reachability missing({Reachability::Mode::Probe, dir / "none", dir / "none6"});
    EXPECT_FALSE(missing.IsReachable()) << "no tables to read: no route";
}

TEST_F(ReachabilityProbe, TheForcedModesIgnoreTheTablesAndTheEnvironmentChoosesThem) {
    const std::string online = std::string(kV4Header) + kV4Default;
    Reachability offline({Reachability::Mode::ForceOffline, dir / "route", dir / "ipv6_route"});
    // Called only to write the tables; the returned object is dropped. With a usable default route
    // on disk, offline can only come from the forced mode.
    Probe(online, "");
    EXPECT_FALSE(offline.IsReachable());
    // These files do not exist, so probing them would say unreachable.
    Reachability forcedOnline({Reachability::Mode::ForceOnline, dir / "none", dir / "none6"});
    EXPECT_TRUE(forcedOnline.IsReachable());

    // An unknown word such as "sometimes" falls back to probing, just like "auto".
    for (auto [value, mode] : {std::pair{"online", Reachability::Mode::ForceOnline},
                               {"offline", Reachability::Mode::ForceOffline},
                               {"auto", Reachability::Mode::Probe},
                               {"sometimes", Reachability::Mode::Probe}}) {
        setenv("KELVADI_NETWORK", value, 1);
        EXPECT_EQ(Reachability::FromEnvironment().mode(), mode) << value;
    }
    // The variable belongs to the whole process, and the loop leaves it at a value that selects
    // probing for whatever runs later.
    setenv("KELVADI_NETWORK", "offline", 1);  // as every test runs
}
