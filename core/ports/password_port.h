#pragma once
// The password prompt as the data core sees it: the store asks for one password when it opens a protected
// file. The Qt program installs its password window; without an installation the null port answers as if
// the user had cancelled, so core code and its tests need no widgets.

#include <optional>
#include <string>

class TPasswordPort {
public:
    virtual ~TPasswordPort();
    // Shows the prompt modally: the typed text (code page 936) on OK, nothing on cancel or close.
    virtual std::optional<std::string> AskPassword() = 0;
};

// The port in use; the null port until one is installed. Installing nullptr puts the null port back.
// The installer keeps ownership and uninstalls before destroying it.
TPasswordPort& CurrentPasswordPort();
void InstallPasswordPort(TPasswordPort* port);
