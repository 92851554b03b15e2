// The box tests' fixture with the daily task and the envelope installed.
#pragma once
#include "tests/sdk_boxes/boxes_fixture.h"

namespace sdk {
void InstallDailyTaskModule();
void InstallNoviceTaskModule();
}  // namespace sdk

namespace tasks_test {

class TasksTest : public boxes_test::BoxesTest {
protected:
    test_support::HeadlessOptions Options() const override {
        test_support::HeadlessOptions o = BoxesTest::Options();
        o.install = [base = o.install] {
            if (base) base();
            sdk::InstallDailyTaskModule();
            sdk::InstallNoviceTaskModule();
        };
        return o;
    }
};

}  // namespace tasks_test
