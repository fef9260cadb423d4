/*
 * Reads the factor from the environment; atoi gives 0 for text without a leading number, which
 * becomes 1.
 */
#include "TimingSlack.h"

#include <cstdlib>

namespace testing_support {

int timingSlack()
{
    const char* text = std::getenv("BOOMERUN_TIMING_SLACK");
    if (text == nullptr)
        return 1;
    const int slack = std::atoi(text);
    return slack >= 1 ? slack : 1;
}

}  // namespace testing_support
