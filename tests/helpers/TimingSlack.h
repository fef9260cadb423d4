#pragma once

namespace testing_support {

// How many times longer than usual the tests' time bounds may be: the
// sanitizer run sets BOOMERUN_TIMING_SLACK, because instrumented programs
// start and run several times slower. 1 when it is not set or not a number
// of at least 1. Only upper bounds are stretched; "never early" stays exact.
int timingSlack();

}  // namespace testing_support
