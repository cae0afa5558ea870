// CaseNames: readable, stable names for the parameterised cases of the scene tests, so
// `ctest -N` lists the same names on every build and `--rerun-failed` finds them again.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace case_names {

// A screen given as {width, height} pixels: "1080x1920".
struct Screen {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        if constexpr (requires { info.param.first; })
            return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
        else
            return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    }
};

// The MUSIC value a case starts with: 1 is "soundOn", anything else "soundOff".
struct Music {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const {
        return info.param == 1 ? "soundOn" : "soundOff";
    }
};

// A plain integer: "value_5", "value_minus1".
struct Integer {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const {
        return info.param < 0 ? "value_minus" + std::to_string(-info.param) : "value_" + std::to_string(info.param);
    }
};

}  // namespace case_names
