#pragma once

#include "TempDirectory.h"

#include <optional>
#include <string>

namespace testing_support {

// A print server that takes every connection and never answers: a local
// socket that listens and is never read. While it lives, the CUPS_SERVER
// variable names it, so each print-system conversation started meanwhile
// goes to it.
class HangingPrintServer {
public:
    HangingPrintServer();
    ~HangingPrintServer();
    HangingPrintServer(const HangingPrintServer&) = delete;
    HangingPrintServer& operator=(const HangingPrintServer&) = delete;

    bool listening() const { return socket_ >= 0; }

private:
    TempDirectory directory_;
    int socket_ = -1;
    std::optional<std::string> previousServer_;
};

}  // namespace testing_support
