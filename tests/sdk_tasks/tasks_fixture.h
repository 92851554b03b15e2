// The box tests' fixture with the social modules installed.
#pragma once
#include "sdk/social/install_social.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace tasks_test {

class TasksTest : public boxes_test::BoxesTest {
protected:
    test_support::HeadlessOptions Options() const override {
        test_support::HeadlessOptions o = BoxesTest::Options();
        o.install = [base = o.install] {
            if (base) base();
            sdk::InstallSocialModules();
        };
        return o;
    }
};

}  // namespace tasks_test
