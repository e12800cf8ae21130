/*
 * Holds the installed password port in one file-scope pointer, which starts at a null port whose
 * prompt always answers nothing.
 */
#include "core/ports/password_port.h"

TPasswordPort::~TPasswordPort() = default;

namespace {

class NullPasswordPort final : public TPasswordPort {
public:
    std::optional<std::string> AskPassword() override { return std::nullopt; }
};

NullPasswordPort nullPasswordPort;
TPasswordPort* currentPasswordPort = &nullPasswordPort;

} // namespace

TPasswordPort& CurrentPasswordPort() { return *currentPasswordPort; }

// Nullptr brings the null port back, so CurrentPasswordPort never dereferences null.
void InstallPasswordPort(TPasswordPort* port) { currentPasswordPort = port ? port : &nullPasswordPort; }
