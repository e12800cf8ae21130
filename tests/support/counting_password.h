#pragma once
// A password prompt that counts how often the store asks and answers as a cancelled prompt; installed for
// its lifetime.

#include "core/ports/password_port.h"

namespace testing_support {

struct CountingPasswordPort : TPasswordPort {
    CountingPasswordPort() { InstallPasswordPort(this); }
    ~CountingPasswordPort() override { InstallPasswordPort(nullptr); }
    CountingPasswordPort(const CountingPasswordPort&) = delete;
    CountingPasswordPort& operator=(const CountingPasswordPort&) = delete;

    std::optional<std::string> AskPassword() override
    {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

} // namespace testing_support
