// The fuzz stage of the test command (tools/fuzz-replay.sh): the same result on every run, the
// whole corpus replayed, a fixed seed and fixed limits, and a failure that stops the stage and keeps
// the failing input. Built only with the fuzz targets (TIDE_FUZZ).
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef TIDE_FUZZ_BUILD_DIR
#define TIDE_FUZZ_BUILD_DIR ""
#endif

using testsupport::ProgramProcess;
using testsupport::TempDir;

namespace {

struct Replay {
    int status;
    std::string output;
};

// Runs the stage over `targets` of `build`, with its scratch folder under `temp`, started from the
// folder `from` with `environment` added to the test's own.
Replay replay(const std::string& build, const std::string& mutations, const std::vector<std::string>& targets,
              const TempDir& temp, const std::string& from = {},
              std::map<std::string, std::string> environment = {}) {
    std::vector<std::string> arguments = {testsupport::sourceDir() + "/tools/fuzz-replay.sh", build,
                                          mutations};
    arguments.insert(arguments.end(), targets.begin(), targets.end());
    const std::string output = (from.empty() ? temp.path() : from) + "/output.txt";
    environment["TMPDIR"] = temp.path();
    ProgramProcess script;
    if (!script.start("/bin/sh", arguments, environment, from.empty() ? temp.path() : from, output))
        return {-3, ""};
    const int status = script.wait(600000);
    return {status, TempDir::read(output)};
}

// The files of a committed corpus folder.
int corpusSize(const std::string& name) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::sourceDir() + "/fuzz/corpus/" + name))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

TEST(FuzzReplay, TheSameCorpusAndSeedGiveTheSameRun) {
    const std::string build = TIDE_FUZZ_BUILD_DIR;
    ASSERT_FALSE(build.empty());
    TempDir temp, elsewhere;
    const std::vector<std::string> targets = {"fuzz_clean_path", "fuzz_truetype"};
    const Replay a = replay(build, "300", targets, temp);
    // Another folder to start from and more in the environment change nothing.
    const Replay b =
        replay(build, "300", targets, temp, elsewhere.path(), {{"TIDE_UNRELATED", std::string(3000, 'x')}});
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    // Coverage, features and the corpus grown by the mutations, line for line.
    EXPECT_EQ(a.output, b.output);

    // The TrueType target also starts from the fonts its build lists (DejaVu Sans when installed).
    int truetypeSeeds = 0;
    std::ifstream seeds(build + "/fuzz/fuzz_truetype.seeds");
    for (std::string path; std::getline(seeds, path);)
        truetypeSeeds += std::filesystem::is_regular_file(path) ? 1 : 0;
    const std::vector<std::string> out = lines(a.output);
    ASSERT_EQ(out.size(), 2u) << a.output;
    EXPECT_EQ(out[0].rfind("fuzz-replay: fuzz_clean_path: " + std::to_string(corpusSize("clean_path")) +
                               " inputs, 300 mutations: cov: ",
                           0),
              0u)
        << out[0];
    EXPECT_EQ(
        out[1].rfind("fuzz-replay: fuzz_truetype: " + std::to_string(corpusSize("truetype") + truetypeSeeds) +
                         " inputs, 300 mutations: cov: ",
                     0),
        0u)
        << out[1];
    // Nothing is left behind when every target passes.
    EXPECT_FALSE(std::filesystem::exists(temp.file("tide-fuzz-replay")));
}

// A stand-in target records how it was started: its arguments, its own name and folder, the few
// environment variables it gets, the corpus it was given and the folder for the files it writes.
// It leaves the record beside the stage's scratch folder (its home is in its folder in there).
TEST(FuzzReplay, TargetsGetTheWholeCorpusAFixedSeedAndFixedLimits) {
    struct Case {
        const char* label;
        const char* target;
        const char* corpus;
        int exitCode;
        int status;
        int mutations;    // made after the corpus is replayed
        const char* line; // the last line of the output; %d is the number of inputs
    } cases[] = {
        {"Mutating", "fuzz_clean_path", "clean_path", 0, 0, 50,
         "fuzz-replay: fuzz_clean_path: %d inputs, 50 mutations: cov: 7 ft: 8 corp: 9/10b"},
        // The movie player decodes on a thread, so its coverage is not the same twice.
        {"ReplayedOnly", "fuzz_movie", "movie", 0, 0, 0, "fuzz-replay: fuzz_movie: %d inputs replayed"},
        {"Failing", "fuzz_clean_path", "clean_path", 1, 1, 50, "fuzz-replay: failed: fuzz_clean_path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir temp;
        const std::string record = temp.file("record.txt");
        temp.write(
            "build/fuzz/" + std::string(c.target),
            "#!/bin/sh\n"
            "{ echo \"args: $*\"; echo \"folder: $TIDE_FUZZ_FOLDER\"; echo \"started: $(pwd) $0\";\n"
            "  echo \"environment: $HOME $TMPDIR $LC_ALL ${TIDE_UNRELATED-none}\";\n"
            "  echo \"sanitizer: $ASAN_OPTIONS\";\n"
            "  for a in \"$@\"; do [ -d \"$a\" ] && ls \"$a\"; done; } >\"$HOME/../../../record.txt\"\n"
            "echo '#60\tDONE   cov: 7 ft: 8 corp: 9/10b lim: 4 exec/s: 0 rss: 31Mb'\n"
            "exit " +
                std::to_string(c.exitCode) + "\n");
        ASSERT_EQ(chmod(temp.file("build/fuzz/" + std::string(c.target)).c_str(), 0755), 0);

        const Replay r = replay(temp.file("build"), "50", {c.target}, temp, {},
                                {{"TIDE_UNRELATED", "x"}, {"ASAN_OPTIONS", "detect_leaks=1"}});
        const int inputs = corpusSize(c.corpus);
        EXPECT_EQ(r.status, c.status) << r.output;
        const std::vector<std::string> out = lines(r.output);
        ASSERT_FALSE(out.empty());
        char line[200];
        std::snprintf(line, sizeof line, c.line, inputs);
        EXPECT_EQ(out.back(), line) << r.output;

        const std::vector<std::string> seen = lines(TempDir::read(record));
        ASSERT_GE(seen.size(), 5u);
        const std::string work = temp.path() + "/tide-fuzz-replay/" + c.target;
        EXPECT_EQ(seen[0], "args: -seed=20240521 -runs=" + std::to_string(inputs + 1 + c.mutations) +
                               " -reload=0 -timeout=60 -rss_limit_mb=0 -malloc_limit_mb=2048 -reduce_inputs=0"
                               " -print_final_stats=1 -artifact_prefix=" +
                               work + "/ " + work + "/corpus");
        EXPECT_EQ(seen[1], "folder: " + work + "/files");
        // The same place, name and environment on every run, whoever starts the stage from where.
        EXPECT_EQ(seen[2], "started: " + work + " bin/" + c.target);
        EXPECT_EQ(seen[3], "environment: " + work + "/home " + work + "/tmp C none");
        // The sanitizers' options reach the target as they are.
        EXPECT_EQ(seen[4], "sanitizer: detect_leaks=1");
        // Every committed input, in name order.
        std::vector<std::string> committed;
        for (const auto& entry :
             std::filesystem::directory_iterator(testsupport::sourceDir() + "/fuzz/corpus/" + c.corpus))
            committed.push_back(entry.path().filename().string());
        std::sort(committed.begin(), committed.end());
        EXPECT_EQ(std::vector<std::string>(seen.begin() + 5, seen.end()), committed);

        // A failure keeps the target's output and its folder for the developer.
        EXPECT_EQ(std::filesystem::exists(work + "/log"), c.exitCode != 0);
    }
}
