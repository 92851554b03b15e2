// A private data folder for the running test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tests {

/// "<temp>/<prefix>-<pid>-<test name>": a parameterised test's name carries a '/', which would
/// make a subfolder and leave its parent behind when the test removes its folder.
inline std::filesystem::path TestDataDir(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace tests
