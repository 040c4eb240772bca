// Five raids from a fresh save, played by the real executable: what the raids earn buys, in the
// camp visits between them, the bases, soldiers, collectors and a dump worker (the gears go to
// the dump and the gun's repair first; upgrades come later).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/RunExecutable.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

// What the camp lines of a run bought, summed over its visits: "soldiers" -> 2.
std::map<std::string, int> Bought(const std::string& output) {
    std::map<std::string, int> bought;
    std::istringstream lines(output);
    const std::regex pair(R"((\w+)=(\d+)->(\d+))");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("camp:", 0) != 0)
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it)
            bought[(*it)[1]] += std::stoi((*it)[3]) - std::stoi((*it)[2]);
    }
    return bought;
}

}  // namespace

TEST(FiveRaidRun, TheEarningsBuyTheBasesSoldiersCollectorsAndAWorker) {
    prefs_test::TempFolder folder;
    ExecutableRun run = RunExecutable("--headless --autoplay --raids 5 --seed 1 --prefs " +
                                      (folder / "progress.db").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("result=won level=5 "), std::string::npos) << run.output;
    std::map<std::string, int> bought = Bought(run.output);
    EXPECT_GE(bought["soldiers"], 1) << run.output;
    EXPECT_GE(bought["collectors"], 1) << run.output;
    EXPECT_GE(bought["workers"], 1) << run.output;
    EXPECT_EQ(bought["bases"], 3) << run.output;
}
